# Level8's finish gate stays shut until the passengers are off at the terminus: a bus put on the
# lane just short of it, with every stop still to serve, drives through and finishes nothing.
load Level8
frames 2
expect @FinishOpen.active false
set @Bus0.position [1008.8, 2.2, -717.4]   # 40 m before the gate, facing it
set @Bus0.rotation [0, 225, 0]
autoplay on
run 10
expect @Bus0.position [956, 1.5, -770] within 15   # through it and some 35 m on
expect @FinishPanel.activeInHierarchy false
expect Pref.score 0
expect Pref.Lock9 0
