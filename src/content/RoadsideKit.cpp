/*
 * Builds roadside scenery as Json scene objects, from houses and trees to cranes and silos. Each
 * public method asks next for a fresh object, already appended to objects_ under a numbered id,
 * then fills in its place, turn, scale and components through the reference it gets back.
 * Footprints map the same way throughout: width to local x, length to local z, front on the -x
 * side. Pieces that should stop a bus carry a collider; trims such as roofs, awnings and doors are
 * drawn only. Calls do not depend on one another, so their order changes just the ids and the
 * order of the list.
 */
#include "content/RoadsideKit.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

namespace nextstop::levelparts {

namespace {
// Takes the shape and material from mesh and sets the colour on that component, so one material
// can serve many tints.
Json tinted(const char* shape, const char* material, Json tint) {
    Json m = mesh(shape, material);
    m["color"] = std::move(tint);
    return m;
}
// Neither collider gives a size, so its extent follows the object's scale. These are built during
// static initialisation, so the kit must not be used from another file's static initialiser, which
// may run first.
const Json kBox = {{"type", "BoxCollider"}};
const Json kCapsule = {{"type", "CapsuleCollider"}};
}  // namespace

// One counter serves all kinds, so a fence followed by a rock gives Fence1 and Rock2, and two
// objects of a kind never share an id. The object is in the list before the caller fills it in;
// finish with the reference, or copy what is needed from it, before calling next again.
Json& RoadsideKit::next(const std::string& kind, const std::string& name) {
    objects_.push_back(object(kind + std::to_string(++count_), name));
    return objects_.back();
}

// Boxes are placed by their centre, so half the height puts the base on the ground at 0.
void RoadsideKit::building(const char* name, const Footprint& f, double height, const char* material, Json tint) {
    Json& o = next(name, name);
    o["position"] = vec(f.center.x, height / 2, f.center.z);
    o["rotation"] = yaw(f.heading);
    o["scale"] = vec(2 * f.halfWidth, height, 2 * f.halfLength);
    o["components"] = Json::array({tinted("box", material, std::move(tint)), kBox});
}

void RoadsideKit::roof(Roof shape, const Footprint& f, double top, const char* material, Json tint) {
    struct Look {
        const char* model;
        double pitch;  // rise over the width to the eaves; a parapet's height in metres
        double eave;   // metres past the walls
        double thick;  // the slopes' depth in their rise, as the model has it
    };
    // The shape's value indexes this table directly, so the rows must stand in the order of Roof's
    // values, and a new shape needs its row at the matching place.
    static constexpr Look kLooks[] = {{"roof.gable", 0.42, 0.4, 0.09},     {"roof.gable.chimney", 0.42, 0.4, 0.09},
                                      {"roof.hip", 0.36, 0.4, 0},          {"roof.hip.chimney", 0.36, 0.4, 0},
                                      {"roof.barn", 0.5, 0.45, 0.09},      {"roof.parapet", 1, 0.05, 0},
                                      {"roof.parapet.plant", 1, 0.05, 0},  {"roof.shed", 0.12, 0.5, 0.12}};
    const Look& look = kLooks[static_cast<int>(shape)];
    const bool flat = shape == Roof::Parapet || shape == Roof::ParapetPlant;
    const double across = 2 * f.halfWidth + 2 * look.eave;
    // A pitched roof rises in proportion to its width, a parapet by a fixed height in metres. A
    // gable over walls 8 m apart is 8.8 m across with its eaves and rises 0.42 * 8.8, about 3.7 m;
    // its drop is then 0.91 * 0.8 / 8.8 * 3.7, about 0.31 m.
    const double rise = flat ? look.pitch : look.pitch * across;
    // A gable's slopes meet the walls' top where the walls stand, so the eaves hang a little
    // lower than the walls' top, past them.
    const double drop = look.thick > 0 ? (1 - look.thick) * 2 * look.eave / across * rise : 0;
    Json& o = next("Roof", "Roof");
    o["position"] = vec(f.center.x, top - drop, f.center.z);
    o["rotation"] = yaw(f.heading);
    o["scale"] = vec(across, rise, 2 * f.halfLength + 2 * look.eave);
    o["components"] = Json::array({tinted(look.model, material, std::move(tint))});
}

namespace {
// Where `out` metres in front of the footprint's front (its -x side) and `along` from its middle.
LevelPoint front(const Footprint& f, double along, double out) {
    // The offset across is negative because the front is the -x side; along runs with the heading.
    return ahead(f.center, f.heading, along, -(f.halfWidth + out));
}
}  // namespace

void RoadsideKit::awning(const Footprint& f, double along, double length, Json tint) {
    // Hung from just under the top of the ground storey, whatever the building's height.
    constexpr double kTop = kStorey - 0.1, kOut = 1.4, kDrop = 0.7;
    const LevelPoint p = front(f, along, 0);
    Json& o = next("Awning", "Awning");
    o["position"] = vec(p.x, kTop, p.z);
    o["rotation"] = yaw(f.heading);
    o["scale"] = vec(kOut, kDrop, length);
    o["components"] = Json::array({tinted("awning", "Awning", std::move(tint))});
}

void RoadsideKit::porch(const Footprint& f, double along, Json tint) {
    const LevelPoint p = front(f, along, 0);
    Json& o = next("Porch", "Porch");
    o["position"] = vec(p.x, 0, p.z);
    o["rotation"] = yaw(f.heading);
    o["scale"] = vec(1, 1, 1);
    o["components"] = Json::array({tinted("porch", "Roof", std::move(tint))});
}

// The box is centred on the wall's plane, so 12.5 cm stands out in front and the same depth is
// buried. It has no collider of its own.
void RoadsideKit::bigDoor(const Footprint& f, double along, double width, double height, bool barn, Json tint) {
    constexpr double kDepth = 0.25;  // half of it in the wall
    const LevelPoint p = front(f, along, 0);
    Json& o = next(barn ? "BarnDoor" : "ShedDoor", barn ? "BarnDoor" : "ShedDoor");
    o["position"] = vec(p.x, height / 2, p.z);
    o["rotation"] = yaw(f.heading);
    o["scale"] = vec(kDepth, height, width);
    o["components"] = Json::array({tinted(barn ? "door.barn" : "door.roller", barn ? "Barn" : "RollerDoor", std::move(tint))});
}

void RoadsideKit::balconies(const Footprint& f, double along, int storeys, Json tint) {
    // The columns the models hold: the tallest that fits, the top storeys left plain.
    constexpr int kColumns[] = {12, 8, 4};
    // The list must stay in falling order, since the first column that fits is taken: 10 storeys
    // get the column of 8.
    const int* column = std::find_if(std::begin(kColumns), std::end(kColumns), [&](int c) { return c <= storeys; });
    // Below four storeys nothing fits. Leaving before next is called keeps an empty object out of
    // the list.
    if (column == std::end(kColumns)) return;
    const LevelPoint p = front(f, along, 0);
    Json& o = next("Balconies", "Balconies");
    o["position"] = vec(p.x, 0, p.z);
    o["rotation"] = yaw(f.heading);
    o["scale"] = vec(1, 1, 1);
    const std::string model = "balconies." + std::to_string(*column);
    o["components"] = Json::array({tinted(model.c_str(), "Concrete", std::move(tint))});
}

namespace {
// A number in [0, 1) for a place, the same each time: a tree's or a rock's kind follows where
// it stands, not the order it was built in.
double placeDie(LevelPoint at, uint32_t salt) {
    // Coordinates are rounded to 10 cm first, so tiny differences in a computed place do not
    // change the result, except across a rounding edge. Each axis has its own multiplier, so
    // swapping x and z gives another number, and the salt keeps different uses at one place apart.
    uint64_t z = static_cast<uint64_t>(std::llround(at.x * 10)) * 0x9E3779B97F4A7C15ull ^
                 static_cast<uint64_t>(std::llround(at.z * 10)) * 0xC2B2AE3D27D4EB4Full ^ salt;
    // These rounds spread a change in any input bit over the whole word; without them neighbouring
    // places would give related numbers.
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    // The shift leaves 53 bits, as many as a double holds exactly, so the scaled result can never
    // round up to 1.
    return static_cast<double>((z ^ (z >> 31)) >> 11) * 0x1.0p-53;
}
}  // namespace

// The crown must be wider than zero, because the collider's radius is divided by the tree's width.
void RoadsideKit::tree(LevelPoint at, double crown, double trunkHeight, Json leaves) {
    struct Kind {
        const char* model;
        double share;   // of the trees
        double width;   // of the crown asked for
        double aspect;  // height over width, as the model is drawn
    };
    // The shares must add up to 1, or the last kind takes up the difference.
    static constexpr Kind kKinds[] = {{"tree.broadleaf", 0.45, 1, 1.875},
                                      {"tree.conifer", 0.2, 0.85, 2.5},
                                      {"tree.birch", 0.2, 0.8, 2.5},
                                      {"tree.poplar", 0.15, 0.55, 4.5}};
    constexpr double kTrunk = 0.2;  // the collider's radius, metres
    // Salt 1 is for trees and 2 for rocks, so a tree's kind tells nothing about a rock's at the
    // same place.
    double die = placeDie(at, 1);
    const Kind* kind = &kKinds[0];
    for (const Kind& k : kKinds) {
        // Set before the test, so that if rounding leaves the die at or above zero after the last
        // share, the last kind still stands. A die of 0.5 loses 0.45, then 0.2, falls below zero
        // and picks the conifer.
        kind = &k;
        if ((die -= k.share) < 0) break;
    }
    // A trunk height of 3 keeps the model's own proportions, and other values stretch it. With a
    // crown of 4 and a trunk of 3, a broadleaf is 4 m wide and 7.5 m tall, a poplar 2.2 m wide and
    // 9.9 m tall.
    const double width = crown * kind->width, height = width * kind->aspect * trunkHeight / 3;
    Json& o = next("Trunk", "Tree");
    o["position"] = vec(at.x, 0, at.z);
    o["scale"] = vec(width, height, width);
    // The trunk's collider in the tree's own units: its lower half, a bus's height and more.
    o["components"] = Json::array({tinted(kind->model, "Leaves", std::move(leaves)),
                                   {{"type", "CapsuleCollider"},
                                    {"radius", r3(kTrunk / width)},
                                    {"height", 0.45},
                                    {"center", vec(0, 0.225, 0)}}});
}

// The arm reaches along `towards`, so pass the heading from the post to the road it should light.
void RoadsideKit::streetLamp(LevelPoint at, double towards) {
    constexpr double kHeight = 6, kReach = 1.25;  // as the post's model has them
    Json& post = next("StreetLamp", "StreetLamp");
    // Copied now because the head names its parent by this id after next has added another object.
    const std::string postId = post["id"];
    post["position"] = vec(at.x, 0, at.z);
    post["rotation"] = yaw(towards);
    post["scale"] = vec(1, 1, 1);
    post["components"] = Json::array(
        {mesh("lamp.post", "LampPost"),
         {{"type", "CapsuleCollider"}, {"radius", 0.15}, {"height", kHeight}, {"center", vec(0, kHeight / 2, 0)}}});
    Json& head = next("LampHead", "LampHead");
    head["parent"] = "#" + postId;
    // Local to the post, whose scale of 1 keeps these offsets in metres.
    head["position"] = vec(0, kHeight - 0.02, kReach);
    head["components"] = Json::array({mesh("street.lamp.head", lampsLit_ ? "LampHead" : "LampHeadOff")});
    // An unlit lamp keeps its post and head, with the dark material, and adds no light object.
    if (!lampsLit_) return;
    // Its own object, under the head, so the light is not the post's child.
    const LevelPoint lit = ahead(at, towards, kReach, 0);
    // With no parent, the light needs world coordinates: the same reach along the same heading as
    // the head, 23 cm below it.
    Json& light = next("LampLight", "LampLight");
    light["position"] = vec(lit.x, kHeight - 0.25, lit.z);
    light["components"] = Json::array({lampLight(kStreetLamp)});
}

// Takes the ground's height, unlike the pieces here that stand at 0, so a bench can sit on a
// raised surface.
void RoadsideKit::bench(const Footprint& f, double ground) {
    Json& o = next("Bench", "Bench");
    o["position"] = vec(f.center.x, ground, f.center.z);
    o["rotation"] = yaw(f.heading);
    o["scale"] = vec(1, 1, 1);
    // As the bench's model stands: 2.6 m long, its back 0.9 m up.
    o["components"] = Json::array(
        {mesh("bench", "Bench"), {{"type", "BoxCollider"}, {"size", vec(0.6, 0.9, 2.6)}, {"center", vec(0, 0.45, 0)}}});
}

// Leave `solid` false for a strip that should be seen but driven through.
void RoadsideKit::run(const char* name, const Footprint& f, double height, const char* material, bool solid) {
    Json& o = next(name, name);
    o["position"] = vec(f.center.x, height / 2, f.center.z);
    o["rotation"] = yaw(f.heading);
    o["scale"] = vec(2 * f.halfWidth, height, 2 * f.halfLength);
    o["components"] = Json::array({mesh("box", material)});
    if (solid) o["components"].push_back(kBox);
}

void RoadsideKit::fence(const Footprint& f, double height, FenceStyle style) {
    const bool picket = style == FenceStyle::Picket;
    // The models' bay counts double from one to sixteen: the nearest, as a ratio.
    constexpr int kMostBays = 16;
    const double bay = picket ? 2 : 2.5;
    // At least one bay, so a very short fence does not give a negative logarithm and with it a
    // negative shift.
    const double wanted = std::max(1.0, 2 * f.halfLength / bay);
    // Rounding the logarithm picks the nearest power of two by ratio. A 12 m picket fence wants 6
    // bays; log2 is about 2.58, which rounds to 3 and gives 8 bays of 1.5 m. Beyond the largest
    // model the bays just stretch.
    const int bays = std::min(kMostBays, 1 << static_cast<int>(std::lround(std::log2(wanted))));
    const std::string model = (picket ? "fence.picket." : "fence.palisade.") + std::to_string(bays);
    Json& o = next("Fence", "Fence");
    o["position"] = vec(f.center.x, height / 2, f.center.z);
    o["rotation"] = yaw(f.heading);
    o["scale"] = vec(2 * f.halfWidth, height, 2 * f.halfLength);
    o["components"] = Json::array({mesh(model.c_str(), picket ? "Picket" : "Fence"), kBox});
}

// Shaped like a building but without a collider, so it blocks nothing.
void RoadsideKit::cover(const char* name, const Footprint& f, double height, const char* material, Json tint) {
    Json& o = next(name, name);
    o["position"] = vec(f.center.x, height / 2, f.center.z);
    o["rotation"] = yaw(f.heading);
    o["scale"] = vec(2 * f.halfWidth, height, 2 * f.halfLength);
    o["components"] = Json::array({tinted("box", material, std::move(tint))});
}

void RoadsideKit::container(LevelPoint at, double heading, int level, Json tint) {
    Json& o = next("Container", "Container");
    // Level 0 stands on the ground, and each level above is one container height higher.
    o["position"] = vec(at.x, kContainerHeight * (level + 0.5), at.z);
    o["rotation"] = yaw(heading);
    // Two centimetres short of the stacking height, so stacked containers show a seam instead of
    // sharing a face.
    o["scale"] = vec(kContainerWidth, kContainerHeight - 0.02, kContainerLength);
    o["components"] = Json::array({tinted("box", "Container", std::move(tint)), kBox});
}

void RoadsideKit::chimney(LevelPoint at, double height, double radius) {
    Json& o = next("Chimney", "Chimney");
    o["position"] = vec(at.x, height / 2, at.z);
    // The cylinder is two units tall before scaling, so half the height is the right scale; a box
    // would take the whole height.
    o["scale"] = vec(2 * radius, height / 2, 2 * radius);
    o["components"] = Json::array({mesh("cylinder", "Brick"), kCapsule});
}

void RoadsideKit::rock(LevelPoint at, double size, double heading) {
    // Half sunk: the collider is the part above the ground, a little inside the curve.
    Json& o = next("Rock", "Rock");
    o["position"] = vec(at.x, 0.15 * size, at.z);
    o["rotation"] = yaw(heading);
    o["scale"] = vec(size, 0.65 * size, 0.8 * size);
    // The die stays below 1, so the cast gives 0, 1 or 2: a die of 0.7 gives 2.1 and picks rock.2.
    const std::string model = "rock." + std::to_string(static_cast<int>(placeDie(at, 2) * 3));
    o["components"] =
        Json::array({mesh(model.c_str(), "Rock"), {{"type", "BoxCollider"}, {"size", vec(0.8, 0.8, 0.8)}}});
}

void RoadsideKit::bollard(LevelPoint at) {
    constexpr double kHeight = 0.95;  // over a bus's sill
    Json& o = next("Bollard", "Bollard");
    o["position"] = vec(at.x, kHeight / 2, at.z);
    // Half the height again, as for the other upright pieces with a capsule.
    o["scale"] = vec(0.4, kHeight / 2, 0.4);
    o["components"] = Json::array({mesh("bollard", "Iron"), kCapsule});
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

// The legs are centred on the footprint's corners, so they stand 0.45 m outside it. The jib
// reaches out on the +x side, so the heading decides which way the crane faces.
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
        // One leg's thickness longer than the footprint, so the sill ends flush with the outer
        // faces of its legs.
        sill["scale"] = vec(kLeg, kSill, 2 * f.halfLength + kLeg);
        sill["components"] = Json::array({mesh("box", "Crane")});
    }
    // Measured across from the middle: 4 m of tail behind the legs and `reach` beyond them in
    // front. A half width of 5 and a reach of 20 run from -9 to 25, a 34 m jib centred at 8.
    const double from = -f.halfWidth - 4, to = f.halfWidth + reach;
    const LevelPoint mid = ahead(f.center, f.heading, 0, (from + to) / 2);
    Json& jib = next("CraneJib", "CraneJib");
    jib["position"] = vec(mid.x, height + kSill + kJib / 2, mid.z);
    jib["rotation"] = yaw(f.heading);
    jib["scale"] = vec(to - from, kJib, 1.8);
    jib["components"] = Json::array({mesh("box", "Crane")});
    const LevelPoint cabAt = ahead(f.center, f.heading, 0, f.halfWidth + 2);
    Json& cab = next("CraneCab", "CraneCab");
    // Hung beside the sill, 2 m past the front legs, its box running from 1.7 m below the legs'
    // top to 0.5 m above.
    cab["position"] = vec(cabAt.x, height - 0.6, cabAt.z);
    cab["rotation"] = yaw(f.heading);
    cab["scale"] = vec(2.4, 2.2, 2.4);
    cab["components"] = Json::array({mesh("box", "Glass")});
}

void RoadsideKit::silo(LevelPoint at, double height, double radius) {
    Json& o = next("Silo", "Silo");
    // Copied before next adds the dome, which needs it to name its parent.
    const std::string siloId = o["id"];
    o["position"] = vec(at.x, height / 2, at.z);
    o["scale"] = vec(2 * radius, height / 2, 2 * radius);
    o["components"] = Json::array({mesh("cylinder", "Silo"), kCapsule});
    Json& dome = next("SiloDome", "SiloDome");
    dome["parent"] = "#" + siloId;
    // In the silo's own units 1 is the cylinder's top, so the sphere's lower half is hidden
    // inside.
    dome["position"] = vec(0, 1, 0);
    // Divided by the silo's vertical scale, which the dome inherits. With a height of 10 and a
    // radius of 3 this is 3.3 / 5 = 0.66, which comes back to 3.3 m in the world.
    dome["scale"] = vec(1, 1.1 * radius / (height / 2), 1);
    dome["components"] = Json::array({mesh("sphere", "Silo")});
}

// The sphere's centre lies at ground level, so its vertical scale is twice the height that shows.
// It has no collider, so keep it out of a bus's way.
void RoadsideKit::mound(LevelPoint at, double across, double height) {
    Json& o = next("Mound", "Mound");
    o["position"] = vec(at.x, 0, at.z);
    o["scale"] = vec(across, 2 * height, 0.8 * across);
    o["components"] = Json::array({mesh("sphere", "Hill")});
}

}  // namespace nextstop::levelparts
