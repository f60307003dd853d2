#include "drive_off/DriveTrial.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "level/GuiManager.h"
#include "level/LevelOutcome.h"
#include "level/levelFail.h"
#include "passengers/Waypoints.h"
#include "platform/Collider.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Physics.h"
#include "platform/Rigidbody.h"
#include "platform/World.h"

namespace nextstop::driveoff {

namespace {
constexpr float kFrame = 1.f / 60.f;  // as the game and the console step it
constexpr float kLookAhead = 12.f;    // m from the bus's origin: a little past the longest bus's nose
constexpr float kReach = 8.f;         // m a bus's nose reaches beyond its origin, about

std::string place(Vector3 p) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.0f, %.1f, %.0f)", p.x, p.y, p.z);
    return text;
}

// Whether `p` lies within a box collider's footprint grown by `margin`, as seen from above.
bool overBox(const GameObject& o, Vector3 p, float margin = 0) {
    const auto* box = o.GetComponent<BoxCollider>();
    if (!box) return false;
    const ColliderShape s = box->worldShape();
    const Vector3 local = o.rotation().inverse() * (p - o.position()) - s.center;
    return std::abs(local.x) <= s.halfExtents.x + margin && std::abs(local.z) <= s.halfExtents.z + margin;
}

bool shown(const GameObject* o) { return o && o->activeInHierarchy(); }
}  // namespace

GameObject* activeBus() {
    GuiManager* hud = GuiManager::instance.get();
    if (!hud || hud->currentIndex < 0 || hud->currentIndex >= static_cast<int32_t>(hud->trucks.size())) return nullptr;
    return hud->trucks[hud->currentIndex].get();
}

std::string DriveEnd::describe() const {
    char time[32];
    std::snprintf(time, sizeof time, " after %.1f s", seconds);
    switch (kind) {
        case Kind::Held: return "held by " + what + " at " + place(at) + time;
        case Kind::RespawnOffered: return "respawn offered" + (what.empty() ? "" : " by " + what) + " at " + place(at) + time;
        case Kind::Completed: return "level completed at " + place(at) + time;
        case Kind::OnGround: return "still on the ground at " + place(at) + time;
        case Kind::Fell: return "FELL below y = -1 at " + place(at) + time + " (" + what + ")";
        case Kind::OffGround: return "LEFT the ground, at " + place(at) + time;
    }
    return {};
}

bool DriveTrial::onGround(Vector3 p) const {
    const GameObject* ground = world_.Find("Ground");
    return ground && overBox(*ground, p);
}

// Any fail volume's panels: the volumes of a level share them.
bool DriveTrial::failShown() const {
    const levelFail* fail = levelFail::instance.get();
    return fail && (shown(fail->respawnPannel.get()) || shown(fail->levelFailPainel.get()));
}

// The fail volume the bus's nose is in (its origin may be outside yet), or the walker it met.
std::string DriveTrial::whatCaught(Vector3 p) const {
    for (int i = 0;; ++i) {
        const std::string name = "FailZone" + std::to_string(i);
        const GameObject* zone = world_.Find(name);
        if (!zone) break;
        if (overBox(*zone, p, kReach)) return name;
    }
    for (int i = 0;; ++i) {
        const std::string name = "Walker" + std::to_string(i);
        const GameObject* walker = world_.Find(name);
        if (!walker) break;
        if (walker->GetComponent<Waypoints>() && Vector3::Distance(walker->position(), p) < kReach + 2) return name;
    }
    return {};
}

// The first solid thing along `direction` from the bus, past the bus's own colliders.
std::optional<std::string> DriveTrial::firstHit(const GameObject& bus, Vector3 direction, float within) const {
    const auto* self = bus.GetComponent<Rigidbody>();
    const Vector3 from = bus.position();
    float travelled = 0;
    for (int tries = 0; tries < 8; ++tries) {
        auto hit = world_.physics().raycast(from + direction * travelled, direction, 30.f - travelled);
        if (!hit) break;
        travelled += hit->distance + 0.01f;
        if (hit->collider && hit->collider->attachedRigidbody() == self) continue;
        if (travelled > within) break;
        return hit->collider ? hit->collider->gameObject().name : "something";
    }
    return std::nullopt;
}

// What the bus stands against: the first thing ahead of its nose, along its own axis or the
// level's; else what it stands on, a slope too steep to climb.
std::string DriveTrial::blocker(const GameObject& bus) const {
    Vector3 level = bus.forward();
    level.y = 0;
    for (Vector3 ahead : {bus.forward(), level.normalized()})
        if (auto name = firstHit(bus, ahead, kLookAhead)) return *name;
    if (auto name = firstHit(bus, Vector3{0, -1, 0}, kLookAhead)) return "nothing ahead, on " + *name;
    return "nothing";
}

DriveEnd DriveTrial::drive(Vector3 from, float heading) {
    DriveEnd end;
    GameObject* bus = activeBus();
    if (!bus) {
        end.kind = DriveEnd::Kind::OffGround;
        end.what = "no active bus";
        return end;
    }
    auto* body = bus->GetComponent<Rigidbody>();
    bus->setPosition(from);
    bus->setRotation(Quaternion::Euler(0, heading, 0));
    body->setVelocity(Vector3::zero());
    body->setAngularVelocity(Vector3::zero());
    InputState& input = world_.input();
    input.setKey(Key::Up, true);

    end.lowest = from.y;
    float still = 0;
    const int frames = static_cast<int>(std::ceil(limits_.seconds / kFrame));
    for (int frame = 1; frame <= frames; ++frame) {
        world_.Frame(kFrame);
        const Vector3 p = bus->position();
        end.seconds = frame * kFrame;
        end.at = p;
        end.lowest = std::min(end.lowest, p.y);
        if (p.y < kFloor) {
            end.kind = DriveEnd::Kind::Fell;
            end.what = onGround(p) ? "through the ground" : "off the ground's edge";
            break;
        }
        if (failShown()) {
            end.kind = DriveEnd::Kind::RespawnOffered;
            end.what = whatCaught(p);
            break;
        }
        if (LevelOutcome::completed) {
            end.kind = DriveEnd::Kind::Completed;
            break;
        }
        // A bus the game holds (at a stop) is not standing against anything.
        still = body->isDynamic() && body->velocity().magnitude() < limits_.stillSpeed ? still + kFrame : 0;
        if (still >= limits_.stillSeconds) {
            end.kind = DriveEnd::Kind::Held;
            end.what = blocker(*bus);
            break;
        }
        end.kind = onGround(p) ? DriveEnd::Kind::OnGround : DriveEnd::Kind::OffGround;
    }
    input.setKey(Key::Up, false);
    return end;
}

}  // namespace nextstop::driveoff
