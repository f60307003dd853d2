#include "content/RoadsideKit.h"

#include <cmath>

namespace nextstop::levelparts {

namespace {
Json tinted(const char* shape, const char* material, Json tint) {
    Json m = mesh(shape, material);
    m["color"] = std::move(tint);
    return m;
}
const Json kBox = {{"type", "BoxCollider"}};
const Json kCapsule = {{"type", "CapsuleCollider"}};
}  // namespace

Json& RoadsideKit::next(const std::string& kind, const std::string& name) {
    objects_.push_back(object(kind + std::to_string(++count_), name));
    return objects_.back();
}

void RoadsideKit::building(const char* name, const Footprint& f, double height, const char* material, Json tint) {
    Json& o = next(name, name);
    o["position"] = vec(f.center.x, height / 2, f.center.z);
    o["rotation"] = yaw(f.heading);
    o["scale"] = vec(2 * f.halfWidth, height, 2 * f.halfLength);
    o["components"] = Json::array({tinted("box", material, std::move(tint)), kBox});
}

void RoadsideKit::flatRoof(const Footprint& f, double top, double thickness, const char* material, Json tint) {
    constexpr double kEave = 0.3;
    Json& o = next("Roof", "Roof");
    o["position"] = vec(f.center.x, top + thickness / 2, f.center.z);
    o["rotation"] = yaw(f.heading);
    o["scale"] = vec(2 * f.halfWidth + 2 * kEave, thickness, 2 * f.halfLength + 2 * kEave);
    o["components"] = Json::array({tinted("box", material, std::move(tint))});
}

void RoadsideKit::gableRoof(const Footprint& f, double top, const char* material, Json tint) {
    // A box turned 45° about the ridge: its upper half is the roof, the lower half hides in
    // the walls. The eaves reach a little past the walls.
    constexpr double kEave = 0.35;
    const double side = (2 * f.halfWidth + 2 * kEave) / std::sqrt(2.0);
    Json& o = next("Roof", "Roof");
    o["position"] = vec(f.center.x, top - kEave, f.center.z);
    o["rotation"] = vec(0, f.heading, 45);
    o["scale"] = vec(side, side, 2 * f.halfLength + 2 * kEave);
    o["components"] = Json::array({tinted("box", material, std::move(tint))});
}

void RoadsideKit::tree(LevelPoint at, double crown, double trunkHeight, Json leaves) {
    constexpr double kTrunk = 0.4;
    Json& trunk = next("Trunk", "Tree");
    const std::string trunkId = trunk["id"];
    trunk["position"] = vec(at.x, trunkHeight / 2, at.z);
    trunk["scale"] = vec(kTrunk, trunkHeight / 2, kTrunk);
    trunk["components"] = Json::array({mesh("cylinder", "Bark"), kCapsule});
    // The crown in the trunk's own units: centred a little above its top.
    const double half = trunkHeight / 2;
    Json& c = next("Crown", "Crown");
    c["parent"] = "#" + trunkId;
    c["position"] = vec(0, (trunkHeight + 0.35 * crown - half) / half, 0);
    c["scale"] = vec(crown / kTrunk, 1.2 * crown / half, crown / kTrunk);
    c["components"] = Json::array({tinted("sphere", "Leaves", std::move(leaves))});
}

void RoadsideKit::streetLamp(LevelPoint at, double towards) {
    constexpr double kHeight = 6, kPost = 0.16, kArm = 1.5;
    Json& post = next("StreetLamp", "StreetLamp");
    const std::string postId = post["id"];
    post["position"] = vec(at.x, kHeight / 2, at.z);
    post["rotation"] = yaw(towards);
    post["scale"] = vec(kPost, kHeight / 2, kPost);
    post["components"] = Json::array({mesh("cylinder", "LampPost"), kCapsule});
    // The head over the road's edge, in the post's own units.
    Json& head = next("LampHead", "LampHead");
    head["parent"] = "#" + postId;
    head["position"] = vec(0, (kHeight + 0.05 - kHeight / 2) / (kHeight / 2), (kArm / 2 - 0.1) / kPost);
    head["scale"] = vec(0.45 / kPost, 0.2 / (kHeight / 2), kArm / kPost);
    head["components"] = Json::array({mesh("box", lampsLit_ ? "LampHead" : "LampHeadOff")});
    if (!lampsLit_) return;
    // Its own object: the head's scale is the box's, not the light's.
    const LevelPoint lit = ahead(at, towards, kArm / 2 - 0.1, 0);
    Json& light = next("LampLight", "LampLight");
    light["position"] = vec(lit.x, kHeight - 0.2, lit.z);
    light["components"] = Json::array({lampLight(kStreetLamp)});
}

void RoadsideKit::run(const char* name, const Footprint& f, double height, const char* material, bool solid) {
    Json& o = next(name, name);
    o["position"] = vec(f.center.x, height / 2, f.center.z);
    o["rotation"] = yaw(f.heading);
    o["scale"] = vec(2 * f.halfWidth, height, 2 * f.halfLength);
    o["components"] = Json::array({mesh("box", material)});
    if (solid) o["components"].push_back(kBox);
}

void RoadsideKit::cover(const char* name, const Footprint& f, double height, const char* material, Json tint) {
    Json& o = next(name, name);
    o["position"] = vec(f.center.x, height / 2, f.center.z);
    o["rotation"] = yaw(f.heading);
    o["scale"] = vec(2 * f.halfWidth, height, 2 * f.halfLength);
    o["components"] = Json::array({tinted("box", material, std::move(tint))});
}

void RoadsideKit::container(LevelPoint at, double heading, int level, Json tint) {
    Json& o = next("Container", "Container");
    o["position"] = vec(at.x, kContainerHeight * (level + 0.5), at.z);
    o["rotation"] = yaw(heading);
    o["scale"] = vec(kContainerWidth, kContainerHeight - 0.02, kContainerLength);
    o["components"] = Json::array({tinted("box", "Container", std::move(tint)), kBox});
}

void RoadsideKit::chimney(LevelPoint at, double height, double radius) {
    Json& o = next("Chimney", "Chimney");
    o["position"] = vec(at.x, height / 2, at.z);
    o["scale"] = vec(2 * radius, height / 2, 2 * radius);
    o["components"] = Json::array({mesh("cylinder", "Brick"), kCapsule});
}

void RoadsideKit::rock(LevelPoint at, double size, double heading) {
    // Half sunk: the collider is the part above the ground, a little inside the curve.
    Json& o = next("Rock", "Rock");
    o["position"] = vec(at.x, 0.15 * size, at.z);
    o["rotation"] = yaw(heading);
    o["scale"] = vec(size, 0.65 * size, 0.8 * size);
    o["components"] = Json::array({mesh("sphere", "Rock"), {{"type", "BoxCollider"}, {"size", vec(0.8, 0.8, 0.8)}}});
}

void RoadsideKit::bollard(LevelPoint at) {
    constexpr double kHeight = 0.95;  // over a bus's sill
    Json& o = next("Bollard", "Bollard");
    o["position"] = vec(at.x, kHeight / 2, at.z);
    o["scale"] = vec(0.4, kHeight / 2, 0.4);
    o["components"] = Json::array({mesh("cylinder", "Iron"), kCapsule});
}

void RoadsideKit::parkedCar(LevelPoint at, double heading, Json tint) {
    // One object: the car model fills the box of its scale, and the collider with it.
    constexpr double kWidth = 1.8, kHeight = 1.5, kLength = 4.1;
    Json& car = next("ParkedCar", "ParkedCar");
    car["position"] = vec(at.x, kHeight / 2, at.z);
    car["rotation"] = yaw(heading);
    car["scale"] = vec(kWidth, kHeight, kLength);
    car["components"] = Json::array({tinted("car.hatch", "CarPaint", std::move(tint)), kBox});
}

void RoadsideKit::crane(const Footprint& f, double height, double reach) {
    constexpr double kLeg = 0.9, kSill = 1.2, kJib = 1.4;
    for (double along : {-f.halfLength, f.halfLength})
        for (double across : {-f.halfWidth, f.halfWidth}) {
            const LevelPoint p = ahead(f.center, f.heading, along, across);
            Json& leg = next("CraneLeg", "CraneLeg");
            leg["position"] = vec(p.x, height / 2, p.z);
            leg["rotation"] = yaw(f.heading);
            leg["scale"] = vec(kLeg, height, kLeg);
            leg["components"] = Json::array({mesh("box", "Crane"), kBox});
        }
    // Overhead, out of a bus's reach: drawn only.
    for (double across : {-f.halfWidth, f.halfWidth}) {
        const LevelPoint p = ahead(f.center, f.heading, 0, across);
        Json& sill = next("CraneSill", "CraneSill");
        sill["position"] = vec(p.x, height + kSill / 2, p.z);
        sill["rotation"] = yaw(f.heading);
        sill["scale"] = vec(kLeg, kSill, 2 * f.halfLength + kLeg);
        sill["components"] = Json::array({mesh("box", "Crane")});
    }
    const double from = -f.halfWidth - 4, to = f.halfWidth + reach;
    const LevelPoint mid = ahead(f.center, f.heading, 0, (from + to) / 2);
    Json& jib = next("CraneJib", "CraneJib");
    jib["position"] = vec(mid.x, height + kSill + kJib / 2, mid.z);
    jib["rotation"] = yaw(f.heading);
    jib["scale"] = vec(to - from, kJib, 1.8);
    jib["components"] = Json::array({mesh("box", "Crane")});
    const LevelPoint cabAt = ahead(f.center, f.heading, 0, f.halfWidth + 2);
    Json& cab = next("CraneCab", "CraneCab");
    cab["position"] = vec(cabAt.x, height - 0.6, cabAt.z);
    cab["rotation"] = yaw(f.heading);
    cab["scale"] = vec(2.4, 2.2, 2.4);
    cab["components"] = Json::array({mesh("box", "Glass")});
}

void RoadsideKit::silo(LevelPoint at, double height, double radius) {
    Json& o = next("Silo", "Silo");
    const std::string siloId = o["id"];
    o["position"] = vec(at.x, height / 2, at.z);
    o["scale"] = vec(2 * radius, height / 2, 2 * radius);
    o["components"] = Json::array({mesh("cylinder", "Silo"), kCapsule});
    Json& dome = next("SiloDome", "SiloDome");
    dome["parent"] = "#" + siloId;
    dome["position"] = vec(0, 1, 0);
    dome["scale"] = vec(1, 1.1 * radius / (height / 2), 1);
    dome["components"] = Json::array({mesh("sphere", "Silo")});
}

void RoadsideKit::mound(LevelPoint at, double across, double height) {
    Json& o = next("Mound", "Mound");
    o["position"] = vec(at.x, 0, at.z);
    o["scale"] = vec(across, 2 * height, 0.8 * across);
    o["components"] = Json::array({mesh("sphere", "Hill")});
}

}  // namespace nextstop::levelparts
