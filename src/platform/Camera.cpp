#include "platform/Camera.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/World.h"

namespace nextstop {

std::vector<Camera*>& Camera::live() {
    static std::vector<Camera*> cameras;  // on objects active in hierarchy, any world
    return cameras;
}

Camera::~Camera() {
    if (live_) std::erase(live(), this);
}

void Camera::describe(Describe<Camera>& d) {
    d.field("depth", &Camera::depth);
    d.field("enabled", &Camera::enabled);
    d.field("fieldOfView", &Camera::fieldOfView);
    d.field("nearClip", &Camera::nearClip);
    d.field("farClip", &Camera::farClip);
    d.field("backgroundColor", &Camera::backgroundColor);
    d.field("fogStart", &Camera::fogStart);
    d.field("fogEnd", &Camera::fogEnd);
}

void Camera::onWorldEnter() {
    if (live_) return;
    live_ = true;
    live().push_back(this);
}

void Camera::onWorldLeave() {
    if (!live_) return;
    live_ = false;
    std::erase(live(), this);
}

Camera* Camera::current() {
    World* world = World::currentOrNull();
    Camera* best = nullptr;
    for (Camera* c : live()) {
        if (!c->enabled || &c->world() != world) continue;
        // The list is in entering order, which changes as objects come and go; ties are
        // settled by creation order instead so they do not flip when a camera is toggled.
        if (!best || c->depth > best->depth ||
            (c->depth == best->depth && c->creationOrder() < best->creationOrder()))
            best = c;
    }
    return best;
}

}  // namespace nextstop
