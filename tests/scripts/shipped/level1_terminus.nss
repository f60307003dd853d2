# At the terminus of the first level the passengers leave the bus: each figure stepping out of
# the door empties one seat, in seat order, and the fourth one counted at the drop-off delivers
# them all and opens Level2; the same with the bus standing the wrong way round.
load Level1
frames 2
set InBusScript.entered true           # as after the first stop's boarding
frames 1
expect @Bus0/Seated/Seated0.active true
expect @Bus0/Seated/Seated3.active true
set STopPoints.currentIndex 2
set @Bus0.rotation [0, 90, 0]
set @Bus0.position [8.6, 1.49, -223.5]
frames 1
expect @Bus0.Rigidbody.isKinematic true
run 2.1
expect STopPoints.passIndex 1
expect @Bus0/Seated/Seated0.active false
expect @Bus0/Seated/Seated1.active true
run 2.5
expect STopPoints.passIndex 2
expect @Bus0/Seated/Seated1.active false
expect @Bus0/Seated/Seated2.active true
run 2.5
expect @Bus0/Seated/Seated2.active false
expect @Bus0/Seated/Seated3.active true
run 2.5
expect STopPoints.passIndex 4
expect @Bus0/Seated/Seated3.active false
expect @HUD/CompletePanel.active false
run 8
expect @HUD/CompletePanel.active true
expect Pref.score 800
expect Pref.Lock2 1
expect @Bus0/Seated/Seated0.active false   # the bus is empty now

# --- facing the wrong way: the figures step out on the road side and walk round the bus -----------
load Level1
frames 2
set STopPoints.currentIndex 2
set @Bus0.rotation [0, -90, 0]
set @Bus0.position [11.4, 1.49, -223.5]
frames 1
run 2.1
run 18
expect @HUD/CompletePanel.active true
expect Pref.score 1600
