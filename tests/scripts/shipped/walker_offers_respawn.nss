# A walker the bus runs into freezes it and offers the respawn, in a level with no fail zone
# of its own (Level3 has no water and no drop): the level still has a fail offer to reach.
load Level3
run 1
set @Walker0.position [3, 1.0, 44.3]   # into the bus's path, in front of its nose
run 1
expect @Bus0.kinematic true
expect @HUD/RespawnPanel.active true
