# Language: the mode labels follow the language buttons once the chooser has started, and
# take a language picked earlier 0.2 s after it starts; a level's texts are set in the chosen
# language when it starts, and the front end brings English back.

# --- picked before the chooser starts: the labels wait for it -----------------------------------
frames 1
expect MainMenu.english true
expect MainMenu.chines false
run 4.1
press LanguageButton
press ChineseButton
expect MainMenu.chines true
expect MainMenu.english false
expect @LanguagePanel.active false
expect @PromoPanel.active true
expect @FreeModeText.text "Free"
press PlayButton
press SelectButton
frames 1
run 0.1
expect @CareerModeText.text "Career"
run 0.15
expect @FreeModeText.text "自由模式"
expect @CareerModeText.text "职业模式"
expect @BonusModeTxt1.text "自由模式"

# --- once it has started the buttons relabel it at once -------------------------------------------
set @MainPanel.active true
press LanguageButton
press EnglishButton
expect @FreeModeText.text "Bonus Mode"
expect @CareerModeText.text "Career Mode"
expect @BonusModeTxt1.text "Bonus Mode"
press LanguageButton
press ChineseButton
expect @CareerModeText.text "职业模式"

# --- into level 1: its panels speak Chinese, also after a restart ---------------------------------
press CareerButton
frames 1
press Level1Button
run 3.1
expect Scene.name "Level1"
expect @T_Pause.text "游戏暂停"
expect @T_Over.text "游戏结束"
expect @T_Complete.text "游戏完成"
expect @T_restart.text "重新开始"
expect @T_main.text "主菜单"
expect @T_resume.text "继续"            # "continue"
expect @T_Next.text "下一个"
expect @T_restart1.text "重新开始"
expect @T_restart2.text "重新开始"
expect @T_mainMenu1.text "主菜单"
expect @T_mainMenu2.text "主菜单"
load Level1
frames 2
expect @T_resume.text "继续"
expect @T_mainMenu2.text "主菜单"

# --- back to the front end: English again, in the labels and in the next level --------------------
load TruckSelection
frames 2
expect MainMenu.english true
expect MainMenu.chines false
run 4.1
press PlayButton
press SelectButton
frames 1
run 0.25
expect @FreeModeText.text "Bonus Mode"
expect @CareerModeText.text "Career Mode"
load Level1
frames 2
expect @T_Pause.text "Game Paused"
expect @T_Over.text "Game Over"
expect @T_Complete.text "Game Complete"
expect @T_restart.text "Restart"
expect @T_main.text "Menu"
expect @T_resume.text "Resume"
expect @T_Next.text "Next"
expect @T_restart1.text "Restart"
expect @T_restart2.text "Restart"
expect @T_mainMenu1.text "Menu"
expect @T_mainMenu2.text "Menu"

# --- neither flag: the designer's texts stay ------------------------------------------------------
set MainMenu.english false
load Level1
frames 2
expect @T_Pause.text "designer Pause"
expect @T_resume.text "designer resume"
