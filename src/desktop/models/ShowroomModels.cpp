#include "desktop/models/ShowroomModels.h"

#include <cmath>
#include <utility>

#include "desktop/models/MeshBuilder.h"
#include "desktop/models/VehicleShapes.h"

namespace nextstop {

namespace {

using namespace vehicleshapes;

// The hall in metres around the turntable's middle: the camera looks at the back wall's
// inside (z = kBack) and the side wall's (x = kSide); the other two lie behind it.
constexpr float kBack = 18.75f, kSide = 21.75f, kCeiling = 12.f, kReach = 35.f;
constexpr float kBay = 9.f;                       // pilaster to pilaster
constexpr float kWindowLow = 4.6f, kWindowHigh = 10.2f, kWindowHalf = 3.2f;
// Over the turntable and beyond it: nearer ones would cross the menu camera's view.
constexpr float kTrusses[] = {-3.f, 6.f, 15.f};
constexpr float kLampsAlong[] = {-14.f, -7.f, 0.f, 7.f, 14.f};

constexpr Color kWall = tinted();
constexpr Color kPilaster = tinted(0.9f, 0.9f, 0.92f);
constexpr Color kPlinth = fixed(0.11f, 0.12f, 0.15f);
constexpr Color kAccent = fixed(0.96f, 0.74f, 0.12f);
constexpr Color kFrame = fixed(0.22f, 0.24f, 0.28f);
constexpr Color kSeam = fixed(0.55f, 0.57f, 0.62f);
constexpr Color kCeilingPaint = fixed(0.3f, 0.32f, 0.36f);
constexpr Color kSteel = fixed(0.16f, 0.17f, 0.2f);

// Where along a wall the bays' middles fall, from `from` to `to`.
template <typename F>
void eachBay(float from, float to, F f) {
    for (float c = from + kBay / 2; c + kBay / 2 <= to + 0.01f; c += kBay) f(c);
}

// A wall's furniture, laid out along `u` (a unit axis in the floor) at `depth` along the
// wall's normal `n` (pointing into the hall), from -kReach to its far corner `end`.
void addWallDressing(MeshBuilder& b, Vector3 u, Vector3 n, float depth, float end) {
    auto at = [&](float along, float y, float off) { return u * along + Vector3{0, y, 0} + n * (off - depth); };
    auto sized = [&](float along, float y, float off) {
        Vector3 s = u * along + Vector3{0, y, 0} + n * off;
        return Vector3{std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
    };
    const float length = end + kReach, middle = (end - kReach) / 2;
    b.box(at(middle, 0.3f, 0.05f), sized(length, 0.6f, 0.1f), kPlinth);
    b.box(at(middle, 3.3f, 0.04f), sized(length, 0.6f, 0.08f), kAccent);
    for (float p = -kReach + kBay; p < end - 0.5f; p += kBay)
        b.box(at(p, kCeiling / 2, 0.2f), sized(0.8f, kCeiling, 0.4f), kPilaster);
    // Seams between the lower panels.
    for (float p = -kReach + 1.5f; p < end; p += 3.f)
        b.box(at(p, 1.8f, 0.01f), sized(0.05f, 2.4f, 0.02f), kSeam);
    eachBay(-kReach, end, [&](float c) {
        const float mid = (kWindowLow + kWindowHigh) / 2, h = kWindowHigh - kWindowLow;
        b.box(at(c, kWindowLow - 0.15f, 0.12f), sized(2 * kWindowHalf + 0.6f, 0.3f, 0.24f), kFrame);
        b.box(at(c, kWindowHigh + 0.12f, 0.06f), sized(2 * kWindowHalf + 0.3f, 0.24f, 0.12f), kFrame);
        for (float side : {-1.f, 1.f})
            b.box(at(c + side * (kWindowHalf + 0.12f), mid, 0.06f), sized(0.24f, h, 0.12f), kFrame);
        for (float k : {-1.f / 3, 1.f / 3}) b.box(at(c + k * 2 * kWindowHalf, mid, 0.05f), sized(0.1f, h, 0.1f), kFrame);
        b.box(at(c, kWindowLow + h * 0.62f, 0.05f), sized(2 * kWindowHalf, 0.1f, 0.1f), kFrame);
    });
}

// Walls in the material's colour with pilasters, a dark plinth, the accent band, framed
// window bays; a ceiling on steel trusses.
MeshData hall(int) {
    MeshBuilder b;
    b.box({0, kCeiling / 2, kBack + 0.25f}, {2 * kReach, kCeiling, 0.5f}, kWall);
    b.box({kSide + 0.25f, kCeiling / 2, 0}, {0.5f, kCeiling, 2 * kReach}, kWall);
    addWallDressing(b, {1, 0, 0}, {0, 0, -1}, kBack, kSide);
    addWallDressing(b, {0, 0, 1}, {-1, 0, 0}, kSide, kBack);
    b.box({0, kCeiling + 0.25f, 0}, {2 * kReach, 0.5f, 2 * kReach}, kCeilingPaint);
    for (float z : kTrusses) {
        b.box({0, kCeiling - 0.5f, z}, {2 * kSide, 1.f, 0.4f}, kSteel);
        b.box({0, kCeiling - 1.f, z}, {2 * kSide, 0.12f, 0.8f}, kSteel);
    }
    for (float x : {-9.f, 9.f}) b.box({x, kCeiling - 0.3f, 6.f}, {0.4f, 0.6f, 2 * (kBack - 6.f)}, kSteel);
    return b.take();
}

// The lamps under the trusses, lit by their material.
MeshData hallLamps(int) {
    MeshBuilder b;
    for (float z : kTrusses)
        for (float x : kLampsAlong) b.cylinder({x, kCeiling - 1.15f, z}, 1.3f, 0.18f, tinted(), Quaternion::identity(), 2);
    return b.take();
}

// The glass of the window bays, lighter towards the sky; lit by its material.
MeshData hallWindows(int) {
    MeshData m;
    const Color low = tinted(0.75f, 0.8f, 0.85f), high = tinted();
    const float mid = (kWindowLow + kWindowHigh) / 2, half = (kWindowHigh - kWindowLow) / 2;
    eachBay(-kReach, kSide, [&](float c) {
        addPanel(m, {c, mid, kBack - 0.01f}, {kWindowHalf, 0, 0}, {0, half, 0}, {0, 0, -1}, low, high);
    });
    eachBay(-kReach, kBack, [&](float c) {
        addPanel(m, {kSide - 0.01f, mid, c}, {0, 0, kWindowHalf}, {0, half, 0}, {-1, 0, 0}, low, high);
    });
    return m;
}

// Turned about x, then laid so the axle is y: heights onto y, radii across. A mirror, so
// the triangles turn the other way.
MeshData upright(MeshData lathe) {
    for (MeshVertex& v : lathe.vertices) {
        v.position = {v.position.y, v.position.x, v.position.z};
        v.normal = {v.normal.y, v.normal.x, v.normal.z};
    }
    for (size_t i = 0; i + 2 < lathe.indices.size(); i += 3) std::swap(lathe.indices[i + 1], lathe.indices[i + 2]);
    return lathe;
}

// The round plinth under the turntable in the material's colour, with a bright lip.
MeshData plinth(int) {
    MeshData lathe;
    const Color body = tinted(), lip = fixed(0.96f, 0.74f, 0.12f);
    addLathe(lathe,
             {{0.6f, 0}, {0.6f, 9.62f}, {0.57f, 9.75f}, {0.56f, 10.05f}, {0.44f, 10.05f}, {0.43f, 9.75f},
              {0, 9.75f}, {0, 0}},
             {true, true, true, true, true, true, true, true}, {body, body, lip, lip, lip, body, body, body}, 64);
    return upright(std::move(lathe));
}

// The deck in the material's colour, a dark rim with a bright line inside it, spokes.
MeshData turntable(int) {
    MeshData m;
    const Color deck = tinted(), rim = fixed(0.11f, 0.12f, 0.15f), line = fixed(0.96f, 0.74f, 0.12f);
    // Turned about x, then stood up so the axle is y: a = height, r = radius.
    MeshData lathe;
    addLathe(lathe,
             {{0.31f, 0}, {0.31f, 7.9f}, {0.31f, 8.02f}, {0.31f, 8.12f}, {0.32f, 8.2f}, {0.36f, 8.3f},
              {0.36f, 8.55f}, {0.3f, 8.62f}, {0, 8.62f}, {0, 0}},
             {true, false, true, true, true, true, true, true, true, true},
             {deck, deck, line, deck, rim, rim, rim, rim, rim, rim}, 64);
    MeshBuilder b;
    b.add(upright(std::move(lathe)), {}, Vector3::one(), tinted());
    for (float yaw : {0.f, 45.f, 90.f, 135.f})
        b.box({0, 0.32f, 0}, {15.8f, 0.02f, 0.35f}, line, Quaternion::AngleAxis(yaw, Vector3::up()));
    return b.take();
}

}  // namespace

void addShowroomModels(std::vector<MeshKind>& kinds) {
    kinds.push_back({"showroom.hall", 1, hall});
    kinds.push_back({"showroom.lamps", 1, hallLamps});
    kinds.push_back({"showroom.windows", 1, hallWindows});
    kinds.push_back({"showroom.turntable", 1, turntable});
    kinds.push_back({"showroom.plinth", 1, plinth});
}

}  // namespace nextstop
