/*
 * Runs a level frame by frame and turns changes in the world into report lines. The constructor
 * records the starting score and load failures and finds the level's parts; play() then alternates
 * a frame with observe(), which compares the present state with what it remembered from the
 * previous look. That memory makes an event print once and not on every frame it lasts. The
 * outcome leaves Playing when a finish or fail panel shows, a scene is refused or the frames run
 * out, and summarise() then prints the closing line.
 */
#include "console/PlayReport.h"

#include <cmath>
#include <cstdio>
#include <ostream>

#include "level/Respawn.h"
#include "level/TimeHandler.h"
#include "level/levelFail.h"
#include "passengers/CompleteScript.h"
#include "passengers/InBusScript.h"
#include "passengers/InBusUnLoad.h"
#include "passengers/STopPoints.h"
#include "platform/GameObject.h"
#include "platform/PlayerPrefs.h"
#include "platform/Rigidbody.h"
#include "platform/Time.h"
#include "platform/World.h"

namespace nextstop {

namespace {
constexpr double kNoCountdownCap = 600;  // s: a level without a clock still ends
constexpr double kGrace = 60;            // s past the countdown before we give up

std::string seconds(double s) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", s);
    return text;
}

// Gives "1 passenger boarded" but "0 passengers boarded".
std::string passengers(size_t n, const char* what) {
    return std::to_string(n) + (n == 1 ? " passenger " : " passengers ") + what;
}
}  // namespace

PlayReport::PlayReport(World& world, std::ostream& out) : world_(world), out_(out) {
    // Both values are baselines: points() and sceneRefused() report only what has changed since
    // this report was made.
    scoreAtStart_ = PlayerPrefs::GetInt("score");
    loadFailuresAtStart_ = world.loadFailureCount();
    findParts();
}

// The level's parts are placed by its designer and live as long as the scene: found once.
void PlayReport::findParts() {
    stops_ = world_.FindObjectOfType<STopPoints>();
    // Starts from the present index, so stops already behind the bus are not announced as
    // departures.
    if (const STopPoints* s = stops_.get()) stopIndex_ = s->currentIndex;
    for (auto* b : world_.FindObjectsOfType<InBusScript>()) boarding_.emplace_back(b);
    // Where a finish gate follows the terminus, the level ends there; the delivery only sends
    // the bus on to it.
    const auto finishes = world_.FindObjectsOfType<CompleteScript>();
    for (auto* u : world_.FindObjectsOfType<InBusUnLoad>()) {
        alighting_.emplace_back(u);
        if (finishes.empty()) finishPanels_.push_back(u->gameComplete);
    }
    for (auto* c : finishes) finishPanels_.push_back(c->levelcomplete);
    for (auto* f : world_.FindObjectsOfType<levelFail>()) failVolumes_.emplace_back(f);
    for (auto* r : world_.FindObjectsOfType<Respawn>()) checkpoints_.emplace_back(r);
    clock_ = world_.FindObjectOfType<TimeHandler>();
}

int32_t PlayReport::points() const { return PlayerPrefs::GetInt("score") - scoreAtStart_; }

double PlayReport::countdownSeconds() const {
    const TimeHandler* t = clock_.get();
    // Reads the clock as it stands now: 2 minutes and 30 seconds give 150. If the clock runs down
    // in these fields, a later call gives a smaller number.
    return t ? t->mints * 60.0 + t->secnds : 0.0;
}

bool PlayReport::shown(const Ref<GameObject>& o) const {
    const GameObject* g = o.get();
    // A panel that is switched on under an inactive parent does not count as shown.
    return g && g->activeInHierarchy();
}

void PlayReport::say(const std::string& what) {
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "[%6.1f s] ", Time::time);
    out_ << stamp << what << '\n';
}

// Any load failure since the start ends the play, and the reason kept is that of the latest one.
bool PlayReport::sceneRefused() {
    if (world_.loadFailureCount() == loadFailuresAtStart_) return false;
    failure_ = world_.lastLoadFailure().reason;
    outcome_ = Outcome::Failed;
    return true;
}

// Does nothing once the outcome is settled, so the first ending found stands. Calls must follow
// each frame closely, since a state that comes and goes between two calls goes unnoticed.
void PlayReport::observe() {
    if (outcome_ != Outcome::Playing || sceneRefused()) return;

    if (const STopPoints* s = stops_.get()) {
        // Reached: the bus stands frozen in the current stop's window.
        const GameObject* bus = s->Bus.get();
        const Rigidbody* body = bus ? bus->GetComponent<Rigidbody>() : nullptr;
        const bool caught = body && !body->isDynamic() && s->distance >= STopPoints::kWindowNear &&
                            s->distance <= STopPoints::kWindowFar;
        // reachedIndex_ limits this to one line per stop while the bus stays frozen, and the size
        // check skips an index past the last stop.
        if (caught && s->currentIndex != reachedIndex_ &&
            s->currentIndex < static_cast<int32_t>(s->stopPoints.size())) {
            reachedIndex_ = s->currentIndex;
            say("stop " + std::to_string(reachedIndex_ + 1) + " reached");
        }
        // Catches up if the index jumps: from 0 to 2 it prints departures from stops 1 and 2.
        for (; stopIndex_ < s->currentIndex; ++stopIndex_) say("departure from stop " + std::to_string(stopIndex_ + 1));
    }

    // Boarding and delivery end when their walk stops with the count made.
    if (boardingWalk_ && !InBusScript::toNext && InBusScript::entered) {
        // The walk flag is shared by all boarding scripts, so the count is summed over every one
        // still alive.
        size_t n = 0;
        for (auto& b : boarding_)
            if (const InBusScript* i = b.get()) n += i->incoming.size();
        say(passengers(n, "boarded"));
    }
    // Stored after the comparison above, which needs the flag from the previous look to see it
    // fall from true to false.
    boardingWalk_ = InBusScript::toNext;
    if (alightingWalk_ && !InBusUnLoad::toNext) {
        size_t n = 0;
        for (auto& a : alighting_)
            if (const InBusUnLoad* u = a.get()) n += u->incoming.size();
        say(passengers(n, "delivered"));
    }
    alightingWalk_ = InBusUnLoad::toNext;

    for (auto& c : checkpoints_) {
        const Respawn* r = c.get();
        if (!r) continue;
        const GameObject* point = r->currentSpawnPoints.get();
        // A checkpoint seen for the first time gets a null entry here, so a spawn point that is
        // already set is announced at once.
        auto& seen = passed_[r];
        if (point && point != seen) say("checkpoint");
        // Stored even when null, so the same point is announced again if it is cleared and later
        // set.
        seen = point;
    }

    // Collected over all the volumes first; with several volumes, a single hidden panel would
    // otherwise look like the offer's end.
    bool offer = false, failPanel = false;
    for (auto& f : failVolumes_)
        if (const levelFail* l = f.get()) {
            offer = offer || shown(l->respawnPannel);
            failPanel = failPanel || shown(l->levelFailPainel);
        }
    // Speaks only when the offer appears; hiding it rearms the line for the next one.
    if (offer && !respawnOffer_) say("bus stopped: respawn offer");
    respawnOffer_ = offer;

    // Checked before the clock and the fail panels, so a level that finishes and fails in the same
    // frame counts as completed.
    for (auto& panel : finishPanels_)
        if (shown(panel)) {
            say("level complete: " + std::to_string(points()) + " points");
            outcome_ = Outcome::Completed;
            return;
        }
    const TimeHandler* t = clock_.get();
    if (t && shown(t->LevelFail)) {
        say("time is up");
        failure_ = "time is up";
        outcome_ = Outcome::Failed;
    } else if (failPanel) {
        say("level failed");
        failure_ = "fail panel shown";
        outcome_ = Outcome::Failed;
    }
}

void PlayReport::summarise(const std::string& why) {
    const std::string scene = world_.sceneName();
    const std::string time = ", game time " + seconds(Time::time) + " s";
    if (outcome_ == Outcome::Completed) {
        out_ << "completed " << scene << ": " << points() << " points" << time << '\n';
    } else {
        // An explicit reason wins over the stored one; play() passes one only when the frames run
        // out.
        out_ << "failed " << scene << ": " << (why.empty() ? failure_ : why) << time << '\n';
    }
    out_.flush();
}

int PlayReport::play(float frameTime, double capSeconds) {
    if (capSeconds <= 0) {
        const double countdown = countdownSeconds();
        // A countdown of 150 s gives a cap of 210 s, about 12600 frames at the default frame time.
        capSeconds = countdown > 0 ? countdown + kGrace : kNoCountdownCap;
    }
    // Counted in frames, not game time: a level standing still must not hold us forever.
    const long long cap = static_cast<long long>(std::ceil(capSeconds / frameTime));
    long long frame = 0;
    for (; frame < cap && outcome_ == Outcome::Playing; ++frame) {
        world_.Frame(frameTime);
        observe();
    }
    // The next level opens a frame after a delivery.
    if (outcome_ == Outcome::Completed) {
        world_.Frame(frameTime);
        // May turn Completed into Failed, so a "level complete" line can be followed by a "failed"
        // summary and exit code 1.
        sceneRefused();
    }
    if (outcome_ == Outcome::Playing) {
        // Set before the summary so that outcome() agrees with the printed line and the return
        // value.
        outcome_ = Outcome::Failed;
        summarise("not finished within " + seconds(capSeconds) + " s");
    } else {
        summarise();
    }
    return outcome_ == Outcome::Completed ? 0 : 1;
}

}  // namespace nextstop
