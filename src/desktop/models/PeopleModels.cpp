#include <cmath>
#include <string>

#include "desktop/models/MeshBuilder.h"
#include "desktop/models/ModelSet.h"
#include "passengers/PersonLooks.h"

// A person about 1.75 m tall, in the frame of the figure's object: y = 0 at the hip joints
// (the collider's centre), the soles at -0.93 where the ground is, +z forward. The body
// model holds the head and torso; each arm hangs from its shoulder and each leg from its hip,
// so the walk swings them about their own origins. The seated model is one piece: nobody
// animates a passenger on the bus.

namespace nextstop {

namespace {

constexpr float kPi = 3.14159265358979f;

// Shoulder and hip joints, where the limb objects of a figure stand.
constexpr float kShoulderY = 0.49f;
constexpr float kUpperArm = 0.29f, kForearm = 0.26f;
constexpr float kThigh = 0.45f, kShin = 0.40f;

// Per level of detail, the round parts' tessellation (buildShape's detail), whether the
// small features (nose, ears, eyes) are worth drawing at that size, and whether the limbs are
// as good as boxes, a figure far off being a few pixels tall.
struct Detail {
    int head, limbs;
    bool features, boxy;
};
constexpr Detail kDetails[] = {{1, 2, true, false}, {2, 3, false, false}, {3, 3, false, true}};
constexpr int kLevels = 3;

Color fixedOf(const float (&rgb)[3]) { return fixed(rgb[0], rgb[1], rgb[2]); }

// A round tube along y from -0.5 to 0.5, `bottom` and `top` the radii at its ends, with
// caps: a skirt, a coat's hem, a sleeve's cuff.
MeshData tube(float bottom, float top, int slices) {
    MeshData mesh;
    auto vertex = [&](Vector3 p, Vector3 n, Vector2 uv) {
        mesh.vertices.push_back({p, n, uv});
        return static_cast<uint32_t>(mesh.vertices.size() - 1);
    };
    auto ring = [&](int i) {
        float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(slices);
        return Vector3{std::cos(a), 0, std::sin(a)};
    };
    // The side leans by the change of radius: its normal tilts up where the tube narrows.
    const float lean = bottom - top;
    for (int i = 0; i <= slices; ++i) {
        Vector3 r = ring(i);
        Vector3 n = Vector3{r.x, lean, r.z}.normalized();
        float u = static_cast<float>(i) / static_cast<float>(slices);
        vertex({r.x * bottom, -0.5f, r.z * bottom}, n, {u, 0});
        vertex({r.x * top, 0.5f, r.z * top}, n, {u, 1});
    }
    for (uint32_t i = 0; i < static_cast<uint32_t>(slices); ++i) {
        uint32_t lo = 2 * i, hi = lo + 1, lo2 = lo + 2, hi2 = lo + 3;
        mesh.indices.insert(mesh.indices.end(), {lo, lo2, hi2, lo, hi2, hi});
    }
    for (float side : {1.f, -1.f}) {
        const float radius = side > 0 ? top : bottom;
        uint32_t centre = vertex({0, 0.5f * side, 0}, {0, side, 0}, {0.5f, 0.5f});
        uint32_t rim = static_cast<uint32_t>(mesh.vertices.size());
        for (int i = 0; i <= slices; ++i) {
            Vector3 r = ring(i);
            vertex({r.x * radius, 0.5f * side, r.z * radius}, {0, side, 0}, {0.5f + r.x * 0.5f, 0.5f + r.z * 0.5f});
        }
        for (uint32_t i = 0; i < static_cast<uint32_t>(slices); ++i) {
            if (side > 0)
                mesh.indices.insert(mesh.indices.end(), {centre, rim + i, rim + i + 1});
            else
                mesh.indices.insert(mesh.indices.end(), {centre, rim + i + 1, rim + i});
        }
    }
    return mesh;
}

int slicesFor(int detail) { return detail <= 1 ? 12 : detail == 2 ? 8 : 6; }

// A rounded limb segment from `top` down `length` along the direction `rotation` turns -y
// to, `width` across and `depth` front to back.
void segment(MeshBuilder& b, Vector3 top, Quaternion rotation, float length, float width, float depth, Color paint,
             const Detail& d) {
    const Vector3 centre = top + rotation * Vector3{0, -length / 2, 0};
    if (d.boxy) {
        b.box(centre, {width * 0.85f, length, depth * 0.85f}, paint, rotation);
        return;
    }
    // A capsule of scale 1 is 2 high, its rounded ends included.
    b.add(buildShape(Shape::Capsule, d.limbs), centre, rotation, {width, length / 2, depth}, paint);
}

// A hand or a shoe: round, or a box far off.
void knob(MeshBuilder& b, Vector3 centre, Quaternion rotation, Vector3 size, Color paint, const Detail& d) {
    if (d.boxy)
        b.box(centre, size * 0.8f, paint, rotation);
    else
        b.add(buildShape(Shape::Sphere, d.limbs), centre, rotation, size, paint);
}

// The head, neck and hair, shared by the standing and the seated body; `at` is the head's
// centre.
void head(MeshBuilder& b, const PersonLook& look, Vector3 at, const Detail& d) {
    const Color skin = fixedOf(look.skin), hair = fixedOf(look.hair);
    b.cylinder(at + Vector3{0, -0.12f, -0.005f}, 0.11f, 0.12f, skin, Quaternion::identity(), d.limbs);
    b.sphere(at, {0.19f, 0.235f, 0.215f}, skin, d.head);
    // The hair is a cap over the crown and the back of the head, the face left clear.
    b.sphere(at + Vector3{0, 0.035f, -0.014f}, {0.205f, 0.2f, 0.225f}, hair, d.head);
    switch (look.hairStyle) {
    case HairStyle::Short: break;
    case HairStyle::Long: b.sphere(at + Vector3{0, -0.07f, -0.06f}, {0.21f, 0.28f, 0.13f}, hair, d.head); break;
    case HairStyle::Bun: b.sphere(at + Vector3{0, 0.08f, -0.1f}, {0.1f, 0.09f, 0.09f}, hair, d.limbs); break;
    }
    if (!d.features) return;
    b.sphere(at + Vector3{0, -0.015f, 0.105f}, {0.035f, 0.05f, 0.04f}, skin, 3);
    for (float side : {-1.f, 1.f}) {
        b.sphere(at + Vector3{side * 0.094f, 0, 0}, {0.03f, 0.06f, 0.04f}, skin, 3);
        b.sphere(at + Vector3{side * 0.04f, 0.02f, 0.094f}, {0.024f, 0.02f, 0.012f}, fixed(0.08f, 0.07f, 0.07f), 3);
    }
}

// Torso, hips and whatever hangs from the waist, upright above the hips at the origin.
void torso(MeshBuilder& b, const PersonLook& look, const Detail& d, bool seated) {
    const Color top = fixedOf(look.top), bottom = fixedOf(look.bottom);
    b.add(buildShape(Shape::Capsule, d.limbs), {0, 0.255f, 0}, Quaternion::identity(), {0.37f, 0.2f, 0.22f}, top);
    // Shoulders broader than the waist.
    b.sphere({0, 0.43f, -0.005f}, {0.44f, 0.16f, 0.22f}, top, d.limbs);
    b.sphere({0, 0.0f, 0}, {0.34f, 0.2f, 0.22f}, bottom, d.limbs);
    if (look.hood) b.sphere({0, 0.52f, -0.12f}, {0.24f, 0.12f, 0.1f}, top, d.limbs);
    if (seated) return;  // a coat or a skirt falls over the seat, drawn with the lap
    if (look.hem > 0) {
        // Down from the waist to the hem, flaring so that the legs swing inside it.
        const float waist = 0.1f, length = waist + look.hem;
        b.add(tube(0.22f, 0.175f, slicesFor(d.limbs)), {0, waist - length / 2, 0}, Quaternion::identity(),
              {1, length, 0.85f}, look.coat ? top : bottom);
    }
}

MeshData standingBody(const PersonLook& look, int level) {
    const Detail& d = kDetails[level];
    MeshBuilder b;
    torso(b, look, d, false);
    head(b, look, {0, 0.675f, 0.01f}, d);
    return b.take();
}

// An arm hanging from the shoulder at the origin, the elbow bent forward by `elbow` degrees.
void arm(MeshBuilder& b, const PersonLook& look, Vector3 shoulder, Quaternion lift, float elbow, const Detail& d) {
    const Color sleeve = fixedOf(look.top), skin = fixedOf(look.skin);
    segment(b, shoulder, lift, kUpperArm + 0.04f, 0.105f, 0.115f, sleeve, d);
    const Vector3 at = shoulder + lift * Vector3{0, -kUpperArm, 0};
    const Quaternion fore = lift * Quaternion::Euler(-elbow, 0, 0);
    segment(b, at, fore, kForearm, 0.09f, 0.095f, look.shortSleeves ? skin : sleeve, d);
    const Vector3 wrist = at + fore * Vector3{0, -kForearm, 0};
    knob(b, wrist + fore * Vector3{0, -0.065f, 0.005f}, fore, {0.075f, 0.16f, 0.1f}, skin, d);
}

MeshData standingArm(const PersonLook& look, int level) {
    MeshBuilder b;
    arm(b, look, {0, 0, 0}, Quaternion::identity(), 10, kDetails[level]);
    return b.take();
}

// A leg from the hip at the origin, the knee bent back by `knee` degrees, and its shoe.
void leg(MeshBuilder& b, const PersonLook& look, Vector3 hip, Quaternion swing, float knee, const Detail& d) {
    const Color cloth = fixedOf(look.legs), shoe = fixedOf(look.shoes);
    segment(b, hip + swing * Vector3{0, 0.04f, 0}, swing, kThigh + 0.06f, 0.165f, 0.175f, fixedOf(look.thighs), d);
    const Vector3 at = hip + swing * Vector3{0, -kThigh, 0};
    const Quaternion shin = swing * Quaternion::Euler(knee, 0, 0);
    segment(b, at + shin * Vector3{0, 0.03f, 0}, shin, kShin + 0.03f, 0.12f, 0.13f, cloth, d);
    const Vector3 ankle = at + shin * Vector3{0, -kShin, 0};
    // The shoe lies level on the ground whatever the knee does, its toe forward.
    knob(b, ankle + Vector3{0, -0.03f, 0.05f}, Quaternion::identity(), {0.11f, 0.1f, 0.27f}, shoe, d);
    b.box(ankle + Vector3{0, -0.065f, 0.05f}, {0.105f, 0.03f, 0.26f}, shoe);
}

MeshData standingLeg(const PersonLook& look, int level) {
    MeshBuilder b;
    leg(b, look, {0, 0, 0}, Quaternion::identity(), 4, kDetails[level]);
    return b.take();
}

// Sitting on a seat whose top is 0.1 m below the origin: thighs forward, shins down, hands
// on the lap, a coat or a skirt over the thighs.
MeshData seated(const PersonLook& look, int level) {
    const Detail& d = kDetails[level];
    MeshBuilder b;
    torso(b, look, d, true);
    head(b, look, {0, 0.675f, 0.01f}, d);
    const Quaternion thighs = Quaternion::Euler(-88, 0, 0);
    for (float side : {-1.f, 1.f}) {
        leg(b, look, {side * 0.095f, 0, 0}, thighs, 86, d);
        arm(b, look, {side * 0.2f, kShoulderY, 0}, Quaternion::Euler(-12, 0, side * 6), 48, d);
    }
    if (look.hem > 0)
        b.box({0, 0.02f, 0.2f}, {0.4f, 0.12f, 0.42f}, fixedOf(look.coat ? look.top : look.bottom));
    return b.take();
}

template <MeshData (*Part)(const PersonLook&, int), int Look>
MeshData build(int level) {
    return Part(personLooks()[Look], level < 0 ? 0 : level >= kLevels ? kLevels - 1 : level);
}

template <int Look>
void addLook(std::vector<MeshKind>& kinds) {
    const std::string name = personLooks()[Look].name;
    kinds.push_back({personMesh(name, PersonPart::Body), kLevels, build<standingBody, Look>});
    kinds.push_back({personMesh(name, PersonPart::Arm), kLevels, build<standingArm, Look>});
    kinds.push_back({personMesh(name, PersonPart::Leg), kLevels, build<standingLeg, Look>});
    kinds.push_back({personMesh(name, PersonPart::Seated), kLevels, build<seated, Look>});
}

}  // namespace

void addPeopleModels(std::vector<MeshKind>& kinds) {
    static_assert(kPersonLookCount == 4);
    addLook<0>(kinds);
    addLook<1>(kinds);
    addLook<2>(kinds);
    addLook<3>(kinds);
}

}  // namespace nextstop
