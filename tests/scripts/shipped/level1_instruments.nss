# The shipped Level1's cluster as the stops are served: stop 1 of 2 at its distance along the
# route, then, once the first stop's four have boarded and the bus has left, stop 2 of 2 with
# four aboard; then the terminus, where the passengers leave.
load Level1
frames 2
expect @InstGoal.Text.text "Stop 1 of 2"
expect @InstDistance.Text.text "260 m"
expect @InstAboard.Text.text "0 aboard"
expect @Briefing.active true

set @Bus0.position [123.5, 1.49, 108.6]
frames 1
expect @InstDistance.Text.text "0 m"
run 25
expect STopPoints.currentIndex 1
expect @InstGoal.Text.text "Stop 2 of 2"
expect @InstAboard.Text.text "4 aboard"
# 544 m of road between the stops, a little more on the outside lane round two corners.
expect @InstDistance.Text.text "560 m"

set STopPoints.currentIndex 2
frames 1
expect @InstGoal.Text.text "Terminus: drop off"
expect @InstDistance.Text.text "900 m"
