# The level fixture loads with its three buses, the HUD and the music player.
load Level1
frames 1
expect Scene.name "Level1"
expect @Bus0.tag "Player"
expect @HUD.GuiManager.trucks[2].name "Bus2"
find Music
