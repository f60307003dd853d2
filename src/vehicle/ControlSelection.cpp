#include "vehicle/ControlSelection.h"

namespace nextstop {

void ControlSelection::Awake() {
    // Every launch begins in button mode, but only the first visit to the menu forces it.
    if (!isOnce) {
        simple = true;
        steering = false;
        tilt = false;
        isOnce = true;
    }
    // Later visits switch the buttons on too; a tilt or wheel choice still wins over them.
    simple = true;
    changeBtnColors.at(0)->color = Color::green();
}

void ControlSelection::ButtonSelected() {
    simple = true;
    tilt = false;
    steering = false;
    mark(Color::green(), Color::black(), Color::black());
}

void ControlSelection::TiltSelected() {
    simple = false;
    tilt = true;
    steering = false;
    mark(Color::black(), Color::black(), Color::green());
}

void ControlSelection::SteeringSelected() {
    simple = false;
    tilt = false;
    steering = true;
    mark(Color::black(), Color::green(), Color::black());
}

void ControlSelection::mark(const Color& buttons, const Color& wheel, const Color& tiltColor) {
    changeBtnColors.at(0)->color = buttons;
    changeBtnColors.at(1)->color = wheel;
    changeBtnColors.at(2)->color = tiltColor;
}

void ControlSelection::describe(Describe<ControlSelection>& d) {
    d.base<Behaviour>();
    d.field("changeBtnColors", &ControlSelection::changeBtnColors);
    d.staticField("simple", &ControlSelection::simple);
    d.staticField("tilt", &ControlSelection::tilt);
    d.staticField("steering", &ControlSelection::steering);
    d.staticField("isOnce", &ControlSelection::isOnce);
    d.method("ButtonSelected", &ControlSelection::ButtonSelected);
    d.method("TiltSelected", &ControlSelection::TiltSelected);
    d.method("SteeringSelected", &ControlSelection::SteeringSelected);
}

}  // namespace nextstop
