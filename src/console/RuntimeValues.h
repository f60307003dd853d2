#pragma once
// The runtime's own values as the console names them: Time.timeScale, Time.time,
// Time.unscaledTime, Audio.paused, Scene.name, Scene.index, App.quitRequested,
// Ads.fullScreenShown, and the saved keys the game uses as Pref.score, Pref.Lock2 and so on.

namespace nextstop {

class RuntimeValues {
public:
    // Adds them to the StaticRegistry; safe to call more than once.
    static void registerAll();
};

}  // namespace nextstop
