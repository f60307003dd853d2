/*
 * Plays a World at random, one act() at a time. A roll picks the action, which changes the input,
 * the services or the scene asked for, and frames() then advances the world and releases held keys
 * as their time runs out. Key countdowns live in held_ and carry on through later steps. All
 * choices draw from random_, so adding, removing or reordering a draw changes what a given seed
 * plays.
 */
#include "soak/RandomPlayer.h"

#include <vector>

#include "platform/Button.h"
#include "platform/RectTransform.h"
#include "platform/Services.h"
#include "platform/UiTree.h"
#include "platform/World.h"
#include "vehicle/Autopilot.h"

namespace nextstop {

namespace {
// A fixed time step, so game time does not depend on how fast the machine runs.
constexpr float kFrame = 1.f / 60.f;
}

RandomPlayer::Step RandomPlayer::act(World& world) {
    Step step;
    // The limits below are cumulative: a roll of 0 to 29 taps (30 in 100), 30 to 49 holds a key
    // (20 in 100), and only 99 restarts.
    const int roll = upTo(100);
    if (roll < 30) {
        step.what = tap(world, step);
    } else if (roll < 50) {
        step.what = holdKey(world);
    } else if (roll < 75) {
        const int n = 1 + upTo(120);
        frames(world, n, step);
        step.what = "frames " + std::to_string(n);
    } else if (roll < 80) {
        // A long look away: countdowns run out, walkers cross, adverts end.
        const int n = 300 + upTo(900);
        // 300 to 1199 frames, about 5 to 20 seconds of game time.
        frames(world, n, step);
        step.what = "wait " + std::to_string(n);
    } else if (roll < 85) {
        world.input().acceleration.x = between(-1, 1);
        step.what = "tilt " + std::to_string(world.input().acceleration.x);
    } else if (roll < 90) {
        step.what = loadScene(world);
    } else if (roll < 94) {
        const bool on = upTo(2) == 0;
        Autopilot::engage(world, on);
        step.what = on ? "autopilot on" : "autopilot off";
    } else if (roll < 96) {
        static const NetworkReachability kNets[] = {NetworkReachability::NotReachable,
                                                    NetworkReachability::ReachableViaCarrierDataNetwork,
                                                    NetworkReachability::ReachableViaLocalAreaNetwork};
        // The cast is unchecked, so the world passed in must have a FixedNetwork here and, below,
        // a RecordingAds.
        static_cast<FixedNetwork&>(*world.services().network).value = kNets[upTo(3)];
        step.what = "network changed";
    } else if (roll < 99) {
        static const VideoOutcome kVideos[] = {VideoOutcome::Watched, VideoOutcome::Skipped, VideoOutcome::NoneReady};
        static_cast<RecordingAds&>(*world.services().ads).videoOutcome = kVideos[upTo(3)];
        step.what = "videos changed";
    } else {
        step.what = "restart";
        // Only a request: the caller rebuilds the game and then calls restarted().
        step.restart = true;
    }
    // Lets the world see what the step changed, such as a tilt or the pointer going up after a
    // tap. It counts too: "frames 40" normally reports 41.
    frames(world, 1, step);
    return step;
}

std::string RandomPlayer::tap(World& world, Step& step) {
    std::vector<std::pair<Button*, Vector2>> reachable;
    for (const auto& o : world.objects()) {
        if (!o->activeInHierarchy()) continue;
        auto* button = o->GetComponent<Button>();
        auto* rect = o->GetComponent<RectTransform>();
        if (!button || !rect || !button->interactable) continue;
        const Vector2 centre = rect->screenRect().center();
        // Asks what a tap at the centre would hit, which leaves out buttons covered by something
        // else.
        if (uiHitTest(world, centre).button == button) reachable.emplace_back(button, centre);
    }
    InputState& input = world.input();
    std::string what;
    if (reachable.empty() || upTo(10) == 0) {
        input.pointer = {between(0, RectTransform::kReferenceSize.x), between(0, RectTransform::kReferenceSize.y)};
        what = "tap anywhere";
    } else {
        const auto& [button, centre] = reachable[static_cast<size_t>(upTo(static_cast<int>(reachable.size())))];
        input.pointer = centre;
        // The name is copied before any frame runs, since the game may destroy the button in
        // response.
        what = "tap " + button->gameObject().name;
    }
    input.pointerDown = true;
    frames(world, 1 + upTo(3), step);
    input.pointerDown = false;
    return what;
}

std::string RandomPlayer::holdKey(World& world) {
    const auto key = static_cast<Key>(upTo(static_cast<int>(Key::Count)));
    const int frames = 1 + upTo(90);
    world.input().setKey(key, true);
    // Picking a key that is already down replaces its remaining count.
    held_[key] = frames;
    return "key " + std::to_string(static_cast<int>(key)) + " for " + std::to_string(frames) + " frames";
}

std::string RandomPlayer::loadScene(World& world) {
    // Half the time one that can be entered: most listed scenes are still coming soon.
    std::vector<std::string> names;
    const bool enterable = upTo(2) == 0;
    for (const std::string& name : world.sceneList())
        if (!enterable || world.sceneAvailable(name)) names.push_back(name);
    // upTo(0) would ask for a number between 0 and -1, which the distribution does not allow.
    if (names.empty()) return "no scene to load";
    const std::string& name = names[static_cast<size_t>(upTo(static_cast<int>(names.size())))];
    world.requestLoad(name);
    return "load " + name;
}

void RandomPlayer::frames(World& world, int n, Step& step) {
    for (int i = 0; i < n; ++i) {
        for (auto it = held_.begin(); it != held_.end();) {
            if (--it->second > 0) {
                ++it;
                continue;
            }
            world.input().setKey(it->first, false);
            it = held_.erase(it);
        }
        world.Frame(kFrame);
        ++step.frames;
        // Ends early once the game asks to quit, so step.frames can be lower than the number in
        // the step's text.
        if (world.services().quitRequested) return;
    }
}

}  // namespace nextstop
