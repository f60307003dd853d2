#pragma once
// Watches a level being played and tells, a line each, what a player would notice: stops
// reached and left, passengers boarded and delivered, checkpoints, a respawn offer, the end.
// Each line carries the game time:
//
//     [  12.3 s] stop 1 reached
//     [ 190.2 s] level complete: 800 points
//     completed Level1: 800 points, game time 190.2 s
//
// A scene the game asks for that cannot be loaded ends the play as failed, with its reason.
//
//     PlayReport report(world, std::cout);
//     int code = report.play();  // 0 completed, 1 failed, out of time or a scene refused

#include <cstdint>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

#include "platform/Ref.h"

namespace nextstop {

class GameObject;
class InBusScript;
class InBusUnLoad;
class levelFail;
class Respawn;
class STopPoints;
class TimeHandler;
class World;

class PlayReport {
public:
    enum class Outcome { Playing, Completed, Failed };

    PlayReport(World& world, std::ostream& out);

    // Frames of `frameTime` until the level ends, or `capSeconds` of frames have run (0: the
    // level's countdown and a minute more); then the summary line. 0 when completed.
    int play(float frameTime = 1.f / 60.f, double capSeconds = 0);
    // Looks at the world once; call after every frame.
    void observe();
    // The last line, once play has ended.
    void summarise(const std::string& why = {});

    Outcome outcome() const { return outcome_; }
    int32_t points() const;
    // Seconds of play the level's countdown allows, or 0 when it has none.
    double countdownSeconds() const;

private:
    void say(const std::string& what);
    void findParts();
    bool shown(const Ref<GameObject>& o) const;
    bool sceneRefused();

    World& world_;
    std::ostream& out_;
    int32_t scoreAtStart_ = 0;
    uint64_t loadFailuresAtStart_ = 0;
    Outcome outcome_ = Outcome::Playing;
    std::string failure_;

    Ref<STopPoints> stops_;
    std::vector<Ref<InBusScript>> boarding_;
    std::vector<Ref<InBusUnLoad>> alighting_;
    std::vector<Ref<levelFail>> failVolumes_;
    std::vector<Ref<Respawn>> checkpoints_;
    std::vector<Ref<GameObject>> finishPanels_;
    Ref<TimeHandler> clock_;
    std::map<const Respawn*, const GameObject*> passed_;

    int32_t stopIndex_ = 0;
    int32_t reachedIndex_ = -1;
    bool boardingWalk_ = false;
    bool alightingWalk_ = false;
    bool respawnOffer_ = false;
};

}  // namespace nextstop
