/*
 * Gives console scripts a small component whose methods leave visible traces. Update() records
 * frames, back presses and network state, while the other methods act on time, log, preferences,
 * scenes, adverts, analytics and links. Describing the members at the end is what lets them be
 * reached by name.
 */
#include "console/ProbeBehaviour.h"

#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/Reflection.h"
#include "platform/Services.h"
#include "platform/Time.h"
#include "platform/World.h"

namespace nextstop {

void ProbeBehaviour::Update() {
    ++frames;
    if (Input::GetKeyDown(Key::Escape)) ++backPresses;
    // There is no default case, so a value not listed here would leave the last network text in
    // place.
    switch (Application::internetReachability()) {
        case NetworkReachability::NotReachable: network = "none"; break;
        case NetworkReachability::ReachableViaCarrierDataNetwork: network = "carrier"; break;
        case NetworkReachability::ReachableViaLocalAreaNetwork: network = "local"; break;
    }
}

void ProbeBehaviour::Pause() { Time::timeScale = 0; }

// Sets normal speed and does not restore the earlier one: a scale of 2 before Pause() comes back
// as 1.
void ProbeBehaviour::Resume() { Time::timeScale = 1; }

void ProbeBehaviour::Say(const std::string& text) { Log::Info(text); }

void ProbeBehaviour::ReadPref(const std::string& key) { prefValue = PlayerPrefs::GetInt(key); }

void ProbeBehaviour::LoadSecond() {
    SceneManager::LoadScene("Second");
    count = 99;
}

void ProbeBehaviour::Ad() {
    // The video may end after this probe is gone; the reference then reads as empty.
    Ref<ProbeBehaviour> self(this);
    // The reference is captured by value because the callback may run after Ad() has returned and
    // its local is gone.
    Advertising::get().ShowRewardedVideo([self] { self->count += 100; });
}

void ProbeBehaviour::Event() { GameAnalytics::get().LevelStart(3); }

void ProbeBehaviour::Open() { Application::OpenURL("https://example.org/x"); }

// A coroutine: it gives up control at the wait, and the count changes only when it is resumed.
Routine ProbeBehaviour::Wait() {
    co_await WaitForSeconds{1};
    // The steps differ so that the total tells what ran: one Bump, one finished Wait and one
    // finished Ad add 1 + 10 + 100 = 111.
    count += 10;
}

// The strings are the names that scripts use, so renaming a C++ member does not change them, and a
// new member stays unknown to the description until it is added here.
void ProbeBehaviour::describe(Describe<ProbeBehaviour>& d) {
    d.base<Behaviour>();
    d.field("count", &ProbeBehaviour::count);
    d.field("frames", &ProbeBehaviour::frames);
    d.field("backPresses", &ProbeBehaviour::backPresses);
    d.field("network", &ProbeBehaviour::network);
    d.field("prefValue", &ProbeBehaviour::prefValue);
    d.field("label", &ProbeBehaviour::label);
    d.field("target", &ProbeBehaviour::target);
    d.field("targets", &ProbeBehaviour::targets);
    d.method("Pause", &ProbeBehaviour::Pause);
    d.method("Resume", &ProbeBehaviour::Resume);
    d.method("Bump", &ProbeBehaviour::Bump);
    d.method("Say", &ProbeBehaviour::Say);
    d.method("ReadPref", &ProbeBehaviour::ReadPref);
    d.method("LoadSecond", &ProbeBehaviour::LoadSecond);
    d.method("Ad", &ProbeBehaviour::Ad);
    d.method("Event", &ProbeBehaviour::Event);
    d.method("Open", &ProbeBehaviour::Open);
    d.method("Wait", &ProbeBehaviour::Wait);
    // Statics are registered by plain address, as they need no probe instance.
    d.staticField("flag", &ProbeBehaviour::flag);
    d.staticField("level", &ProbeBehaviour::level);
}

}  // namespace nextstop
