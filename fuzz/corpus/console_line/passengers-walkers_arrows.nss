# Route arrows and the walker in Level1: arrows are shown for 2 s of game time, then their
# volume goes; the walker crosses the road at z = 100 and stops the bus that runs into it.
load Level1
frames 1

# The arrow volumes hid the four arrows that the scene file leaves on.
expect @ArrowStraight.active false
expect @ArrowLeft.active false
expect @ArrowRight.active false
expect @ArrowBack.active false

# --- route arrows ------------------------------------------------------------------------------
# The straight volume (cubeno 1) at z = 20: its arrow for 2 s, then the volume is gone.
set @Bus0.position [0, 1, 20]
frames 2
expect @ArrowStraight.active true
expect @ArrowLeft.active false
set @Bus0.position [0, 1, 0]
run 1.9
expect @ArrowStraight.active true
expect @ArrowStraightVolume.Direction.cubeno 1
run 0.2
expect @ArrowStraight.active false
expect @ArrowStraightVolume null

# Paused, the left arrow (z = 25) stays up until 2 s of game time have passed.
set @Bus0.position [0, 1, 25]
frames 2
expect @ArrowLeft.active true
set Time.timeScale 0
run 4
expect @ArrowLeft.active true
set Time.timeScale 1
run 1.9
expect @ArrowLeft.active true
run 0.2
expect @ArrowLeft.active false
expect @ArrowLeftVolume null

# A number outside 1 to 4 (the odd volume at z = 30 has 7) shows nothing and never goes.
set @Bus0.position [0, 1, 30]
frames 2
expect @ArrowStraight.active false
expect @ArrowLeft.active false
expect @ArrowRight.active false
expect @ArrowBack.active false
run 3
expect @ArrowOddVolume.Direction.cubeno 7
set @Bus0.position [0, 1, 0]
frames 2

# --- the walker --------------------------------------------------------------------------------
# From W0 toward W1 (x = 8) at 1.5 a second; paused it holds.
set @Walker.position [-8, 1, 100]
set @Walker.Waypoints.num 1
set Time.timeScale 0
run 2
expect @Walker.position [-8, 1, 100]
set Time.timeScale 1
frames 60
expect @Walker.position [-6.5, 1, 100]
expect @Walker.Waypoints.go true

# A body that is not the bus walks through it: nothing happens.
set @Bus0.tag "Untagged"
set @Bus0.position [-6.5, 1, 100]
frames 2
expect @Walker.Waypoints.go true
expect @RespawnPanel.active false
expect levelFail.slider false
set @Bus0.position [0, 1, 0]
frames 2
set @Bus0.tag "Player"

# The bus runs into it: the walker stops for good, the bus freezes, the respawn offer opens and
# the steering wheel stays drawn.
set @Bus0.position [-5, 1, 100]
set @Walker.position [-5, 1, 100]
ads
frames 2
expect @Walker.Waypoints.go false
expect @Bus0.Rigidbody.isKinematic true
expect @RespawnPanel.active true
expect levelFail.slider true
expect levelFail.wheelGui true
expect Time.timeScale 1
ads
set @Walker.position [-4, 1, 100]
run 3
expect @Walker.position [-4, 1, 100]

# Back on the road as a respawn leaves it, then into the walker again: the offer opens again.
set @RespawnPanel.active false
set levelFail.slider false
set @Bus0.Rigidbody.isKinematic false
set @Bus0.position [0, 1, 70]
frames 2
expect @RespawnPanel.active false
set @Bus0.position [-4, 1, 100]
frames 2
expect @Bus0.Rigidbody.isKinematic true
expect @RespawnPanel.active true
expect levelFail.slider true
expect @Walker.position [-4, 1, 100]
