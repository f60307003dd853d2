# The main menu: its start (time scale, English, the game-start event once, the quit mark
# cleared), the opening screen, the panels, the language buttons and the quit offer.

# A killed app left the quit panel marked open; the start clears the mark.
pref quit 1
set Time.timeScale 0
set MainMenu.english false
set MainMenu.chines true
frames 1
expect Time.timeScale 1
expect MainMenu.english true
expect MainMenu.chines false
expect @Loading.active true
expect @MainPanel.active false
events ["game_start"]
expect Pref.lvlst 1
expect Pref.quit 0

# --- the back key, also on the opening screen ------------------------------------------------------
key escape down
frames 1
expect @QuitPanel.active true
press NoButton
expect @QuitPanel.active false
frames 1                               # still held, and "quit" is 0 again
expect @QuitPanel.active true
key escape up
press NoButton
run 4
expect @Loading.active false
expect @MainPanel.active true
expect @PromoPanel.active true
ads ["small_banner_show"]

# --- held down, it opens the panel once ------------------------------------------------------------
key escape down
frames 1
expect @QuitPanel.active true
set @QuitPanel.active false
frames 30
expect @QuitPanel.active false
key escape up
press QuitButton
press NoButton

# --- no network: the back key does nothing, the quit button still opens the panel --------------------
net none
key escape down
frames 5
expect @QuitPanel.active false
key escape up
press QuitButton
expect @QuitPanel.active true
press NoButton
net carrier
key escape down
frames 1
expect @QuitPanel.active true
key escape up
press NoButton
net local

# --- settings ---------------------------------------------------------------------------------
press SettingsButton
expect @SettingPanel.active true
expect @ControlImg.Tween.playing true
expect @PromoPanel.active false
expect @MainPanel.active true
press SettingsBack
expect @SettingPanel.active false
expect @PromoPanel.active true

# --- language: the mode chooser has not started yet, its start picks the choice up --------------------
press LanguageButton
expect @LanguagePanel.active true
expect @LanguageImg.Tween.playing true
expect @PromoPanel.active false
press ChineseButton
expect MainMenu.chines true
expect MainMenu.english false
expect @LanguagePanel.active false
expect @PromoPanel.active true
expect @FreeModeText.Text.text "Free"           # the designer's label
press PlayButton
expect @TruckPanel.active true
expect @Platform.active true
expect @MainPanel.active false
expect @PromoPanel.active false
press SelectButton
expect @ModePanel.active true
run 0.3
expect @FreeModeText.Text.text "自由模式"
expect @CareerModeText.Text.text "职业模式"
expect @BonusModeTxt1.Text.text "自由模式"

# --- once started, the chooser is relabelled at the press ----------------------------------------------
press ModeBack
press ShowroomBack
expect @MainPanel.active true
press LanguageButton
press EnglishButton
expect MainMenu.english true
expect MainMenu.chines false
expect @CareerModeText.Text.text "Career Mode"
expect @FreeModeText.Text.text "Bonus Mode"
press LanguageButton
press LanguageClose
expect @LanguagePanel.active false
expect @PromoPanel.active true
expect MainMenu.english true

# --- back to the front end: English again, no second game-start event ---------------------------------
press LanguageButton
press ChineseButton
load Level1
frames 1
load TruckSelection
frames 2
expect MainMenu.english true
expect MainMenu.chines false
events []

# --- yes ends the app ---------------------------------------------------------------------------------
run 4.1
press QuitButton
press YesButton
expect App.quitRequested true
