# The driver's keys in the first level: Q, E and X work the indicators and the hazard lights,
# whose lamps blink at the back of the bus and beside the clock; H sounds the horn; Escape
# pauses and resumes; in the wheel scheme the steering keys turn the on-screen wheel.
load Level1
frames 1
expect @Bus0/RearLampLeft.material "IndicatorDark"
expect @IndicatorLampLeft.color [0.15, 0.15, 0.17, 0.55]

# --- Q: left, blinking behind and in the HUD ---------------------------------------------------
key q down
frames 1
key q up
expect @Bus0.lefton true
frames 28                                          # t = 0.5: full brightness
expect @Bus0/RearLampLeft.material "IndicatorLit"
expect @Bus0/RearLampLeft.emission [1, 1, 1, 1]
expect @Bus0/SideLampLeft.emission [1, 1, 1, 1]
expect @Bus0/RearLampRight.material "IndicatorDark"
expect @IndicatorLampLeft.color [1, 0.72, 0.1, 1]
expect @IndicatorLampRight.color [0.15, 0.15, 0.17, 0.55]
frames 30                                          # t = 1: lit, no glow
expect @Bus0/RearLampLeft.material "IndicatorLit"
expect @Bus0/RearLampLeft.emission [0, 0, 0, 0]
expect @IndicatorLampLeft.color [0.15, 0.15, 0.17, 0.55]

# --- E takes over from the left; X lights both; X again leaves the right ------------------------
key e down
frames 1
key e up
expect @Bus0.lefton false
expect @Bus0.righton true
key x down
frames 1
key x up
expect @Bus0.bothOn true
frames 10
expect @Bus0/RearLampLeft.material "IndicatorLit"
expect @Bus0/RearLampRight.material "IndicatorLit"
key x down
frames 1
key x up
expect @Bus0.bothOn false
frames 1
expect @Bus0/RearLampLeft.material "IndicatorDark"

# --- H: the horn --------------------------------------------------------------------------------
key h down
frames 1
key h up
expect @Horn.AudioSource.isPlaying true

# --- Escape: pause, then resume ------------------------------------------------------------------
key escape down
frames 1
key escape up
expect @PausePanel.active true
expect Time.timeScale 0
expect @KeyHints.activeInHierarchy true
frames 1
key escape down
frames 1
key escape up
expect @PausePanel.active false
expect Time.timeScale 1

# --- the wheel scheme: the keys turn the wheel, and it springs back ------------------------------
set ControlSelection.steering true
frames 1
expect @Wheel.active true
key d down
run 0.5
expect @Controls.DrivingControls.wheelAngle 150
key d up
run 1
expect @Controls.DrivingControls.wheelAngle 0
