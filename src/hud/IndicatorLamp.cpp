#include "hud/IndicatorLamp.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/World.h"
#include "vehicle/CarLights.h"

namespace nextstop {

// A level holds one bus per showroom choice; the one active is driven.
CarLights* IndicatorLamp::drivenBus() const {
    for (CarLights* lights : world().FindObjectsOfType<CarLights>())
        if (lights->gameObject().activeInHierarchy()) return lights;
    return nullptr;
}

Color IndicatorLamp::colourFor(bool lit, float p) const {
    if (!lit) return darkColor;
    const float t = std::clamp(p, 0.f, 1.f);
    return {darkColor.r + (litColor.r - darkColor.r) * t, darkColor.g + (litColor.g - darkColor.g) * t,
            darkColor.b + (litColor.b - darkColor.b) * t, darkColor.a + (litColor.a - darkColor.a) * t};
}

void IndicatorLamp::Update() {
    Image* image = gameObject().GetComponent<Image>();
    if (!image) return;
    CarLights* lights = drivenBus();
    const MeshRenderer* lamp = lights ? (right ? lights->turnSignalRight : lights->turnSignalLeft).get() : nullptr;
    // The bus lamp's own glow is its pulse: white times the brightness.
    const bool lit = lamp && lamp->material == lights->LightOn;
    image->color = colourFor(lit, lamp ? lamp->emission.r : 0.f);
}

void IndicatorLamp::describe(Describe<IndicatorLamp>& d) {
    d.base<Behaviour>();
    d.field("right", &IndicatorLamp::right);
    d.field("litColor", &IndicatorLamp::litColor);
    d.field("darkColor", &IndicatorLamp::darkColor);
}

}  // namespace nextstop
