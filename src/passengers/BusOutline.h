#pragma once
// The ground plan of a standing bus as the figures at a stop see it, in the bus's own axes:
// its body (the bus's box collider), which only a figure being seated goes into, and its
// doorway (the boarding volume). A figure whose straight way to its place would cross the
// body walks round it instead, along a rectangle that keeps a figure's width and as much
// again clear of the body and of the doorway.

#include <optional>

#include "platform/GameObject.h"

namespace nextstop {

class BusOutline {
public:
    static constexpr float kFigureRadius = 0.3f;  // the figures' capsule
    static constexpr float kClearance = 2 * kFigureRadius;

    // From the bus's own box collider and its child "Boarding".
    explicit BusOutline(const GameObject& bus);

    // Just outside the doorway, on the side it opens to: where a figure stepping out of the
    // door stands without being taken for one coming in.
    Vector3 doorStep() const;
    // Facing out of the door there.
    Quaternion outOfTheDoor() const;
    // The first corner of the shortest way round from `from` to `to`, at the height of `from`;
    // nothing when the straight way keeps clear of the body, or when `from` is in the bus already.
    std::optional<Vector3> cornerOnTheWay(Vector3 from, Vector3 to) const;

private:
    struct Area {
        float x0, z0, x1, z1;
        bool contains(Vector2 p) const { return p.x > x0 && p.x < x1 && p.y > z0 && p.y < z1; }
        Vector2 corner(int i) const;  // anticlockwise from (x0, z0)
    };

    Vector2 local(Vector3 world) const;
    Vector3 world(Vector2 local, float y) const;
    bool clear(Vector2 a, Vector2 b) const;

    const GameObject& bus_;
    Area body_;   // grown by a figure's radius: a figure's centre inside it touches the bus
    Area round_;  // body and doorway grown by the clearance: the way round follows its edges
    Vector2 doorway_;
    float doorY_ = 0;
};

}  // namespace nextstop
