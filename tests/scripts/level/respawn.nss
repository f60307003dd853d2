# Respawn: a fail volume freezes the bus; a watched video puts it back at its respawn point.
load Level1
frames 1
expect @Bus0.CarLights.mySpwanTransform "Start0"

# Past the checkpoint its point becomes the bus's respawn point.
set @Bus0.position [0, 1, 40]
frames 1
expect @Bus0.CarLights.mySpwanTransform "CheckpointPoint"

set @Bus0.position [40, 1, 0]
frames 1
expect @Bus0.Rigidbody.isKinematic true
expect @RespawnPanel.active true
expect levelFail.slider true
expect levelFail.wheelGui false
run 1
ads

# A skipped video, or none ready, grants nothing.
video skipped
press RespawnButton
frames 5
expect @Bus0.Rigidbody.isKinematic true
expect @RespawnPanel.active true
expect GuiManager.undoRes false
video none
press RespawnButton
frames 5
expect @Bus0.Rigidbody.isKinematic true
expect @RespawnPanel.active true
ads ["rewarded_video", "rewarded_video"]

# A watched one does, with the next frame.
video watched
press RespawnButton
expect @Bus0.Rigidbody.isKinematic true
frames 1
expect @Bus0.Rigidbody.isKinematic false
expect @Bus0.position [0, 1, 30] within 0.001   # at the checkpoint, settled by one physics step
expect @Bus0.rotation[1] 90 within 0.01         # facing along the road, likewise
expect @RespawnPanel.active false
expect @FillBar.Image.fillAmount 0
expect GuiManager.undoRes true
expect levelFail.slider true
expect levelFail.wheelGui true         # the steering wheel is back with the bus
frames 3
expect @FillBar.Image.fillAmount 0
run 0.1
expect GuiManager.undoRes false
expect levelFail.slider false
run 1
expect @FillBar.Image.fillAmount 0
ads ["rewarded_video"]

# Declining shows the fail panel at once and sends the level-fail event.
set @Bus0.position [-40, 1, 0]
frames 1
expect @RespawnPanel.active true
events
press DeclineButton
expect @RespawnPanel.active false
expect @FailPanel.active true
expect @Bus0.Rigidbody.isKinematic true
expect levelFail.slider true
events ["level_fail 1"]
ads ["small_banner_hide", "large_banner_hide"]
press FailMenuButton
frames 1
expect Scene.name "TruckSelection"
