#pragma once
// The built-in shapes as triangle lists, made on the CPU once, centred on their origin so an
// object's scale sizes them:
//   box       1 × 1 × 1
//   cylinder  1 across, 2 high along y (as a capsule collider of scale 1, so a trunk of
//             height h has scale y = h / 2)
//   sphere    1 across
//   capsule   1 across, 2 high along y: hemispheres of radius 0.5 on a 1 high cylinder
//   plane     1 × 1 in x/z at y = 0, facing +y
//   road      the plane, with uv x across the strip and uv y along +z, for the painted lines
// Pure geometry, testable without a GPU.

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/Math.h"

namespace nextstop {

struct MeshVertex {
    Vector3 position;
    Vector3 normal;  // unit length, pointing out of the shape
    Vector2 uv;      // 0..1 across each face; on the road, x across and y along the strip
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    // Triangles, counterclockwise seen from outside. The engine's space is left-handed, so
    // for each triangle a, b, c Vector3::Cross(b - a, c - a) points into the shape.
    std::vector<uint32_t> indices;
};

enum class Shape { Box, Cylinder, Sphere, Capsule, Plane, Road, Count };

// The shape a MeshRenderer names ("box", "road", ...); Box for an unknown name.
Shape shapeFromName(std::string_view name, bool* known = nullptr);

// Round shapes come in levels of detail, 0 the finest, so that far ones cost a software
// rasteriser a few dozen triangles rather than hundreds; flat-sided ones have just level 0.
int detailLevels(Shape shape);
// `detail` is clamped to the shape's levels.
MeshData buildShape(Shape shape, int detail = 0);

}  // namespace nextstop
