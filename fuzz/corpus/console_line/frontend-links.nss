# Outside links of the main menu: opened with a network, the no-network warning for 1.5 s
# otherwise (a second tap changes nothing), the designer's game link always opened.

frames 1
run 4.1
press RateButton                       # the store page with the app's identifier
press MoreGamesButton
net carrier
press PrivacyButton
opened                                 # three addresses
expect @WarningImg.active false

# --- no network: the warning instead --------------------------------------------------------------
net none
press RateButton
expect @WarningImg.active true
run 1
press MoreGamesButton                  # neither extends it nor schedules a second hide
run 0.6
expect @WarningImg.active false
press PrivacyButton
expect @WarningImg.active true
run 1.2
expect @WarningImg.active true
run 0.4
expect @WarningImg.active false
opened                                 # nothing

# --- the game link and the second privacy page need no network ---------------------------------------
press GameLinkButton
press PrivacyPolicy2Button
opened                                 # two addresses
expect @WarningImg.active false

net local
press RateButton
opened                                 # the store page again
