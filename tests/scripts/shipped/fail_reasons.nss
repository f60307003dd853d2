# Why the level was lost, on Level1's fail panel, one way in each section: the clock runs out;
# the bus is driven into the pond's fail volume and the respawn declined; the bus runs into a
# walker and the respawn bar fills. The respawn offer after a walker says so in its title.

# --- out of time --------------------------------------------------------------------------------
load Level1
frames 2
set TimeHandler.mints 0
set TimeHandler.secnds 1
run 1.1
expect @FailPanel.active true
expect @FailReasonLine.text "Time is up."

# --- off the road -------------------------------------------------------------------------------
load Level1
frames 2
set @Bus0.position [0, 1.5, 0]
frames 2
expect @RespawnPanel.active true
expect @RespawnTitle.active true
expect @RespawnWalkerTitle.active false
call GuiManager.Undorespawn
frames 1
expect @FailPanel.active true
expect @FailReasonLine.text "You drove off the road."

# --- a walker -----------------------------------------------------------------------------------
load Level1
frames 2
set @Walker0.position [123.5, 1.0, -147]  # in front of the bus's nose
frames 2
expect @Walker0.Waypoints.go false
expect @RespawnPanel.active true
expect @RespawnTitle.active false
expect @RespawnWalkerTitle.active true
expect @RespawnWalkerTitle.text "YOU HIT A PEDESTRIAN!"
run 34
expect @RespawnPanel.active false
expect @FailPanel.active true
expect @FailReasonLine.text "You hit a pedestrian."
# The clock running out behind the open panel does not change why it opened.
set TimeHandler.mints 0
set TimeHandler.secnds 1
run 1.1
expect LevelOutcome.timeUp true
expect @FailReasonLine.text "You hit a pedestrian."

# --- the offer's title follows what the bus ran into last: the road, then the stopped walker ----
load Level1
frames 2
set @Bus0.position [0, 1.5, 0]
frames 2
expect @RespawnTitle.active true
call GuiManager.Reward                    # a respawn, back at the start
run 0.5
expect @RespawnPanel.active false
set @Walker0.position [123.5, 1.0, -147]
frames 2
expect @RespawnPanel.active true
expect @RespawnWalkerTitle.active true
call GuiManager.Reward
set @Walker0.position [111.5, 0.95, -147] # off the road beside the bus
run 0.5
expect @RespawnPanel.active false
expect @Walker0.Waypoints.go false        # it walks no more after a hit
set @Walker0.position [123.5, 1.0, -147]
frames 2
expect @RespawnPanel.active true          # hit again: still the walker, not the road
expect @RespawnWalkerTitle.active true
# Out of time while that offer is open: the clock ran out first.
set TimeHandler.mints 0
set TimeHandler.secnds 1
run 1.1
expect @RespawnPanel.active true
expect @FailPanel.active true
expect @FailReasonLine.text "Time is up."
