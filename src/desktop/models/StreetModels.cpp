// The roadside's models. The roadside kit (src/content/RoadsideKit.cpp) sizes each by its
// object's scale, so each is built in the frame the kit scales:
//  - roofs: the footprint to the eaves' edge, x and z -0.5 .. 0.5, ridge along z, y 0 at the
//    eaves up to 1 at the ridge (a chimney stands above it); the walls end at y 0;
//  - trees: the crown's width x and z -0.5 .. 0.5, y 0 at the ground up to 1 at the top;
//  - fences, doors, the shelter's roof: the unit box; the bollard: the unit cylinder; rocks:
//    the unit ball, cut flat at y -0.3 to sit half sunk;
//  - awnings: x -1 .. 0 out from the wall, y down from 0 at its top;
//  - the lamp (its arm along +z), porch, balconies, bench and shelter frame in metres at
//    scale 1, the porch's and balconies' wall at x 0 with the street towards -x.
#include "desktop/models/ModelSet.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "desktop/models/MeshBuilder.h"
#include "desktop/models/StreetShapes.h"

namespace nextstop {

namespace {

using streetshapes::frustum;
using streetshapes::prism;
const Color kWhite = tinted();
constexpr float kStorey = 3;  // metres, the roadside kit's storey: balconies stand on its floors

// The two slopes of a pitched roof `thick` deep (in its height), meeting at the ridge.
void slopes(MeshBuilder& b, float thick, Color paint) {
    const std::vector<Vector3> left{{-0.5f, 0, -0.5f}, {-0.5f, thick, -0.5f}, {0, 1, -0.5f}, {0, 1 - thick, -0.5f}};
    const std::vector<Vector3> right{{0, 1 - thick, -0.5f}, {0, 1, -0.5f}, {0.5f, thick, -0.5f}, {0.5f, 0, -0.5f}};
    b.add(prism(left, {0, 0, 1}, paint), Vector3::zero(), Vector3::one(), kWhite);
    b.add(prism(right, {0, 0, 1}, paint), Vector3::zero(), Vector3::one(), kWhite);
}

// The gable ends closing the roof over the walls, a little in from the eaves' edge, clear
// under the slopes.
void gables(MeshBuilder& b, float thick, Color paint) {
    constexpr float kIn = 0.47f;
    for (float z : {-kIn, kIn - 0.01f}) {
        const std::vector<Vector3> end{{-kIn, 0, z}, {0, 1 - thick - 0.02f, z}, {kIn, 0, z}};
        b.add(prism(end, {0, 0, 0.01f}, paint), Vector3::zero(), Vector3::one(), kWhite);
    }
}

void gutters(MeshBuilder& b) {
    for (float x : {-0.49f, 0.49f}) b.box({x, 0.01f, 0}, {0.02f, 0.03f, 1}, fixed(0.3f, 0.3f, 0.32f));
}

void chimney(MeshBuilder& b) {
    b.box({0.2f, 0.8f, 0.28f}, {0.07f, 0.6f, 0.06f}, fixed(0.55f, 0.3f, 0.22f));
    b.box({0.2f, 1.1f, 0.28f}, {0.09f, 0.04f, 0.08f}, fixed(0.35f, 0.33f, 0.32f));
}

enum class Gable { House, Barn };

MeshData gableRoof(Gable kind, bool withChimney) {
    constexpr float kThick = 0.09f;
    MeshBuilder b;
    slopes(b, kThick, kWhite);
    b.box({0, 0.975f, 0}, {0.06f, 0.05f, 1}, tinted(0.7f, 0.7f, 0.7f));
    gables(b, kThick, kind == Gable::Barn ? fixed(0.42f, 0.28f, 0.2f) : fixed(0.88f, 0.84f, 0.76f));
    gutters(b);
    if (withChimney) chimney(b);
    return b.take();
}

MeshData hipRoof(bool withChimney) {
    constexpr float kRidge = 0.22f;
    const Vector3 a{-0.5f, 0, -0.5f}, bb{0.5f, 0, -0.5f}, c{0.5f, 0, 0.5f}, d{-0.5f, 0, 0.5f};
    const Vector3 r0{0, 1, -kRidge}, r1{0, 1, kRidge};
    MeshBuilder b;
    b.add(streetshapes::convexSolid({{a, bb, c, d}, {a, d, r1, r0}, {bb, c, r1, r0}, {a, bb, r0}, {d, c, r1}}, kWhite),
          Vector3::zero(), Vector3::one(), kWhite);
    b.box({0, 0.975f, 0}, {0.05f, 0.05f, 2 * kRidge}, tinted(0.7f, 0.7f, 0.7f));
    gutters(b);
    if (withChimney) chimney(b);
    return b.take();
}

// A shed's low roof of ribbed sheet, the ribs running down the slopes, each a ridge of
// triangular section.
MeshData shedRoof() {
    constexpr float kThick = 0.12f, kRib = 0.025f;
    constexpr int kRibs = 32;
    MeshBuilder b;
    slopes(b, kThick, kWhite);
    gables(b, kThick, fixed(0.62f, 0.64f, 0.66f));
    for (int side : {-1, 1})
        for (int i = 0; i < kRibs; ++i) {
            const float z = -0.5f + (static_cast<float>(i) + 0.25f) / kRibs;
            const float wide = 0.5f / kRibs;
            const Vector3 eave{0.5f * static_cast<float>(side), kThick, z};
            const std::vector<Vector3> rib{eave, eave + Vector3{0, 0, wide}, eave + Vector3{0, kRib, wide / 2}};
            b.add(prism(rib, Vector3{0, 1, z} - Vector3{eave.x, eave.y, z}, tinted(0.9f, 0.9f, 0.9f)), Vector3::zero(),
                  Vector3::one(), kWhite);
        }
    b.box({0, 0.99f, 0}, {0.05f, 0.04f, 1}, tinted(0.75f, 0.75f, 0.75f));
    return b.take();
}

// A flat roof behind a parapet the height of the scale's y; a block's has its lift housing
// and plant standing higher.
MeshData parapetRoof(bool plant, int detail) {
    MeshBuilder b;
    // Far off, seen from the street, a parapet round a roof is a slab its height.
    if (detail > 0) return b.box({0, 0.5f, 0}, {1, 1, 1}, fixed(0.78f, 0.76f, 0.72f)).take();
    b.box({0, 0.075f, 0}, {1, 0.15f, 1}, kWhite);
    const Color wall = fixed(0.78f, 0.76f, 0.72f);
    for (float s : {-1.f, 1.f}) {
        b.box({0.49f * s, 0.5f, 0}, {0.02f, 1, 1}, wall);
        b.box({0, 0.5f, 0.49f * s}, {1, 1, 0.02f}, wall);
    }
    if (plant) {
        b.box({0.15f, 1.475f, -0.1f}, {0.18f, 2.65f, 0.14f}, fixed(0.7f, 0.69f, 0.66f));
        b.box({-0.2f, 0.45f, 0.2f}, {0.08f, 0.6f, 0.06f}, fixed(0.55f, 0.57f, 0.6f));
        b.box({-0.08f, 0.45f, 0.2f}, {0.08f, 0.6f, 0.06f}, fixed(0.55f, 0.57f, 0.6f));
    }
    return b.take();
}

// Trees are drawn in metres at a size of their own, then shrunk into the unit frame.
struct TreeFrame {
    float width, height;
    Vector3 at(float x, float y, float z) const { return {x / width, y / height, z / width}; }
    Vector3 size(float x, float y, float z) const { return at(x, y, z); }
};

// Levels of a tree: its lumps at two sizes of sphere, then a far one of a single lump.
constexpr int kTreeLevels = 3, kFarTree = 2;
int sphereDetail(int detail) { return std::min(detail, kFarTree - 1) + 2; }
int slices(int detail) { return detail == 0 ? 10 : detail == 1 ? 7 : 5; }

void trunk(MeshBuilder& b, const TreeFrame& t, float bottom, float top, float height, int detail, Color paint) {
    b.add(frustum(Vector3::zero(), bottom, top, height, slices(detail), paint), Vector3::zero(),
          {1 / t.width, 1 / t.height, 1 / t.width}, kWhite);
}

struct Lump {
    Vector3 at, size;
    Color paint;
};

// Every lump while it shows, each coarser further off; a few pixels across, one ball the
// crown's size in their place, so the outline stays and a distant wood costs little.
void lumps(MeshBuilder& b, const TreeFrame& t, const std::vector<Lump>& all, int detail) {
    if (detail < kFarTree) {
        for (const Lump& l : all)
            b.sphere(t.at(l.at.x, l.at.y, l.at.z), t.size(l.size.x, l.size.y, l.size.z), l.paint, sphereDetail(detail));
        return;
    }
    Vector3 lo = all[0].at - all[0].size / 2, hi = all[0].at + all[0].size / 2;
    for (const Lump& l : all) {
        const Vector3 a = l.at - l.size / 2, c = l.at + l.size / 2;
        lo = {std::min(lo.x, a.x), std::min(lo.y, a.y), std::min(lo.z, a.z)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y), std::max(hi.z, c.z)};
    }
    const Vector3 mid = (lo + hi) / 2, size = hi - lo;
    b.sphere(t.at(mid.x, mid.y, mid.z), t.size(size.x, size.y, size.z), all[0].paint, sphereDetail(kFarTree - 1));
}

const Color kBark = fixed(0.4f, 0.27f, 0.15f);

MeshData broadleaf(int detail) {
    const TreeFrame t{4, 7.5f};
    MeshBuilder b;
    trunk(b, t, 0.38f, 0.26f, 3.6f, detail, kBark);
    lumps(b, t,
          {{{0, 5.1f, 0}, {3, 3.2f, 3}, tinted(0.92f, 0.95f, 0.92f)},
           {{0.2f, 6.3f, 0.1f}, {2.2f, 2.4f, 2.2f}, kWhite},
           {{-1, 4.6f, 0.3f}, {2, 2.2f, 2}, tinted(0.85f, 0.9f, 0.85f)},
           {{1, 4.7f, -0.3f}, {2, 2.2f, 2}, kWhite},
           {{0.3f, 4.5f, 1}, {1.9f, 2, 1.9f}, tinted(0.88f, 0.92f, 0.86f)},
           {{-0.3f, 4.4f, -1}, {1.9f, 2, 1.9f}, tinted(0.95f, 1, 0.95f)}},
          detail);
    return b.take();
}

MeshData conifer(int detail) {
    const TreeFrame t{3.6f, 9};
    MeshBuilder b;
    trunk(b, t, 0.3f, 0.12f, 3, detail, kBark);
    if (detail >= kFarTree)
        return b.add(frustum({0, 1.2f, 0}, 3.6f, 0, 7.8f, 6, tinted(0.75f, 0.85f, 0.8f)), Vector3::zero(),
                     {1 / t.width, 1 / t.height, 1 / t.width}, kWhite)
            .take();
    for (int k = 0; k < 4; ++k) {
        const float base = 1.2f + 1.7f * static_cast<float>(k), across = 3.6f * (1 - 0.2f * static_cast<float>(k));
        const float shade = 0.72f + 0.06f * static_cast<float>(k % 2);
        b.add(frustum({0, base, 0}, across, 0, 2.7f, slices(detail) + 2, tinted(shade, shade + 0.1f, shade + 0.05f)),
              Vector3::zero(), {1 / t.width, 1 / t.height, 1 / t.width}, kWhite);
    }
    return b.take();
}

MeshData poplar(int detail) {
    const TreeFrame t{2.2f, 10};
    MeshBuilder b;
    trunk(b, t, 0.3f, 0.18f, 3, detail, kBark);
    lumps(b, t,
          {{{0, 5.5f, 0}, {2.2f, 3.6f, 2.2f}, tinted(0.85f, 0.95f, 0.8f)},
           {{0, 7.4f, 0}, {1.8f, 3.4f, 1.8f}, tinted(0.9f, 1, 0.85f)},
           {{0, 3.6f, 0}, {1.8f, 3, 1.8f}, tinted(0.8f, 0.9f, 0.78f)},
           {{0, 8.9f, 0}, {1.1f, 2.2f, 1.1f}, tinted(0.92f, 1, 0.85f)}},
          detail);
    return b.take();
}

MeshData birch(int detail) {
    const TreeFrame t{3, 7.5f};
    MeshBuilder b;
    trunk(b, t, 0.22f, 0.12f, 4.5f, detail, fixed(0.88f, 0.87f, 0.82f));
    // The dark bands round a birch's white bark.
    for (float y : {1.2f, 2.1f, 3.f}) {
        if (detail >= kFarTree) break;
        const float across = 0.22f - 0.1f * y / 4.5f + 0.012f;
        b.add(frustum({0, y, 0}, across, across, 0.12f, slices(detail), fixed(0.18f, 0.17f, 0.16f)), Vector3::zero(),
              {1 / t.width, 1 / t.height, 1 / t.width}, kWhite);
    }
    lumps(b, t,
          {{{0, 5, 0}, {2.2f, 2.6f, 2.2f}, tinted(1, 1, 0.72f)},
           {{0.6f, 5.6f, -0.5f}, {1.8f, 2, 1.8f}, tinted(0.95f, 1, 0.7f)},
           {{-0.6f, 4.4f, 0.6f}, {1.7f, 1.8f, 1.7f}, tinted(1, 1, 0.78f)},
           {{0.1f, 6.5f, 0.2f}, {1.4f, 2, 1.4f}, tinted(0.98f, 1, 0.75f)}},
          detail);
    return b.take();
}

// A street lamp's post and arm, 6 m high, reaching out along +z to its head.
MeshData lampPost(int detail) {
    const int round = detail == 0 ? 8 : 5;
    MeshBuilder b;
    if (detail >= 2) {
        // A few pixels high: a post and an arm.
        b.add(frustum(Vector3::zero(), 0.22f, 0.11f, 6, 4, kWhite), Vector3::zero(), Vector3::one(), kWhite);
        return b.box({0, 6, 0.62f}, {0.08f, 0.08f, 1.3f}, kWhite).take();
    }
    b.add(frustum(Vector3::zero(), 0.34f, 0.26f, 0.5f, round, kWhite), Vector3::zero(), Vector3::one(), kWhite);
    b.add(frustum({0, 0.5f, 0}, 0.18f, 0.11f, 5.5f, round, kWhite), Vector3::zero(), Vector3::one(), kWhite);
    b.box({0, 6, 0.62f}, {0.08f, 0.08f, 1.3f}, kWhite);
    // The brace under the arm.
    const std::vector<Vector3> brace{{-0.025f, 5.4f, 0.04f}, {-0.025f, 5.5f, 0.04f}, {-0.025f, 5.97f, 0.72f},
                                     {-0.025f, 5.9f, 0.76f}};
    b.add(prism(brace, {0.05f, 0, 0}, kWhite), Vector3::zero(), Vector3::one(), kWhite);
    return b.take();
}

// The head's hood and the lens under it; the lens takes the head's lit or unlit material.
MeshData lampHead(int detail) {
    MeshBuilder b;
    if (detail > 0) return b.box({0, 0, 0}, {0.36f, 0.16f, 0.7f}, kWhite).take();
    b.box({0, 0.02f, 0}, {0.36f, 0.12f, 0.7f}, fixed(0.25f, 0.27f, 0.3f));
    b.box({0, -0.06f, 0}, {0.28f, 0.05f, 0.56f}, kWhite);
    return b.take();
}

// A pointed board or pale standing in the fence's plane: `from` .. `to` along z, up to `top`
// with its point `point` higher, `thick` through x from `x`.
MeshData pale(float from, float to, float bottom, float top, float point, float x, float thick, Color paint) {
    const float mid = (from + to) / 2;
    const std::vector<Vector3> outline{{x, bottom, from}, {x, bottom, to}, {x, top, to}, {x, top + point, mid}, {x, top, from}};
    return prism(outline, {thick, 0, 0}, paint);
}

// A fence of `bays` bays along z: pickets for a garden, steel pales for a yard. Far off, a
// fence's boards are a panel between its posts: a few triangles in place of hundreds.
MeshData picketFence(int bays, int detail) {
    constexpr int kPickets = 5;
    const float bay = 1.f / static_cast<float>(bays);
    MeshBuilder b;
    for (int i = 0; i <= bays; ++i)
        b.box({0, 0, -0.5f + static_cast<float>(i) * bay}, {1, 1, 0.05f * bay}, tinted(0.92f, 0.92f, 0.92f));
    if (detail > 0) return b.box({0, -0.05f, 0}, {0.4f, 0.8f, 1}, kWhite).take();
    for (int i = 0; i < bays; ++i)
        for (int j = 0; j < kPickets; ++j) {
            const float centre = -0.5f + (static_cast<float>(i) + (static_cast<float>(j) + 0.5f) / kPickets) * bay;
            const float half = 0.25f * bay / kPickets;
            b.add(pale(centre - half, centre + half, -0.45f, 0.35f, 0.1f, -0.25f, 0.45f, kWhite), Vector3::zero(),
                  Vector3::one(), kWhite);
        }
    for (float y : {-0.25f, 0.2f}) b.box({0.3f, y, 0}, {0.4f, 0.07f, 1}, tinted(0.88f, 0.88f, 0.88f));
    return b.take();
}

MeshData palisadeFence(int bays, int detail) {
    constexpr int kPales = 6;
    const float bay = 1.f / static_cast<float>(bays);
    MeshBuilder b;
    for (int i = 0; i <= bays; ++i)
        b.box({0, 0, -0.5f + static_cast<float>(i) * bay}, {1, 1, 0.04f * bay}, tinted(0.75f, 0.75f, 0.75f));
    if (detail > 0) return b.box({-0.1f, 0, 0}, {0.4f, 0.96f, 1}, kWhite).take();
    // The pales stand close: one sheet up to their shoulders, and their points above it.
    b.box({-0.1f, -0.04f, 0}, {0.4f, 0.92f, 1}, kWhite);
    for (int i = 0; i < bays; ++i)
        for (int j = 0; j < kPales; ++j) {
            const float centre = -0.5f + (static_cast<float>(i) + (static_cast<float>(j) + 0.5f) / kPales) * bay;
            const float half = 0.4f * bay / kPales;
            const std::vector<Vector3> point{{-0.3f, 0.42f, centre - half}, {-0.3f, 0.42f, centre + half}, {-0.3f, 0.5f, centre}};
            b.add(prism(point, {0.4f, 0, 0}, kWhite), Vector3::zero(), Vector3::one(), kWhite);
        }
    for (float y : {-0.3f, 0.3f}) b.box({0.25f, y, 0}, {0.5f, 0.05f, 1}, tinted(0.7f, 0.7f, 0.7f));
    return b.take();
}

// A quay's mooring post: a waisted iron body under a wide cap.
MeshData bollard(int detail) {
    const int round = detail == 0 ? 14 : 8;
    MeshBuilder b;
    b.add(frustum({0, -1, 0}, 0.9f, 0.8f, 0.3f, round, kWhite), Vector3::zero(), Vector3::one(), kWhite);
    b.add(frustum({0, -0.7f, 0}, 0.62f, 0.7f, 1.15f, round, kWhite), Vector3::zero(), Vector3::one(), kWhite);
    b.add(frustum({0, 0.45f, 0}, 0.7f, 1, 0.25f, round, kWhite), Vector3::zero(), Vector3::one(), kWhite);
    b.add(frustum({0, 0.7f, 0}, 1, 0.6f, 0.3f, round, kWhite), Vector3::zero(), Vector3::one(), kWhite);
    return b.take();
}

template <int Seed>
MeshData rock(int detail) {
    return streetshapes::lumpy(detail + 1, Seed, kWhite);
}

// The shelter's roof slab, sloping down to its front (-x) with a lip along it.
MeshData shelterRoof(int) {
    MeshBuilder b;
    const std::vector<Vector3> slab{{-0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, -0.5f}, {-0.5f, 0.1f, -0.5f}};
    b.add(prism(slab, {0, 0, 1}, kWhite), Vector3::zero(), Vector3::one(), kWhite);
    b.box({-0.49f, 0, 0}, {0.02f, 1, 1}, tinted(0.8f, 0.8f, 0.8f));
    return b.take();
}

// The shelter's posts and rails round its glass: 2.38 m high, its back 1 m behind the middle
// and its open front 0.4 m before it, 4.9 m long.
MeshData shelterFrame(int) {
    constexpr float kHigh = 2.38f, kEnd = 2.45f, kBack = 1, kFront = -0.4f;
    MeshBuilder b;
    for (float x : {kBack, kFront})
        for (float z : {-kEnd, kEnd}) b.box({x, kHigh / 2, z}, {0.08f, kHigh, 0.08f}, kWhite);
    b.box({kBack, kHigh / 2, 0}, {0.08f, kHigh, 0.08f}, kWhite);
    b.box({kBack, kHigh - 0.05f, 0}, {0.08f, 0.08f, 2 * kEnd}, kWhite);
    b.box({kBack, 0.12f, 0}, {0.06f, 0.08f, 2 * kEnd}, kWhite);
    for (float z : {-kEnd, kEnd}) b.box({(kBack + kFront) / 2, kHigh - 0.05f, z}, {kBack - kFront, 0.08f, 0.08f}, kWhite);
    // A timetable case on the back.
    b.box({kBack - 0.06f, 1.45f, 1.6f}, {0.04f, 0.9f, 0.7f}, fixed(0.92f, 0.92f, 0.88f));
    return b.take();
}

// A bench of slats on iron supports, its seat 0.45 m up, its back towards +x.
MeshData bench(int) {
    MeshBuilder b;
    for (float x : {-0.15f, 0.f, 0.15f}) b.box({x, 0.45f, 0}, {0.12f, 0.04f, 2.6f}, kWhite);
    for (float y : {0.65f, 0.82f}) b.box({0.26f, y, 0}, {0.04f, 0.1f, 2.6f}, kWhite);
    const Color iron = fixed(0.2f, 0.2f, 0.22f);
    for (float z : {-1.1f, 1.1f}) {
        b.box({0, 0.215f, z}, {0.4f, 0.43f, 0.06f}, iron);
        b.box({0.25f, 0.66f, z}, {0.04f, 0.45f, 0.06f}, iron);
    }
    return b.take();
}

// A shop's striped awning, its canvas falling away from the wall to a flap; far off, unstriped.
MeshData awning(int detail) {
    const int stripes = detail == 0 ? 8 : 1;
    MeshBuilder b;
    for (int i = 0; i < stripes; ++i) {
        const float z0 = -0.5f + static_cast<float>(i) / static_cast<float>(stripes);
        const float wide = 1.f / static_cast<float>(stripes);
        const Color paint = i % 2 ? fixed(0.95f, 0.94f, 0.9f) : kWhite;
        const std::vector<Vector3> canvas{{0, 0, z0}, {0, -0.08f, z0}, {-1, -1, z0}, {-1, -0.92f, z0}};
        b.add(prism(canvas, {0, 0, wide}, paint), Vector3::zero(), Vector3::one(), kWhite);
        b.box({-0.985f, -1.12f, z0 + wide / 2}, {0.03f, 0.36f, wide}, paint);
    }
    return b.take();
}

// A house's front door under a small canopy on two posts, with its step.
MeshData porch(int) {
    MeshBuilder b;
    const std::vector<Vector3> canopy{{0, 2.75f, -1}, {0, 2.6f, -1}, {-1.1f, 2.35f, -1}, {-1.1f, 2.47f, -1}};
    b.add(prism(canopy, {0, 0, 2}, kWhite), Vector3::zero(), Vector3::one(), kWhite);
    for (float z : {-0.9f, 0.9f}) b.box({-1, 1.2f, z}, {0.1f, 2.4f, 0.1f}, fixed(0.9f, 0.9f, 0.88f));
    b.box({-0.03f, 1.05f, 0}, {0.06f, 2.1f, 1}, fixed(0.35f, 0.22f, 0.14f));
    b.box({-0.25f, 0.08f, 0}, {0.5f, 0.16f, 1.4f}, fixed(0.66f, 0.65f, 0.62f));
    return b.take();
}

// A column of balconies on the storeys above the ground one, each 3 m wide; far off, their
// fronts are one strip of glass up the wall.
MeshData balconies(int storeys, int detail) {
    MeshBuilder b;
    const Color glass = fixed(0.2f, 0.26f, 0.3f);
    const float top = kStorey * static_cast<float>(storeys) + 1.05f;
    if (detail > 0) return b.box({-0.6f, (kStorey + top) / 2, 0}, {1.2f, top - kStorey, 3}, glass).take();
    for (int k = 1; k <= storeys; ++k) {
        const float floor = kStorey * static_cast<float>(k);
        b.box({-0.6f, floor + 0.075f, 0}, {1.2f, 0.15f, 3}, tinted(0.9f, 0.9f, 0.9f));
        b.box({-1.17f, floor + 0.6f, 0}, {0.06f, 0.9f, 3}, glass);
    }
    return b.take();
}

// A shed's big roller door in its frame, ribbed across.
MeshData rollerDoor(int) {
    MeshBuilder b;
    b.box(Vector3::zero(), {0.6f, 0.94f, 0.94f}, kWhite);
    const Color frame = fixed(0.3f, 0.31f, 0.33f);
    for (float z : {-0.48f, 0.48f}) b.box({0, 0, z}, {1, 1, 0.04f}, frame);
    b.box({0, 0.48f, 0}, {1, 0.04f, 1}, frame);
    for (int i = 0; i < 9; ++i)
        b.box({0, -0.4f + 0.1f * static_cast<float>(i), 0}, {0.7f, 0.02f, 0.94f}, tinted(0.85f, 0.85f, 0.85f));
    return b.take();
}

// A barn's pair of plank doors, each braced corner to corner, in a white frame.
MeshData barnDoor(int) {
    MeshBuilder b;
    const Color trim = fixed(0.92f, 0.9f, 0.85f);
    for (int i = 0; i < 8; ++i) {
        const float z = -0.47f + (static_cast<float>(i) + 0.5f) * 0.94f / 8;
        b.box({0, -0.02f, z}, {0.6f, 0.94f, 0.94f / 8 - 0.006f}, tinted(0.8f, 0.8f, 0.8f));
    }
    for (float side : {-1.f, 1.f}) {
        const float z0 = side * 0.47f, z1 = side * 0.02f;
        const std::vector<Vector3> brace{{-0.4f, -0.49f, z0}, {-0.4f, -0.41f, z0}, {-0.4f, 0.45f, z1}, {-0.4f, 0.37f, z1}};
        b.add(prism(brace, {0.1f, 0, 0}, trim), Vector3::zero(), Vector3::one(), kWhite);
    }
    for (float z : {-0.48f, 0.48f}) b.box({0, 0, z}, {1, 1, 0.04f}, trim);
    b.box({0, 0.48f, 0}, {1, 0.04f, 1}, trim);
    return b.take();
}

// A few counts of each, since every one on screen is a draw of its own.
template <int... N>
void addFences(std::vector<MeshKind>& k) {
    (k.push_back({"fence.picket." + std::to_string(N), 2, [](int d) { return picketFence(N, d); }}), ...);
    (k.push_back({"fence.palisade." + std::to_string(N), 2, [](int d) { return palisadeFence(N, d); }}), ...);
}

template <int... N>
void addBalconies(std::vector<MeshKind>& k) {
    (k.push_back({"balconies." + std::to_string(N), 2, [](int d) { return balconies(N, d); }}), ...);
}

}  // namespace

void addStreetModels(std::vector<MeshKind>& k) {
    k.push_back({"roof.gable", 1, [](int) { return gableRoof(Gable::House, false); }});
    k.push_back({"roof.gable.chimney", 1, [](int) { return gableRoof(Gable::House, true); }});
    k.push_back({"roof.barn", 1, [](int) { return gableRoof(Gable::Barn, false); }});
    k.push_back({"roof.hip", 1, [](int) { return hipRoof(false); }});
    k.push_back({"roof.hip.chimney", 1, [](int) { return hipRoof(true); }});
    k.push_back({"roof.parapet", 2, [](int d) { return parapetRoof(false, d); }});
    k.push_back({"roof.parapet.plant", 2, [](int d) { return parapetRoof(true, d); }});
    k.push_back({"roof.shed", 1, [](int) { return shedRoof(); }});
    k.push_back({"tree.broadleaf", kTreeLevels, broadleaf});
    k.push_back({"tree.conifer", kTreeLevels, conifer});
    k.push_back({"tree.poplar", kTreeLevels, poplar});
    k.push_back({"tree.birch", kTreeLevels, birch});
    k.push_back({"lamp.post", 3, lampPost});
    k.push_back({"street.lamp.head", 2, lampHead});
    // Fences come in whole bays, the kit picking the count nearest a run's length: runs are
    // laid in halves, so the counts double.
    addFences<1, 2, 4, 8, 16>(k);
    k.push_back({"bollard", 2, bollard});
    k.push_back({"rock.0", 2, rock<0>});
    k.push_back({"rock.1", 2, rock<1>});
    k.push_back({"rock.2", 2, rock<2>});
    k.push_back({"shelter.roof", 1, shelterRoof});
    k.push_back({"shelter.frame", 1, shelterFrame});
    k.push_back({"bench", 1, bench});
    k.push_back({"awning", 2, awning});
    k.push_back({"porch", 1, porch});
    addBalconies<4, 8, 12>(k);
    k.push_back({"door.roller", 1, rollerDoor});
    k.push_back({"door.barn", 1, barnDoor});
}

}  // namespace nextstop
