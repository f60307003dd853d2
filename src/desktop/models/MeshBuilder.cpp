/*
 * Bakes placed, painted parts into one growing mesh. The shape methods turn their measurements
 * into a scale and hand a built-in mesh to add, which appends copies of its vertices and
 * triangles, leaving earlier parts untouched.
 */
#include "desktop/models/MeshBuilder.h"

#include <cmath>
#include <utility>

namespace nextstop {

MeshBuilder& MeshBuilder::add(const MeshData& part, Vector3 position, Quaternion rotation, Vector3 scale,
                              Color paint) {
    // Part indices count from 0, so they shift past the vertices already here: after 24 vertices,
    // index 0 becomes 24.
    const uint32_t base = static_cast<uint32_t>(mesh_.vertices.size());
    // Keeps a flattened axis from dividing by zero: 0 counts as 1e-6, and tiny negatives keep
    // their sign.
    auto safe = [](float s) { return std::fabs(s) < 1e-6f ? (s < 0 ? -1e-6f : 1e-6f) : s; };
    const Vector3 inverse{1 / safe(scale.x), 1 / safe(scale.y), 1 / safe(scale.z)};
    for (const MeshVertex& v : part.vertices) {
        MeshVertex out = v;
        out.position = position + rotation * Vector3{v.position.x * scale.x, v.position.y * scale.y,
                                                     v.position.z * scale.z};
        // The inverse transpose of a scale is its inverse: normals stay perpendicular.
        Vector3 n = rotation * Vector3{v.normal.x * inverse.x, v.normal.y * inverse.y, v.normal.z * inverse.z};
        out.normal = n.normalized();
        // Alphas multiply, so a vertex with alpha 0 stays fixed even under tinted paint.
        out.paint = {v.paint.r * paint.r, v.paint.g * paint.g, v.paint.b * paint.b, v.paint.a * paint.a};
        mesh_.vertices.push_back(out);
    }
    // Scale {-1, 1, 1} gives -1 and swaps; {-1, -1, 1} is only a half turn.
    const bool mirrored = scale.x * scale.y * scale.z < 0;
    for (size_t i = 0; i + 2 < part.indices.size(); i += 3) {
        uint32_t a = base + part.indices[i], b = base + part.indices[i + 1], c = base + part.indices[i + 2];
        if (mirrored) std::swap(b, c);
        mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
    }
    return *this;
}

MeshBuilder& MeshBuilder::box(Vector3 centre, Vector3 size, Color paint, Quaternion rotation) {
    static const MeshData unit = buildShape(Shape::Box);
    return add(unit, centre, rotation, size, paint);
}

MeshBuilder& MeshBuilder::cylinder(Vector3 centre, float diameter, float height, Color paint, Quaternion rotation,
                                   int detail) {
    // The shape is 2 high at scale 1, so height 0.12 needs scale 0.06.
    return add(buildShape(Shape::Cylinder, detail), centre, rotation, {diameter, height / 2, diameter}, paint);
}

MeshBuilder& MeshBuilder::sphere(Vector3 centre, Vector3 size, Color paint, int detail) {
    return add(buildShape(Shape::Sphere, detail), centre, Quaternion::identity(), size, paint);
}

}  // namespace nextstop
