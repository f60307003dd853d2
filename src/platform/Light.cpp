#include "platform/Light.h"

#include "platform/GameObject.h"
#include "platform/World.h"

namespace nextstop {

const Light* Light::current() {
    World* world = World::currentOrNull();
    if (!world) return nullptr;
    for (const Light* l : world->FindObjectsOfType<Light>())
        if (l->enabled && l->gameObject().activeInHierarchy()) return l;
    return nullptr;
}

void Light::describe(Describe<Light>& d) {
    d.field("color", &Light::color);
    d.field("intensity", &Light::intensity);
    d.field("ambientColor", &Light::ambientColor);
    d.field("enabled", &Light::enabled);
}

}  // namespace nextstop
