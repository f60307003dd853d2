# The level countdown: Level1 starts at 1:03, reads one second less each second of game time,
# crosses the minute as 0:60, holds while paused and opens the fail panel when it runs out.
load Level1
frames 1
run 0.5
expect @TimerText.text "1:03"
run 1
expect @TimerText.text "1:2"
run 1
expect @TimerText.text "1:1"
run 1
expect @TimerText.text "0:60"
run 1
expect @TimerText.text "0:59"

# Paused: the clock stands still and the time left grows by the pause.
set Time.timeScale 0
run 30
expect @TimerText.text "0:59"
set Time.timeScale 1
run 58
expect @TimerText.text "0:1"
expect @FailPanel.active false

# Out of time: the fail panel opens, the wheel may be drawn, the level keeps running with
# the bus held where it stands.
set levelFail.wheelGui false
run 1
expect @FailPanel.active true
expect @RespawnPanel.active false
expect levelFail.wheelGui true
expect Time.timeScale 1
expect @Countdown.TimeHandler.mints -1
expect @Countdown.TimeHandler.secnds 60
expect @TimerText.text "0:1"
expect @Bus0.Rigidbody.isKinematic true
events
ads
run 5
expect @TimerText.text "0:1"
expect @Countdown.TimeHandler.mints -1
