/*
 * Builds triangle meshes for solid and flat shapes by appending vertices and indices to a caller's
 * MeshData, so several shapes can share one mesh. The lathe and the rounded box only lay out rings
 * of points and hand them to addSweep, which skins neighbouring rings with quads, works out
 * normals and paint, and may close the ends. The panel skips that path and pushes its four corners
 * directly. Vertices must be pushed with their final normals before they are joined, because
 * triangle() reads those normals to choose the winding.
 */
#include "desktop/models/VehicleShapes.h"

#include <algorithm>
#include <cmath>

namespace nextstop::vehicleshapes {

namespace {

constexpr float kPi = 3.14159265358979f;

// The returned index counts from the start of the whole mesh, so it stays valid as more shapes are
// appended, even if the vector reallocates.
uint32_t push(MeshData& mesh, Vector3 position, Vector3 normal, Vector2 uv, Color paint) {
    mesh.vertices.push_back({position, normal, uv, paint});
    return static_cast<uint32_t>(mesh.vertices.size() - 1);
}

// Counterclockwise from the side the normals point to; a sliver with no area is left out.
void triangle(MeshData& mesh, uint32_t a, uint32_t b, uint32_t c) {
    // Callers may pass corners in either order, since the swap below settles the winding. The
    // length of `face` is twice the area: a right triangle with legs of 0.00003 gives 9e-10 and is
    // dropped, though its vertices stay in the mesh.
    const MeshVertex &va = mesh.vertices[a], &vb = mesh.vertices[b], &vc = mesh.vertices[c];
    Vector3 face = Vector3::Cross(vb.position - va.position, vc.position - va.position);
    if (face.magnitude() < 1e-9f) return;
    // Left-handed space: counterclockwise from outside makes the cross product point in.
    if (Vector3::Dot(face, va.normal + vb.normal + vc.normal) > 0) std::swap(b, c);
    mesh.indices.insert(mesh.indices.end(), {a, b, c});
}

// The fallback avoids dividing by a length near zero, which happens when face normals cancel or
// come from empty quads.
Vector3 unitOr(Vector3 v, Vector3 fallback) {
    float m = v.magnitude();
    return m > 1e-9f ? v * (1 / m) : fallback;
}

}  // namespace

// Fewer than two rings, or fewer than two points in the first, adds nothing; this also keeps
// `rings - 1` above zero in the divisions below.
void addSweep(MeshData& mesh, const Sweep& s) {
    const size_t rings = s.rings.size();
    if (rings < 2 || s.rings[0].size() < 2) return;
    const size_t points = s.rings[0].size();
    const size_t segments = s.closedRing ? points : points - 1;
    const size_t intervals = s.loop ? rings : rings - 1;
    // Wrapping both indices lets the last segment or interval reach back to the start. The first
    // ring sets the point count, so all rings must have the same number of points.
    auto at = [&](size_t ring, size_t point) { return s.rings[ring % rings][point % points]; };

    Vector3 centroid;
    for (const auto& ring : s.rings)
        for (Vector3 p : ring) centroid = centroid + p;
    centroid = centroid * (1.f / static_cast<float>(rings * points));

    // Each quad's normal, as long as twice its area; one sign for all, so that on the whole
    // they point away from the middle.
    std::vector<Vector3> face(segments * intervals);
    // Single quads of a hollow or bent shape may face the middle, so the sum decides, with large
    // quads counting more. A total of exactly 0 keeps the direction of the cross product.
    float outward = 0;
    for (size_t g = 0; g < segments; ++g)
        for (size_t j = 0; j < intervals; ++j) {
            Vector3 a = at(j, g), b = at(j, g + 1), c = at(j + 1, g + 1), d = at(j + 1, g);
            Vector3 n = Vector3::Cross(c - a, d - b);
            face[g * intervals + j] = n;
            outward += Vector3::Dot(n, (a + b + c + d) * 0.25f - centroid);
        }
    const float sign = outward < 0 ? -1.f : 1.f;

    // Takes signed indices because callers ask for neighbours at -1 and one past the end. These
    // wrap on closed or looped shapes; at an open edge they give a zero vector, which adds nothing
    // to a sum.
    auto faceAt = [&](long g, long j) -> Vector3 {
        if (g < 0 || g >= static_cast<long>(segments)) {
            if (!s.closedRing) return {};
            g = (g + static_cast<long>(segments)) % static_cast<long>(segments);
        }
        if (j < 0 || j >= static_cast<long>(intervals)) {
            if (!s.loop) return {};
            j = (j + static_cast<long>(intervals)) % static_cast<long>(intervals);
        }
        return face[static_cast<size_t>(g) * intervals + static_cast<size_t>(j)];
    };
    // The normal at point `p` of ring `j` as segment `g` sees it: smooth along the sweep, and
    // across the point unless it is sharp.
    auto normalAt = [&](size_t g, size_t p, size_t j) {
        // Point `p` is either the start of segment `g`, shared with g - 1, or its end, shared with
        // g + 1. Points beyond the end of `sharp` count as smooth.
        long other = (p == g) ? static_cast<long>(g) - 1 : static_cast<long>(g) + 1;
        bool smooth = p < s.sharp.size() ? !s.sharp[p % points] : true;
        Vector3 n;
        // Ring `j` lies between intervals j - 1 and j. The face normals are summed unnormalised,
        // so bigger quads weigh more and empty ones have no say.
        for (long jj : {static_cast<long>(j) - 1, static_cast<long>(j)}) {
            n = n + faceAt(static_cast<long>(g), jj);
            if (smooth) n = n + faceAt(other, jj);
        }
        return unitOr(n * sign, unitOr(at(j, p) - centroid, Vector3::up()));
    };

    // Each segment gets its own two vertices per ring, so neighbouring segments can differ in
    // paint, and in normals at a sharp point. Segments without a paint entry are white.
    for (size_t g = 0; g < segments; ++g) {
        const Color paint = g < s.paint.size() ? s.paint[g] : Color::white();
        const size_t p0 = g, p1 = (g + 1) % points;
        const uint32_t first = static_cast<uint32_t>(mesh.vertices.size());
        for (size_t j = 0; j < rings; ++j) {
            float v = static_cast<float>(j) / static_cast<float>(rings - 1);
            push(mesh, at(j, p0), normalAt(g, p0, j), {0, v}, paint);
            push(mesh, at(j, p1), normalAt(g, p1, j), {1, v}, paint);
        }
        for (size_t j = 0; j < intervals; ++j) {
            // Ring j owns vertices first + 2j and first + 2j + 1. With first = 0 and j = 1 the
            // quad is a = 2, b = 3, c = 5, d = 4; on a loop the last interval wraps to the
            // vertices of ring 0.
            const uint32_t a = first + 2 * static_cast<uint32_t>(j), b = a + 1;
            const uint32_t d = first + 2 * static_cast<uint32_t>((j + 1) % rings), c = d + 1;
            triangle(mesh, a, b, c);
            triangle(mesh, a, c, d);
        }
    }

    // A cap needs a closed outline and a free end, so open rings and loops get none.
    if (!s.caps || !s.closedRing || s.loop) return;
    // Each cap is a fan around the mean of its ring, with its own vertices so that its flat normal
    // doesn't blend into the sides. The neighbouring ring tells which way is out of the body.
    for (size_t end : {size_t{0}, rings - 1}) {
        const auto& ring = s.rings[end];
        const auto& next = s.rings[end == 0 ? 1 : rings - 2];
        Vector3 middle, beside, n;
        for (size_t i = 0; i < points; ++i) {
            middle = middle + ring[i];
            beside = beside + next[i];
            Vector3 a = ring[i], b = ring[(i + 1) % points];
            // Newell's normal of the ring's polygon.
            n = n + Vector3{(a.y - b.y) * (a.z + b.z), (a.z - b.z) * (a.x + b.x), (a.x - b.x) * (a.y + b.y)};
        }
        middle = middle * (1.f / static_cast<float>(points));
        beside = beside * (1.f / static_cast<float>(points));
        n = unitOr(n, Vector3::forward());
        if (Vector3::Dot(n, middle - beside) < 0) n = n * -1.f;
        const uint32_t centre = push(mesh, middle, n, {0.5f, 0.5f}, s.capPaint);
        const uint32_t rim = static_cast<uint32_t>(mesh.vertices.size());
        for (size_t i = 0; i < points; ++i) push(mesh, ring[i], n, {0, 0}, s.capPaint);
        for (uint32_t i = 0; i < points; ++i) triangle(mesh, centre, rim + i, rim + (i + 1) % points);
    }
}

// Turns the profile around the x axis through `centre`: p.x runs along the axis and p.y is the
// radius. `sharp` goes by profile point, `paint` by the segment between two points. Fewer than two
// steps adds nothing.
void addLathe(MeshData& mesh, const std::vector<Vector2>& profile, const std::vector<bool>& sharp,
              const std::vector<Color>& paint, int steps, Vector3 centre) {
    Sweep s;
    s.sharp = sharp;
    s.paint = paint;
    s.loop = true;
    s.caps = false;
    for (int k = 0; k < steps; ++k) {
        // The angle stops one step short of the full turn, as the loop joins the last ring to the
        // first. With 4 steps, k = 1 is a quarter turn and takes the point (0.1, 0.3) to about
        // (0.1, 0, 0.3) from the centre.
        float a = 2 * kPi * static_cast<float>(k) / static_cast<float>(steps);
        std::vector<Vector3> ring;
        for (Vector2 p : profile) ring.push_back(centre + Vector3{p.x, p.y * std::cos(a), p.y * std::sin(a)});
        s.rings.push_back(std::move(ring));
    }
    addSweep(mesh, s);
}

void addRoundedBox(MeshData& mesh, Vector3 centre, Vector3 size, float radius, int arcSteps, Color paint,
                   Quaternion rotation) {
    const Vector3 h = size * 0.5f;
    // Limiting the radius to the smallest half size keeps opposite corners from crossing. `size`
    // must not be negative, since std::clamp needs its upper bound to be no less than 0.
    const float r = std::clamp(radius, 0.f, std::min({h.x, h.y, h.z}));
    const int n = std::max(arcSteps, 1);
    Sweep s;
    s.paint.assign(static_cast<size_t>(4 * (n + 1)), paint);
    s.capPaint = paint;
    // One outline at height `z`: four corner arcs of n + 1 points, hence the 4 * (n + 1) paints.
    // With radius 0 each arc shrinks to a point whose empty quads add nothing to the normals, so
    // the sides stay flat.
    auto ringAt = [&](float z, float inset) {
        std::vector<Vector3> ring;
        const float corner = r - inset;
        const float cx = h.x - r, cy = h.y - r;
        const Vector2 centres[4] = {{cx, cy}, {-cx, cy}, {-cx, -cy}, {cx, -cy}};
        for (int c = 0; c < 4; ++c)
            for (int k = 0; k <= n; ++k) {
                float a = (static_cast<float>(c) + static_cast<float>(k) / static_cast<float>(n)) * kPi / 2;
                Vector3 local{centres[c].x + corner * std::cos(a), centres[c].y + corner * std::sin(a), z};
                ring.push_back(centre + rotation * local);
            }
        s.rings.push_back(std::move(ring));
    };
    // The rings climb the lower rounding from the flat end to full width. With h.z = 1 and r =
    // 0.25, k = 0 lies at z = -1 with corner radius 0, and k = n at z = -0.75 with radius 0.25.
    for (int k = 0; k <= n; ++k) {
        float phi = static_cast<float>(k) / static_cast<float>(n) * kPi / 2;
        ringAt(-h.z + r * (1 - std::cos(phi)), r * (1 - std::sin(phi)));
    }
    // Counting down mirrors the lower half and keeps z rising from ring to ring. The long sides
    // are the single interval between the two k = n rings, which is empty when r equals h.z.
    for (int k = n; k >= 0; --k) {
        float phi = static_cast<float>(k) / static_cast<float>(n) * kPi / 2;
        ringAt(h.z - r * (1 - std::cos(phi)), r * (1 - std::sin(phi)));
    }
    addSweep(mesh, s);
}

// One-sided: `outward` alone picks the visible side, whatever the order of halfU and halfV.
// `bottom` colours the edge at -halfV and `top` the edge at +halfV.
void addPanel(MeshData& mesh, Vector3 centre, Vector3 halfU, Vector3 halfV, Vector3 outward, Color bottom,
              Color top) {
    const Vector3 n = unitOr(outward, Vector3::up());
    const uint32_t a = push(mesh, centre - halfU - halfV, n, {0, 0}, bottom);
    const uint32_t b = push(mesh, centre + halfU - halfV, n, {1, 0}, bottom);
    const uint32_t c = push(mesh, centre + halfU + halfV, n, {1, 1}, top);
    const uint32_t d = push(mesh, centre - halfU + halfV, n, {0, 1}, top);
    triangle(mesh, a, b, c);
    triangle(mesh, a, c, d);
}

}  // namespace nextstop::vehicleshapes
