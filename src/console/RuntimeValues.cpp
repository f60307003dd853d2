#include "console/RuntimeValues.h"

#include "platform/StaticRegistry.h"
#include "platform/AudioSource.h"
#include "platform/Services.h"
#include "platform/Time.h"
#include "platform/World.h"

namespace nextstop {

namespace {
World& world() { return World::current(); }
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
    StaticRegistry::addComputed("App", "quitRequested", [] { return Value::of(world().services().quitRequested); });
}

}  // namespace nextstop
