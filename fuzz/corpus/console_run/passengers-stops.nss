# The stop timeline: the bus is caught in the window of stop 0, four figures spawn at 2, 4.5,
# 7 and 9.5 s, the bus leaves at 24 s and the driving camera is back at 26 s; stop 1, reached
# while departures of stop 0 are still pending, is served in full; after it nothing happens.
load Level1
frames 2
expect STopPoints.currentIndex 0
expect STopPoints.once true
expect @Stop0.active true
expect @Stop1.active false
expect @DriveCam.Camera.enabled true
expect @StopCam.Camera.enabled false

# The fixture's walk clip keys the figure's own position; a clip that keys none lets them walk.
set @FigureA.Animation.clips [{"name": "walk", "loop": true, "keys": [{"time": 0, "scale": [1, 1, 1]}]}]
set @FigureB.Animation.clips [{"name": "walk", "loop": true, "keys": [{"time": 0, "scale": [1, 1, 1]}]}]
set @FigureC.Animation.clips [{"name": "walk", "loop": true, "keys": [{"time": 0, "scale": [1, 1, 1]}]}]
set @FigureD.Animation.clips [{"name": "walk", "loop": true, "keys": [{"time": 0, "scale": [1, 1, 1]}]}]

# 1.6 units short of the marker: shown, nothing else.
set @Bus0.position [1.2, 1, 48.4]
frames 1
expect @Stop0.active true
expect STopPoints.close false
expect @Bus0.Rigidbody.isKinematic false
expect @StopCam.Camera.enabled false

# 1.2 units short: caught.
set @Bus0.position [1.2, 1, 48.8]
frames 1
expect @Bus0.Rigidbody.isKinematic true
expect @Bus0.Rigidbody.constraints "freezeAll"
expect @Door.Animation.lastPlayed "DoorOpen"
expect @StopCam.Camera.enabled true
expect @DriveCam.Camera.enabled false
expect @Stop0.active false
expect STopPoints.close true
expect STopPoints.once false
find Human

# The spawns, 2.5 s apart from 2 s on.
run 1.95
expect STopPoints.passIndex 0
run 0.1
expect STopPoints.passIndex 1
find Human
run 2.4
expect STopPoints.passIndex 1
run 0.1
expect STopPoints.passIndex 2
run 2.4
expect STopPoints.passIndex 2
run 0.1
expect STopPoints.passIndex 3
run 2.4
expect STopPoints.passIndex 3
run 0.1
expect STopPoints.passIndex 4
expect STopPoints.endIndex 4
run 5
expect STopPoints.passIndex 4

# 22 s after the first frame that found a figure, the bus leaves.
run 9.35
expect STopPoints.currentIndex 0
expect @Bus0.Rigidbody.isKinematic true
run 0.2
expect STopPoints.currentIndex 1
expect @Bus0.Rigidbody.isKinematic false
expect @Bus0.Rigidbody.constraints "none"
expect @Door.Animation.lastPlayed "doorClose"
expect STopPoints.passIndex 0
expect STopPoints.once true
expect @Stop1.active true
expect @StopCam.Camera.enabled true
run 1.8
expect @StopCam.Camera.enabled true
run 0.3
expect @DriveCam.Camera.enabled true
expect @StopCam.Camera.enabled false

# Stop 1 at about 26.2 s: departures of stop 0 keep arriving until about 46 s; they do not
# end this stop.
set @Bus0.position [1.2, 1, 148.8]
frames 1
expect @Bus0.Rigidbody.isKinematic true
expect @Door.Animation.lastPlayed "DoorOpen"
expect @Stop1.active false
run 10
expect STopPoints.currentIndex 1
expect STopPoints.passIndex 4
expect @Door.Animation.lastPlayed "DoorOpen"
run 11.8
expect STopPoints.currentIndex 1
expect @Bus0.Rigidbody.isKinematic true
run 2.5
expect STopPoints.currentIndex 2
expect @Bus0.Rigidbody.isKinematic false
expect @Door.Animation.lastPlayed "doorClose"

# Every stop served: the bus stands in a window again and nothing happens.
set @Bus0.position [1.2, 1, 48.8]
run 3
expect @Bus0.Rigidbody.isKinematic false
expect @Stop0.active false
expect @Stop1.active false
expect STopPoints.currentIndex 2
expect STopPoints.passIndex 0
