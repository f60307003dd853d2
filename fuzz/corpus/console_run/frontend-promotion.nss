# The promotion panel: two sets taking turns every 2 seconds of real time, also with the game
# standing still, starting over at elements 0 each time it opens; four store links that need a
# network.

frames 1
run 4                                  # the opening loading screen ends with the panel shown
expect @PromoPanel.active true
expect @PromoA0.active true
expect @PromoA1.active false
expect @PromoB0.active true
expect @PromoB1.active false
expect @PromoA0.Tween.playing true
run 1.9
expect @PromoA0.active true
run 0.2
expect @PromoA0.active false
expect @PromoA1.active true
expect @PromoB0.active false
expect @PromoB1.active true
expect @PromoA1.Tween.playing true

# --- real time: the panel goes on alternating at time scale 0 -------------------------------------
set Time.timeScale 0
run 2
expect @PromoA0.active true
expect @PromoB0.active true
run 2
expect @PromoA1.active true
expect @PromoB1.active true
set Time.timeScale 1

# --- closed while showing elements 1, it opens again on elements 0 ---------------------------------
press SettingsButton                   # hides the panel
expect @PromoPanel.active false
run 3
expect @PromoA1.active true            # stands as it was left
press SettingsBack                     # shows it again
expect @PromoA0.active true
expect @PromoA1.active false
expect @PromoB0.active true
expect @PromoB1.active false
run 1.9
expect @PromoA0.active true
run 0.2
expect @PromoA1.active true

# --- the four store links: opened with a network, nothing without ------------------------------------
press PromoButton1
press PromoButton2
net carrier
press PromoButton3
press PromoButton4
opened                                 # the four promotion addresses, in order
net none
press PromoButton1
press PromoButton4
opened                                 # nothing
expect @WarningImg.active false        # and no warning either
