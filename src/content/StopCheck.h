#pragma once
// What a stop takes of the road, and the check that every stop of a layout gets it. A stop's
// guides narrow the lane to a channel round the marker so that any bus driving in passes it
// within the stop's catch window; they need straight, nearly level road on the ground, clear
// of other stops and of junctions, and a lane wide enough for the channel.

#include <string>

#include "content/LevelLayout.h"
#include "content/RoadCurve.h"

namespace nextstop {

// Across, from the centre of the lane the channel is on (the bay's own for a bay).
inline constexpr double kStopChannel = 4.6;  // between the guides: the long bus's centre stays within 1.03 m
// Along the road from the marker.
inline constexpr double kStopChannelBefore = 14;  // the long bus's whole body is in it when caught
inline constexpr double kStopChannelAfter = 9;
inline constexpr double kStopLineUp = 15;  // straight road before the funnel, to come to it square
inline constexpr double kStopMaxGrade = 0.03;
inline constexpr double kStopRaised = 0.05;  // a shelter or bay beside road higher than this would hang in the air

// How one kind of stop lies along the road.
struct StopShape {
    double funnelIn = 0;   // m over which the guides close in to the channel before it
    double funnelOut = 0;  // and open out after it
    double before() const { return kStopChannelBefore + funnelIn; }
    double after() const { return kStopChannelAfter + funnelOut; }
};
StopShape stopShape(StopKind kind);
// How far right of the lane's centre a bay's centre line runs, on a road `width` wide.
double bayShift(double width);

// The first stop (or the destination) the lane cannot lead a bus into, named as
// "stops[1]: 12 m after a bend; a bus needs 54 m of straight road before a stop", or empty.
std::string stopProblem(const LevelLayout& layout, const RoadCurve& curve);

}  // namespace nextstop
