#pragma once
// One drive off the road: the level's active bus put at a point facing a compass heading,
// full throttle and no steering, until something ends it. A bus that goes below kFloor has
// fallen out of the world; one held still against something, caught by a fail volume (the
// respawn offer or the fail panel up) or still on the ground when the time is up has not.

#include <optional>
#include <string>

#include "platform/Math.h"

namespace nextstop {

class GameObject;
class World;

namespace driveoff {

inline constexpr float kFloor = -1.f;  // the bus's origin below this has fallen

struct DriveEnd {
    enum class Kind { Held, RespawnOffered, Completed, OnGround, Fell, OffGround };
    Kind kind = Kind::OnGround;
    std::string what;  // what holds it, the fail volume it is in, or where it fell
    float seconds = 0;  // game time driven
    float lowest = 0;   // the lowest height of the bus's origin on the way
    Vector3 at;         // where it ended

    bool staysInWorld() const { return kind != Kind::Fell && kind != Kind::OffGround; }
    std::string describe() const;
};

struct DriveLimits {
    float seconds = 90;        // longest drive: time to cross any level's ground at top speed
    float stillSpeed = 0.3f;   // m/s: slower than this the bus stands
    float stillSeconds = 2;    // standing this long against something ends the drive
};

class DriveTrial {
public:
    DriveTrial(World& world, DriveLimits limits) : world_(world), limits_(limits) {}

    // Drives the world's active bus from `from` heading `heading` degrees (0 is +z, 90 is +x).
    DriveEnd drive(Vector3 from, float heading);

private:
    bool onGround(Vector3 p) const;
    bool failShown() const;
    std::string whatCaught(Vector3 p) const;
    std::optional<std::string> firstHit(const GameObject& bus, Vector3 direction, float within) const;
    std::string blocker(const GameObject& bus) const;

    World& world_;
    DriveLimits limits_;
};

// The active bus of the level the world runs: the HUD's chosen one.
GameObject* activeBus();

}  // namespace driveoff
}  // namespace nextstop
