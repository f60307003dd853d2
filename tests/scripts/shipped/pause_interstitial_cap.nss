# Pausing and resuming ten times in a minute of play asks for a full-screen advert every
# time, and one is shown: the others fall inside the interstitial gap.
load Level1
frames 1
ads
expect Ads.fullScreenShown 0
press PauseButton
ads ["small_banner_hide", "large_banner_show", "fullscreen"]
run 2
press ResumeButton
ads ["large_banner_hide", "small_banner_show"]
run 4
press PauseButton
ads ["small_banner_hide", "large_banner_show", "fullscreen"]
run 2
press ResumeButton
ads ["large_banner_hide", "small_banner_show"]
run 4
press PauseButton
ads ["small_banner_hide", "large_banner_show", "fullscreen"]
run 2
press ResumeButton
ads ["large_banner_hide", "small_banner_show"]
run 4
press PauseButton
ads ["small_banner_hide", "large_banner_show", "fullscreen"]
run 2
press ResumeButton
ads ["large_banner_hide", "small_banner_show"]
run 4
press PauseButton
ads ["small_banner_hide", "large_banner_show", "fullscreen"]
run 2
press ResumeButton
ads ["large_banner_hide", "small_banner_show"]
run 4
press PauseButton
ads ["small_banner_hide", "large_banner_show", "fullscreen"]
run 2
press ResumeButton
ads ["large_banner_hide", "small_banner_show"]
run 4
press PauseButton
ads ["small_banner_hide", "large_banner_show", "fullscreen"]
run 2
press ResumeButton
ads ["large_banner_hide", "small_banner_show"]
run 4
press PauseButton
ads ["small_banner_hide", "large_banner_show", "fullscreen"]
run 2
press ResumeButton
ads ["large_banner_hide", "small_banner_show"]
run 4
press PauseButton
ads ["small_banner_hide", "large_banner_show", "fullscreen"]
run 2
press ResumeButton
ads ["large_banner_hide", "small_banner_show"]
run 4
press PauseButton
ads ["small_banner_hide", "large_banner_show", "fullscreen"]
run 2
press ResumeButton
ads ["large_banner_hide", "small_banner_show"]
run 4
expect Ads.fullScreenShown 1
expect Time.unscaledTime 60.0 within 1
