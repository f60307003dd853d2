#pragma once
// What the level HUD's instruments and guidance need to know of the level, written into the
// HUD's objects as overrides: the roads for the minimap, the route's corners for the corner
// warnings, the stops, terminus and finish gate for the goal, the countdown for the briefing.

#include "content/LevelPart.h"

namespace nextstop::levelparts {

class HudPart : public LevelPart {
public:
    using LevelPart::LevelPart;
    // Entries for the HUD prefab's "overrides", by the prefab's object ids.
    Json overrides() const;

private:
    Json progress() const;
    Json corners() const;
    Json roads() const;
};

}  // namespace nextstop::levelparts
