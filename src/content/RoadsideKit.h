#pragma once
// The roadside's fixtures as scene objects: each solid one carries a static collider the
// size of what it shows (a tree's trunk, not its crown), so a bus stops at a wall, a lamp post
// or a container instead of driving through it. Every thing stands on the ground at its
// footprint, its length along the footprint's heading; ids are numbered in the order built.

#include <string>

#include "content/RoadsidePlot.h"

namespace nextstop::levelparts {

// The roofs the kit builds, each a model over its walls (see src/desktop/models/StreetModels.cpp).
enum class Roof {
    Gable,         // pitched, the ridge along the footprint, its eaves over the walls
    GableChimney,
    Hip,           // pitched on all four sides
    HipChimney,
    Barn,          // steeper, its gables boarded
    Parapet,       // flat behind a low wall
    ParapetPlant,  // and a lift housing and plant on it: a block's
    Shed,          // low, of ribbed sheet
};

enum class FenceStyle { Picket, Palisade };

class RoadsideKit {
public:
    // With `lampsLit` the street lamps glow and light the road round them.
    RoadsideKit(Json& objects, bool lampsLit) : objects_(objects), lampsLit_(lampsLit) {}

    // A house's or a block's storey: its facade's windows are laid one storey to a row.
    static constexpr double kStorey = 3;

    // A solid box over its footprint, `height` tall: a house, a block, a shed, a barn. Its
    // front, where doors, awnings and balconies go, faces the footprint's left (-x).
    void building(const char* name, const Footprint& f, double height, const char* material, Json tint);
    // A roof over walls `top` high; a pitched one's eaves reach past the walls all round.
    void roof(Roof shape, const Footprint& f, double top, const char* material, Json tint);
    // Over the front's ground storey: a shop's awning, a house's door under its canopy, a
    // shed's or a barn's big door.
    void awning(const Footprint& f, double along, double length, Json tint);
    void porch(const Footprint& f, double along, Json tint);
    void bigDoor(const Footprint& f, double along, double width, double height, bool barn, Json tint);
    // A column of balconies up a block's front, one on each storey above the ground one.
    void balconies(const Footprint& f, double along, int storeys, Json tint);
    // A tree of a kind chosen by its place, its crown about `crown` across.
    void tree(LevelPoint at, double crown, double trunkHeight, Json leaves);
    // A bench on ground `ground` high, facing the footprint's front.
    void bench(const Footprint& f, double ground);
    // A lamp post on the pavement, its head reaching `towards` the road (a heading).
    void streetLamp(LevelPoint at, double towards);
    // A run along the footprint: a hedge, a wall; solid or not.
    void run(const char* name, const Footprint& f, double height, const char* material, bool solid);
    // A solid fence along the footprint, one object in whole bays.
    void fence(const Footprint& f, double height, FenceStyle style);
    // Flat ground cover a little above the grass: a field, a pavement, a quay.
    void cover(const char* name, const Footprint& f, double height, const char* material, Json tint);
    // A shipping container lying along the footprint's heading, `level` boxes up a stack.
    void container(LevelPoint at, double heading, int level, Json tint);
    void chimney(LevelPoint at, double height, double radius);
    void rock(LevelPoint at, double size, double heading);
    void bollard(LevelPoint at);
    void parkedCar(LevelPoint at, double heading, Json tint);
    // A gantry crane straddling the footprint across its width, its jib reaching `reach` past
    // the far leg over the water.
    void crane(const Footprint& f, double height, double reach);
    // A grain silo with a domed top.
    void silo(LevelPoint at, double height, double radius);
    // A hill beyond the world's edge, seen but never reached.
    void mound(LevelPoint at, double across, double height);

    // Shipping containers' standard measures.
    static constexpr double kContainerLength = 6.1, kContainerWidth = 2.45, kContainerHeight = 2.6;

private:
    Json& next(const std::string& kind, const std::string& name);
    std::string lastId() const { return objects_.back()["id"].get<std::string>(); }

    Json& objects_;
    bool lampsLit_ = false;
    int count_ = 0;
};

}  // namespace nextstop::levelparts
