/*
 * Generates painted triangle meshes in code, each call filling and returning a fresh MeshData. The
 * prism lists its faces and hands them to convexSolid, which finds the solid's middle and lets
 * polygon orient and triangulate each face. The frustum builds its own side and uses polygon for
 * its ends, while lumpy displaces the triangles of a built-in sphere. Index order and normals must
 * agree throughout: a triangle's normal is the opposite of Cross(b - a, c - a).
 */
#include "desktop/models/StreetShapes.h"

#include <algorithm>
#include <cmath>

namespace nextstop::streetshapes {

namespace {

constexpr float kPi = 3.14159265358979f;

// The mean of the points, which must not be empty since the sum is divided by their count.
Vector3 middleOf(const std::vector<Vector3>& points) {
    Vector3 sum = Vector3::zero();
    for (const Vector3& p : points) sum += p;
    return sum / static_cast<float>(points.size());
}

// Appends one flat polygon facing `outward`. Left-handed: counterclockwise from outside makes
// Cross(b - a, c - a) point in, so the normal is its opposite.
void polygon(MeshData& m, std::vector<Vector3> corners, Vector3 outward, Color paint) {
    // Needs at least three corners, the first three not in one line, or there is no normal to
    // normalize.
    Vector3 n = -Vector3::Cross(corners[1] - corners[0], corners[2] - corners[0]);
    if (Vector3::Dot(n, outward) < 0) {
        // Winding and normal flip together; `corners` is a copy, so the caller's list keeps its
        // order.
        std::reverse(corners.begin(), corners.end());
        n = -n;
    }
    n = n.normalized();
    const uint32_t base = static_cast<uint32_t>(m.vertices.size());
    for (const Vector3& p : corners) m.vertices.push_back({p, n, {0, 0}, paint});
    // A fan from the first corner, right only for convex polygons: five corners give (0,1,2),
    // (0,2,3), (0,3,4).
    for (uint32_t i = 1; i + 1 < corners.size(); ++i) m.indices.insert(m.indices.end(), {base, base + i, base + i + 1});
}

}  // namespace

MeshData convexSolid(const std::vector<std::vector<Vector3>>& faces, Color paint) {
    std::vector<Vector3> all;
    for (const auto& f : faces) all.insert(all.end(), f.begin(), f.end());
    // A corner counts once for every face that lists it, which may shift the mean but keeps it
    // inside a convex solid.
    const Vector3 middle = middleOf(all);
    MeshData m;
    for (const auto& f : faces) polygon(m, f, middleOf(f) - middle, paint);
    return m;
}

MeshData prism(const std::vector<Vector3>& profile, Vector3 depth, Color paint) {
    std::vector<std::vector<Vector3>> faces{profile, {}};
    for (const Vector3& p : profile) faces[1].push_back(p + depth);
    for (size_t i = 0; i < profile.size(); ++i) {
        // The modulo joins the last corner to the first, so a four-cornered profile gives four
        // sides and two ends.
        const Vector3 a = profile[i], b = profile[(i + 1) % profile.size()];
        faces.push_back({a, b, b + depth, a + depth});
    }
    return convexSolid(faces, paint);
}

MeshData frustum(Vector3 base, float bottom, float top, float height, int slices, Color paint) {
    MeshData m;
    const float rb = bottom / 2, rt = top / 2;
    // The side's normal leans up by how much the side narrows.
    const float lean = std::atan2(rb - rt, height);
    for (int i = 0; i < slices; ++i) {
        const float a0 = 2 * kPi * static_cast<float>(i) / static_cast<float>(slices);
        const float a1 = 2 * kPi * static_cast<float>(i + 1) / static_cast<float>(slices);
        const Vector3 d0{std::cos(a0), 0, std::sin(a0)}, d1{std::cos(a1), 0, std::sin(a1)};
        auto normal = [&](Vector3 d) { return (d * std::cos(lean) + Vector3::up() * std::sin(lean)).normalized(); };
        const uint32_t k = static_cast<uint32_t>(m.vertices.size());
        const Vector3 up{0, height, 0};
        m.vertices.push_back({base + d0 * rb, normal(d0), {0, 0}, paint});
        m.vertices.push_back({base + d1 * rb, normal(d1), {0, 0}, paint});
        m.vertices.push_back({base + up + d1 * rt, normal(d1), {0, 0}, paint});
        m.vertices.push_back({base + up + d0 * rt, normal(d0), {0, 0}, paint});
        // A cone's two top corners meet at its point: one triangle there.
        m.indices.insert(m.indices.end(), {k, k + 1, k + 2});
        if (rt > 0) m.indices.insert(m.indices.end(), {k, k + 2, k + 3});
    }
    // The bottom, and the top where there is one.
    std::vector<Vector3> low, high;
    // The ends get corners of their own, so their flat normals don't blend with the side's.
    // `slices` must be at least 3 for polygon.
    for (int i = 0; i < slices; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(slices);
        const Vector3 d{std::cos(a), 0, std::sin(a)};
        low.push_back(base + d * rb);
        high.push_back(base + Vector3{0, height, 0} + d * rt);
    }
    polygon(m, low, {0, -1, 0}, paint);
    // A cone's top corners all coincide, which would leave polygon without a normal.
    if (rt > 0) polygon(m, high, {0, 1, 0}, paint);
    return m;
}

MeshData lumpy(int detail, int seed, Color paint) {
    const MeshData ball = buildShape(Shape::Sphere, detail);
    const float s = static_cast<float>(seed);
    // Smooth in the direction, so the seam's twin vertices move alike and the surface stays
    // closed at every level of detail.
    auto push = [&](Vector3 p) {
        const Vector3 d = p.normalized();
        // The waves add up to at most 0.33 either way, so the radius stays between about 0.27 and
        // 0.53.
        const float bumps = 0.16f * std::sin(3.1f * d.x + 1.7f * s) * std::cos(2.3f * d.z + s) +
                            0.1f * std::sin(4.7f * d.y + 2.9f * d.x + 0.6f * s) + 0.07f * std::cos(6.1f * d.z - 3.3f * d.y + s);
        Vector3 out = d * (0.4f * (1 + bumps));
        out.y = std::max(out.y, -0.2f);
        return out;
    };
    MeshData m;
    for (size_t t = 0; t + 2 < ball.indices.size(); t += 3) {
        const Vector3 a = push(ball.vertices[ball.indices[t]].position);
        const Vector3 b = push(ball.vertices[ball.indices[t + 1]].position);
        const Vector3 c = push(ball.vertices[ball.indices[t + 2]].position);
        const Vector3 cross = Vector3::Cross(b - a, c - a);
        if (cross.magnitude() < 1e-7f) continue;  // squeezed flat where the bottom is cut
        const Vector3 n = (-cross).normalized();
        const uint32_t k = static_cast<uint32_t>(m.vertices.size());
        // Three new vertices per triangle, not shared ones, let each facet keep its own normal.
        for (Vector3 p : {a, b, c}) m.vertices.push_back({p, n, {0, 0}, paint});
        m.indices.insert(m.indices.end(), {k, k + 1, k + 2});
    }
    return m;
}

}  // namespace nextstop::streetshapes
