# The first level driven by hand through what a player meets besides the stops: a pause and
# its ads, leaving the road into the pond with the respawn offer and its bar, a respawn bought
# with a video, and a rewind zone with its button.
load Level1
frames 60
expect @SettingsButtonLabel.text "SETTINGS"   # no language chosen yet: English
key up down
run 3
key up up

press PauseButton
expect Time.timeScale 0
expect @PausePanel.activeInHierarchy true
ads
press ResumeButton
expect Time.timeScale 1
expect @PausePanel.activeInHierarchy false

set @Bus0.position [0, 2, 0]
frames 5
expect @RespawnPanel.activeInHierarchy true
expect @Bus0.kinematic true
expect levelFail.wheelGui false
run 2
expect @FillBar.fill 0.0625
press RespawnButton
frames 5
expect @RespawnPanel.activeInHierarchy false
expect @Bus0.kinematic false
expect @FailPanel.activeInHierarchy false

set @Bus0.position [-120, 1.5, -140]
frames 3
expect @RewindButton.activeInHierarchy true
run 2
press RewindButton
run 2
expect @FailPanel.activeInHierarchy false
