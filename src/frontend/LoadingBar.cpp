#include "frontend/LoadingBar.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "frontend/MainMenu.h"

namespace nextstop {

// The countdowns' lengths are MainMenu's business, so the start is learnt from the timer. A
// countdown begins when isLoad turns on, or when the timer goes up: a bar hidden between two
// countdowns never sees isLoad off.
void LoadingBar::Update() {
    MainMenu* menu = MainMenu::instance.get();
    if (!menu || !menu->isLoad) {
        following_ = false;
        return;
    }
    float timer = menu->timer;
    if (!following_ || timer > last_) start_ = 0;
    following_ = true;
    last_ = timer;
    start_ = std::max(start_, timer);
    if (bar) bar->fillAmount = start_ > 0 ? 1 - timer / start_ : 1;
    if (secondsLeft) secondsLeft->text = std::to_string(static_cast<int>(std::ceil(std::max(timer, 0.f))));
}

void LoadingBar::describe(Describe<LoadingBar>& d) {
    d.base<Behaviour>();
    d.field("bar", &LoadingBar::bar);
    d.field("secondsLeft", &LoadingBar::secondsLeft);
}

}  // namespace nextstop
