#pragma once
// The way through a level as a driver takes it: points on the centre of the driving lane,
// in driving order from the start, on the road's surface. Levels built from a layout carry one;
// the autopilot steers along it.

#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Reflection.h"

namespace nextstop {

class RoutePath final : public Component {
public:
    std::vector<Vector3> points;
    bool closed = false;  // the last point leads back to the first

    // Metres along the route of the point on it nearest to `p` (ground plane), and that point.
    float distanceAlong(Vector3 p, Vector3* nearest = nullptr) const;
    // The point `metres` along the route (wrapping when closed, clamped at the ends otherwise).
    Vector3 pointAt(float metres) const;
    float length() const;

    static void describe(Describe<RoutePath>& d);

private:
    // The segments' lengths, worked out again only when the points or `closed` change: the
    // autopilot asks for dozens of points along the route every frame.
    const std::vector<float>& segmentLengths() const;

    mutable std::vector<Vector3> measuredPoints_;
    mutable bool measuredClosed_ = false;
    mutable std::vector<float> lengths_;
    mutable float total_ = 0;
};

}  // namespace nextstop
