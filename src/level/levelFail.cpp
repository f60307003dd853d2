#include "level/levelFail.h"

namespace nextstop {

void levelFail::Awake() {}
void levelFail::Start() {}
void levelFail::Update() {}
void levelFail::OnTriggerEnter(Collider&) {}
void levelFail::callRespawn() {}
void levelFail::checkAnalytics() {}

void levelFail::describe(Describe<levelFail>& d) {
    d.base<Behaviour>();
    d.field("respawnPannel", &levelFail::respawnPannel);
    d.field("levelFailPainel", &levelFail::levelFailPainel);
    d.field("fillImage", &levelFail::fillImage);
    d.field("contFail", &levelFail::contFail);
    d.staticField("instance", &levelFail::instance);
    d.staticField("slider", &levelFail::slider);
    d.staticField("once", &levelFail::once);
    d.staticField("wheelGui", &levelFail::wheelGui);
    d.method("callRespawn", &levelFail::callRespawn);
    d.method("checkAnalytics", &levelFail::checkAnalytics);
}

}  // namespace nextstop
