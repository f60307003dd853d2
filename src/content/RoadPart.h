#pragma once
// The roads: the route's road and the layout's other streets as pieces of asphalt with kerbs
// laid between the curve's samples; where a road rises, a solid deck on an embankment, or on
// piers along a bridge, with railings wherever a bus could drive off a drop; side streets
// branching off at junctions and closed at their far end by a wall a bus cannot pass.

#include "content/LevelPart.h"

namespace nextstop::levelparts {

class RoadPart : public LevelPart {
public:
    using LevelPart::LevelPart;
    void build();

private:
    // Pieces of `curve` named prefix0, prefix1, ..., `sink` metres below its heights; along
    // `bridges` on piers rather than an embankment.
    void layRoad(const RoadCurve& curve, const std::string& prefix, const std::vector<LevelBridge>& bridges,
                 double sink = 0);
    void addSideStreets();
    // A strip of asphalt `width` by `length` with a kerb along each edge `kerbShare` of its width.
    void kerbedStrip(const std::string& id, Json position, Json rotation, double width, double length,
                     double kerbShare);
};

// The centre line of a side street on one side: from the road's centre line out to its end.
struct SideStreetLine {
    LevelPoint from, to;
    double heading = 0;
};
SideStreetLine sideStreetLine(const RoadCurve& curve, const LevelSideStreet& street, int side);

}  // namespace nextstop::levelparts
