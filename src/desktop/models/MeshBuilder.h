#pragma once
// Puts a model together from parts: each part a mesh (a built-in shape or one made here)
// moved into place and painted. Paint is MeshVertex::paint: its alpha is the share of the
// object's own colour the part takes, so tinted() parts follow a bus's livery and fixed()
// ones (glass, rubber, chrome) keep their colour.

#include "desktop/MeshLibrary.h"
#include "platform/Math.h"

namespace nextstop {

constexpr Color tinted(float r = 1, float g = 1, float b = 1) { return {r, g, b, 1}; }
constexpr Color fixed(float r, float g, float b) { return {r, g, b, 0}; }

class MeshBuilder {
public:
    // Appends `part` scaled, then rotated, then moved to `position`, every vertex painted.
    // A mirroring scale (an odd number of negative axes) keeps the triangles facing out.
    MeshBuilder& add(const MeshData& part, Vector3 position, Quaternion rotation, Vector3 scale, Color paint);
    MeshBuilder& add(const MeshData& part, Vector3 position, Vector3 scale, Color paint) {
        return add(part, position, Quaternion::identity(), scale, paint);
    }
    // The built-in shapes, sized as a MeshRenderer's object scale would size them.
    MeshBuilder& box(Vector3 centre, Vector3 size, Color paint, Quaternion rotation = Quaternion::identity());
    // Along y, `diameter` across and `height` high; `detail` as buildShape's.
    MeshBuilder& cylinder(Vector3 centre, float diameter, float height, Color paint,
                          Quaternion rotation = Quaternion::identity(), int detail = 1);
    MeshBuilder& sphere(Vector3 centre, Vector3 size, Color paint, int detail = 1);

    const MeshData& mesh() const { return mesh_; }
    MeshData take() { return std::move(mesh_); }

private:
    MeshData mesh_;
};

}  // namespace nextstop
