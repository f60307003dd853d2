#pragma once
// The roadside's fixtures as scene objects: each solid one carries a static collider the
// size of what it shows (a tree's trunk, not its crown), so a bus stops at a wall, a lamp post
// or a container instead of driving through it. Every thing stands on the ground at its
// footprint, its length along the footprint's heading; ids are numbered in the order built.

#include <string>

#include "content/RoadsidePlot.h"

namespace nextstop::levelparts {

class RoadsideKit {
public:
    // With `lampsLit` the street lamps glow and light the road round them.
    RoadsideKit(Json& objects, bool lampsLit) : objects_(objects), lampsLit_(lampsLit) {}

    // A solid box over its footprint, `height` tall: a house, a block, a shed, a barn.
    void building(const char* name, const Footprint& f, double height, const char* material, Json tint);
    // A slab over the top: a flat roof or a block's parapet.
    void flatRoof(const Footprint& f, double top, double thickness, const char* material, Json tint);
    // A pitched roof on walls `top` high, its ridge along the footprint.
    void gableRoof(const Footprint& f, double top, const char* material, Json tint);
    // A trunk with its crown, `crown` across.
    void tree(LevelPoint at, double crown, double trunkHeight, Json leaves);
    // A lamp post on the pavement, its head reaching `towards` the road (a heading).
    void streetLamp(LevelPoint at, double towards);
    // A run along the footprint: a hedge, a fence, a wall; solid or not.
    void run(const char* name, const Footprint& f, double height, const char* material, bool solid);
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
