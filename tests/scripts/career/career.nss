# The whole career on a fresh install, in one sitting: each level in turn with the autopilot,
# started from the level selection, where the level it opened must show unlocked; the points
# buy the second bus after Level1 and the third after Level2, and from then on the three buses
# take turns. A level's run is its whole countdown: the autopilot finishes well inside it.
frames 1
expect Scene.name "TruckSelection"
run 4.1
expect @MainPanel.active true
expect @BonusLock.active true

# --- Level1: the yellow bus ---------------------------------------------------------------
press PlayButton
expect @Amount.text "0"
press Bus0Button
press SelectButton
expect Pref.CarColor 0
run 0.3
press CareerButton
frames 1
expect @Lock2.active true
autoplay on
press Level1Button
run 3.2
expect Scene.name "Level1"
run 270
expect @CompletePanel.activeInHierarchy true
expect Pref.score 800
expect Pref.Lock2 1
press CompletePanelMenuButton
run 0.5
expect Scene.name "TruckSelection"
run 4.1

# --- Level2: the red midibus ---------------------------------------------------------------
press PlayButton
expect @Amount.text "800"
press Bus1Button
expect @PriceText.text "500"
press BuyButton
expect Pref.purchase1 1
expect Pref.score 300
press SelectButton
expect Pref.CarColor 1
run 0.3
press CareerButton
frames 1
expect @Lock2.active false
expect @Lock3.active true
autoplay on
press Level2Button
run 3.2
expect Scene.name "Level2"
run 365
expect @CompletePanel.activeInHierarchy true
expect Pref.score 1100
expect Pref.Lock3 1
press CompletePanelMenuButton
run 0.5
expect Scene.name "TruckSelection"
run 4.1

# --- Level3: the blue long bus ---------------------------------------------------------------
press PlayButton
expect @Amount.text "1100"
press Bus2Button
expect @PriceText.text "1000"
press BuyButton
expect Pref.purchase2 1
expect Pref.score 100
press SelectButton
expect Pref.CarColor 2
run 0.3
press CareerButton
frames 1
expect @Lock3.active false
expect @Lock4.active true
autoplay on
press Level3Button
run 3.2
expect Scene.name "Level3"
run 403
expect @CompletePanel.activeInHierarchy true
expect Pref.score 900
expect Pref.Lock4 1
press CompletePanelMenuButton
run 0.5
expect Scene.name "TruckSelection"
run 4.1

# --- Level4: the yellow bus ---------------------------------------------------------------
press PlayButton
expect @Amount.text "900"
press Bus0Button
press SelectButton
expect Pref.CarColor 0
run 0.3
press CareerButton
frames 1
expect @Lock4.active false
expect @Lock5.active true
autoplay on
press Level4Button
run 3.2
expect Scene.name "Level4"
run 500
expect @CompletePanel.activeInHierarchy true
expect Pref.score 1700
expect Pref.Lock5 1
press CompletePanelMenuButton
run 0.5
expect Scene.name "TruckSelection"
run 4.1

# --- Level5: the red midibus ---------------------------------------------------------------
press PlayButton
expect @Amount.text "1700"
press Bus1Button
press SelectButton
expect Pref.CarColor 1
run 0.3
expect @BonusLock.active false
press CareerButton
frames 1
expect @Lock5.active false
expect @Lock6.active true
autoplay on
press Level5Button
run 3.2
expect Scene.name "Level5"
run 457
expect @CompletePanel.activeInHierarchy true
expect Pref.score 2500
expect Pref.Lock6 1
press CompletePanelMenuButton
run 0.5
expect Scene.name "TruckSelection"
run 4.1

# --- Level6: the blue long bus ---------------------------------------------------------------
press PlayButton
expect @Amount.text "2500"
press Bus2Button
press SelectButton
expect Pref.CarColor 2
run 0.3
expect @BonusLock.active false
press CareerButton
frames 1
expect @Lock6.active false
expect @Lock7.active true
autoplay on
press Level6Button
run 3.2
expect Scene.name "Level6"
run 560
expect @CompletePanel.activeInHierarchy true
expect Pref.score 3300
expect Pref.Lock7 1
press CompletePanelMenuButton
run 0.5
expect Scene.name "TruckSelection"
run 4.1

# --- Level7: the yellow bus ---------------------------------------------------------------
press PlayButton
expect @Amount.text "3300"
press Bus0Button
press SelectButton
expect Pref.CarColor 0
run 0.3
expect @BonusLock.active false
press CareerButton
frames 1
expect @Lock7.active false
expect @Lock8.active true
autoplay on
press Level7Button
run 3.2
expect Scene.name "Level7"
run 555
expect @CompletePanel.activeInHierarchy true
expect Pref.score 4100
expect Pref.Lock8 1
press CompletePanelMenuButton
run 0.5
expect Scene.name "TruckSelection"
run 4.1

# --- Level8: the red midibus ---------------------------------------------------------------
press PlayButton
expect @Amount.text "4100"
press Bus1Button
press SelectButton
expect Pref.CarColor 1
run 0.3
expect @BonusLock.active false
press CareerButton
frames 1
expect @Lock8.active false
expect @Lock9.active true
autoplay on
press Level8Button
run 3.2
expect Scene.name "Level8"
run 594
expect @FinishPanel.activeInHierarchy true
expect Pref.score 5100
expect Pref.Lock9 1
press FinishPanelMenuButton
run 0.5
expect Scene.name "TruckSelection"
run 4.1

# --- Level9: the blue long bus ---------------------------------------------------------------
press PlayButton
expect @Amount.text "5100"
press Bus2Button
press SelectButton
expect Pref.CarColor 2
run 0.3
expect @BonusLock.active false
press CareerButton
frames 1
expect @Lock9.active false
expect @Lock10.active true
autoplay on
press Level9Button
run 3.2
expect Scene.name "Level9"
run 647
expect @FinishPanel.activeInHierarchy true
expect Pref.score 6100
expect Pref.Lock10 1
press FinishPanelMenuButton
run 0.5
expect Scene.name "TruckSelection"
run 4.1

# --- Level10: the yellow bus ---------------------------------------------------------------
press PlayButton
expect @Amount.text "6100"
press Bus0Button
press SelectButton
expect Pref.CarColor 0
run 0.3
expect @BonusLock.active false
press CareerButton
frames 1
expect @Lock10.active false
expect @Lock11.active true
autoplay on
press Level10Button
run 3.2
expect Scene.name "Level10"
run 624
expect @FinishPanel.activeInHierarchy true
expect Pref.score 7100
expect Pref.Lock11 1
press FinishPanelMenuButton
run 0.5
expect Scene.name "TruckSelection"
run 4.1

# --- Level11: the red midibus ---------------------------------------------------------------
press PlayButton
expect @Amount.text "7100"
press Bus1Button
press SelectButton
expect Pref.CarColor 1
run 0.3
expect @BonusLock.active false
press CareerButton
frames 1
expect @Lock11.active false
expect @Lock12.active true
autoplay on
press Level11Button
run 3.2
expect Scene.name "Level11"
run 646
expect @FinishPanel.activeInHierarchy true
expect Pref.score 8100
expect Pref.Lock12 1
press FinishPanelMenuButton
run 0.5
expect Scene.name "TruckSelection"
run 4.1

# --- Level12: the blue long bus ---------------------------------------------------------------
press PlayButton
expect @Amount.text "8100"
press Bus2Button
press SelectButton
expect Pref.CarColor 2
run 0.3
expect @BonusLock.active false
press CareerButton
frames 1
expect @Lock12.active false
expect @Lock13.active true
autoplay on
press Level12Button
run 3.2
expect Scene.name "Level12"
run 681
expect @FinishPanel.activeInHierarchy true
expect Pref.score 9100
expect Pref.Lock13 1
press FinishPanelMenuButton
run 0.5
expect Scene.name "TruckSelection"
run 4.1

# --- Level13: the yellow bus ---------------------------------------------------------------
press PlayButton
expect @Amount.text "9100"
press Bus0Button
press SelectButton
expect Pref.CarColor 0
run 0.3
expect @BonusLock.active false
press CareerButton
frames 1
expect @Lock13.active false
expect @Lock14.active true
autoplay on
press Level13Button
run 3.2
expect Scene.name "Level13"
run 648
expect @FinishPanel.activeInHierarchy true
expect Pref.score 10100
expect Pref.Lock14 1
press FinishPanelMenuButton
run 0.5
expect Scene.name "TruckSelection"
run 4.1

# --- Level14: the red midibus ---------------------------------------------------------------
press PlayButton
expect @Amount.text "10100"
press Bus1Button
press SelectButton
expect Pref.CarColor 1
run 0.3
expect @BonusLock.active false
press CareerButton
frames 1
expect @Lock14.active false
expect @Lock15.active true
autoplay on
press Level14Button
run 3.2
expect Scene.name "Level14"
run 785
expect @FinishPanel.activeInHierarchy true
expect Pref.score 11100
expect Pref.Lock15 1
press FinishPanelMenuButton
run 0.5
expect Scene.name "TruckSelection"
run 4.1

# --- Level15: the blue long bus ---------------------------------------------------------------
press PlayButton
expect @Amount.text "11100"
press Bus2Button
press SelectButton
expect Pref.CarColor 2
run 0.3
expect @BonusLock.active false
press CareerButton
frames 1
expect @Lock15.active false
autoplay on
press Level15Button
run 3.2
expect Scene.name "Level15"
run 763
expect @FinishPanel.activeInHierarchy true
expect Pref.score 12100
press FinishPanelMenuButton
run 0.5
expect Scene.name "TruckSelection"
run 4.1

# --- the career done: every level open, and the bonus mode ----------------------------------------
press PlayButton
expect @Amount.text "12100"
press SelectButton
run 0.3
expect @BonusLock.active false
press CareerButton
frames 1
expect @Lock2.active false
expect @Lock3.active false
expect @Lock4.active false
expect @Lock5.active false
expect @Lock6.active false
expect @Lock7.active false
expect @Lock8.active false
expect @Lock9.active false
expect @Lock10.active false
expect @Lock11.active false
expect @Lock12.active false
expect @Lock13.active false
expect @Lock14.active false
expect @Lock15.active false
