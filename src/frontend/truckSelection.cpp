#include "frontend/truckSelection.h"

namespace nextstop {

void truckSelection::Awake() {}
void truckSelection::truck1() {}
void truckSelection::truck2() {}
void truckSelection::truck3() {}
void truckSelection::buy6() {}
void truckSelection::Select() {}
void truckSelection::main() {}
void truckSelection::nepoff() {}
void truckSelection::checkTruckValue() {}
void truckSelection::show(int32_t) {}

void truckSelection::describe(Describe<truckSelection>& d) {
    d.base<Behaviour>();
    d.field("trucks", &truckSelection::trucks);
    d.field("truckSelectedBtn", &truckSelection::truckSelectedBtn);
    d.field("currentIndex", &truckSelection::currentIndex);
    d.field("selectBtn", &truckSelection::selectBtn);
    d.field("Amount", &truckSelection::Amount);
    d.field("panel1", &truckSelection::panel1);
    d.field("thousand", &truckSelection::thousand);
    d.field("thousandTxt", &truckSelection::thousandTxt);
    d.field("buy", &truckSelection::buy);
    d.field("a", &truckSelection::a);
    d.field("cams", &truckSelection::cams);
    d.method("truck1", &truckSelection::truck1);
    d.method("truck2", &truckSelection::truck2);
    d.method("truck3", &truckSelection::truck3);
    d.method("buy6", &truckSelection::buy6);
    d.method("Select", &truckSelection::Select);
    d.method("main", &truckSelection::main);
    d.method("nepoff", &truckSelection::nepoff);
    d.method("checkTruckValue", &truckSelection::checkTruckValue);
}

}  // namespace nextstop
