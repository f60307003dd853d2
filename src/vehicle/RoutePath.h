#pragma once
// The way through a level as a driver takes it: points on the centre of the driving lane,
// in driving order from the start, on the road's surface. Levels built from a layout carry one;
// the autopilot steers along it.

#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Reflection.h"
#include "vehicle/RouteIndex.h"

namespace nextstop {

class RoutePath final : public Component {
public:
    bool closed = false;  // the last point leads back to the first

    const std::vector<Vector3>& points() const { return points_; }
    void setPoints(std::vector<Vector3> points);

    // Metres along the route of the point on it nearest to `p` (ground plane), and that point.
    float distanceAlong(Vector3 p, Vector3* nearest = nullptr) const;
    // The point `metres` along the route (wrapping when closed, clamped at the ends otherwise).
    Vector3 pointAt(float metres) const;
    float length() const { return closed ? closedLength_ : openLength_; }

    static void describe(Describe<RoutePath>& d);

private:
    // The autopilot asks for dozens of points along the route every frame, so the segments
    // are measured once, whenever the points are written: by setPoints, a scene file, a copy
    // or the console.
    void measure();
    // Where on leg i the point nearest p stands, and the squared ground distance to it.
    struct Foot {
        float squared;
        float t;  // 0 at the leg's start, 1 at its end
        Vector3 point;
    };
    Foot footOn(size_t leg, Vector3 p) const;

    std::vector<Vector3> points_;
    std::vector<float> lengths_;  // segment i runs from point i on; the last one leads back
    std::vector<float> ends_;     // metres along the route where segment i ends
    float openLength_ = 0, closedLength_ = 0;
    // The legs of the route as open and as closed, by where they lie: the autopilot asks
    // where the bus is along a route of hundreds of legs twice a frame.
    RouteIndex openIndex_, closedIndex_;
};

}  // namespace nextstop
