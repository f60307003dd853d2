# Finish completion: the bus driving into the finish volume shows the completion and
# promotion panels, silences the sound, stops play, credits 200 points, swaps the banners,
# opens Level2 and reports level 1 complete. Delivery and finish in one level credit both.
load Level1
frames 2                                     # the load lands with the first frame, the starts run in the second
find Music
expect @Music.AudioSource.isPlaying true
expect @FinishPanel.active false
expect @PromoPanel.active false
ads
events

# A figure wandering into the finish finishes nothing.
set @Templates.active true
set @FigureA.position [0, 1, 300]
frames 2
expect @FinishPanel.active false
expect Time.timeScale 1
expect Audio.paused false
expect Pref.score 0
expect Pref.Lock2 0
events []
set @FigureA.position [0, 1, 280]

set @Bus0.position [0, 1, 300]
frames 2
expect @FinishPanel.active true
expect @PromoPanel.active true
expect Audio.paused true
expect @Music.AudioSource.isPlaying false
expect Time.timeScale 0
expect @Map.active true                      # only a delivery hides the map
expect @CompletePanel.active false
expect Pref.score 200
expect Pref.Lock2 1
ads ["small_banner_hide", "large_banner_show", "fullscreen"]
events ["level_complete 1"]

# Play stands still until a HUD button sets it going again; a new start of the level does.
run 2
expect Time.timeScale 0
expect @FinishPanel.active true

# Both ways in one level: 800 for the delivery, 200 for the finish.
load Level1
frames 2
pref score 0
set @Templates.active true
set @FigureA.position [3, 1, 248]
set @FigureB.position [3, 1, 250]
set @FigureC.position [3, 1, 252]
set @FigureD.position [2, 1, 250]
run 4
expect @CompletePanel.active true
expect Pref.score 800
set @Bus0.position [0, 1, 300]
frames 2
expect @FinishPanel.active true
expect Pref.score 1000
expect Pref.Lock2 1
events ["level_complete 1"]
