# A rewind is no way out of a stop: while the stop holds the bus, the rewind button is not
# offered and a rewind asked for anyway does nothing, so the bus is never dragged out of the
# window frozen. Let go at the departure, the button is back.
load Level1
frames 2
set @Bus0.position [123.5, 1.49, 108.6]
frames 1
expect @Bus0.Rigidbody.isKinematic true
expect @Bus0.constraints "freezeAll"
set @RewindButton.active true           # as a rewind volume passed just before the stop
frames 1
expect @RewindButton.active false
call @Bus0.Rewind.RewindNow
run 5
expect @Bus0.Rewind.rewinding false
expect @Bus0.position[0] 123.5          # where it was caught, not back along the road
expect @Bus0.position[2] 108.6
expect STopPoints.currentIndex 0
run 20
expect STopPoints.currentIndex 1
expect @Bus0.Rigidbody.isKinematic false
expect @RewindButton.active true
press RewindButton
frames 1
expect @Bus0.Rewind.rewinding true
