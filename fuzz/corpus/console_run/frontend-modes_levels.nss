# Mode and level selection: the lock badges on a fresh install and with levels opened, the
# labels settling after the chooser starts, the panels' ways in and out, and the ways into a
# level and into the bonus mode.

# --- a fresh install: the bonus mode and levels 2 to 15 are locked ---------------------------------
frames 1
run 4.1                                # the opening loading screen
press PlayButton
press SelectButton
expect @ModePanel.active true
expect @TruckPanel.active false
frames 1                               # the chooser starts
expect ModeSelection.instance "ModePanel"
run 0.1                                # the designer's state until 0.2 s after the start
expect @FreeModeText.text "Free"
expect @CareerModeText.text "Career"
run 0.15
expect @BonusLock.active true
expect @FreeModeText.text "Bonus Mode"
expect @CareerModeText.text "Career Mode"
expect @BonusModeTxt1.text "Bonus Mode"

press CareerButton
expect @LevelPanel.active true
expect @ModePanel.active false
expect @PromoPanel.active false
frames 1                               # the level chooser starts
expect @Lock2.active true
expect @Lock4.active true
expect @Lock9.active true
expect @Lock10.active true
expect @Lock15.active true

press LevelBack
expect @ModePanel.active true
expect @LevelPanel.active false
press ModeBack
expect @TruckPanel.active true
expect @Platform.active true
expect @ModePanel.active false
expect @PromoPanel.active false

# --- levels 2 to 4 done, a stray value on level 5: the bonus mode opens with level 4 --------------
pref Lock2 1
pref Lock3 1
pref Lock4 1
pref Lock5 2
load TruckSelection
frames 2
run 4.1
press PlayButton
press SelectButton
frames 1
run 0.25
expect @BonusLock.active false
press CareerButton
frames 1
expect @Lock2.active false
expect @Lock3.active false
expect @Lock4.active false
expect @Lock5.active true
expect @Lock15.active true

# --- a level button: saved, reported and advertised at the press, loaded 3 s later -----------------
events
ads
press Level10Button
expect @Loading.active true
expect Pref.OpenedLevel 10
events ["level_start 10"]
ads ["interstitial"]
run 2.9
expect Scene.name "TruckSelection"
run 0.2
expect Scene.name "Level10"

# --- the bonus mode: no advert, no event, no saved level ------------------------------------------
pref OpenedLevel 0
load TruckSelection
frames 2
run 4.1
press PlayButton
press SelectButton
frames 1
run 0.25
events
ads
press FreeModeButton
expect @Loading.active true
run 2.9
expect Scene.name "TruckSelection"
run 0.2
expect Scene.name "FreeMode"
expect Pref.OpenedLevel 0
events []
ads []
