/*
 * Plans walks round a bus as flat geometry in the bus's own x and z. The constructor measures body
 * and doorway once; queries then bring world points into those axes, test segments against the
 * grown body and turn the result back into world space. The bus is held by reference, so it must
 * outlive the outline.
 */
#include "passengers/BusOutline.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/Collider.h"

namespace nextstop {

namespace {
float length(Vector2 v) { return std::hypot(v.x, v.y); }
}  // namespace

BusOutline::BusOutline(const GameObject& bus) : bus_(bus) {
    const auto& body = *Ref<BoxCollider>(bus.GetComponent<BoxCollider>());
    const GameObject& boarding = *Ref<GameObject>(bus.Find("Boarding"));
    const auto& doorway = *Ref<BoxCollider>(boarding.GetComponent<BoxCollider>());
    const Vector3 doorAt = bus.InverseTransformPoint(boarding.position()) + doorway.center;
    doorway_ = {doorAt.x, doorAt.z};
    doorY_ = doorAt.y;
    const float r = kFigureRadius, c = kClearance;
    const float bx = body.size.x / 2, bz = body.size.z / 2, dx = doorway.size.x / 2, dz = doorway.size.z / 2;
    // With a body centred at 0 and 2.5 wide, body_ ends at 1.25 + 0.3 = 1.55 and round_ at 1.25 +
    // 0.6 = 1.85 or further out, so walking along round_ keeps out of body_.
    body_ = {body.center.x - bx - r, body.center.z - bz - r, body.center.x + bx + r, body.center.z + bz + r};
    round_ = {std::min(body.center.x - bx, doorAt.x - dx) - c, std::min(body.center.z - bz, doorAt.z - dz) - c,
              std::max(body.center.x + bx, doorAt.x + dx) + c, std::max(body.center.z + bz, doorAt.z + dz) + c};
}

Vector2 BusOutline::Area::corner(int i) const {
    switch (i & 3) {
        case 0: return {x0, z0};
        case 1: return {x1, z0};
        case 2: return {x1, z1};
        default: return {x0, z1};
    }
}

Vector2 BusOutline::local(Vector3 world) const {
    const Vector3 p = bus_.InverseTransformPoint(world);
    return {p.x, p.z};
}

Vector3 BusOutline::world(Vector2 local, float y) const {
    Vector3 p = bus_.TransformPoint({local.x, 0, local.y});
    // Height is set after the transform, so a tilted bus does not shift it.
    p.y = y;
    return p;
}

Vector3 BusOutline::doorStep() const {
    const bool right = doorway_.x >= 0;
    return bus_.TransformPoint({right ? round_.x1 : round_.x0, doorY_, doorway_.y});
}

Quaternion BusOutline::outOfTheDoor() const {
    return bus_.rotation() * Quaternion::Euler(0, doorway_.x >= 0 ? 90.f : -90.f, 0);
}

// Whether the segment stays out of the body's inside (running along its edge is clear).
bool BusOutline::clear(Vector2 a, Vector2 b) const {
    // Narrows the segment, axis by axis, to the stretch from enter to leave that lies within both
    // ranges. Going from x = -3 to 3 across edges at -1.5 and 1.5 leaves 0.25 to 0.75.
    float enter = 0, leave = 1;
    const float from[2] = {a.x, a.y}, step[2] = {b.x - a.x, b.y - a.y};
    const float low[2] = {body_.x0, body_.z0}, high[2] = {body_.x1, body_.z1};
    for (int axis = 0; axis < 2; ++axis) {
        if (std::abs(step[axis]) < 1e-6f) {
            if (from[axis] <= low[axis] || from[axis] >= high[axis]) return true;
            continue;
        }
        float t0 = (low[axis] - from[axis]) / step[axis], t1 = (high[axis] - from[axis]) / step[axis];
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
    }
    // A negative stretch misses the body; the small tolerance lets a segment graze a corner.
    return leave - enter <= 1e-4f;
}

// Round either way, by one, two or three corners: the shortest way that stays clear.
std::optional<Vector3> BusOutline::cornerOnTheWay(Vector3 from, Vector3 to) const {
    const Vector2 a = local(from), b = local(to);
    if (body_.contains(a) || clear(a, b)) return std::nullopt;
    float best = std::numeric_limits<float>::infinity();
    std::optional<Vector2> first;
    for (int start = 0; start < 4; ++start) {
        if (!clear(a, round_.corner(start))) continue;
        // Corner indices wrap at 4, so a turn of 3 steps backwards: from start 0 it visits 0, 3
        // and 2.
        for (int turn : {1, 3}) {
            float walked = length(round_.corner(start) - a);
            for (int k = start, n = 0; n < 3; ++n, k += turn) {
                const Vector2 at = round_.corner(k);
                if (clear(at, b) && walked + length(b - at) < best) {
                    best = walked + length(b - at);
                    first = round_.corner(start);
                }
                walked += length(round_.corner(k + turn) - at);
            }
        }
    }
    // No corner has a clear line to a target inside the body, so that case ends here too.
    if (!first) return std::nullopt;
    return world(*first, from.y);
}

}  // namespace nextstop
