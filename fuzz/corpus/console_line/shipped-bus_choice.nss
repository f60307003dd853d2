# The bus chosen in the showroom is the one that plays Level1, the autopilot driving it, also
# after a restart and a new load. A saved index that names no bus plays with bus 0 everywhere
# and stays saved as it is.
autoplay on
pref CarColor 2
load Level1
frames 2
expect @Bus2.active true
expect @Bus0.active false
expect @Stops.STopPoints.Bus.name "Bus2"
run 60
expect STopPoints.currentIndex 1         # caught at the first stop and sent on
expect @Gate0.Animation.lastPlayed "Open"
call GuiManager.Restart
frames 2
expect STopPoints.currentIndex 0
run 60
expect STopPoints.currentIndex 1

pref CarColor 7
load Level1
frames 2
expect @Bus0.active true
expect @Bus1.active false
expect @Bus2.active false
expect GuiManager.currentIndex 0
expect @Stops.STopPoints.Bus.name "Bus0"
expect GateOpen.currentIndex 0
expect ControlesScript.currentIndex 0
expect @BusBadge0.active true
expect @BusBadge2.active false
run 60
expect STopPoints.currentIndex 1
expect @Gate0.Animation.lastPlayed "Open"
expect @FailPanel.activeInHierarchy false
expect Pref.CarColor 7

pref CarColor -1
load Level1
frames 2
expect @Bus0.active true
expect @Bus1.active false
expect @Bus2.active false
expect GuiManager.currentIndex 0
expect @Stops.STopPoints.Bus.name "Bus0"
expect GateOpen.currentIndex 0
expect ControlesScript.currentIndex 0
expect @BusBadge0.active true
run 60
expect STopPoints.currentIndex 1
expect @Gate0.Animation.lastPlayed "Open"
expect Pref.CarColor -1
