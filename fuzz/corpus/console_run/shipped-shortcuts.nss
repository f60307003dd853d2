# A key presses a button only where a tap on it would land: a panel over the button takes its
# key too. In the menus Return plays, but not from behind a dialog; in a level P pauses, and
# with the pause screen up it resumes instead of asking for another advert.
load TruckSelection
run 4.1
expect @MainPanel.active true

# Behind the quit offer, the settings and the language panel, Return reaches nothing.
key escape down
frames 1
key escape up
frames 1
expect @QuitPanel.active true
key return down
frames 1
key return up
frames 1
expect @TruckPanel.active false
press NoButton
press SettingsButton
key return down
frames 1
key return up
frames 1
expect @TruckPanel.active false
press SettingsBack
press LanguageButton
key return down
frames 1
key return up
frames 1
expect @TruckPanel.active false
press LanguageClose

# With nothing over it, Return plays.
key return down
frames 1
key return up
frames 1
expect @TruckPanel.active true

# In a level: P pauses once; P again resumes; no second full-screen advert.
load Level1
frames 2
ads ["small_banner_show"]
key p down
frames 1
key p up
frames 1
expect @PausePanel.active true
expect Time.timeScale 0
ads ["small_banner_hide", "large_banner_show", "fullscreen"]
key p down
frames 1
key p up
frames 1
expect @PausePanel.active false
expect Time.timeScale 1
ads ["large_banner_hide", "small_banner_show"]

# Over the settings panel P does not pause behind it; Escape still closes the panel.
press SettingsButton
expect Time.timeScale 0
key p down
frames 1
key p up
frames 1
expect @PausePanel.active false
ads []
key escape down
frames 1
key escape up
frames 1
expect @SettingsPanel.active false
expect Time.timeScale 1
