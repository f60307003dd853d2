#include "level/rewindingShow.h"

namespace nextstop {

// No tag test: any body shows the button, not only the bus.
void rewindingShow::OnTriggerEnter(Collider&) { rewindButton->SetActive(true); }

void rewindingShow::describe(Describe<rewindingShow>& d) {
    d.base<Behaviour>();
    d.field("rewindButton", &rewindingShow::rewindButton);
}

}  // namespace nextstop
