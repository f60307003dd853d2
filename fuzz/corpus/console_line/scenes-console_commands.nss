# Every console command against the fixture scenes, each followed by a check of its effect.
# What the queries print (get, pref, events, ads, log, opened, find) is compared line by line
# in tests/console/ConsoleTest.cpp; here they only have to run. The checking forms check.

expect Scene.name "Fixture"
expect Scene.index 0
expect ProbeBehaviour.label "fixture"
get ProbeBehaviour

# --- frames, fps, run: the clock moves only by command -------------------------------------
frames 2
expect Time.frameCount 2
expect ProbeBehaviour.frames 2
fps 10
run 1
expect Time.frameCount 12
expect Time.unscaledTime 1.03333
fps 60
run 0.5
expect Time.frameCount 42

# --- get, set, expect on objects, fields and statics ---------------------------------------
get @Panel/Label.text
set @Panel/Label.text "changed by a script"
expect @Label.text "changed by a script"
expect @Bar.fill 0.25
set @Bar.fill 0.75
expect @Bar.Image.fillAmount 0.75
expect @Door.active false
expect @Door.activeInHierarchy false
set @Door.active true
expect @Door.activeInHierarchy true
set ProbeBehaviour.target "@Player"
expect ProbeBehaviour.target "Player"
expect ProbeBehaviour.target.tag "Player"
set ProbeBehaviour.targets ["@Player", "@Door", null]
expect ProbeBehaviour.targets[1].name "Door"
expect ProbeBehaviour.targets[2] null
set @Player.position [1, 2.5, -3]
expect @Player.position [1, 2.5, -3]
set @Player.rotation [0, 90, 0]
expect @Player.rotation [0, 90, 0]
expect @Nobody null
set ProbeBehaviour.flag true
expect ProbeBehaviour.flag true
set ProbeBehaviour.level 4
expect ProbeBehaviour.level 4

# --- call and press --------------------------------------------------------------------------
call ProbeBehaviour.Bump
expect ProbeBehaviour.count 1
call ProbeBehaviour#0.Say("said by the script")
log
press PauseButton
expect Time.timeScale 0
call ProbeBehaviour.Resume
expect Time.timeScale 1
set @PauseButton.interactable false
press PauseButton                      # not interactable: nothing happens
expect Time.timeScale 1
set @PauseButton.interactable true
set @PauseButton.active false
press PauseButton                      # hidden: nothing happens
expect Time.timeScale 1
set @PauseButton.active true

# --- a routine waits in scaled time ---------------------------------------------------------
call ProbeBehaviour.Wait
run 0.5
expect ProbeBehaviour.count 1
call ProbeBehaviour.Pause
run 1
expect ProbeBehaviour.count 1
call ProbeBehaviour.Resume
run 0.6
expect ProbeBehaviour.count 11

# --- video: how rewarded videos end -----------------------------------------------------------
video skipped
call ProbeBehaviour.Ad
frames 1
expect ProbeBehaviour.count 11
video none
call ProbeBehaviour.Ad
frames 1
expect ProbeBehaviour.count 11
video watched
call ProbeBehaviour.Ad
expect ProbeBehaviour.count 11         # the completion arrives with the next frame
frames 1
expect ProbeBehaviour.count 111
ads
call ProbeBehaviour.Ad
ads ["rewarded_video"]
ads []

# --- services that only record ---------------------------------------------------------------
call ProbeBehaviour.Event
events
call ProbeBehaviour.Event
events ["level_start 3"]
events []
call ProbeBehaviour.Open
opened
call ProbeBehaviour.Open
opened ["https://example.org/x"]
opened []
find Player

# --- net ---------------------------------------------------------------------------------------
frames 1
expect ProbeBehaviour.network "local"
net none
frames 1
expect ProbeBehaviour.network "none"
net carrier
frames 1
expect ProbeBehaviour.network "carrier"
net local

# --- key: held until released; escape is the back key -----------------------------------------
key escape down
frames 2
expect ProbeBehaviour.backPresses 1
key escape up
frames 1
key escape down
frames 1
key escape up
expect ProbeBehaviour.backPresses 2

# --- pref ---------------------------------------------------------------------------------------
pref Score
call ProbeBehaviour.ReadPref("Score")
expect ProbeBehaviour.prefValue 0
pref Score 7
pref Score
call ProbeBehaviour.ReadPref("Score")
expect ProbeBehaviour.prefValue 7
expect Pref.score 0
set Pref.score 800
expect Pref.score 800
get Pref.score
call ProbeBehaviour.ReadPref("score")
expect ProbeBehaviour.prefValue 800

# --- scenes: a handler that loads runs to its end; the load lands after the frame --------------
call ProbeBehaviour.LoadSecond
expect ProbeBehaviour.count 99
expect Scene.name "Fixture"
frames 1
expect Scene.name "Second"
expect Scene.index 1
expect ProbeBehaviour.label "second"
expect ProbeBehaviour.count 0
expect ProbeBehaviour.level 4          # statics outlive scenes
expect @Title.text "second"
load Fixture
expect Scene.name "Second"
frames 1
expect Scene.name "Fixture"
expect @Label.text "hello"

# --- quit: nothing after it runs ------------------------------------------------------------------
quit
expect Scene.name "never reached"
