# The bus showroom: the balance read at creation, prices, purchases and refusals, the
# not-enough-points message, the selection and the way back; the turning display.

# A player with 1500 points whose last choice was bus 2: the showroom still opens on bus 0.
pref score 1500
pref CarColor 2
load TruckSelection
frames 2                               # the load lands with the first frame, the starts run in the second
expect @Showroom.truckSelection.a 1500
expect @Amount.text "1500"
expect @Showroom.truckSelection.currentIndex 0
expect @SelectButton.active true
expect @BuyButton.active false
expect @PriceTag.active false
run 4                                  # the opening loading screen
press PlayButton
expect @TruckPanel.active true
expect @Platform.active true

# --- bus 2 costs 1000: bought, 500 left ------------------------------------------------------
press Bus2Button
expect @ShowBus0.active false
expect @ShowBus2.active true
expect @Highlight0.active false
expect @Highlight2.active true
expect @Cam0.active false
expect @Cam1.active false
expect @Cam2.active true
expect @Cam3.active false
expect @SelectButton.active false
expect @BuyButton.active true
expect @PriceTag.active true
expect @PriceText.text "1000"
press BuyButton
expect @Showroom.truckSelection.a 500
expect @Amount.text "500"
expect @SelectButton.active true
expect @BuyButton.active false
expect @PriceTag.active false
expect Pref.score 500
expect Pref.purchase2 1

# --- bus 1 costs 500: the rest buys it ---------------------------------------------------------
press Bus1Button
expect @Cam1.active true
expect @Cam2.active false
expect @PriceText.text "500"
press BuyButton
expect @Showroom.truckSelection.a 0
expect @Amount.text "0"
expect @SelectButton.active true
expect Pref.score 0
expect Pref.purchase1 1

# --- select: the bus on display becomes the saved choice, the mode panel opens --------------------
expect Pref.CarColor 2                 # unchanged
press SelectButton
expect @ModePanel.active true
expect @ModeImg.Tween.playing true
expect @Platform.active false
expect @TruckPanel.active false
expect Pref.CarColor 1

# --- a new showroom reads the saved balance and ownership ------------------------------------------
load TruckSelection
frames 2
expect @Showroom.truckSelection.a 0
expect @Amount.text "0"
call truckSelection.truck3
expect @SelectButton.active true       # bus 2 is owned
expect @BuyButton.active false

# --- refused: 499 points for bus 1 -----------------------------------------------------------------
pref score 499
pref purchase1 0
load TruckSelection
frames 2
run 4
press PlayButton
press Bus1Button
press BuyButton
expect @NotEnoughPoints.active true
expect @Showroom.truckSelection.a 499
expect @Amount.text "499"
expect @BuyButton.active true
expect @SelectButton.active false
expect Pref.score 499
expect Pref.purchase1 0
run 1
press BuyButton                        # refused again a second later
run 0.9
expect @NotEnoughPoints.active true
run 0.2                                # the first refusal's hide, 2 s after it
expect @NotEnoughPoints.active false

# ... and showing another bus hides the message at once
press BuyButton
expect @NotEnoughPoints.active true
press Bus0Button
expect @NotEnoughPoints.active false
expect @Cam3.active true
expect @SelectButton.active true

# --- buy on bus 0 only refreshes -------------------------------------------------------------------
press BuyButton
expect @NotEnoughPoints.active false
expect @Showroom.truckSelection.a 499

# --- the display turns in scaled time: platform one way, the bus the other -----------------------------
set @Platform.rotation [0, 0, 0]
set @ShowBus0.rotation [0, 0, 0]
run 1
expect @Platform.rotation [0, 20, 0]
expect @ShowBus0.rotation [0, 0, 0]    # its own turn undoes the platform's
set Time.timeScale 0
run 1
expect @Platform.rotation [0, 20, 0]

# --- back to the main menu -------------------------------------------------------------------------
press ShowroomBack
expect Time.timeScale 1
expect @TruckPanel.active false
expect @MainPanel.active true
expect @Platform.active false
expect @PromoPanel.active true
