# The promotion panel over the paused first level is the front end's: its two sets take turns
# every 2 seconds of real time while the level stands still, its buttons open their store
# pages (nothing without a network), and it speaks the language chosen in the front end.
load Level1
frames 2
press PauseButton
expect Time.timeScale 0
expect @PromoPanel.activeInHierarchy true
expect @PromoA0.active true
expect @PromoA1.active false
expect @PromoB0.active true
expect @PromoB1.active false
expect @PromoA0Name.text "CITY TAXI"   # the front end the game starts on chose English
run 1.9
expect @PromoA0.active true
run 0.2
expect @PromoA0.active false
expect @PromoA1.active true
expect @PromoB0.active false
expect @PromoB1.active true
expect Time.timeScale 0

net carrier
press PromoButton2
press PromoButton4
opened ["https://play.google.com/store/apps/details?id=com.nextstop.trucker", "https://play.google.com/store/apps/details?id=com.nextstop.schoolbus"]
net none
press PromoButton2
opened []
press ResumeButton
expect @PromoPanel.active false

# --- Chinese chosen before the level: the panel's texts are Chinese -----------------------------
set MainMenu.english false
set MainMenu.chines true
load Level1
frames 2
press PauseButton
expect @PromoTitle.text "更多好玩"
expect @PromoA0Name.text "城市出租车"
expect @PromoButton1Label.text "下载"
run 2.1
expect @PromoA1Name.text "卡车司机"
expect @PromoButton2Label.text "下载"
