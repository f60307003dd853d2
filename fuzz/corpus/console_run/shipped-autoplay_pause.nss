# The autopilot drives the first level through although time stands still for a while on the
# way, as a pause does, and the level still completes in time.
load Level1
frames 1
autoplay on
run 40
set Time.timeScale 0
run 10
set Time.timeScale 1
run 200
expect @CompletePanel.activeInHierarchy true
expect @FailPanel.activeInHierarchy false
expect Pref.Lock2 1
