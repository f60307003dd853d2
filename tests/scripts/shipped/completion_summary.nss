# What the completion panels tell: the points the level earned over what was saved when it
# began, the time left on its clock, and the points saved now.

# --- Level1 driven through by the autopilot: the delivery's 800 ---------------------------------
pref score 1234
load Level1
frames 1
autoplay on
run 230
expect @CompletePanel.active true
expect Pref.score 2034
expect TimeHandler.mints 1
expect TimeHandler.secnds 16
expect @CompletePanelEarned.text "Points earned: +800"
expect @CompletePanelTimeLeft.text "Time left: 1:16"
expect @CompletePanelTotal.text "Total points: 2034"
# A full minute the clock holds as 60 seconds reads as the driver counts it.
set TimeHandler.mints 0
set TimeHandler.secnds 60
frames 1
expect @CompletePanelTimeLeft.text "Time left: 1:00"

# --- Level8: the delivery and the finish gate both count for the level --------------------------
pref score 500
load Level8
frames 1
run 540
expect @FinishPanel.active true
expect Pref.score 1500
expect TimeHandler.mints 1
expect TimeHandler.secnds 31
expect @FinishPanelEarned.text "Points earned: +1000"
expect @FinishPanelTimeLeft.text "Time left: 1:31"
expect @FinishPanelTotal.text "Total points: 1500"
