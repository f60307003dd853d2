#pragma once
// The stops a bus serves in order, then the terminus where its passengers get off; the
// figures that board, the stop camera, and the binder that ties the stop controller to the
// chosen bus.

#include "content/LevelPart.h"

namespace nextstop::levelparts {

class StopPart : public LevelPart {
public:
    using LevelPart::LevelPart;
    void build();

private:
    void addStops();
    static Json beside(const RoadPose& pose, double right, double forward, double y);
};

}  // namespace nextstop::levelparts
