# The shipped Level1's roadside life, with the bus put beside each fixture in turn: the gate
# opens only once the bus is near, the parked cars come and go on the markers' loop, the
# rocks stay up until the bus drives into the volume before them, and the walker crosses.
load Level1
frames 2
expect @Walker0.Waypoints.num 0

set @Bus0.position [123.5, 1.49, -40]
frames 2
expect @Gate0.Animation.lastPlayed ""
set @Bus0.position [123.5, 1.49, -30]
frames 2
expect @Gate0.Animation.lastPlayed "Open"

set @Bus0.rotation [0, -90, 0]
set @Bus0.position [45, 1.49, 223.5]
frames 2
expect @Rock0_0.Rigidbody.isKinematic true
set @Bus0.position [25, 1.49, 223.5]
frames 2
expect @Rock0_0.Rigidbody.isKinematic false
expect @Rock0_3.Rigidbody.isKinematic false

# The markers' loop started with the level, 0.1 s ago: the first car comes at 1.5 s, the
# second at 6.5 s; they go at 10.5 s and 15.5 s.
expect @Traffic0Car0.active false
run 2
expect @Traffic0Car0.active true
expect @Traffic0Car1.active false
run 5
expect @Traffic0Car1.active true
run 4
expect @Traffic0Car0.active false
expect @Traffic0Car1.active true
run 5
expect @Traffic0Car1.active false

# 17 m from pavement to pavement at 1.3 m/s: across by 13 s, then heading back.
expect @Walker0.Waypoints.num 1
