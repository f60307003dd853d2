#include "passengers/CompleteScript.h"

#include "level/GuiManager.h"
#include "level/LevelOutcome.h"
#include "passengers/LevelRewards.h"
#include "platform/AudioSource.h"
#include "platform/Collider.h"
#include "platform/Services.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "state/LevelNames.h"
#include "state/sound.h"

namespace nextstop {

// Only the bus finishes the level: a figure, the ground under the volume or one of the bus's
// own volumes coming in must neither open the next level nor report a completion.
void CompleteScript::OnTriggerEnter(Collider& other) {
    if (other.gameObject().tag != "Player") return;
    if (!LevelOutcome::complete()) return;  // out of time: nothing is credited or opened
    levelcomplete->SetActive(true);
    GuiManager::instance->customAdsPanel->SetActive(true);
    AudioListener::pause = true;
    if (GameObject* music = World::current().FindWithTag("Music"))
        Ref<sound>(music->GetComponent<sound>())->StopMusic();
    Time::timeScale = 0.f;
    LevelRewards::creditPoints(kPoints);
    Advertising::get().HideSmallBanner();
    Advertising::get().ShowLargeBanner();
    Advertising::get().ShowFullscreen();
    LevelRewards::unlockNextLevel();
    if (auto level = levelNumberOf(World::current().sceneName())) GameAnalytics::get().LevelComplete(*level);
}

void CompleteScript::describe(Describe<CompleteScript>& d) {
    d.base<Behaviour>();
    d.field("levelcomplete", &CompleteScript::levelcomplete);
}

}  // namespace nextstop
