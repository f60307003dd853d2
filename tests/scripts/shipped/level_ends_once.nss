# A level ends once. Delivered at the terminus, its clock stops and no fail panel follows;
# out of time while the passengers board, the bus stays held and a delivery afterwards
# credits nothing and opens nothing.
load Level1
frames 2
set STopPoints.currentIndex 2
set @Bus0.rotation [0, 90, 0]
set @Bus0.position [8.6, 1.49, -223.5]
frames 1
run 20
expect @HUD/CompletePanel.active true
expect Pref.score 800
expect LevelOutcome.completed true
set @TimerText.text "stopped"           # a tick of the clock would write over it
run 300
expect @TimerText.text "stopped"
expect @FailPanel.active false
expect @HUD/CompletePanel.active true

# Five seconds left as the bus reaches the first stop: the clock runs out during boarding.
pref score 0
pref Lock2 0
load Level1
frames 2
expect LevelOutcome.completed false
set TimeHandler.mints 0
set TimeHandler.secnds 5
set @Bus0.position [123.5, 1.49, 108.6]
frames 1
expect @Bus0.Rigidbody.isKinematic true
run 6
expect @FailPanel.active true
expect LevelOutcome.timeUp true
run 30
expect STopPoints.currentIndex 1
expect @Bus0.Rigidbody.isKinematic true
expect @Bus0/Door.Animation.lastPlayed "doorClose"

# Moved to the terminus anyway, the passengers get off, but the level is not completed.
set STopPoints.currentIndex 2
set @Bus0.rotation [0, 90, 0]
set @Bus0.position [8.6, 1.49, -223.5]
frames 1
run 30
expect @HUD/CompletePanel.active false
expect Pref.score 0
expect Pref.Lock2 0
expect @FailPanel.active true
