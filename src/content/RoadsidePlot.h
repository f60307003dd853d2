#pragma once
// Keeps the roadside's things apart: off the roads and their kerbs, out of the fail zones,
// inside the barrier round the ground, and clear of each other. A thing's footprint is the
// rectangle it covers on the ground; the roads and the things taken are kept in buckets, so a
// claim looks only at what is near it. The fail zones, few by the layout's limit, are each
// looked at.

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "content/LevelPart.h"

namespace nextstop::levelparts {

// A rectangle on the ground, its length along `heading`.
struct Footprint {
    LevelPoint center;
    double heading = 0;
    double halfLength = 0, halfWidth = 0;

    std::array<LevelPoint, 4> corners() const;
    bool contains(LevelPoint p) const;
    double reach() const;  // from the centre to a corner
};

// Shortest distance between two footprints, 0 where they overlap.
double gapBetween(const Footprint& a, const Footprint& b);

class RoadsidePlot {
public:
    // `usable` is the ground inside its barrier.
    RoadsidePlot(const LevelLayout& layout, Ground usable) : layout_(layout), ground_(usable) {}

    // A stretch of asphalt `width` wide along a to b.
    void addRoad(LevelPoint a, LevelPoint b, double width);
    void addCurve(const RoadCurve& curve);

    // Closer than `clearance` to a road's edge.
    bool onRoad(const Footprint& f, double clearance) const;
    bool inFailZone(const Footprint& f) const;
    bool onGround(const Footprint& f) const;
    // Off the roads, out of the fail zones and on the ground: where ground cover may lie.
    bool open(const Footprint& f, double clearance) const {
        return onGround(f) && !onRoad(f, clearance) && !inFailZone(f);
    }
    // Open and clear of everything taken, without taking the place.
    bool free(const Footprint& f, double clearance) const;
    // Free, and then taken.
    bool claim(const Footprint& f, double clearance);
    // Taken whatever stands there: the roadside's own fixtures.
    void reserve(const Footprint& f);

private:
    // Buckets of the ground, each a square, listing the things that reach into them.
    class Buckets {
    public:
        void add(LevelPoint a, LevelPoint b, uint32_t item);
        // Whether `hit` holds for an item in a bucket within `reach` of p.
        template <class Hit>
        bool any(LevelPoint p, double reach, Hit hit) const;

    private:
        std::unordered_map<uint64_t, std::vector<uint32_t>> items_;
    };
    struct Strip {
        LevelPoint a, b;
        double half;
    };

    const LevelLayout& layout_;
    Ground ground_;
    Buckets roadAt_;
    std::vector<Strip> strips_;
    double widestRoad_ = 0;
    Buckets takenAt_;
    std::vector<Footprint> taken_;
    double widestTaken_ = 0;
};

}  // namespace nextstop::levelparts
