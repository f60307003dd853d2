/*
 * Turns clicks, slider drags and key presses on the options screen into saved settings, then
 * redraws the labels from them. The handlers write through PlayerSettings or KeyBindings, and
 * refresh() reads the values back, so the labels show what is stored rather than what was asked
 * for. Update() polls both sliders and, while waiting_ holds an action, the key typed in that
 * frame. Bind() sets waiting_; the next key, ResetKeys(), Open() or Close() clears it. Messages go
 * through say(), which keeps them in said_ for later redraws.
 */
#include "frontend/OptionsPanel.h"

#include <algorithm>
#include <cmath>

#include "frontend/TextTable.h"
#include "platform/AudioSource.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/PlayerSettings.h"
#include "platform/PointerHold.h"
#include "platform/RectTransform.h"
#include "platform/Services.h"
#include "platform/Settings.h"
#include "platform/Text.h"
#include "platform/World.h"

namespace nextstop {

namespace {
// A label that is unassigned or carries no Text is skipped, so refresh() can run over a panel that
// has just some of them.
void show(const Ref<GameObject>& label, const std::string& text) {
    if (!label) return;
    if (Text* t = label->GetComponent<Text>()) t->text = text;
}

std::string onOff(bool on) { return TextTable::text(on ? "opt.on" : "opt.off"); }

// Rounded rather than cut off: 0.29 * 100 comes out just under 29 in a double, and a bare cast
// would show 28%.
std::string percent(double v) { return std::to_string(static_cast<int>(std::lround(v * 100))) + "%"; }

// Names longer than a letter are words, shown in the player's language where the table has them.
std::string keyShown(const std::string& name) {
    // The name "Page Up" is looked up as "opt.keyname.page_up". has() is asked first because
    // text() would log a missing row and return the whole key instead of the plain name.
    std::string key = "opt.keyname." + name;
    std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return c == ' ' ? '_' : std::tolower(c); });
    return TextTable::has(key) ? TextTable::text(key) : name;
}

std::string actionShown(Action a) { return TextTable::text(std::string("opt.action.") + KeyBindings::info(a).id); }

// Before the window chose one (headless), the quality the renderer starts with.
std::string currentQuality() { return Settings::has("graphicsQuality") ? Settings::text("graphicsQuality") : "high"; }

// Without a saved size this gives 1280 × 720, which is then both the size shown and the place
// NextSize() steps on from.
WindowMode currentSize() {
    return {static_cast<int>(Settings::number("windowWidth", 1280)), static_cast<int>(Settings::number("windowHeight", 720))};
}
}  // namespace

// Both fields are cleared before refresh(), so a key wait or message left from the last visit is
// not drawn again.
void OptionsPanel::Open() {
    waiting_.reset();
    said_.clear();
    gameObject().SetActive(true);
    refresh();
}

// Ends the wait for a key too, so waiting() reports no action once the panel is closed.
void OptionsPanel::Close() {
    waiting_.reset();
    gameObject().SetActive(false);
}

// The default decides what the first click does to an unsaved setting: vsync counts as on and is
// switched off, the others count as off and are switched on. refresh() has to use the same default
// for vsync, or its label would disagree with the click.
void OptionsPanel::Toggle(const std::string& setting) {
    const bool otherwise = setting == "vsync";  // the window's own default
    PlayerSettings::set(setting, !Settings::flag(setting, otherwise));
    refresh();
}

void OptionsPanel::NextSize() {
    const std::vector<WindowMode> sizes = World::current().services().display->windowSizes();
    // front() needs at least one element, so an empty list ends here with a message and the saved
    // size stays.
    if (sizes.empty()) {
        say(TextTable::text("opt.no_sizes"));
        return;
    }
    // With 1280 × 720 and 1920 × 1080 on offer, the first leads to the second and the second wraps
    // to the first. A saved size that is not in the list also goes to the first. The end test
    // comes first because at + 1 is not valid past the end.
    auto at = std::find(sizes.begin(), sizes.end(), currentSize());
    const WindowMode next = at == sizes.end() || at + 1 == sizes.end() ? sizes.front() : *(at + 1);
    PlayerSettings::set("windowWidth", next.width);
    PlayerSettings::set("windowHeight", next.height);
    refresh();
}

// An absent "maxFps" means the display's rate, while a stored 0 means no cap, so the two are told
// apart with has() and not by value. The full round is absent, 30, 60, 120, 144, 0, absent.
void OptionsPanel::NextFrameCap() {
    // The display's rate, then each cap in turn, then the display's again.
    if (!Settings::has("maxFps")) {
        PlayerSettings::set("maxFps", kFrameCaps[0]);
    } else {
        const double now = Settings::number("maxFps");
        // Compares exactly, so a saved cap outside the list, such as 75, is not found; the setting
        // is then erased and the round restarts from the display's rate.
        const auto at = std::find(std::begin(kFrameCaps), std::end(kFrameCaps), now);
        if (at == std::end(kFrameCaps) || at + 1 == std::end(kFrameCaps))
            PlayerSettings::erase("maxFps");
        else
            PlayerSettings::set("maxFps", *(at + 1));
    }
    refresh();
}

void OptionsPanel::NextQuality() {
    // Taken before the new value is saved, as the test below compares old with new: medium to high
    // and high to low give the message, low to medium just redraws. With nothing saved this is
    // "high", so the first click leads to "low".
    const std::string now = currentQuality();
    const auto at = std::find(std::begin(kQualities), std::end(kQualities), now);
    const std::string next = at == std::end(kQualities) || at + 1 == std::end(kQualities) ? kQualities[0] : *(at + 1);
    PlayerSettings::set("graphicsQuality", next);
    // Only High smooths edges, with samples the window is made with.
    if ((now == "high") != (next == "high"))
        say(TextTable::text("opt.quality_next_start"));
    else
        refresh();
}

// An unknown action name changes nothing, not even a wait already under way. A known one replaces
// the action that was waiting.
void OptionsPanel::Bind(const std::string& action) {
    const ActionInfo* a = KeyBindings::find(action);
    if (!a) return;
    // Set ahead of say(), whose refresh() draws "…" in place of the waiting action's key.
    waiting_ = a->action;
    say(TextTable::format("opt.press_key", {actionShown(a->action)}));
}

void OptionsPanel::ResetKeys() {
    waiting_.reset();
    KeyBindings::reset();
    say(TextTable::text("opt.keys_reset"));
}

// Needs waiting_ to be set; Update() tests that before calling.
void OptionsPanel::keyPressed(const std::string& name) {
    const Action a = *waiting_;
    // Cleared before any say(), so the redraw shows a key again instead of "…". One Bind()
    // therefore takes one key, even when that key is refused.
    waiting_.reset();
    // Escape cancels before bind() is reached, so it cannot be given to an action from this panel.
    if (name == "Escape") {
        say(TextTable::text("opt.bind_cancelled"));
        return;
    }
    const KeyBindings::Result r = KeyBindings::bind(a, name);
    switch (r.outcome) {
        case KeyBindings::Outcome::Refused:
            say(TextTable::format("opt.key_refused", {keyShown(name)}));
            break;
        case KeyBindings::Outcome::Swapped:
            // keyOf() is asked after the bind, so the message names the key the other action holds
            // now.
            say(TextTable::format("opt.key_swapped", {keyShown(name), actionShown(a), actionShown(*r.other),
                                                      keyShown(KeyBindings::keyOf(*r.other))}));
            break;
        case KeyBindings::Outcome::Bound:
            say(TextTable::format("opt.key_bound", {actionShown(a), keyShown(name)}));
            break;
    }
}

// Runs each frame for each slider and acts just while the pointer holds it. Writing, clicking and
// redrawing wait until the pointer reaches another volume step.
void OptionsPanel::follow(const Ref<GameObject>& slider, const Ref<GameObject>& fill, const char* setting,
                          bool audible) {
    if (!slider) return;
    const PointerHold* hold = slider->GetComponent<PointerHold>();
    const RectTransform* track = slider->GetComponent<RectTransform>();
    if (!hold || !track || !hold->held) return;
    const Rect r = track->screenRect();
    // Keeps the division below from a zero width.
    if (r.width <= 0) return;
    // On a track from x = 100 with width 200, a pointer at 173 gives 0.365; times 20 that is 7.3,
    // rounded to step 7, so 0.35 is stored. A pointer dragged past either end counts as 0 or 1.
    const float at = std::clamp((hold->position.x - r.x) / r.width, 0.f, 1.f);
    const double stepped = static_cast<double>(std::lround(at * kVolumeSteps)) / kVolumeSteps;
    // Steps lie 0.05 apart, so a difference under 0.025 is the step already stored. Without this
    // return a held but unmoving pointer would save the setting every frame.
    if (std::fabs(stepped - Settings::number(setting, 1)) < 0.5 / kVolumeSteps) return;
    PlayerSettings::set(setting, stepped);
    if (fill)
        if (Image* image = fill->GetComponent<Image>()) image->fillAmount = static_cast<float>(stepped);
    if (audible && click)
        if (AudioSource* source = click->GetComponent<AudioSource>()) source->Play();
    refresh();
}

void OptionsPanel::Update() {
    follow(musicSlider, musicFill, "musicVolume", false);  // the music itself follows
    follow(soundSlider, soundFill, "soundVolume", true);
    if (waiting_) {
        const std::string& typed = World::current().input().keyTyped;
        // An empty string means no key was typed in this frame, and the wait goes on.
        if (!typed.empty()) {
            keyPressed(typed);
            refresh();
        }
    }
}

void OptionsPanel::say(std::string text) {
    // Kept rather than just drawn, because each refresh() writes the message label anew; it stays
    // until the next say() or Open().
    said_ = std::move(text);
    refresh();
}

void OptionsPanel::refresh() {
    // Clamped for display alone: a stored 1.7 shows as 100% with a full bar, and the setting
    // itself is untouched.
    const double music = std::clamp(Settings::number("musicVolume", 1), 0.0, 1.0);
    const double sound = std::clamp(Settings::number("soundVolume", 1), 0.0, 1.0);
    show(musicValue, percent(music));
    show(soundValue, percent(sound));
    if (musicFill)
        if (Image* i = musicFill->GetComponent<Image>()) i->fillAmount = static_cast<float>(music);
    if (soundFill)
        if (Image* i = soundFill->GetComponent<Image>()) i->fillAmount = static_cast<float>(sound);
    show(fullscreenValue, onOff(Settings::flag("fullscreen")));
    show(vsyncValue, onOff(Settings::flag("vsync", true)));
    show(fpsValue, onOff(Settings::flag("showFps")));
    const WindowMode size = currentSize();
    show(sizeValue, std::to_string(size.width) + " × " + std::to_string(size.height));
    // Absence is tested before the number is read, as it has its own text. Zero or less reads as
    // no cap, and a fractional cap is rounded, so 59.94 shows as 60.
    if (!Settings::has("maxFps"))
        show(maxFpsValue, TextTable::text("opt.fps_display"));
    else if (const double cap = Settings::number("maxFps"); cap <= 0)
        show(maxFpsValue, TextTable::text("opt.fps_none"));
    else
        show(maxFpsValue, TextTable::format("opt.fps_n", {std::to_string(static_cast<int>(std::lround(cap)))}));
    // A quality the table has no row for is shown by its raw name.
    const std::string quality = "opt.quality." + currentQuality();
    show(qualityValue, TextTable::has(quality) ? TextTable::text(quality) : currentQuality());
    // Stops at the shorter of labels and actions. The cast ties label i to the action with value
    // i, so the order of keyValues has to match the Action values.
    for (std::size_t i = 0; i < keyValues.size() && i < KeyBindings::kActions; ++i) {
        const Action a = static_cast<Action>(i);
        show(keyValues[i], waiting_ == a ? std::string("…") : keyShown(KeyBindings::keyOf(a)));
    }
    show(message, said_);
    // The list is fetched at each redraw, not each frame, and joined with commas.
    const std::vector<std::string> pads = World::current().services().display->controllers();
    std::string list;
    for (const std::string& p : pads) list += (list.empty() ? "" : ", ") + p;
    show(controllers, pads.empty() ? TextTable::text("opt.no_controllers") : TextTable::format("opt.controllers", {list}));
}

void OptionsPanel::describe(Describe<OptionsPanel>& d) {
    d.base<Behaviour>();
    d.field("musicSlider", &OptionsPanel::musicSlider);
    d.field("soundSlider", &OptionsPanel::soundSlider);
    d.field("musicFill", &OptionsPanel::musicFill);
    d.field("soundFill", &OptionsPanel::soundFill);
    d.field("musicValue", &OptionsPanel::musicValue);
    d.field("soundValue", &OptionsPanel::soundValue);
    d.field("fullscreenValue", &OptionsPanel::fullscreenValue);
    d.field("sizeValue", &OptionsPanel::sizeValue);
    d.field("vsyncValue", &OptionsPanel::vsyncValue);
    d.field("fpsValue", &OptionsPanel::fpsValue);
    d.field("maxFpsValue", &OptionsPanel::maxFpsValue);
    d.field("qualityValue", &OptionsPanel::qualityValue);
    d.field("keyValues", &OptionsPanel::keyValues);
    d.field("message", &OptionsPanel::message);
    d.field("controllers", &OptionsPanel::controllers);
    d.field("click", &OptionsPanel::click);
    d.method("Open", &OptionsPanel::Open);
    d.method("Close", &OptionsPanel::Close);
    d.method("Toggle", &OptionsPanel::Toggle);
    d.method("NextSize", &OptionsPanel::NextSize);
    d.method("NextFrameCap", &OptionsPanel::NextFrameCap);
    d.method("NextQuality", &OptionsPanel::NextQuality);
    d.method("Bind", &OptionsPanel::Bind);
    d.method("ResetKeys", &OptionsPanel::ResetKeys);
}

}  // namespace nextstop
