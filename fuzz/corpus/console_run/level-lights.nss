# The indicator buttons and the horn zone in the level. The game clock runs 1/60 s a frame
# from the start, so after the first frame of Level1 each 15 frames are a quarter second.
load Level1
frames 1
expect @Bus0/LampLeft.material "LightOff"
expect @Bus0/LampRight.material "LightOff"

# --- left: the left lamp pulses once a second, the right stays dark ---------------------------
press LeftButton
expect @Bus0.lefton true
expect @Bus0.righton false
frames 14                                          # t = 0.25
expect @Bus0/LampLeft.material "LightOn"
expect @Bus0/LampLeft.emission [0.5, 0.5, 0.5, 0.5]
expect @Bus0/LampRight.material "LightOff"
expect @Bus0/LampRight.emission [0, 0, 0, 1]
frames 15                                          # t = 0.5: full white
expect @Bus0/LampLeft.emission [1, 1, 1, 1]
frames 30                                          # t = 1: no glow
expect @Bus0/LampLeft.emission [0, 0, 0, 0]
expect @Bus0/LampLeft.material "LightOn"

# --- hazard over a side, then the side alone again ----------------------------------------------
press HazardButton
expect @Bus0.lefton false
expect @Bus0.bothOn true
frames 15                                          # t = 1.25
expect @Bus0/LampLeft.emission [0.5, 0.5, 0.5, 0.5]
expect @Bus0/LampRight.emission [0.5, 0.5, 0.5, 0.5]
press LeftButton
expect @Bus0.lefton true
expect @Bus0.bothOn true
frames 1
expect @Bus0/LampRight.material "LightOn"
press HazardButton
frames 14                                          # t = 1.5
expect @Bus0/LampLeft.emission [1, 1, 1, 1]
expect @Bus0/LampRight.material "LightOff"
expect @Bus0/LampRight.emission [0, 0, 0, 1]

# --- paused, the pulse stands still ------------------------------------------------------------
set Time.timeScale 0
frames 20
expect @Bus0/LampLeft.emission [1, 1, 1, 1]
set Time.timeScale 1
frames 15                                          # t = 1.75
expect @Bus0/LampLeft.emission [0.5, 0.5, 0.5, 0.5]

# --- right takes over from left, then goes off ----------------------------------------------------
press RightButton
expect @Bus0.lefton false
expect @Bus0.righton true
frames 1
expect @Bus0/LampLeft.material "LightOff"
expect @Bus0/LampLeft.emission [0, 0, 0, 1]
expect @Bus0/LampRight.material "LightOn"
press RightButton
frames 1
expect @Bus0/LampRight.material "LightOff"
expect @Bus0/LampRight.emission [0, 0, 0, 1]

# --- the horn zone: the bus coming in, and anything going out ---------------------------------
expect @HornZone.playing false
set @Bus0.position [0, 1, 120]
frames 1
expect @HornZone.playing true
run 2                                              # every horn is over by now
expect @HornZone.playing false
set @Crate.position [3, 1, 120]
frames 1
expect @HornZone.playing false                     # only the bus sounds it coming in
set @Crate.position [3, 1, 200]
frames 1
expect @HornZone.playing true
