#pragma once
// The world's end: a wall round the ground's edge that no bus drives through, left open only
// where a fail zone reaches it (a quay, a cliff), since a bus there has already failed.

#include "content/LevelPart.h"

namespace nextstop::levelparts {

inline constexpr double kEdgeIn = 2;           // metres from the ground's edge to the wall's middle
inline constexpr double kEdgeHeight = 2.2;     // over any bus's bonnet
inline constexpr double kEdgeThickness = 0.6;

// The ground inside the wall, with a margin so that nothing built leans on it.
Ground insideEdge(const Ground& ground);

class EdgePart : public LevelPart {
public:
    using LevelPart::LevelPart;
    void build();

private:
    // One side from `from` to `to` along x (or z), at `fixed` on the other axis.
    void addSide(bool alongX, double fixed, double from, double to, int& count);
};

}  // namespace nextstop::levelparts
