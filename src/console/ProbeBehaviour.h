#pragma once
// A behaviour for the console's own fixture scenes and tests: one of each kind of field, two
// static flags, methods that touch each service the console reports on, and fields that
// show what a script did to input, network and preferences, so a script can check them.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace nextstop {

class ProbeBehaviour : public Behaviour {
public:
    int32_t count = 0;
    int32_t frames = 0;       // Updates seen
    int32_t backPresses = 0;  // frames on which the back key went down
    std::string network;      // reachability as last seen: "none", "carrier" or "local"
    int32_t prefValue = 0;    // what ReadPref found
    std::string label;
    Ref<GameObject> target;
    std::vector<Ref<GameObject>> targets;

    static inline bool flag = false;
    static inline int32_t level = 0;

    void Update() override;

    void Pause();
    void Resume();
    void Bump() { count += 1; }
    void Say(const std::string& text);
    void ReadPref(const std::string& key);
    // Asks for the next scene and goes on: the load waits for the end of the frame.
    void LoadSecond();
    void Ad();
    void Event();
    void Open();
    Routine Wait();

    static void describe(Describe<ProbeBehaviour>& d);
};

}  // namespace nextstop
