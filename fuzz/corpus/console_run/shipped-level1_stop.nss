# The shipped Level1 at its first stop: the bus put just short of the marker is caught and
# frozen, the door opens, four figures spawn at the shelter and board, the seated figures show,
# and the bus is released 22 s after the first figure appeared.
load Level1
frames 2
expect STopPoints.currentIndex 0
expect @Stops.STopPoints.Bus {"name": "Bus0", "activeInHierarchy": true}
expect @Stop0/Marker.active true
expect @Bus0/Seated/Seated0.active false

set @Bus0.position [123.5, 1.49, 108.6]
frames 1
expect @Bus0.Rigidbody.isKinematic true
expect @Bus0/Door.Animation.lastPlayed "DoorOpen"
expect @Stop0/Marker.active false
expect @StopCam.Camera.enabled true

run 2.1
expect STopPoints.passIndex 1
run 7.6
expect STopPoints.passIndex 4
run 8
expect InBusScript.entered true
expect @Bus0/Seated/Seated0.active true
expect @Bus0/Seated/Seated3.active true
expect DestroyPassenger.count 0
expect @Bus0.Rigidbody.isKinematic true
expect STopPoints.currentIndex 0
run 6.5
expect STopPoints.currentIndex 1
expect @Bus0.Rigidbody.isKinematic false
expect @Bus0/Door.Animation.lastPlayed "doorClose"
expect @Stop1/Marker.active true

# The terminus: the passengers step out of the door and walk off to the drop-off point; the
# fourth one counted there delivers them all and opens Level2.
load Level1
frames 2
set STopPoints.currentIndex 2
set @Bus0.rotation [0, 90, 0]
set @Bus0.position [8.6, 1.49, -223.5]
frames 1
expect @Bus0.Rigidbody.isKinematic true
expect @HUD/CompletePanel.active false
run 20
expect @HUD/CompletePanel.active true
expect @HUD/Map.active false
expect Pref.score 800
expect Pref.Lock2 1
