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
// Beside them, models built by code (a bus, a person, a house) are meshes by name too, listed
// by meshKinds(). Pure geometry, testable without a GPU.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"

namespace nextstop {

struct MeshVertex {
    Vector3 position;
    Vector3 normal;  // unit length, pointing out of the shape
    Vector2 uv;      // 0..1 across each face; on the road, x across and y along the strip
    // The part's own colour, times the object's colour by the share in alpha: a bus body is
    // white with alpha 1 and takes its paint from the object, its tyres black with alpha 0.
    Color paint = Color::white();
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    // Triangles, counterclockwise seen from outside. The engine's space is left-handed, so
    // for each triangle a, b, c Vector3::Cross(b - a, c - a) points into the shape.
    std::vector<uint32_t> indices;
};

enum class Shape { Box, Cylinder, Sphere, Capsule, Plane, Road, Count };

// Round shapes come in levels of detail, 0 the finest, so that far ones cost a software
// rasteriser a few dozen triangles rather than hundreds; flat-sided ones have just level 0.
int detailLevels(Shape shape);
// `detail` is clamped to the shape's levels.
MeshData buildShape(Shape shape, int detail = 0);

// A mesh a MeshRenderer can name.
struct MeshKind {
    std::string name;
    int levels = 1;                  // of detail, 0 the finest
    MeshData (*build)(int detail);   // called with 0 .. levels - 1
    // The flat shapes are lit per fragment and the road has its painted lines.
    bool flat = false;
    bool road = false;
};

// The built-in shapes first, in the order of Shape, then every model.
const std::vector<MeshKind>& meshKinds();
// The index in meshKinds() of the named mesh; the box's for an unknown name.
size_t meshKindIndex(std::string_view name, bool* known = nullptr);

}  // namespace nextstop
