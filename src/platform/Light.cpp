/*
 * Keeps one list of lights for all worlds and picks the sun and the lamps from it. Lights join in
 * onWorldEnter and drop out in onWorldLeave or on destruction, while live_ mirrors membership so
 * that a repeated call does nothing. Both queries test kind, enabled and world when called, so
 * changing those needs no update of the list.
 */
#include "platform/Light.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/World.h"

namespace nextstop {

namespace {
constexpr std::pair<LightKind, const char*> kKinds[] = {
    {LightKind::Directional, "directional"}, {LightKind::Point, "point"}, {LightKind::Spot, "spot"}};
}  // namespace

void FieldCodec<LightKind>::read(LightKind& f, const Json& j, const RefResolver&) {
    // A value that is not a string skips the loop and ends in the same error as an unknown name; f
    // is then left unchanged.
    if (j.is_string())
        for (const auto& [kind, name] : kKinds)
            if (j.get_ref<const std::string&>() == name) {
                f = kind;
                return;
            }
    throw FieldError("expected \"directional\", \"point\" or \"spot\", got " + shortJson(j));
}

Value FieldCodec<LightKind>::inspect(const LightKind& f) {
    for (const auto& [kind, name] : kKinds)
        if (kind == f) return Value::of(name);
    // A kind outside the table shows as null.
    return Value::of(nullptr);
}

std::vector<Light*>& Light::live() {
    static std::vector<Light*> lights;  // on objects active in hierarchy, any world
    return lights;
}

Light::~Light() {
    // The list holds raw pointers, so a light destroyed while still in it must take itself out, or
    // later queries would read freed memory.
    if (live_) std::erase(live(), this);
}

void Light::onWorldEnter() {
    if (live_) return;
    live_ = true;
    live().push_back(this);
}

void Light::onWorldLeave() {
    if (!live_) return;
    live_ = false;
    std::erase(live(), this);
}

const Light* Light::sun(const World& world) {
    const Light* first = nullptr;
    // The list is in entering order, which changes as objects come and go; the sun is the
    // first made, so switching another on and off does not swap it.
    for (const Light* l : live())
        if (l->kind == LightKind::Directional && l->enabled && &l->world() == &world &&
            (!first || l->creationOrder() < first->creationOrder()))
            first = l;
    return first;
}

void Light::lamps(const World& world, std::vector<const Light*>& out) {
    // Lamps come out in entering order, not by distance.
    for (const Light* l : live())
        if (l->kind != LightKind::Directional && l->enabled && &l->world() == &world) out.push_back(l);
}

void Light::describe(Describe<Light>& d) {
    d.field("kind", &Light::kind);
    d.field("color", &Light::color);
    d.field("intensity", &Light::intensity);
    d.field("ambientColor", &Light::ambientColor);
    d.field("range", &Light::range);
    d.field("spotAngle", &Light::spotAngle);
    d.field("castsShadows", &Light::castsShadows);
    d.field("enabled", &Light::enabled);
}

}  // namespace nextstop
