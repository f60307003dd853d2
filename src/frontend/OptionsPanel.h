#pragma once
// The options a desktop player can change: the two volumes (sliders heard as they move), the
// window (fullscreen, size, vsync, frame-rate readout, frame cap), the graphics quality, the key of every action of
// the bus, and the controllers connected. Every change is saved in the player's settings at
// once; the window follows the settings on its next frame, so the panel works the same
// headless, where nothing is there to follow them.

#include <optional>
#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/KeyBindings.h"
#include "platform/Reflection.h"

namespace nextstop {

class Text;

class OptionsPanel : public Behaviour {
public:
    // Volume steps over the track: the file is written, and the click heard, once a step.
    static constexpr int kVolumeSteps = 20;
    // Frame caps the button walks through after the display's own rate; 0 is no cap.
    static constexpr double kFrameCaps[] = {30, 60, 120, 144, 0};
    // Graphics qualities the button walks through, as the settings name them.
    static constexpr const char* kQualities[] = {"low", "medium", "high"};

    Ref<GameObject> musicSlider, soundSlider;  // each a PointerHold over its track
    Ref<GameObject> musicFill, soundFill;      // horizontal Images of the tracks
    Ref<GameObject> musicValue, soundValue, fullscreenValue, sizeValue, vsyncValue, fpsValue, maxFpsValue,
        qualityValue;
    std::vector<Ref<GameObject>> keyValues;  // one label per action, in KeyBindings' order
    Ref<GameObject> message;                 // what the last key press did
    Ref<GameObject> controllers;
    Ref<GameObject> click;                   // an AudioSource, heard as the sound volume moves

    void Open();
    void Close();
    // "fullscreen", "vsync" or "showFps".
    void Toggle(const std::string& setting);
    void NextSize();
    void NextFrameCap();
    void NextQuality();
    // Waits for the next key to give it to the action ("drive", "horn", ...).
    void Bind(const std::string& action);
    void ResetKeys();

    void Update() override;

    // The action waiting for its key, if any.
    std::optional<Action> waiting() const { return waiting_; }

    static void describe(Describe<OptionsPanel>& d);

private:
    void follow(const Ref<GameObject>& slider, const Ref<GameObject>& fill, const char* setting, bool audible);
    void keyPressed(const std::string& name);
    void refresh();
    void say(std::string text);

    std::optional<Action> waiting_;
    std::string said_;
};

}  // namespace nextstop
