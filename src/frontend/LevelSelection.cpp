/*
 * Shows which levels are open and turns a level button into a scene load. Start reads one saved
 * key per level and sets that level's badge; a button's method passes its number to choose, which
 * hands the scene name to MainMenu and records the level. The panels and the loading countdown
 * belong to MainMenu, reached through its static instance, so MainMenu must have started before a
 * button or Back is used.
 */
#include "frontend/LevelSelection.h"

#include <string>

#include "frontend/MainMenu.h"
#include "platform/GameObject.h"
#include "platform/PlayerPrefs.h"
#include "platform/Services.h"
#include "state/LevelNames.h"

namespace nextstop {

// The keys are read once here; a key changed later shows only when unlockLevels runs again.
void LevelSelection::Start() { unlockLevels(); }

// Only an exact 1 opens a level; level 1 has no badge.
void LevelSelection::unlockLevels() {
    // For n = 2 the key is "Lock2" and the badge lock2. The table in lockOf ends at lock15, so
    // kLevelCount must not pass 15.
    for (int n = 2; n <= kLevelCount; ++n)
        lockOf(n)->SetActive(PlayerPrefs::GetInt("Lock" + std::to_string(n)) != 1);
}

// Swaps panels only: a countdown already begun by choose runs on, as timer and isLoad are left
// alone.
void LevelSelection::Back() {
    MainMenu::instance->modePanel->SetActive(true);
    MainMenu::instance->levelPanel->SetActive(false);
}

// The keys are not read here: a shown badge over the button is what keeps a locked level
// from being chosen.
void LevelSelection::choose(int level) {
    // This starts the countdown and returns without waiting for it, so the level is stored and
    // reported at the press, not once its scene has loaded.
    MainMenu::instance->customLevelLoading(levelSceneName(level));
    PlayerPrefs::SetInt("OpenedLevel", level);
    GameAnalytics::get().LevelStart(level);
}

// The table holds addresses of the members, so the reference returned stays good after the local
// array is gone. Level 2 is index 0 and level 15 index 13; level has to lie within 2 to 15.
Ref<GameObject>& LevelSelection::lockOf(int level) {
    Ref<GameObject>* locks[] = {&lock2, &lock3, &lock4, &lock5, &lock6, &lock7, &lock8, &lock9, &lock10, &lock11, &lock12, &lock13, &lock14, &lock15};
    return *locks[level - 2];
}

void LevelSelection::Level1() { choose(1); }
void LevelSelection::Level2() { choose(2); }
void LevelSelection::Level3() { choose(3); }
void LevelSelection::Level4() { choose(4); }
void LevelSelection::Level5() { choose(5); }
void LevelSelection::Level6() { choose(6); }
void LevelSelection::Level7() { choose(7); }
void LevelSelection::Level8() { choose(8); }
void LevelSelection::Level9() { choose(9); }
void LevelSelection::Level10() { choose(10); }
void LevelSelection::Level11() { choose(11); }
void LevelSelection::Level12() { choose(12); }
void LevelSelection::Level13() { choose(13); }
void LevelSelection::Level14() { choose(14); }
void LevelSelection::Level15() { choose(15); }

void LevelSelection::describe(Describe<LevelSelection>& d) {
    d.base<Behaviour>();
    d.field("lock2", &LevelSelection::lock2);
    d.field("lock3", &LevelSelection::lock3);
    d.field("lock4", &LevelSelection::lock4);
    d.field("lock5", &LevelSelection::lock5);
    d.field("lock6", &LevelSelection::lock6);
    d.field("lock7", &LevelSelection::lock7);
    d.field("lock8", &LevelSelection::lock8);
    d.field("lock9", &LevelSelection::lock9);
    d.field("lock10", &LevelSelection::lock10);
    d.field("lock11", &LevelSelection::lock11);
    d.field("lock12", &LevelSelection::lock12);
    d.field("lock13", &LevelSelection::lock13);
    d.field("lock14", &LevelSelection::lock14);
    d.field("lock15", &LevelSelection::lock15);
    d.method("unlockLevels", &LevelSelection::unlockLevels);
    d.method("Level1", &LevelSelection::Level1);
    d.method("Level2", &LevelSelection::Level2);
    d.method("Level3", &LevelSelection::Level3);
    d.method("Level4", &LevelSelection::Level4);
    d.method("Level5", &LevelSelection::Level5);
    d.method("Level6", &LevelSelection::Level6);
    d.method("Level7", &LevelSelection::Level7);
    d.method("Level8", &LevelSelection::Level8);
    d.method("Level9", &LevelSelection::Level9);
    d.method("Level10", &LevelSelection::Level10);
    d.method("Level11", &LevelSelection::Level11);
    d.method("Level12", &LevelSelection::Level12);
    d.method("Level13", &LevelSelection::Level13);
    d.method("Level14", &LevelSelection::Level14);
    d.method("Level15", &LevelSelection::Level15);
    d.method("Back", &LevelSelection::Back);
}

}  // namespace nextstop
