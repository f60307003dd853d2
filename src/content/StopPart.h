#pragma once
// The stops a bus serves in order, then the terminus where its passengers get off; the
// figures that board, the stop camera, and the binder that ties the stop controller to the
// chosen bus. Each stop's guides narrow its lane to a channel round the marker, funnelled in
// and out, so that a bus driving in is led past the marker within the catch window; a bay's
// channel is off to the right of the lane, its funnels carrying the bus in and out again.

#include <string>
#include <vector>

#include "content/LevelPart.h"
#include "content/StopCheck.h"

namespace nextstop::levelparts {

class StopPart : public LevelPart {
public:
    using LevelPart::LevelPart;
    void build();

    // How far right of the lane's centre the route runs `distance` along: into each bay and out.
    double routeShift(double distance) const;
    // Where along the road the route needs points of its own to follow the bays in and out.
    std::vector<double> routeDistances() const;

private:
    // Across from the lane's centre (right positive), `along` metres from the marker.
    struct GuidePoint {
        double along, across;
    };
    void addStops();
    void addGuides(const std::string& id, double at, StopKind kind);
    void addWall(const std::string& id, double at, GuidePoint a, GuidePoint b, int side);
    void addPosts(const std::string& id, double at, double across);
    void addIsland(const std::string& id, double at, double from, double to);
    void addBayFloor(const std::string& id, double at, const StopShape& shape, double shift);
    LevelPoint guideAt(double at, GuidePoint p) const;
    RoadPose stopPose(double at, StopKind kind) const;
    // Along the road from a stop `at`, wrapped round a closed road to the nearer way.
    double fromStop(double distance, double at) const;
    static Json beside(const RoadPose& pose, double right, double forward, double y);
};

}  // namespace nextstop::levelparts
