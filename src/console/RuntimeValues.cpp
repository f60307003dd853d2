#include "console/RuntimeValues.h"

#include <string>

#include "platform/StaticRegistry.h"
#include "platform/AudioSource.h"
#include "platform/PlayerPrefs.h"
#include "platform/Services.h"
#include "platform/Time.h"
#include "platform/World.h"

namespace nextstop {

namespace {
World& world() { return World::current(); }

void registerPref(const std::string& key) {
    StaticRegistry::addComputed(
        "Pref", key, [key] { return Value::of(PlayerPrefs::GetInt(key)); },
        [key](const Json& j, const RefResolver& r) {
            int32_t n = 0;
            FieldCodec<int32_t>::read(n, j, r);
            PlayerPrefs::SetInt(key, n);
        });
}
}  // namespace

void RuntimeValues::registerAll() {
    registerStatic("Time", "timeScale", &Time::timeScale);
    // The clocks are the frame loop's to move; a script reads them.
    StaticRegistry::addComputed("Time", "deltaTime", [] { return Value::of(Time::deltaTime); });
    StaticRegistry::addComputed("Time", "unscaledDeltaTime", [] { return Value::of(Time::unscaledDeltaTime); });
    StaticRegistry::addComputed("Time", "time", [] { return Value::of(Time::time); });
    StaticRegistry::addComputed("Time", "unscaledTime", [] { return Value::of(Time::unscaledTime); });
    StaticRegistry::addComputed("Time", "frameCount", [] { return Value::of(Time::frameCount); });
    registerStatic("Audio", "paused", &AudioListener::pause);
    StaticRegistry::addComputed("Scene", "name", [] { return Value::of(world().sceneName()); });
    StaticRegistry::addComputed("Scene", "index", [] { return Value::of(world().sceneIndex()); });
    // Full-screen adverts shown, where `ads` lists every one asked for.
    StaticRegistry::addComputed("Ads", "fullScreenShown", [] { return Value::of(world().services().ads->fullScreenShown()); });
    StaticRegistry::addComputed("App", "quitRequested", [] { return Value::of(world().services().quitRequested); });
    // The registry holds fixed names, so exactly the keys the game saves; `pref KEY` reaches any other.
    for (const char* key : {"CarColor", "score", "OpenedLevel", "purchase1", "purchase2", "sound", "lvlst", "quit"})
        registerPref(key);
    for (int level = 2; level <= 15; ++level) registerPref("Lock" + std::to_string(level));
}

}  // namespace nextstop
