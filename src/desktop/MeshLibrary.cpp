#include "desktop/MeshLibrary.h"

#include "desktop/models/ModelSet.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <unordered_map>
#include <utility>

namespace nextstop {

namespace {

constexpr float kPi = 3.14159265358979f;

// Slices around y and stacks from pole to pole per level of detail. The finest is enough for
// a smooth tree crown filling the screen; stacks are even so a capsule splits at its equator.
struct Tessellation {
    int slices, stacks;
};
constexpr Tessellation kLevels[] = {{20, 12}, {12, 8}, {8, 6}, {6, 4}};
constexpr int kLevelCount = static_cast<int>(std::size(kLevels));

class Builder {
public:
    explicit Builder(MeshData& mesh) : mesh_(mesh) {}

    uint32_t vertex(Vector3 position, Vector3 normal, Vector2 uv) {
        mesh_.vertices.push_back({position, normal, uv});
        return static_cast<uint32_t>(mesh_.vertices.size() - 1);
    }
    // Corners counterclockwise as seen from outside (the side the normal points to).
    void triangle(uint32_t a, uint32_t b, uint32_t c) { mesh_.indices.insert(mesh_.indices.end(), {a, b, c}); }
    void quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
        triangle(a, b, c);
        triangle(a, c, d);
    }

private:
    MeshData& mesh_;
};

// A flat 1×1 square in x/z facing +y; uv x runs with +x and uv y with +z.
MeshData flatSquare() {
    MeshData mesh;
    Builder b(mesh);
    Vector3 up = Vector3::up();
    uint32_t a = b.vertex({-0.5f, 0, -0.5f}, up, {0, 0});
    uint32_t bb = b.vertex({0.5f, 0, -0.5f}, up, {1, 0});
    uint32_t c = b.vertex({0.5f, 0, 0.5f}, up, {1, 1});
    uint32_t d = b.vertex({-0.5f, 0, 0.5f}, up, {0, 1});
    // Seen from above, +x is to the right and +z up the page.
    b.quad(a, bb, c, d);
    return mesh;
}

MeshData box() {
    MeshData mesh;
    Builder b(mesh);
    // Each face by its normal and two in-face axes: u = Cross(n, v) is the right hand of
    // someone looking at the face from outside with v up, so corners -u-v, +u-v, +u+v, -u+v
    // turn counterclockwise for them.
    struct Face {
        Vector3 n, u, v;
    };
    const std::array<Face, 6> faces{{
        {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
        {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},
        {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
    }};
    for (const Face& f : faces) {
        Vector3 c = f.n * 0.5f;
        Vector3 u = f.u * 0.5f, v = f.v * 0.5f;
        uint32_t i0 = b.vertex(c - u - v, f.n, {0, 0});
        uint32_t i1 = b.vertex(c + u - v, f.n, {1, 0});
        uint32_t i2 = b.vertex(c + u + v, f.n, {1, 1});
        uint32_t i3 = b.vertex(c - u + v, f.n, {0, 1});
        b.quad(i0, i1, i2, i3);
    }
    return mesh;
}

// A point on the unit circle in x/z at slice `i`; angle grows from +x towards +z,
// counterclockwise seen from above.
Vector3 ring(int i, int slices) {
    float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(slices);
    return {std::cos(a), 0, std::sin(a)};
}

MeshData cylinder(Tessellation t) {
    const int slices = t.slices;
    MeshData mesh;
    Builder b(mesh);
    const float r = 0.5f, h = 1.f;
    // Side: a seam of duplicated vertices so uv x can run 0..1 around.
    uint32_t first = static_cast<uint32_t>(mesh.vertices.size());
    for (int i = 0; i <= slices; ++i) {
        Vector3 n = ring(i, slices);
        float u = static_cast<float>(i) / static_cast<float>(slices);
        b.vertex({n.x * r, -h, n.z * r}, n, {u, 0});
        b.vertex({n.x * r, h, n.z * r}, n, {u, 1});
    }
    for (uint32_t i = 0; i < static_cast<uint32_t>(slices); ++i) {
        uint32_t lo = first + 2 * i, hi = lo + 1, lo2 = lo + 2, hi2 = lo + 3;
        b.quad(lo, lo2, hi2, hi);
    }
    // Caps.
    for (float side : {1.f, -1.f}) {
        Vector3 n{0, side, 0};
        uint32_t centre = b.vertex({0, h * side, 0}, n, {0.5f, 0.5f});
        uint32_t rim = static_cast<uint32_t>(mesh.vertices.size());
        for (int i = 0; i <= slices; ++i) {
            Vector3 p = ring(i, slices);
            b.vertex({p.x * r, h * side, p.z * r}, n, {0.5f + p.x * 0.5f, 0.5f + p.z * 0.5f});
        }
        for (uint32_t i = 0; i < static_cast<uint32_t>(slices); ++i) {
            if (side > 0)
                b.triangle(centre, rim + i, rim + i + 1);
            else
                b.triangle(centre, rim + i + 1, rim + i);
        }
    }
    return mesh;
}

// A sphere of radius 0.5 split at its equator, the halves pulled `stretch` apart along y:
// 0 for a sphere, 1 for the capsule of height 2.
MeshData roundShape(float stretch, Tessellation t) {
    const int slices = t.slices, stacks = t.stacks;
    MeshData mesh;
    Builder b(mesh);
    const float r = 0.5f;
    // Rows from the south pole up; the equator row comes twice when stretched, once per half.
    struct Row {
        float latitude;  // -pi/2 .. pi/2
        float y;
        float v;
    };
    std::vector<Row> rows;
    const float capsuleHeight = 2 * r + stretch;
    for (int k = 0; k <= stacks; ++k) {
        float lat = -kPi / 2 + kPi * static_cast<float>(k) / static_cast<float>(stacks);
        float y = r * std::sin(lat);
        if (k < stacks / 2) y -= stretch / 2;
        if (k > stacks / 2) y += stretch / 2;
        if (k == stacks / 2 && stretch > 0) {
            rows.push_back({lat, -stretch / 2, (-stretch / 2 + capsuleHeight / 2) / capsuleHeight});
            y = stretch / 2;
        }
        rows.push_back({lat, y, (y + capsuleHeight / 2) / capsuleHeight});
    }
    const uint32_t perRow = static_cast<uint32_t>(slices) + 1;
    for (const Row& row : rows) {
        float c = std::cos(row.latitude), s = std::sin(row.latitude);
        for (int i = 0; i <= slices; ++i) {
            Vector3 around = ring(i, slices);
            Vector3 n{around.x * c, s, around.z * c};
            b.vertex({n.x * r, row.y, n.z * r}, n, {static_cast<float>(i) / static_cast<float>(slices), row.v});
        }
    }
    for (uint32_t k = 0; k + 1 < rows.size(); ++k) {
        for (uint32_t i = 0; i < static_cast<uint32_t>(slices); ++i) {
            uint32_t lo = k * perRow + i, lo2 = lo + 1, hi = lo + perRow, hi2 = hi + 1;
            // The pole rows have every vertex in one place: one triangle of each quad there
            // would have no area.
            if (k == 0)
                b.triangle(lo, hi2, hi);
            else if (k + 2 == rows.size())
                b.triangle(lo, lo2, hi2);
            else
                b.quad(lo, lo2, hi2, hi);
        }
    }
    return mesh;
}

}  // namespace

int detailLevels(Shape shape) {
    switch (shape) {
    case Shape::Cylinder:
    case Shape::Sphere:
    case Shape::Capsule: return kLevelCount;
    default: return 1;
    }
}

MeshData buildShape(Shape shape, int detail) {
    Tessellation t = kLevels[std::clamp(detail, 0, detailLevels(shape) - 1)];
    switch (shape) {
    case Shape::Box: return box();
    case Shape::Cylinder: return cylinder(t);
    case Shape::Sphere: return roundShape(0, t);
    case Shape::Capsule: return roundShape(1, t);
    case Shape::Plane:
    case Shape::Road: return flatSquare();
    case Shape::Count: break;
    }
    return box();
}

const std::vector<MeshKind>& meshKinds() {
    static const std::vector<MeshKind> kinds = [] {
        std::vector<MeshKind> k;
        auto shape = [&](const char* name, Shape s, MeshData (*build)(int)) {
            k.push_back({name, detailLevels(s), build, s == Shape::Plane || s == Shape::Road, s == Shape::Road});
        };
        shape("box", Shape::Box, [](int d) { return buildShape(Shape::Box, d); });
        shape("cylinder", Shape::Cylinder, [](int d) { return buildShape(Shape::Cylinder, d); });
        shape("sphere", Shape::Sphere, [](int d) { return buildShape(Shape::Sphere, d); });
        shape("capsule", Shape::Capsule, [](int d) { return buildShape(Shape::Capsule, d); });
        shape("plane", Shape::Plane, [](int d) { return buildShape(Shape::Plane, d); });
        shape("road", Shape::Road, [](int d) { return buildShape(Shape::Road, d); });
        addVehicleModels(k);
        addPeopleModels(k);
        addStreetModels(k);
        return k;
    }();
    return kinds;
}

size_t meshKindIndex(std::string_view name, bool* known) {
    static const std::unordered_map<std::string_view, size_t> byName = [] {
        std::unordered_map<std::string_view, size_t> m;
        const std::vector<MeshKind>& kinds = meshKinds();
        for (size_t i = 0; i < kinds.size(); ++i) m.emplace(kinds[i].name, i);
        return m;
    }();
    auto it = byName.find(name);
    if (known) *known = it != byName.end();
    return it == byName.end() ? static_cast<size_t>(Shape::Box) : it->second;
}

}  // namespace nextstop
