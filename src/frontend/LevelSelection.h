/*
 * Declares the badges, the button methods and the two private helpers behind them: choose for the
 * buttons, lockOf for the badge loop.
 */
#pragma once
// Level selection: a lock badge on every level not yet open, and the fifteen level buttons.

#include "platform/Behaviour.h"
#include "platform/Reflection.h"

namespace nextstop {

class LevelSelection : public Behaviour {
public:
    // Numbered by level. unlockLevels uses each one up to kLevelCount, so those must be assigned
    // before Start.
    Ref<GameObject> lock2;
    Ref<GameObject> lock3;
    Ref<GameObject> lock4;
    Ref<GameObject> lock5;
    Ref<GameObject> lock6;
    Ref<GameObject> lock7;
    Ref<GameObject> lock8;
    Ref<GameObject> lock9;
    Ref<GameObject> lock10;
    Ref<GameObject> lock11;
    Ref<GameObject> lock12;
    Ref<GameObject> lock13;
    Ref<GameObject> lock14;
    Ref<GameObject> lock15;

    void Start() override;
    // Sets every badge on or off afresh, so it can be repeated after a key changes.
    void unlockLevels();
    void Level1();
    void Level2();
    void Level3();
    void Level4();
    void Level5();
    void Level6();
    void Level7();
    void Level8();
    void Level9();
    void Level10();
    void Level11();
    void Level12();
    void Level13();
    void Level14();
    void Level15();
    void Back();

    static void describe(Describe<LevelSelection>& d);

private:
    void choose(int level);
    Ref<GameObject>& lockOf(int level);
};

}  // namespace nextstop
