#include "desktop/models/MeshBuilder.h"
#include "desktop/models/ModelSet.h"
#include "desktop/models/ShowroomModels.h"
#include "desktop/models/VehicleShapes.h"
#include "vehicle/RouteSign.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>

namespace nextstop {

namespace {

using namespace vehicleshapes;

constexpr float kPi = 3.14159265358979f;

// Paints that keep their own colour.
constexpr Color kRubber = fixed(0.05f, 0.05f, 0.06f);
constexpr Color kUnderside = fixed(0.08f, 0.08f, 0.09f);
constexpr Color kTrim = fixed(0.14f, 0.14f, 0.15f);
constexpr Color kRoof = fixed(0.86f, 0.87f, 0.86f);
constexpr Color kChrome = fixed(0.78f, 0.79f, 0.82f);
constexpr Color kGlassLow = fixed(0.1f, 0.13f, 0.17f);  // glass darkens downwards: the sky in it
constexpr Color kGlassHigh = fixed(0.4f, 0.5f, 0.58f);
constexpr Color kBody = tinted();
constexpr Color kCarGlass = fixed(0.16f, 0.21f, 0.26f);

// How much of a model one level of detail keeps.
struct Detail {
    int roofArc;    // steps of the rounded roof edges
    int endArc;     // steps of the rounded corners in plan; 0 square
    int archSteps;  // of each wheel arch; 0 none
    bool panes;     // window panes, pillars and trim; otherwise one band of glass
    bool small;     // mirrors, bolts, grilles
    int wheelSteps;
};
constexpr std::array<Detail, 4> kDetail{{
    {5, 3, 10, true, true, 24},
    {3, 2, 6, true, true, 14},
    {1, 1, 3, false, false, 8},
    {1, 0, 0, false, false, 6},
}};
const Detail& detailAt(int level) { return kDetail[static_cast<size_t>(std::clamp(level, 0, 3))]; }

// ---------------------------------------------------------------- wheels

// A tyre on a rim, the axle along x and the outer face towards +x, in metres. Holes in the
// rim and the bolts on the hub show it turning.
void addWheel(MeshData& mesh, Vector3 centre, float radius, float width, const Detail& d, bool outerDetail) {
    const float h = width / 2, rim = radius * 0.6f, hub = radius * 0.22f;
    if (!d.panes) {
        // Far off: a disc of rim on a plain tyre.
        addLathe(mesh, {{h, 0}, {h, rim}, {h, radius}, {-h, radius}, {-h, 0}}, {true, true, true, true, true},
                 {kChrome, kRubber, kRubber, kRubber, kUnderside}, d.wheelSteps, centre);
        return;
    }
    // Around the section from the hub's face out over the tread and back in on the inside.
    const std::vector<Vector2> profile{
        {h * 0.95f, 0},           {h * 0.95f, hub},           {h * 0.7f, hub},          {h * 0.7f, rim * 0.92f},
        {h * 0.92f, rim},         {h, rim * 1.08f},           {h, radius * 0.88f},      {h * 0.8f, radius},
        {-h * 0.8f, radius},      {-h, radius * 0.88f},       {-h, rim},                {-h * 0.6f, 0}};
    const std::vector<bool> sharp{true, true, true, true, true, true, false, false, false, false, true, true};
    const std::vector<Color> paint{kChrome, kTrim,   kChrome, kChrome, kChrome, kRubber,
                                   kRubber, kRubber, kRubber, kRubber, kRubber, kUnderside};
    addLathe(mesh, profile, sharp, paint, d.wheelSteps, centre);
    if (!outerDetail || !d.small) return;
    const float face = centre.x + h * 0.7f + 0.004f;
    for (int k = 0; k < 6; ++k) {
        float a = 2 * kPi * static_cast<float>(k) / 6;
        Vector3 out{0, std::cos(a), std::sin(a)}, across{0, -std::sin(a), std::cos(a)};
        addPanel(mesh, centre + Vector3{face - centre.x, 0, 0} + out * (rim * 0.66f), out * (rim * 0.16f),
                 across * (rim * 0.09f), Vector3::right(), kRubber);
    }
    for (int k = 0; k < 8; ++k) {
        float a = 2 * kPi * (static_cast<float>(k) + 0.5f) / 8;
        Vector3 at = centre + Vector3{h * 0.95f + 0.004f, std::cos(a) * hub * 0.7f, std::sin(a) * hub * 0.7f};
        MeshBuilder bolt;
        bolt.box(at, Vector3{0.02f, 0.02f, 0.02f} * (radius / 0.5f), kChrome);
        const MeshData& b = bolt.mesh();
        const uint32_t base = static_cast<uint32_t>(mesh.vertices.size());
        mesh.vertices.insert(mesh.vertices.end(), b.vertices.begin(), b.vertices.end());
        for (uint32_t i : b.indices) mesh.indices.push_back(base + i);
    }
}

MeshData busWheel(int level) {
    MeshData m;
    addWheel(m, {}, 0.5f, 0.32f, detailAt(level), true);
    return m;
}

// ---------------------------------------------------------------- buses

// A bus by its prefab's measures, in the bus's own frame: x right, y up, z forward; the
// ground lies near y = -1.5 where the suspension holds the bus.
struct BusPlan {
    float length, width;
    float frontAxle, rearAxle;  // z of the wheel centres
    float door;                 // z of the closed door's middle, on the right
    float joint;                // z of the bellows' middle when articulated
    bool articulated;
};
constexpr BusPlan kCity{11.5f, 2.5f, 3.9f, -3.6f, 4.2f, 0, false};
constexpr BusPlan kMidi{8.6f, 2.3f, 2.45f, -2.15f, 2.75f, 0, false};
constexpr BusPlan kLong{15.0f, 2.55f, 5.65f, -5.35f, 5.95f, -1.2f, true};

constexpr float kBottom = -1.15f, kTop = 1.8f;
constexpr float kArchCentre = -1.0f, kArchRadius = 0.62f;
constexpr float kBevel = 0.07f, kRoofRadius = 0.3f, kEndRadius = 0.15f;
constexpr float kWindowLow = 0.0f, kWindowHigh = 1.3f;
constexpr float kDoorHalf = 0.6f;
constexpr float kBellowsHalf = 0.35f;

// One ring of the shell: the cross-section at a station, `inset` in from the full section
// where the ends round off, its floor at `bottom` (raised over the wheels).
std::vector<Vector3> shellRing(const BusPlan& p, const Detail& d, float z, float inset, float bottom) {
    const float w = p.width / 2 - inset;
    const float cx = p.width / 2 - kRoofRadius, cy = kTop - kRoofRadius, r = kRoofRadius - inset;
    std::vector<Vector3> right{{w - kBevel, bottom, z}, {w, bottom + kBevel, z}};
    for (int k = 0; k <= d.roofArc; ++k) {
        float a = static_cast<float>(k) / static_cast<float>(d.roofArc) * kPi / 2;
        right.push_back({cx + r * std::cos(a), cy + r * std::sin(a), z});
    }
    std::vector<Vector3> ring = right;
    for (auto it = right.rbegin(); it != right.rend(); ++it) ring.push_back({-it->x, it->y, z});
    return ring;
}

// The shell from z0 to z1, its ends rounded where `round` says, arched over the axles in it.
void addShell(MeshData& mesh, const BusPlan& p, const Detail& d, float z0, float z1, bool roundRear,
              bool roundFront) {
    Sweep s;
    const size_t half = static_cast<size_t>(d.roofArc) + 3;
    s.sharp.assign(2 * half, false);
    // The bottom's bevels are creases; the sides run smoothly into the roof.
    s.sharp[0] = s.sharp[1] = s.sharp[2 * half - 1] = s.sharp[2 * half - 2] = true;
    for (size_t i = 0; i < 2 * half; ++i) {
        size_t side = i < half ? i : 2 * half - 2 - i;  // segment i mirrored onto the right half
        Color c = kBody;
        if (i == 2 * half - 1 || side == 0) c = kUnderside;  // the floor and the bottom bevels
        else if (i == half - 1 || side >= 2 + static_cast<size_t>(d.roofArc + 1) / 2) c = kRoof;
        s.paint.push_back(c);
    }
    s.capPaint = kBody;
    auto station = [&](float z, float inset, float bottom) { s.rings.push_back(shellRing(p, d, z, inset, bottom)); };
    // An end from its face inwards (`toward` +1 at the rear) or from inside out to its face
    // (-1 at the front): a quarter round in plan and over the roof, or square.
    auto end = [&](float at, float toward, bool round) {
        const int n = round ? d.endArc : 0;
        for (int k = 0; k <= n; ++k) {
            float phi = n == 0 ? kPi / 2 : static_cast<float>(toward > 0 ? k : n - k) / static_cast<float>(n) * kPi / 2;
            station(at + toward * (n == 0 ? 0 : kEndRadius * (1 - std::cos(phi))),
                    n == 0 ? 0 : kEndRadius * (1 - std::sin(phi)), kBottom);
        }
    };
    if (d.archSteps == 0) {
        // Far off, no arches: the floor over the wheels, which show under it.
        constexpr float kHighFloor = -0.45f;
        s.rings.push_back(shellRing(p, d, z0, 0, kHighFloor));
        s.rings.push_back(shellRing(p, d, z1, 0, kHighFloor));
        addSweep(mesh, s);
        return;
    }
    end(z0, 1, roundRear);
    for (float axle : {p.rearAxle, p.frontAxle}) {
        if (axle - kArchRadius < z0 || axle + kArchRadius > z1) continue;
        station(axle - kArchRadius, 0, kBottom);
        for (int k = 0; k <= d.archSteps; ++k) {
            float a = kPi * (1 - static_cast<float>(k) / static_cast<float>(d.archSteps));
            station(axle + kArchRadius * std::cos(a), 0, kArchCentre + kArchRadius * std::sin(a));
        }
        station(axle + kArchRadius, 0, kBottom);
    }
    end(z1, -1, roundFront);
    addSweep(mesh, s);
}

// Rubber bands with glass panes on them, pillars between, along one side from z0 to z1.
void addSideGlazing(MeshData& mesh, const Detail& d, float x, float z0, float z1, float low = kWindowLow) {
    if (z1 - z0 < 0.25f) return;
    const Vector3 out{x > 0 ? 1.f : -1.f, 0, 0};
    const float mid = (z0 + z1) / 2, height = kWindowHigh - low;
    const Vector3 halfV{0, height / 2, 0};
    if (!d.panes) {
        addPanel(mesh, {x + out.x * 0.006f, low + height / 2, mid}, {0, 0, (z1 - z0) / 2}, halfV, out, kGlassLow,
                 kGlassHigh);
        return;
    }
    addPanel(mesh, {x + out.x * 0.004f, low + height / 2, mid}, {0, 0, (z1 - z0) / 2 + 0.05f},
             {0, height / 2 + 0.05f, 0}, out, kRubber);
    const int panes = std::max(1, static_cast<int>(std::lround((z1 - z0) / 1.35f)));
    const float pitch = (z1 - z0) / static_cast<float>(panes);
    for (int k = 0; k < panes; ++k) {
        float c = z0 + pitch * (static_cast<float>(k) + 0.5f);
        addPanel(mesh, {x + out.x * 0.008f, low + height / 2, c}, {0, 0, pitch / 2 - 0.06f},
                 {0, height / 2 - 0.02f, 0}, out, kGlassLow, kGlassHigh);
        // A top light in every other pane.
        if (k % 2 == 1)
            addPanel(mesh, {x + out.x * 0.01f, kWindowHigh - 0.32f, c}, {0, 0, pitch / 2 - 0.06f}, {0, 0.015f, 0}, out,
                     kRubber);
    }
}

// A flat strip on a side, from z0 to z1, between heights y0 and y1.
void addSideStrip(MeshData& mesh, float x, float z0, float z1, float y0, float y1, Color paint) {
    if (z1 - z0 < 0.05f) return;
    const Vector3 out{x > 0 ? 1.f : -1.f, 0, 0};
    addPanel(mesh, {x + out.x * 0.004f, (y0 + y1) / 2, (z0 + z1) / 2}, {0, 0, (z1 - z0) / 2}, {0, (y1 - y0) / 2, 0},
             out, paint);
}

// A flat rectangle on an end face: `face` is +1 at the front, -1 at the rear.
void addEndPanel(MeshData& mesh, float z, float face, float x, float y, float halfX, float halfY, float lift,
                 Color low, Color high) {
    addPanel(mesh, {x, y, z + face * lift}, {halfX, 0, 0}, {0, halfY, 0}, {0, 0, face}, low, high);
}

void addMirror(MeshData& mesh, const BusPlan& p, float side) {
    const Vector3 root{side * (p.width / 2 - 0.05f), 1.55f, p.length / 2 - 0.1f};
    const Vector3 tip{side * (p.width / 2 + 0.2f), 1.6f, p.length / 2 + 0.28f};
    const Vector3 along = tip - root;
    addRoundedBox(mesh, (root + tip) * 0.5f, {0.05f, 0.05f, along.magnitude()}, 0.02f, 1, kTrim,
                  Quaternion::LookRotation(along.normalized()));
    addRoundedBox(mesh, tip + Vector3{0, -0.28f, 0.02f}, {0.09f, 0.46f, 0.24f}, 0.04f, 1, kRubber);
    addRoundedBox(mesh, tip + Vector3{0, -0.03f, 0.01f}, {0.03f, 0.08f, 0.03f}, 0.01f, 1, kTrim);
}

// The rounded shell in the bus's colour, white roof, glazing, the route sign's dark board,
// bumpers, a roof unit and the dark places the lamps sit in.
MeshData busBody(const BusPlan& p, int level) {
    const Detail& d = detailAt(level);
    MeshData m;
    const float front = p.length / 2, rear = -p.length / 2, wx = p.width / 2;
    const float doorLo = p.door - kDoorHalf - 0.08f, doorHi = p.door + kDoorHalf + 0.08f;
    if (p.articulated) {
        addShell(m, p, d, rear, p.joint - kBellowsHalf, true, false);
        addShell(m, p, d, p.joint + kBellowsHalf, front, false, true);
        // The bellows: ribs a little inside the shell.
        Sweep b;
        const int ribs = d.panes ? 6 : 1;
        BusPlan inner = p;
        inner.width = p.width - 0.12f;
        for (int k = 0; k <= 2 * ribs; ++k) {
            float z = p.joint - kBellowsHalf - 0.02f + (2 * kBellowsHalf + 0.04f) * static_cast<float>(k) /
                                                            static_cast<float>(2 * ribs);
            b.rings.push_back(shellRing(inner, d, z, k % 2 ? 0.05f : 0.f, -0.95f));
        }
        const size_t points = b.rings[0].size();
        b.sharp.assign(points, false);
        b.paint.assign(points, kTrim);
        b.caps = false;
        addSweep(m, b);
    } else {
        addShell(m, p, d, rear, front, true, true);
    }

    // Windows: the driver's side whole, the door's side before and after the door.
    const float sideFront = front - kEndRadius - 0.15f, sideRear = rear + kEndRadius + 0.25f;
    auto glazeBetween = [&](float x, float z0, float z1) {
        if (p.articulated && z0 < p.joint + kBellowsHalf && z1 > p.joint - kBellowsHalf) {
            addSideGlazing(m, d, x, z0, p.joint - kBellowsHalf - 0.12f);
            addSideGlazing(m, d, x, p.joint + kBellowsHalf + 0.12f, z1);
        } else {
            addSideGlazing(m, d, x, z0, z1);
        }
    };
    glazeBetween(-wx, sideRear, sideFront - 1.0f);
    addSideGlazing(m, d, -wx, sideFront - 0.9f, sideFront, -0.25f);  // the driver's window, deeper
    glazeBetween(wx, sideRear, doorLo - 0.05f);
    addSideGlazing(m, d, wx, doorHi + 0.05f, sideFront);
    // Behind the door, the dark doorway it opens onto.
    addSideStrip(m, wx, doorLo + 0.08f, doorHi - 0.08f, -0.4f, 1.36f, kRubber);

    // The front: a deep windscreen, the route sign's board over it, lamps in dark housings.
    const float screenHalf = wx - kEndRadius - 0.08f;
    if (d.panes) addEndPanel(m, front, 1, 0, 0.36f, screenHalf + 0.05f, 0.99f, 0.004f, kRubber, kRubber);
    addEndPanel(m, front, 1, 0, 0.36f, screenHalf, 0.94f, 0.008f, kGlassLow, kGlassHigh);
    addEndPanel(m, front, 1, 0, 1.505f, 0.82f, 0.145f, 0.004f, kRubber, kRubber);
    // The rear: a window, the small sign's board, an engine grille.
    addEndPanel(m, rear, -1, 0, 0.9f, wx - 0.4f, 0.38f, 0.008f, kGlassLow, kGlassHigh);
    addEndPanel(m, rear, -1, 0, 1.5f, 0.48f, 0.14f, 0.004f, kRubber, kRubber);
    if (d.small) {
        for (float side : {-1.f, 1.f}) {
            addEndPanel(m, front, 1, side * (wx - 0.33f), -0.35f, 0.29f, 0.17f, 0.004f, kRubber, kRubber);
            addEndPanel(m, rear, -1, side * (wx - 0.22f), 0.3f, 0.13f, 0.33f, 0.004f, kRubber, kRubber);
            addMirror(m, p, side);
        }
        addEndPanel(m, rear, -1, 0, -0.5f, 0.6f, 0.2f, 0.004f, kTrim, kTrim);
        for (int k = 0; k < 4; ++k)
            addEndPanel(m, rear, -1, 0, -0.65f + 0.1f * static_cast<float>(k), 0.56f, 0.02f, 0.008f, kRubber, kRubber);
        // Rubbing strips along the sides, broken by the arches.
        for (float x : {-wx, wx}) {
            float from = rear + kEndRadius;
            std::vector<std::pair<float, float>> gaps{{p.rearAxle - kArchRadius - 0.05f, p.rearAxle + kArchRadius + 0.05f},
                                                      {p.frontAxle - kArchRadius - 0.05f, p.frontAxle + kArchRadius + 0.05f}};
            if (p.articulated) gaps.insert(gaps.begin() + 1, {p.joint - kBellowsHalf, p.joint + kBellowsHalf});
            for (auto [g0, g1] : gaps) {
                addSideStrip(m, x, from, g0, -0.78f, -0.68f, kTrim);
                from = g1;
            }
            addSideStrip(m, x, from, front - kEndRadius, -0.78f, -0.68f, kTrim);
        }
    }

    // Bumpers and the roof's air unit.
    addRoundedBox(m, {0, -0.98f, front + 0.05f}, {p.width + 0.02f, 0.32f, 0.16f}, 0.06f, d.panes ? 2 : 1, kTrim);
    addRoundedBox(m, {0, -0.98f, rear - 0.05f}, {p.width + 0.02f, 0.32f, 0.16f}, 0.06f, d.panes ? 2 : 1, kTrim);
    const float unit = std::min(2.4f, p.length * 0.22f);
    addRoundedBox(m, {0, kTop + 0.1f, -p.length * 0.12f}, {p.width * 0.6f, 0.26f, unit}, 0.1f, d.panes ? 2 : 1,
                  fixed(0.76f, 0.77f, 0.78f));
    if (p.articulated)
        addRoundedBox(m, {0, kTop + 0.12f, 1.5f}, {1.8f, 0.3f, 4.0f}, 0.12f, d.panes ? 2 : 1, fixed(0.76f, 0.77f, 0.78f));
    return m;
}

// The door's two glass leaves in a frame of the bus's colour, its middle on the object's
// origin and its face towards +x; the leaves stop above the wheel arch.
MeshData busDoor(int level) {
    const Detail& d = detailAt(level);
    MeshData m;
    const float low = -0.7f, high = 1.0f, half = kDoorHalf;
    const float mid = (low + high) / 2;
    addRoundedBox(m, {0, mid, 0}, {0.05f, high - low, 2 * half}, 0.02f, 1, kBody);
    for (float side : {-1.f, 1.f}) {
        const float c = side * half / 2;
        if (d.panes) addPanel(m, {0.027f, mid, c}, {0, 0, half / 2 - 0.05f}, {0, (high - low) / 2 - 0.05f, 0},
                              Vector3::right(), kRubber);
        addPanel(m, {0.03f, mid + 0.02f, c}, {0, 0, half / 2 - 0.08f}, {0, (high - low) / 2 - 0.1f, 0},
                 Vector3::right(), kGlassLow, kGlassHigh);
        if (d.small)
            addRoundedBox(m, {0.04f, mid, side * 0.08f}, {0.03f, 0.5f, 0.03f}, 0.01f, 1, kChrome);
    }
    return m;
}

// ---------------------------------------------------------------- lamps

// A lens whose colour is the lamp's material; unit sized, for the lamp object's scale.
MeshData lampLens(int level) {
    MeshData m;
    addRoundedBox(m, {}, {1, 1, 1}, 0.3f, level == 0 ? 3 : 1, kBody);
    return m;
}

// A headlamp: the lens over two reflector rings.
MeshData lampHead(int level) {
    MeshData m;
    addRoundedBox(m, {}, {1, 1, 1}, 0.25f, level == 0 ? 3 : 1, kBody);
    if (level < 2)
        for (float x : {-0.24f, 0.24f}) {
            MeshBuilder ring;
            ring.cylinder({x, 0, 0.51f}, 0.4f, 0.02f, fixed(1, 1, 0.96f), Quaternion::Euler(90, 0, 0), 2);
            const MeshData& r = ring.mesh();
            const uint32_t base = static_cast<uint32_t>(m.vertices.size());
            m.vertices.insert(m.vertices.end(), r.vertices.begin(), r.vertices.end());
            for (uint32_t i : r.indices) m.indices.push_back(base + i);
        }
    return m;
}

// ---------------------------------------------------------------- route signs

// Lit dots of a 5 × 7 matrix, the top row first, the leftmost dot the highest bit.
using Glyph = std::array<uint8_t, 7>;
constexpr Glyph kDigits[10] = {
    {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E}, {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E},
    {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F}, {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E},
    {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02}, {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E},
    {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E}, {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08},
    {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E}, {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C},
};
constexpr Glyph kF = {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x10};
constexpr Glyph kR = {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11};
constexpr Glyph kE = {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F};
constexpr float kDotPitch = 0.038f, kDot = 0.03f;

// The glyphs side by side, centred on the origin and facing +z: square lit dots only, so
// the sign's object colours and lights them and the bus's dark board shows between.
MeshData signOf(const std::vector<Glyph>& glyphs) {
    MeshData m;
    const float width = (static_cast<float>(glyphs.size()) * 6 - 1) * kDotPitch;
    for (size_t g = 0; g < glyphs.size(); ++g)
        for (int row = 0; row < 7; ++row)
            for (int col = 0; col < 5; ++col) {
                if (!(glyphs[g][static_cast<size_t>(row)] & (0x10 >> col))) continue;
                // Facing +z, the reader's right is -x.
                float x = width / 2 - (static_cast<float>(g) * 6 + static_cast<float>(col) + 0.5f) * kDotPitch;
                float y = (3 - static_cast<float>(row)) * kDotPitch;
                addPanel(m, {x, y, 0}, {kDot / 2, 0, 0}, {0, kDot / 2, 0}, Vector3::forward(), kBody);
            }
    return m;
}

template <int N>
MeshData routeSign(int) {
    std::vector<Glyph> glyphs;
    for (char c : std::to_string(N)) glyphs.push_back(kDigits[c - '0']);
    return signOf(glyphs);
}

MeshData freeSign(int) { return signOf({kF, kR, kE, kE}); }

template <int... N>
void addRouteSigns(std::vector<MeshKind>& kinds, std::integer_sequence<int, N...>) {
    (kinds.push_back({RouteSign::meshFor(std::to_string(N + 1)), 1, &routeSign<N + 1>}), ...);
}

// ---------------------------------------------------------------- cars

struct CarPlan {
    float length, width;
    float wheelBase;                // between the axles, centred
    float cabinRear, cabinFront;    // z of the glasshouse's foot
    float roofRear, roofFront;      // z of the roof's ends
};
constexpr CarPlan kSaloon{4.4f, 1.86f, 2.7f, -1.55f, 0.95f, -1.0f, 0.1f};
constexpr CarPlan kHatch{4.1f, 1.78f, 2.55f, -1.85f, 0.75f, -1.7f, -0.05f};

constexpr Vector3 kHatchBox{1.8f, 1.5f, 4.1f};  // what the roadside's parked car is scaled to
constexpr float kCarWheel = 0.34f, kCarSill = 0.22f, kCarBelt = 0.92f, kCarRoof = 1.45f;

// The lower body in the car's colour, arched over the wheels, the glasshouse on it with
// pillars in the colour and glass between, lamps and bumpers; the ground at y = 0.
MeshData carBody(const CarPlan& p, int level) {
    const Detail& d = detailAt(level);
    MeshData m;
    const float front = p.length / 2, rear = -p.length / 2, wx = p.width / 2;
    const float axles[2] = {-p.wheelBase / 2, p.wheelBase / 2};
    const float archR = kCarWheel + 0.06f, archC = kCarWheel;
    {
        Sweep s;
        const float r = 0.12f;
        const int arc = std::max(1, d.roofArc - 2);
        auto ring = [&](float z, float inset, float bottom) {
            std::vector<Vector3> right{{wx - 0.05f - inset, bottom, z}, {wx - inset, bottom + 0.05f, z}};
            for (int k = 0; k <= arc; ++k) {
                float a = static_cast<float>(k) / static_cast<float>(arc) * kPi / 2;
                right.push_back({wx - r + (r - inset) * std::cos(a), kCarBelt - r + (r - inset) * std::sin(a) - inset * 0.5f, z});
            }
            std::vector<Vector3> out = right;
            for (auto it = right.rbegin(); it != right.rend(); ++it) out.push_back({-it->x, it->y, z});
            s.rings.push_back(std::move(out));
        };
        const float endR = 0.3f;
        const int n = std::max(d.endArc, 1);
        for (int k = 0; k <= n; ++k) {
            float phi = static_cast<float>(k) / static_cast<float>(n) * kPi / 2;
            ring(rear + endR * (1 - std::cos(phi)), endR * (1 - std::sin(phi)), kCarSill);
        }
        for (float axle : axles) {
            if (d.archSteps == 0) break;
            ring(axle - archR, 0, kCarSill);
            for (int k = 0; k <= d.archSteps; ++k) {
                float a = kPi * (1 - static_cast<float>(k) / static_cast<float>(d.archSteps));
                ring(axle + archR * std::cos(a), 0, std::clamp(archC + archR * std::sin(a), kCarSill, 0.7f));
            }
            ring(axle + archR, 0, kCarSill);
        }
        for (int k = n; k >= 0; --k) {
            float phi = static_cast<float>(k) / static_cast<float>(n) * kPi / 2;
            ring(front - endR * (1 - std::cos(phi)), endR * (1 - std::sin(phi)), kCarSill);
        }
        const size_t points = s.rings[0].size();
        s.sharp.assign(points, false);
        s.sharp[0] = s.sharp[1] = s.sharp[points - 1] = s.sharp[points - 2] = true;
        s.paint.assign(points, kBody);
        s.paint[points - 1] = s.paint[0] = s.paint[points - 2] = kUnderside;
        s.capPaint = kBody;
        addSweep(m, s);
    }
    {
        // The glasshouse, ring by ring upwards: its corners and a middle post are the pillars,
        // glass between; then the roof on it.
        const int arc = std::max(1, d.roofArc - 2);
        std::vector<Color> paint;
        auto ring = [&](float y, float halfX, float z0, float z1, float r) {
            std::vector<Vector3> out;
            const float zc[4] = {z1 - r, z1 - r, z0 + r, z0 + r}, xc[4] = {halfX - r, -(halfX - r), -(halfX - r), halfX - r};
            paint.clear();
            for (int c = 0; c < 4; ++c) {
                for (int k = 0; k <= arc; ++k) {
                    float a = (static_cast<float>(c) + static_cast<float>(k) / static_cast<float>(arc)) * kPi / 2;
                    out.push_back({xc[c] + r * std::cos(a), y, zc[c] + r * std::sin(a)});
                    paint.push_back(k < arc ? kBody : kCarGlass);  // round the corner, then a pane
                }
                // Corner 1 leads down the left side rearwards, corner 3 up the right forwards.
                if (c == 1 || c == 3) {
                    const float dir = c == 1 ? -1.f : 1.f, zm = (z0 + z1) / 2;
                    out.push_back({dir * halfX, y, zm - dir * 0.08f});
                    paint.push_back(kBody);
                    out.push_back({dir * halfX, y, zm + dir * 0.08f});
                    paint.push_back(kCarGlass);
                }
            }
            return out;
        };
        Sweep glass;
        glass.rings = {ring(kCarBelt - 0.05f, wx - 0.08f, p.cabinRear, p.cabinFront, 0.25f),
                       ring(kCarRoof - 0.06f, wx - 0.2f, p.roofRear, p.roofFront, 0.2f)};
        glass.paint = paint;
        glass.sharp.assign(glass.rings[0].size(), false);
        glass.caps = false;
        addSweep(m, glass);
        Sweep roof;
        roof.rings = {glass.rings[1], ring(kCarRoof, wx - 0.26f, p.roofRear + 0.06f, p.roofFront - 0.06f, 0.14f)};
        roof.paint.assign(roof.rings[0].size(), kBody);
        roof.sharp.assign(roof.rings[0].size(), false);
        roof.capPaint = kBody;
        addSweep(m, roof);
    }
    for (float side : {-1.f, 1.f}) {
        addPanel(m, {side * (wx - 0.3f), kCarBelt - 0.17f, front + 0.004f}, {0.2f, 0, 0}, {0, 0.07f, 0},
                 Vector3::forward(), fixed(0.95f, 0.95f, 0.88f));
        addPanel(m, {side * (wx - 0.25f), kCarBelt - 0.15f, rear - 0.004f}, {0.18f, 0, 0}, {0, 0.06f, 0},
                 Vector3{0, 0, -1}, fixed(0.7f, 0.06f, 0.05f));
        if (d.small)
            addRoundedBox(m, {side * (wx + 0.06f), kCarBelt + 0.05f, p.cabinFront - 0.15f}, {0.1f, 0.1f, 0.16f}, 0.03f,
                          1, kRubber);
    }
    if (d.small) addPanel(m, {0, kCarBelt - 0.3f, front + 0.004f}, {0.45f, 0, 0}, {0, 0.08f, 0}, Vector3::forward(), kRubber);
    addRoundedBox(m, {0, 0.36f, front + 0.02f}, {p.width + 0.02f, 0.22f, 0.14f}, 0.06f, d.panes ? 2 : 1, kTrim);
    addRoundedBox(m, {0, 0.36f, rear - 0.02f}, {p.width + 0.02f, 0.22f, 0.14f}, 0.06f, d.panes ? 2 : 1, kTrim);
    for (float axle : axles)
        for (float side : {-1.f, 1.f}) {
            MeshData wheel;
            // Small wheels need fewer steps round to look as round.
            Detail small = d;
            small.wheelSteps = std::max(6, d.wheelSteps * 2 / 3);
            addWheel(wheel, {}, kCarWheel, 0.2f, small, true);
            // The rim's face outwards on either side.
            for (MeshVertex& v : wheel.vertices) {
                v.position = {side * v.position.x + side * (wx - 0.12f), v.position.y + kCarWheel, v.position.z + axle};
                v.normal.x *= side;
            }
            if (side < 0)
                for (size_t i = 0; i + 2 < wheel.indices.size(); i += 3) std::swap(wheel.indices[i + 1], wheel.indices[i + 2]);
            const uint32_t base = static_cast<uint32_t>(m.vertices.size());
            m.vertices.insert(m.vertices.end(), wheel.vertices.begin(), wheel.vertices.end());
            for (uint32_t i : wheel.indices) m.indices.push_back(base + i);
        }
    return m;
}

// The hatchback squeezed into a unit box around its middle, so that a roadside object
// scaled to the car's size (and its collider with it) shows it at its size.
MeshData unitHatch(int level) {
    MeshData m = carBody(kHatch, level);
    const Vector3 size = kHatchBox;
    for (MeshVertex& v : m.vertices) {
        v.position = {v.position.x / size.x, v.position.y / size.y - 0.5f, v.position.z / size.z};
        // Undone by the object's scale, whose normals the renderer divides by it.
        v.normal = Vector3{v.normal.x * size.x, v.normal.y * size.y, v.normal.z * size.z}.normalized();
    }
    return m;
}

}  // namespace

void addVehicleModels(std::vector<MeshKind>& kinds) {
    const int levels = static_cast<int>(kDetail.size());
    kinds.push_back({"bus.city.body", levels, [](int l) { return busBody(kCity, l); }});
    kinds.push_back({"bus.midi.body", levels, [](int l) { return busBody(kMidi, l); }});
    kinds.push_back({"bus.long.body", levels, [](int l) { return busBody(kLong, l); }});
    // The door is flat: far off its glass and frame are all there is to it.
    kinds.push_back({"bus.door", 2, [](int l) { return busDoor(l == 0 ? 0 : 2); }});
    kinds.push_back({"bus.wheel", levels, busWheel});
    kinds.push_back({"lamp.lens", 2, lampLens});
    kinds.push_back({"lamp.head", 3, lampHead});
    kinds.push_back({RouteSign::meshFor(""), 1, freeSign});
    addRouteSigns(kinds, std::make_integer_sequence<int, RouteSign::kLargestRoute>{});
    kinds.push_back({"car.saloon", levels, [](int l) { return carBody(kSaloon, l); }});
    kinds.push_back({"car.hatch", levels, unitHatch});
    addShowroomModels(kinds);
}

}  // namespace nextstop
