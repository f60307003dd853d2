# The game started again on the same saved data: the points, the bought and chosen bus and the
# open level are kept; the game-start event is not sent again; the scheme and the language
# begin afresh.
frames 1
events []
expect Pref.score 300
expect Pref.purchase1 1
expect Pref.CarColor 1
expect Pref.Lock2 1
expect Pref.OpenedLevel 2
run 4.1
press PlayButton
expect @Amount.text "300"
press Bus1Button
expect @SelectButton.active true
expect @BuyButton.active false
press SelectButton
run 0.3
press CareerButton
frames 1                               # the level selection starts: badges from the keys
expect @Lock2.active false
expect @Lock3.active true
press Level1Button
run 3.1
expect Scene.name "Level1"
frames 2
expect @Stops.STopPoints.Bus.name "Bus1"
expect ControlSelection.simple true
expect ControlSelection.steering false
expect @PauseTitle.text "Game Paused"
