# The main menu's two outside links go to two places: MORE GAMES to the maker's page, CITY
# TOUR to its own address from the settings.
load TruckSelection
run 4.1
press MoreGamesButton
opened ["https://play.google.com/store/apps/developer?id=Next+Stop+Games"]
press GameLinkButton
opened ["https://nextstop-games.github.io/city-tour.html"]
expect @GameLinkButton.Button.onClick[0].argument {"setting": "cityTourAddress"}
