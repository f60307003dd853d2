# Delivery: at the destination four figures walk out to the drop-off point; the fourth count
# delivers them, shows the completion panel, credits 800 points and opens Level2 a frame later.
load Level1
frames 2                                     # the load lands with the first frame, the starts run in the second
expect Scene.name "Level1"
expect DestroyPassenger.count 0
expect InBusUnLoad.toNext false
expect @Unload.InBusUnLoad.enabled true
expect @CompletePanel.active false
expect @Map.active true

# The four figure templates stand in for passengers who came along.
set @Templates.active true
set @FigureA.position [3, 1, 248]
set @FigureB.position [3, 1, 250]
set @FigureC.position [3, 1, 252]
set @FigureD.position [2, 1, 250]
frames 1
expect InBusUnLoad.toNext true
expect @Unload.InBusUnLoad.incoming ["FigureA", "FigureB", "FigureC", "FigureD"]
run 0.5
expect @FigureB.rotation [0, 90, 0]           # facing the drop-off, straight ahead
expect DestroyPassenger.count 0
expect @CompletePanel.active false

# Figure D, the farthest back, reaches the counter after a little over 3 seconds.
run 3
expect @FigureA null
expect @FigureD null
expect @CompletePanel.active true
expect @Map.active false
expect @Unload.InBusUnLoad.completed false    # the next frame has already opened Level2
expect InBusUnLoad.toNext false
expect DestroyPassenger.count 0
expect Time.timeScale 1
expect Audio.paused false
expect Pref.score 800
expect Pref.Lock2 1
ads []
events []
run 2
expect @Unload.InBusUnLoad.incoming []

# A count that jumps past four (two figures counted in one frame) still delivers; the panel
# and points come at once, the key a frame later.
load Level1
frames 2
pref score 0
pref Lock2 0
set @Templates.active true
set @FigureA.position [3, 1, 248]
set @FigureB.position [3, 1, 250]
set @FigureC.position [3, 1, 252]
set @FigureD.position [2, 1, 250]
frames 1
set DestroyPassenger.count 5
frames 1
expect @Unload.InBusUnLoad.completed true
expect @CompletePanel.active true
expect @FigureC null
expect Pref.score 800
expect Pref.Lock2 0                          # unchanged
frames 1
expect @Unload.InBusUnLoad.completed false
expect Pref.Lock2 1
