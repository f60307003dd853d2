# Loading screens: the opening one at every start of the front end, the 3-second countdown
# into a level (interstitial at the press) and into the bonus mode (no advert), standing still
# at time scale 0.

frames 1
expect @Loading.active true
expect MainMenu.isLoad true
run 3.8
expect @Loading.active true
expect @MainPanel.active false
expect @PromoPanel.active false
run 0.3
expect @Loading.active false
expect @MainPanel.active true
expect @PromoPanel.active true
expect MainMenu.isLoad false
ads ["small_banner_show"]

# --- a level: the interstitial at once, the scene 3 seconds later ------------------------------------
call MainMenu.customLevelLoading("Level3")
ads ["interstitial"]
expect @Loading.active true
expect MainMenu.isLoad true
run 1
set Time.timeScale 0                   # nothing moves the countdown now
run 5
expect Scene.name "TruckSelection"
set Time.timeScale 1
run 1.8
expect Scene.name "TruckSelection"
run 0.3
expect Scene.name "Level3"
ads []

# --- back in the front end: the opening screen again -----------------------------------------------
load TruckSelection
frames 2
expect Scene.name "TruckSelection"
expect @Loading.active true
expect @MainPanel.active false
run 3.8
expect @MainPanel.active false
run 0.3
expect @MainPanel.active true
expect @PromoPanel.active true
ads ["small_banner_show"]

# --- the player's way into a level: showroom, career, level 1 ------------------------------------------
press PlayButton
press SelectButton
press CareerButton
expect @LevelPanel.active true
press Level1Button
ads ["interstitial"]
expect @Loading.active true
run 2.9
expect Scene.name "TruckSelection"
run 0.2
expect Scene.name "Level1"

# --- the bonus mode: no advert ----------------------------------------------------------------------
load TruckSelection
frames 2
run 4.1
ads ["small_banner_show"]
press PlayButton
press SelectButton
press FreeModeButton
expect @Loading.active true
run 2.9
expect Scene.name "TruckSelection"
run 0.2
expect Scene.name "FreeMode"
ads []
