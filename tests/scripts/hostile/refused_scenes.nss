# Scenes whose files hold a number no double holds (the scene's own, a prefab's, a layout's)
# are refused when asked for, and the running scene goes on.
expect Scene.name "Start"
load Huge
frames 1
expect Scene.name "Start"
load Placed
frames 1
expect Scene.name "Start"
load Level
frames 1
expect Scene.name "Start"
expect @Sign.active true
