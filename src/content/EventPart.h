#pragma once
// The roadside events of a level: figures crossing the road, gated side entrances, parked
// traffic coming and going, rockfalls.

#include "content/LevelPart.h"

namespace nextstop::levelparts {

class EventPart : public LevelPart {
public:
    using LevelPart::LevelPart;
    void build();

private:
    void addWalkers();
    void addGates();
    void addTraffic();
    void addStones();
};

}  // namespace nextstop::levelparts
