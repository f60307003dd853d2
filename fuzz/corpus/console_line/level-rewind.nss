# Respawn points and rewind in the level: the checkpoint hands the bus its point, the rewind
# volume shows the button, and the button walks the bus back one recorded pose a frame for
# four seconds of game time.
load Level1
frames 1
frames 1                               # the level's first frame: the first recorded pose
set @RewindButton.active false         # the fixture's rewind volume reaches into the ground
set @Bus0.kinematic true               # held still, so only the script and the rewind move it
expect @Bus0.Rewind.MovementIndex 1
expect @Bus0.mySpwanTransform "Start0"

# --- the drive: one pose a frame, through the checkpoint and into the rewind volume ---------
set @Bus0.position [0, 1, 10]
frames 1
set @Bus0.position [0, 1, 20]
frames 1
set @Bus0.position [0, 1, 40]
frames 1
expect @Bus0.mySpwanTransform "CheckpointPoint"
expect @Bus1.mySpwanTransform "Start1"
expect @RewindButton.active false
set @Bus0.position [0, 1, 80]
frames 1
expect @RewindButton.active true
expect @Bus0.Rewind.MovementIndex 5
expect @Bus0.Rewind.Movements[4] [0, 1, 80]
expect @Bus0.constraints "none"

# --- the rewind: newest pose first, the first pose of the level kept -------------------------
press RewindButton
expect @Bus0.Rewind.rewinding true
frames 1
expect @Bus0.position [0, 1, 80]
expect @Bus0.constraints "freezeRotation"
frames 1
expect @Bus0.position [0, 1, 40]
frames 1
expect @Bus0.position [0, 1, 20]
frames 1
expect @Bus0.position [0, 1, 10]
expect @Bus0.Rewind.MovementIndex 1
expect @Bus0.Rewind.rotationIndex 1
frames 1
expect @Bus0.position [0, 1, 10]
expect @Bus0.Rewind.Movements [[0, 1, 0]]
expect @Bus0.mySpwanTransform "CheckpointPoint"   # rewinding past a checkpoint keeps its point

# --- a pause does not end it: the end comes after 4 s of game time ---------------------------
set Time.timeScale 0
run 2
expect @Bus0.Rewind.rewinding true
set Time.timeScale 1
run 3.8
expect @Bus0.Rewind.rewinding true
expect @RewindButton.active true
run 0.2
expect @Bus0.Rewind.rewinding false
expect @RewindButton.active false
expect @Bus0.constraints "none"

# --- recording again from where the bus was left ----------------------------------------------
expect @Bus0.Rewind.Movements[0] [0, 1, 0]
expect @Bus0.Rewind.Movements[1] [0, 1, 10]
expect @Bus0.Rewind.Movements[2] [0, 1, 10]
