/*
 * Writes the labels of a level's panels from two static flags on MainMenu, which outlive the
 * menu's scene and so carry the choice into the level. Both branches cover the same eleven labels;
 * one left out of a branch would keep the designer's text in that language alone.
 */
#include "frontend/LanguageFCUK.h"

#include "frontend/MainMenu.h"

namespace nextstop {

// Set once as the level starts; the language cannot change inside a level. English is tested
// first, and with neither flag set the designer's texts stay.
void LanguageFCUK::Start() {
    // MainMenu's start turns english on, and its two language methods keep exactly one flag on, so
    // the Chinese branch is reached after ChinesSelected.
    if (MainMenu::english) {
        Pause->text = "Game Paused";
        Over->text = "Game Over";
        Complete->text = "Game Complete";
        restart->text = "Restart";
        main->text = "Menu";
        resume->text = "Resume";
        Next->text = "Next";
        restart1->text = "Restart";
        restart2->text = "Restart";
        mainMenu1->text = "Menu";
        mainMenu2->text = "Menu";
    } else if (MainMenu::chines) {
        Pause->text = "游戏暂停";
        Over->text = "游戏结束";
        Complete->text = "游戏完成";
        restart->text = "重新开始";
        main->text = "主菜单";
        resume->text = "继续";  // "continue"
        Next->text = "下一个";
        restart1->text = "重新开始";
        restart2->text = "重新开始";
        mainMenu1->text = "主菜单";
        mainMenu2->text = "主菜单";
    }
}

// A new label wants an entry here and a line in both branches of Start.
void LanguageFCUK::describe(Describe<LanguageFCUK>& d) {
    d.base<Behaviour>();
    d.field("Pause", &LanguageFCUK::Pause);
    d.field("Over", &LanguageFCUK::Over);
    d.field("Complete", &LanguageFCUK::Complete);
    d.field("restart", &LanguageFCUK::restart);
    d.field("main", &LanguageFCUK::main);
    d.field("resume", &LanguageFCUK::resume);
    d.field("Next", &LanguageFCUK::Next);
    d.field("restart1", &LanguageFCUK::restart1);
    d.field("restart2", &LanguageFCUK::restart2);
    d.field("mainMenu1", &LanguageFCUK::mainMenu1);
    d.field("mainMenu2", &LanguageFCUK::mainMenu2);
}

}  // namespace nextstop
