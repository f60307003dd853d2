#pragma once
// The shapes vehicles are made of, beyond MeshBuilder's boxes and cylinders: a surface swept
// through rings of points (a bus shell, a rounded box), a body turned about an axle (a wheel),
// and flat panels laid on a face (glass, rubber, lit dots).

#include <vector>

#include "desktop/MeshLibrary.h"
#include "platform/Math.h"

namespace nextstop::vehicleshapes {

// Rings of the same number of points, one after another; faces join neighbouring rings.
// Shading is smooth from ring to ring and around a ring, except at the points marked sharp.
struct Sweep {
    std::vector<std::vector<Vector3>> rings;
    std::vector<bool> sharp;   // per point of a ring
    std::vector<Color> paint;  // per segment of a ring: point i to the next
    bool closedRing = true;    // the last point of a ring joins its first
    bool loop = false;         // the last ring joins the first
    bool caps = true;          // flat faces close the first and last ring (closed rings only)
    Color capPaint = {1, 1, 1, 1};
};
void addSweep(MeshData& mesh, const Sweep& sweep);

// A closed profile of (along the axle, radius) points turned about the x axis in `steps`.
void addLathe(MeshData& mesh, const std::vector<Vector2>& profile, const std::vector<bool>& sharp,
              const std::vector<Color>& paint, int steps, Vector3 centre = Vector3::zero());

// A box of `size` with its edges rounded to `radius` in `arcSteps` (0: chamfered once).
void addRoundedBox(MeshData& mesh, Vector3 centre, Vector3 size, float radius, int arcSteps, Color paint,
                   Quaternion rotation = Quaternion::identity());

// A flat rectangle facing `outward`, `halfU` and `halfV` its half sides; paint may run from
// `bottom` (at -halfV) to `top`.
void addPanel(MeshData& mesh, Vector3 centre, Vector3 halfU, Vector3 halfV, Vector3 outward, Color bottom,
              Color top);
inline void addPanel(MeshData& mesh, Vector3 centre, Vector3 halfU, Vector3 halfV, Vector3 outward, Color paint) {
    addPanel(mesh, centre, halfU, halfV, outward, paint, paint);
}

}  // namespace nextstop::vehicleshapes
