#pragma once
// The few shapes the street's models need beyond the built-in ones: flat polygons and the
// convex solids made of them (a roof's slope, a hip roof, a picket's point), tapered round
// posts and cones, and a sphere made lumpy and faceted (a rock). Every part is painted as it
// is made, so it goes into a MeshBuilder at its place with a white paint.

#include <vector>

#include "desktop/MeshLibrary.h"
#include "platform/Math.h"

namespace nextstop::streetshapes {

// A convex solid from its faces, each a flat convex polygon with its corners in order round
// it; each face is turned to look away from the solid's middle.
MeshData convexSolid(const std::vector<std::vector<Vector3>>& faces, Color paint);
// A convex `profile` (corners in order round it) swept by `depth`: a slab, a wedge, a slope.
MeshData prism(const std::vector<Vector3>& profile, Vector3 depth, Color paint);
// Round about y from `base`: `bottom` across there, `top` across `height` above (0 for a cone).
MeshData frustum(Vector3 base, float bottom, float top, float height, int slices, Color paint);
// A ball of diameter 1, its surface pushed in and out by `seed` and cut flat below, with one
// normal per facet: it reads as broken stone, not as a smooth sphere.
MeshData lumpy(int detail, int seed, Color paint);

}  // namespace nextstop::streetshapes
