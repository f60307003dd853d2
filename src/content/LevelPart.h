#pragma once
// What every part of a level's construction shares: the layout, the road's curve, the scene
// document being filled, and the few ways of saying where something stands beside the road.
// LevelBuilder runs the parts in order; each adds its objects.

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "content/LevelLayout.h"
#include "content/RoadCurve.h"

namespace nextstop::levelparts {

using Json = nlohmann::json;

inline constexpr double kRoadY = 0.02;       // asphalt over the ground, clear of its grass
inline constexpr double kBusY = 2.2;         // the prefab's wheels settle onto the road from here
inline constexpr double kBusOriginY = 1.49;  // where a bus's origin rests on its wheels: stops catch it there
inline constexpr double kFigureY = 0.95;     // a standing figure's centre
inline constexpr size_t kBusCount = 3;
// Roadside fixtures, in metres out from the kerb or along the road.
inline constexpr double kDriveway = 12;      // a gated entrance's depth
inline constexpr double kGateWidth = 6;
inline constexpr double kGateIn = 4;         // the gate stands this far in from the kerb
inline constexpr double kParkedOut = 2.5;    // parked traffic's centre
inline constexpr double kCarGap = 5;         // either side of the place
inline constexpr double kTrafficOut = 16;    // the traffic volume's centre
inline constexpr double kWallIn = 3;         // the catch wall at the hill's foot
inline constexpr double kHillIn = 5;         // where the hill begins
inline constexpr double kHillAcross = 16;    // its face, foot to top
inline constexpr double kHillAlong = 26;
inline constexpr double kRockfallWarning = 25;  // the bus sets the rocks off this far before them

// Rounded so that the built document reads cleanly and does not depend on the last bits.
double r3(double v);
Json vec(double x, double y, double z);
Json yaw(double degrees);
Json object(const std::string& id, const std::string& name);
Json mesh(const char* shape, const char* material);
Json coloured(const char* shape, Json color);
// A Light component giving `lamp`: a spot when it has a beam angle, else a point.
Json lampLight(const LampLight& lamp);
// `forward` along `heading` and `right` of it from p.
LevelPoint ahead(LevelPoint p, double heading, double forward, double right);

// The seed's numbers, the same on every machine (std distributions are not).
class Dice {
public:
    explicit Dice(uint32_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 1) {}
    double unit() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return static_cast<double>((z ^ (z >> 31)) >> 11) / 9007199254740992.0;
    }
    double between(double low, double high) { return low + (high - low) * unit(); }

private:
    uint64_t state_;
};

// The flat ground every level stands on: the road's extent and a margin round it.
struct Ground {
    LevelPoint center;
    double width = 0, depth = 0;
};
Ground groundFor(const LevelLayout& layout);

class LevelPart {
public:
    LevelPart(const LevelLayout& layout, const RoadCurve& curve, Json& objects)
        : layout_(layout), curve_(curve), objects_(objects) {}

protected:
    void add(Json o) { objects_.push_back(std::move(o)); }
    double width() const { return curve_.width(); }
    // The right-hand lane's centre `distance` along.
    RoadPose onLane(double distance) const;
    // A point `right` of the centre line and `forward` along the road from a place on it.
    LevelPoint roadside(double at, double forward, double right) const;
    // An object there, facing along the road, `y` above the road's surface at `at`.
    Json placed(const std::string& id, double at, double forward, double right, double y) const;
    // How the level's hour looks, and the cameras' settings for it: the sky behind, the fog.
    const TimeOfDayLook& look() const { return lookOf(layout_.time); }
    Json cameraSky(Json camera) const;
    // The buses' references, "#Bus0".."#Bus2".
    static Json busList();

    const LevelLayout& layout_;
    const RoadCurve& curve_;
    Json& objects_;
};

}  // namespace nextstop::levelparts
