#include "hud/FailProbe.h"

#include "hud/FailWatch.h"
#include "level/levelFail.h"
#include "passengers/Waypoints.h"
#include "platform/Collider.h"
#include "platform/GameObject.h"

namespace nextstop {

// The bus hears the volume it entered; the volume's own behaviour decides what follows.
void FailProbe::OnTriggerEnter(Collider& volume) {
    FailWatch* w = watch.get();
    if (!w) return;
    const GameObject& hit = volume.gameObject();
    if (hit.GetComponent<Waypoints>())
        w->ranInto(FailCause::Walker);
    else if (hit.GetComponent<levelFail>())
        w->ranInto(FailCause::OffRoad);
}

void FailProbe::describe(Describe<FailProbe>& d) {
    d.base<Behaviour>();
    d.field("watch", &FailProbe::watch);
}

}  // namespace nextstop
