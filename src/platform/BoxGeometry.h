#pragma once
// Closed-form answers for boxes, where Bullet's general convex queries iterate. Bullet sees a
// box as its core (the half extents less the margin) rounded by the margin; these answer only
// where that rounding and Bullet's own tolerances cannot matter, and say Unsure elsewhere, so
// that the caller asks Bullet and gets exactly the answer it always got.

#include <LinearMath/btTransform.h>

namespace nextstop {

enum class Certainty { No, Yes, Unsure };

// Whether two boxes, `halfA` and `halfB` about their poses, come within `reach` of each other
// (overlapping counts as within).
Certainty boxesWithin(const btTransform& a, const btVector3& halfA, const btTransform& b, const btVector3& halfB,
                      btScalar reach);

struct RayBoxAnswer {
    Certainty hit = Certainty::No;
    btScalar fraction = 0;  // of the way from `from` to `to`, when hit
    btVector3 normal{0, 0, 0};
};

// Where the segment from `from` to `to` enters a box of half extents `half` (margin included)
// whose edges are rounded by `margin`. From well inside the core it misses, as Bullet's cast
// does; from within the margin or against a face it is Unsure.
RayBoxAnswer rayBox(const btVector3& from, const btVector3& to, const btTransform& pose, const btVector3& half,
                    btScalar margin);

}  // namespace nextstop
