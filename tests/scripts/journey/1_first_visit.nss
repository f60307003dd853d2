# A first start of the game on a fresh install: the opening screen, the menus, the showroom
# with no points yet, level 1 driven by the autopilot, and back to the front end, where the
# points buy the second bus and level 2 is open.

# --- the opening screen ------------------------------------------------------------------------
frames 1
expect Scene.name "TruckSelection"
expect @Loading.active true
expect @MainPanel.active false
expect Time.timeScale 1
expect MainMenu.english true
events ["game_start"]
expect Pref.lvlst 1
run 4.1
expect @Loading.active false
expect @MainPanel.active true
expect @PromoPanel.active true
ads ["small_banner_show"]

# --- settings: the steering wheel --------------------------------------------------------------
press SettingsButton
expect @SettingPanel.active true
expect @PromoPanel.active false
press ControlWheel
expect ControlSelection.steering true
expect ControlSelection.simple false
expect @ControlWheel.color [0, 1, 0, 1]
expect @ControlButtons.color [0, 0, 0, 1]
press SettingsBack
expect @SettingPanel.active false
expect @PromoPanel.active true

# --- language: Chinese ---------------------------------------------------------------------------
press LanguageButton
expect @LanguagePanel.active true
press ChineseButton
expect MainMenu.chines true
expect MainMenu.english false
expect @LanguagePanel.active false

# --- the showroom with no points ---------------------------------------------------------------
press PlayButton
expect @TruckPanel.active true
expect @Platform.active true
expect @MainPanel.active false
expect @PromoPanel.active false
expect @Amount.text "0"
expect @Cam0.active true
press Bus1Button
expect @ShowBus1.active true
expect @ShowBus0.active false
expect @Cam1.active true
expect @Cam0.active false
expect @BuyButton.active true
expect @SelectButton.active false
expect @PriceText.text "500"
press BuyButton
expect @NotEnoughPoints.active true
expect Pref.purchase1 0
expect Pref.score 0
run 2.1
expect @NotEnoughPoints.active false
press Bus0Button
expect @SelectButton.active true
expect @Cam3.active true
press SelectButton
expect Pref.CarColor 0
expect @ModePanel.active true
expect @TruckPanel.active false
expect @Platform.active false

# --- modes: Chinese labels; the bonus mode locked ----------------------------------------------------
run 0.3
expect @CareerModeText.text "职业模式"
expect @FreeModeText.text "自由模式"
expect @BonusModeTxt1.text "自由模式"
expect @BonusLock.active true
expect @ComingSoonFreeMode.active false   # every scene is built: no "coming soon" anywhere
press CareerButton
frames 1                               # the level selection starts: badges from the keys
expect @LevelPanel.active true
expect @ModePanel.active false

# --- levels: level 1 open, the others locked -------------------------------------------------------
expect @Lock2.active true
expect @Lock15.active true
expect @ComingSoon1.active false
expect @ComingSoon8.active false
expect @ComingSoon15.active false
autoplay on                            # it waits for a bus to drive: the showroom's stand switched off
press Level1Button
expect @Loading.active true
expect Pref.OpenedLevel 1
events ["level_start 1"]
ads ["interstitial"]
run 2.9
expect Scene.name "TruckSelection"
run 0.2
expect Scene.name "Level1"

# --- level 1 in Chinese with the wheel and the first bus; the autopilot came along and drives -------
frames 2
expect @PauseTitle.text "游戏暂停"
expect @CompletePanelNextButtonLabel.text "下一个"
expect @Stops.STopPoints.Bus.name "Bus0"
expect ControlSelection.steering true
events []
ads []
run 215
expect @CompletePanel.activeInHierarchy true
expect Pref.score 800
expect Pref.Lock2 1
events []
ads []

# --- next: level 2 opens from the completion panel; its pause panel leads back to the menu --------
expect @CompletePanelNextSoon.active false
press CompletePanelNextButton
run 3.2
expect Scene.name "Level2"
expect Pref.OpenedLevel 2
events ["level_start Level2"]
ads ["small_banner_show", "large_banner_hide"]
press PauseButton
frames 2
events []
ads ["small_banner_hide", "large_banner_show", "fullscreen"]
press PauseMenuButton
run 0.5
expect Scene.name "TruckSelection"
events ["level_quit 2"]
ads ["large_banner_hide", "small_banner_show"]

# --- the front end again: English, the points buy the second bus --------------------------------------
expect MainMenu.english true
expect @Loading.active true
run 4.1
expect @MainPanel.active true
press PlayButton
expect @Amount.text "800"
press Bus1Button
press BuyButton
expect Pref.score 300
expect Pref.purchase1 1
expect @Amount.text "300"
expect @SelectButton.active true
expect @BuyButton.active false
expect @NotEnoughPoints.active false
press SelectButton
expect Pref.CarColor 1
run 0.3
expect @CareerModeText.text "Career Mode"
expect @FreeModeText.text "Bonus Mode"
press CareerButton
frames 1                               # the level selection starts: badges from the keys
expect @Lock2.active false
expect @Lock3.active true
expect @ComingSoon2.active false
expect Scene.name "TruckSelection"
