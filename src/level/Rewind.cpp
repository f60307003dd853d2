#include "level/Rewind.h"

namespace nextstop {

void Rewind::Update() {}
void Rewind::RewindNow() {}
void Rewind::RewindOut() {}

void Rewind::describe(Describe<Rewind>& d) {
    d.base<Behaviour>();
    d.field("Movements", &Rewind::Movements);
    d.field("Rotation", &Rewind::Rotation);
    d.field("MovementIndex", &Rewind::MovementIndex);
    d.field("rotationIndex", &Rewind::rotationIndex);
    d.field("rewinding", &Rewind::rewinding);
    d.field("rewindButton", &Rewind::rewindButton);
    d.method("RewindNow", &Rewind::RewindNow);
    d.method("RewindOut", &Rewind::RewindOut);
}

}  // namespace nextstop
