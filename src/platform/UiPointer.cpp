/*
 * Wipes the looks and holds set the frame before, then rebuilds them from the current pointers, so
 * a mark lasts only while a pointer renews it. The mouse and touches become samples, and follow
 * compares each with its tracked state to find presses and releases. The element a press began on
 * stays captured until the release, wherever the pointer goes meanwhile, unless it becomes
 * inactive. Hover and shortcut keys come after the pointers.
 */
#include "platform/UiPointer.h"

#include <algorithm>

#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/PointerHold.h"
#include "platform/RectTransform.h"
#include "platform/UiTree.h"
#include "platform/World.h"

namespace nextstop {

namespace {
// Shares the keys of pointers_ with the touch ids, so no touch may use it.
constexpr int kMouse = -1;

bool over(const GameObject& o, Vector2 p) {
    const auto* r = o.GetComponent<RectTransform>();
    return r && r->screenRect().contains(p);
}

// A key may press only what a tap could: a panel over the button (a dialog, the pause
// screen) takes its keys as it takes its taps.
bool reachable(const World& world, const RectTransform& element, const Button& button) {
    // Only the centre is tested: a button covered at its edge still takes its key, one covered in
    // the middle does not.
    return uiHitTest(world, element.screenRect().center()).button == &button;
}
}  // namespace

void UiPointer::process(World& world, const InputState& input) {
    for (auto& h : holding_)
        if (PointerHold* hold = h.get()) hold->held = false;
    holding_.clear();
    for (auto& b : pressedLooks_)
        if (Button* button = b.get()) button->pressedLook = false;
    pressedLooks_.clear();
    if (Button* b = hovered_.get()) b->hovered = false;
    hovered_ = nullptr;

    std::vector<Sample> samples{{kMouse, input.pointer, input.pointerDown}};
    for (const Touch& t : input.touches)
        samples.push_back({t.id, t.position, t.phase != Touch::Phase::Ended});
    for (const Sample& s : samples) follow(world, s, pointers_[s.id]);
    // Touches that ended and were reported go; a touch list that simply lost one counts as
    // its release next frame.
    std::erase_if(pointers_, [&](const auto& entry) {
        if (entry.first == kMouse) return false;
        const bool present = std::any_of(samples.begin(), samples.end(), [&](const Sample& s) { return s.id == entry.first; });
        return !present && !entry.second.down;
    });
    // A touch that vanished while down survives the erase above and is given a release at its last
    // position, which can still click. Its `down` is then false, so the next frame's erase drops
    // it.
    for (auto& entry : pointers_) {
        // Not a structured binding: clang before 16 cannot capture one in a lambda.
        const auto id = entry.first;
        auto& t = entry.second;
        const bool present = std::any_of(samples.begin(), samples.end(), [&](const Sample& s) { return s.id == id; });
        if (!present && t.down) follow(world, {id, t.last, false}, t);
    }

    if (input.pointer != lastPointer_ || input.pointerDown) pointerSeen_ = true;
    lastPointer_ = input.pointer;
    if (pointerSeen_ && !input.pointerDown) {
        const UiHit hit = uiHitTest(world, input.pointer);
        if (hit.button && hit.button->interactable) {
            hit.button->hovered = true;
            hovered_ = hit.button;
        }
    }
    pressShortcuts(world, input);
}

void UiPointer::follow(World& world, const Sample& s, Tracked& t) {
    const bool began = s.down && !t.down;
    const bool ended = !s.down && t.down;
    // Updated before the early returns below, so a press on nothing is not seen as a new press
    // each frame.
    t.down = s.down;
    t.last = s.position;
    if (began) {
        const UiHit hit = uiHitTest(world, s.position);
        t.captured = (hit.button || hit.hold) ? &hit.element->gameObject() : nullptr;
    }
    GameObject* target = t.captured.get();
    if (!target) return;
    // An element switched off during the press loses it for good: switching it on again before the
    // release gives no click.
    if (!target->activeInHierarchy()) {
        t.captured = nullptr;
        return;
    }
    const bool inside = over(*target, s.position);
    // Without keepOutside the hold pauses while the pointer is off the element and resumes when it
    // returns, as the capture remains.
    if (auto* hold = target->GetComponent<PointerHold>(); hold && s.down) {
        if (hold->accepts() && (inside || hold->keepOutside)) {
            hold->held = true;
            hold->position = s.position;
            holding_.push_back(hold);
        }
    }
    auto* button = target->GetComponent<Button>();
    if (button && s.down && inside) {
        button->pressedLook = true;
        pressedLooks_.push_back(button);
    }
    if (ended) {
        t.captured = nullptr;
        // Nothing may have been drawn over the button meanwhile (a panel that opened).
        if (button && inside && uiHitTest(world, s.position).button == button) button->press();
    }
}

void UiPointer::pressShortcuts(World& world, const InputState& input) {
    std::vector<Key> keys;
    for (size_t k = 0; k < static_cast<size_t>(Key::Count); ++k)
        if (input.pressed(static_cast<Key>(k))) keys.push_back(static_cast<Key>(k));
    if (keys.empty()) return;
    // Worked out once, and only in frames where a key was pressed.
    const auto order = uiDrawOrder(world);
    for (Key key : keys) {
        // Goes from the last drawn to the first, so of several buttons sharing a key the topmost
        // reachable one is pressed, and no other. Reachability is tested again for each key, after
        // the presses of the keys before it.
        for (auto it = order.rbegin(); it != order.rend(); ++it) {
            auto* button = (*it)->gameObject().GetComponent<Button>();
            if (!button || !button->interactable || !button->shortcut.matches(key)) continue;
            if (!reachable(world, **it, *button)) continue;
            button->press();
            break;
        }
    }
}

}  // namespace nextstop
