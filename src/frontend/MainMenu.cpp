#include "frontend/MainMenu.h"

namespace nextstop {

void MainMenu::describe(Describe<MainMenu>& d) {
    d.base<Behaviour>();
    d.staticField("english", &MainMenu::english);
    d.staticField("chines", &MainMenu::chines);
    d.staticField("instance", &MainMenu::instance);
}

}  // namespace nextstop
