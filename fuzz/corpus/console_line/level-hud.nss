# The level HUD: the saved bus, pause and resume, settings, restart, next level, main menu.
pref CarColor 2
load Level1
frames 2                               # the load lands with the first frame, the starts run in the second
expect @HUD.GuiManager.currentIndex 2
expect @Bus0.active false
expect @Bus1.active false
expect @Bus2.active true
expect GuiManager.instance "HUD"
expect GuiManager.steer true
expect GuiManager.isControl false
expect ControlSelection.simple true
expect @CtrlButtons.Image.color [0, 1, 0, 1]
expect @CtrlTilt.Image.color [0, 0, 0, 1]
ads

# --- pause stops the level, the sound and the music; resume starts them again ------------------
run 2
press PauseButton
expect Time.timeScale 0
expect Audio.paused true
expect @PausePanel.active true
expect @PromoPanel.active true
expect @Music.AudioSource.isPlaying false
ads ["small_banner_hide", "large_banner_show", "fullscreen"]
run 1
press ResumeButton
expect Time.timeScale 1
expect Audio.paused false
expect @PausePanel.active false
expect @PromoPanel.active false
expect @Music.AudioSource.isPlaying true
expect @Music.AudioSource.time 0
ads ["large_banner_hide", "small_banner_show"]

# --- settings: the level stands still while the panel is open ------------------------------------
press SettingsButton
expect @SettingsPanel.active true
expect Time.timeScale 0
expect GuiManager.isControl true
expect Audio.paused false
press SettingsBack
expect @SettingsPanel.active false
expect Time.timeScale 1
expect GuiManager.isControl false

# ... and closing it over the pause panel runs the level but leaves the pause
press PauseButton
press SettingsButton
press SettingsBack
expect Time.timeScale 1
expect Audio.paused true
expect @PausePanel.active true
ads ["small_banner_hide", "large_banner_show", "fullscreen"]  # only the pause's

# --- restart: the same level again, its start reported with "OpenedLevel" --------------------------
pref OpenedLevel 3
events
press PauseRestartButton
expect GuiManager.steer false
expect Audio.paused false
expect @LoadingImg.active true
events ["level_start 3"]
frames 2
expect Scene.name "Level1"
expect GuiManager.steer true
expect @LoadingImg.active false

# --- next level: "OpenedLevel" + 1, after the last one the front end --------------------------------
press NextButton
expect Pref.OpenedLevel 4
events ["level_start Level4"]
frames 1
expect Scene.name "Level4"
load Level1
frames 2
pref OpenedLevel 15
press NextButton
expect @LoadingImg.active false
events []
frames 1
expect Scene.name "TruckSelection"

# --- main menu: the quit event, then the front end ----------------------------------------------------
load Level1
frames 2
events
ads
press PauseButton
press PauseMenuButton
expect Time.timeScale 1
expect Audio.paused false
expect GuiManager.steer false
expect levelFail.wheelGui true
events ["level_quit 1"]
frames 1
expect Scene.name "TruckSelection"
