/*
 * Carries out what the level's buttons ask for: pausing, leaving or repeating the level, settings,
 * music, control scheme and the respawn earned by a video. Awake picks the one bus that stays
 * active and Start resets the shared flags for a fresh level. The handlers then steer the rest of
 * the game through global state: the time scale, the audio pause, saved preferences and the static
 * flags of ControlSelection and levelFail. Since that state is not held by this object, a handler
 * that leaves the level puts time and sound back before it loads the next scene.
 */
#include "level/GuiManager.h"

#include <string>

#include "level/LevelOutcome.h"
#include "level/levelFail.h"
#include "platform/GameObject.h"
#include "platform/PlayerPrefs.h"
#include "platform/Rigidbody.h"
#include "platform/Services.h"
#include "platform/Time.h"
#include "platform/Tween.h"
#include "platform/World.h"
#include "state/BusIndex.h"
#include "state/LevelNames.h"
#include "state/sound.h"
#include "vehicle/CarLights.h"
#include "vehicle/ControlSelection.h"

namespace nextstop {

namespace {

// The music player is the object tagged "Music"; going through Ref makes a missing one end
// the step the way any missing scene reference does.
Ref<GameObject> musicPlayer() { return World::current().FindWithTag("Music"); }
Ref<AudioSource> musicSource() { return musicPlayer()->GetComponent<AudioSource>(); }

// Taken from the scene's name, not from the saved "OpenedLevel", and empty when the name gives no
// level number; the quit and fail events are then left out.
std::optional<int> runningLevel() { return levelNumberOf(World::current().sceneName()); }

}  // namespace

// All trucks go off before the chosen one comes on, so exactly one is active and currentIndex
// names it. The at() call throws on an index outside the list.
void GuiManager::Awake() {
    LevelOutcome::begin();
    currentIndex = chosenBusIndex();
    for (auto& truck : trucks) truck->SetActive(false);
    trucks.at(currentIndex)->SetActive(true);
}

// These statics keep their values from one scene to the next: leaving a level sets steer to false,
// for example, and it is this step that turns it on again.
void GuiManager::Start() {
    instance = this;
    steer = true;
    isControl = false;
    Time::timeScale = 1.f;
    AudioListener::pause = false;
    undoRes = false;
    // The scheme chosen in the front end stays; only the on-screen buttons are switched on.
    ControlSelection::simple = true;
    changeBtnColors.at(0)->color = Color::green();
}

// Resume is the counterpart: what is frozen, silenced or shown here has to be put back there. A
// scene without a music player can still be paused, as the lookup is checked first.
void GuiManager::Pause() {
    AudioListener::pause = true;
    PausePanel->SetActive(true);
    customAdsPanel->SetActive(true);
    Ref<Tween>(pauseImg->GetComponent<Tween>())->Restart();
    if (GameObject* player = World::current().FindWithTag("Music"))
        Ref<sound>(player->GetComponent<sound>())->StopMusic();
    Time::timeScale = 0.f;
    Ads& ads = Advertising::get();
    ads.HideSmallBanner();
    ads.ShowLargeBanner();
    ads.ShowFullscreen();
}

void GuiManager::Resume() {
    Time::timeScale = 1.f;
    AudioListener::pause = false;
    // Pause stopped the music itself besides pausing the listener, so lifting the listener's pause
    // alone would leave it silent.
    keepMusicGoing();
    PausePanel->SetActive(false);
    customAdsPanel->SetActive(false);
    Ads& ads = Advertising::get();
    ads.HideLargeBanner();
    ads.ShowSmallBanner();
}

// Loads the running scene again by its index; "OpenedLevel" is left as it is and only names the
// level in the start event.
void GuiManager::Restart() {
    AudioListener::pause = false;
    Time::timeScale = 1.f;
    steer = false;
    keepMusicGoing();
    loadingImg->SetActive(true);
    SceneManager::LoadScene(World::current().sceneIndex());
    GameAnalytics::get().LevelStart(PlayerPrefs::GetInt("OpenedLevel"));
    levelFail::wheelGui = true;
    Ads& ads = Advertising::get();
    ads.HideLargeBanner();
    ads.ShowSmallBanner();
}

// A quit event goes out for the running level, and a level-fail event may follow it when
// levelFail::once is still set. Clearing that flag afterwards keeps the event from being sent
// twice.
void GuiManager::mainMenu() {
    Time::timeScale = 1.f;
    AudioListener::pause = false;
    steer = false;
    keepMusicGoing();
    if (auto level = runningLevel()) GameAnalytics::get().LevelQuit(*level);
    loadingImg->SetActive(true);
    SceneManager::LoadScene(kFrontEndScene);
    // A bar that filled up owes its level-fail event, sent once on the way out.
    if (levelFail::once) {
        levelFail::instance->checkAnalytics();
        levelFail::once = false;
    }
    Ads& ads = Advertising::get();
    ads.HideLargeBanner();
    ads.ShowSmallBanner();
    levelFail::wheelGui = true;
}

void GuiManager::Next() {
    AudioListener::pause = false;
    Time::timeScale = 1.f;
    steer = false;
    keepMusicGoing();
    int32_t level = PlayerPrefs::GetInt("OpenedLevel");
    // Worked out from the level just played, before "OpenedLevel" moves on. With 4 saved, and 4
    // not the last level, the scene after level 4 is loaded and 5 is saved.
    const std::string next = sceneAfterLevel(level);
    // After the last level the saved number stays put, so it never passes kLevelCount here, and no
    // start event is sent.
    if (level == kLevelCount) {
        SceneManager::LoadScene(next);
    } else {
        PlayerPrefs::SetInt("OpenedLevel", level + 1);
        SceneManager::LoadScene(next);
        GameAnalytics::get().LevelStart(next);
        loadingImg->SetActive(true);
    }
    Ads& ads = Advertising::get();
    ads.ShowSmallBanner();
    ads.HideLargeBanner();
}

// Freezes play while the panel is open. Both BackPressed and choosing a scheme lift the freeze and
// clear isControl, but only BackPressed hides the panel.
void GuiManager::setting() {
    settingpanel->SetActive(true);
    Time::timeScale = 0.f;
    isControl = true;
}

void GuiManager::BackPressed() {
    settingpanel->SetActive(false);
    Time::timeScale = 1.f;
    isControl = false;
}

// "sound" holds which of two tracks is chosen, not whether music is on: 0 goes with song1 and 1
// with song2. Each press swaps them; with any other value saved, nothing happens.
void GuiManager::music() {
    int32_t track = PlayerPrefs::GetInt("sound");
    if (track == 1) {
        PlayerPrefs::SetInt("sound", 0);
        musicSource()->setClip(song1);
    } else if (track == 0) {
        PlayerPrefs::SetInt("sound", 1);
        musicSource()->setClip(song2);
    }
    // Read back after the swap, so the checks below see the new track. From 0 it is now 1, and
    // song2 is started if the source is not already playing.
    track = PlayerPrefs::GetInt("sound");
    if (track == 1 && !musicSource()->isPlaying()) {
        musicSource()->setClip(song2);
        musicSource()->Play();
    }
    if (track == 0 && !musicSource()->isPlaying()) {
        musicSource()->setClip(song1);
        musicSource()->Play();
    }
}

// The three selection handlers share one order in changeBtnColors: buttons at 0, tilt at 1,
// steering at 2. The chosen one turns green and the others black.
void GuiManager::ButtonSelected() {
    chooseScheme(true, false, false);
    changeBtnColors.at(0)->color = Color::green();
    changeBtnColors.at(1)->color = Color::black();
    changeBtnColors.at(2)->color = Color::black();
}

void GuiManager::TiltSelected() {
    chooseScheme(false, true, false);
    changeBtnColors.at(0)->color = Color::black();
    changeBtnColors.at(1)->color = Color::green();
    changeBtnColors.at(2)->color = Color::black();
}

void GuiManager::SteeringSelected() {
    chooseScheme(false, false, true);
    changeBtnColors.at(0)->color = Color::black();
    changeBtnColors.at(1)->color = Color::black();
    changeBtnColors.at(2)->color = Color::green();
}

// Choosing plays on at once; the panel stays on screen until its back button closes it.
void GuiManager::chooseScheme(bool simple, bool tilt, bool steering) {
    // Callers pass exactly one true, which keeps the three schemes exclusive; nothing here checks
    // it.
    ControlSelection::simple = simple;
    ControlSelection::tilt = tilt;
    ControlSelection::steering = steering;
    Time::timeScale = 1.f;
    isControl = false;
}

// The callback goes through the static instance and captures no object, so it reaches the manager
// whose Start ran last, even if the one that asked is gone.
void GuiManager::Respwan() {
    // The video service calls back only for a video watched to its end.
    Advertising::get().ShowRewardedVideo([] { instance->Reward(); });
}

void GuiManager::Reward() {
    // A video watched after the level ended (out of time, or completed) puts no bus back.
    if (LevelOutcome::over()) return;
    // The bus returns to the spawn point held by its own CarLights, taking both position and
    // rotation, and is then handed back to physics by clearing isKinematic.
    GameObject& bus = *trucks.at(currentIndex);
    GameObject& point = *Ref<CarLights>(bus.GetComponent<CarLights>())->mySpwanTransform;
    bus.setPosition(point.position());
    bus.setRotation(point.rotation());
    GameObject& active = *instance->trucks.at(instance->currentIndex);
    Ref<Rigidbody>(active.GetComponent<Rigidbody>())->isKinematic = false;
    // The bus is in the player's hands again, so the steering wheel may be drawn again.
    levelFail::wheelGui = true;
    levelFail::instance->respawnPannel->SetActive(false);
    // undoRes stays true until ret clears it 0.1 s later, along with levelFail::slider. The bar is
    // emptied at once, before slider is cleared.
    undoRes = true;
    levelFail::instance->fillImage->fillAmount = 0.f;
    StartCoroutine(ret());
}

Routine GuiManager::ret() {
    co_await WaitForSeconds{0.1f};
    levelFail::slider = false;
    undoRes = false;
}

// The way out for a player who turns the respawn down: the offer gives way to the fail panel and
// the failure is reported through this class's own checkAnalytics, not levelFail's as in mainMenu.
void GuiManager::Undorespawn() {
    levelFail::instance->respawnPannel->SetActive(false);
    levelFail::instance->levelFailPainel->SetActive(true);
    checkAnalytics();
    Advertising::get().HideLargeBanner();
}

void GuiManager::checkAnalytics() {
    if (auto level = runningLevel()) GameAnalytics::get().LevelFail(*level);
}

// PlayMusic is called only when the source is silent, so a track already running is not started
// over. Unlike Pause, this does not check that a music player exists.
void GuiManager::keepMusicGoing() {
    Ref<GameObject> player = musicPlayer();
    if (!Ref<AudioSource>(player->GetComponent<AudioSource>())->isPlaying())
        Ref<sound>(player->GetComponent<sound>())->PlayMusic();
}

// Members are registered under their exact spelling, odd ones such as Respwan included. The
// helpers chooseScheme and keepMusicGoing are left out and are reached through the handlers.
void GuiManager::describe(Describe<GuiManager>& d) {
    d.base<Behaviour>();
    d.field("PausePanel", &GuiManager::PausePanel);
    d.field("settingpanel", &GuiManager::settingpanel);
    d.field("pauseImg", &GuiManager::pauseImg);
    d.field("loadingImg", &GuiManager::loadingImg);
    d.field("customAdsPanel", &GuiManager::customAdsPanel);
    d.field("trucks", &GuiManager::trucks);
    d.field("changeBtnColors", &GuiManager::changeBtnColors);
    d.field("song1", &GuiManager::song1);
    d.field("song2", &GuiManager::song2);
    d.field("currentIndex", &GuiManager::currentIndex);
    d.staticField("instance", &GuiManager::instance);
    d.staticField("steer", &GuiManager::steer);
    d.staticField("isControl", &GuiManager::isControl);
    d.staticField("undoRes", &GuiManager::undoRes);
    d.method("Pause", &GuiManager::Pause);
    d.method("Resume", &GuiManager::Resume);
    d.method("Restart", &GuiManager::Restart);
    d.method("mainMenu", &GuiManager::mainMenu);
    d.method("Next", &GuiManager::Next);
    d.method("setting", &GuiManager::setting);
    d.method("BackPressed", &GuiManager::BackPressed);
    d.method("music", &GuiManager::music);
    d.method("ButtonSelected", &GuiManager::ButtonSelected);
    d.method("TiltSelected", &GuiManager::TiltSelected);
    d.method("SteeringSelected", &GuiManager::SteeringSelected);
    d.method("Respwan", &GuiManager::Respwan);
    d.method("Reward", &GuiManager::Reward);
    d.method("Undorespawn", &GuiManager::Undorespawn);
    d.method("checkAnalytics", &GuiManager::checkAnalytics);
    d.method("ret", &GuiManager::ret);
}

}  // namespace nextstop
