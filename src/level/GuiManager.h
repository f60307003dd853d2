#pragma once
// The level HUD: activates the chosen bus, puts the level into play, and carries out the
// HUD's buttons (pause, resume, restart, main menu, next level, settings, music) and the
// respawn steps, with their time-scale, audio, advert and analytics effects.

#include <cstdint>
#include <vector>

#include "platform/AudioSource.h"
#include "platform/Behaviour.h"
#include "platform/Image.h"
#include "platform/Reflection.h"

namespace nextstop {

class GuiManager : public Behaviour {
public:
    // Set by the level's designer.
    Ref<GameObject> PausePanel;
    Ref<GameObject> settingpanel;
    Ref<GameObject> pauseImg;        // carries the Tween the pause step restarts
    Ref<GameObject> loadingImg;
    Ref<GameObject> customAdsPanel;  // the promotion panel
    std::vector<Ref<GameObject>> trucks;          // by bus index 0, 1, 2
    std::vector<Ref<Image>> changeBtnColors;      // on-screen buttons, tilt, steering wheel
    AudioClip song1;
    AudioClip song2;

    // The bus index of the active bus, from "CarColor".
    int32_t currentIndex = 0;

    static inline Ref<GuiManager> instance;
    static inline bool steer = false;      // a level is in play
    static inline bool isControl = false;  // the settings panel is open
    static inline bool undoRes = false;    // a respawn was just granted: the fill bar holds

    void Awake() override;
    void Start() override;

    void Pause();
    void Resume();
    void Restart();
    void mainMenu();
    void Next();
    void setting();
    void BackPressed();
    void music();

    // The settings panel's scheme buttons: choose the scheme and play on, panel still shown.
    void ButtonSelected();
    void TiltSelected();
    void SteeringSelected();

    void Respwan();
    void Reward();
    void Undorespawn();

    static void describe(Describe<GuiManager>& d);

private:
    void checkAnalytics();
    Routine ret();
    void keepMusicGoing();
    void chooseScheme(bool simple, bool tilt, bool steering);
};

}  // namespace nextstop
