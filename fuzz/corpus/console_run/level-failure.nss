# Driving into a fail volume: the bus freezes, the respawn offer opens, the shared bar fills
# (both fixture volumes add to it) and gives way to the fail panel.
load Level1
frames 2
expect levelFail.slider false
expect levelFail.once false
expect levelFail.wheelGui true
expect @FillBar.Image.fillAmount 0
ads

# Something that is not the bus changes nothing.
set @Crate.position [40, 1, 0]
frames 2
expect @RespawnPanel.active false
expect levelFail.slider false
set @Crate.position [0, 1, 200]

set @Bus0.position [40, 1, 0]
frames 2
expect @Bus0.Rigidbody.isKinematic true
expect @RespawnPanel.active true
expect @FailPanel.active false
expect levelFail.slider true
expect levelFail.wheelGui false
expect Time.timeScale 1
ads

# Paused, the bar holds; a granted respawn holds it too.
set @FillBar.Image.fillAmount 0.5
set Time.timeScale 0
run 5
expect @FillBar.Image.fillAmount 0.5
set Time.timeScale 1
set GuiManager.undoRes true
run 5
expect @FillBar.Image.fillAmount 0.5
set GuiManager.undoRes false

# From half full, two volumes at 0.03 a second each fill it in about 8.3 s.
run 8
expect @RespawnPanel.active true
expect @FailPanel.active false
run 0.5
expect @FillBar.Image.fillAmount 1
expect @RespawnPanel.active false
expect @FailPanel.active true
expect levelFail.slider false
expect levelFail.once true
expect @FailZone1.levelFail.contFail false
expect @FailZone2.levelFail.contFail false
log
ads
events

# Both volumes have run their bar-full step: a walker's reopened offer fills to 1 and stays.
call levelFail.callRespawn
run 3
expect @RespawnPanel.active true
expect @FillBar.Image.fillAmount 1
expect levelFail.wheelGui false
log
