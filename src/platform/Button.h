#pragma once
// A pressable piece of interface. What it does is data: a list of bindings, each naming an
// object, a component type on it and a method of that type taking no argument, checked when
// the scene loads so that a renamed method is a load error and not a dead button.

#include <optional>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Input.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/Reflection.h"

namespace nextstop {

struct ButtonBinding {
    Ref<GameObject> target;
    std::string component;  // a registered type name, "GuiManager"
    std::string method;     // one of its methods, "Pause"
    // Given to a method that takes one text ("Level3", an address); absent: none is passed.
    std::optional<std::string> argument;
    // The argument names a setting whose text is passed at each click, so an outside address
    // stays with the other addresses in the settings instead of in the scene.
    bool argumentIsSetting = false;
};

// {"target": "#id", "component": "GuiManager", "method": "Pause"}, optionally with
// "argument": "text" (or {"setting": "name"}) for a method taking one text. Reading checks that the type is
// registered, has that method with that shape, and that the target carries such a component; this
// relies on every object of the scene having its components when references are resolved,
// which is how scenes load. The console shows the target as "@Name".
template <>
struct FieldCodec<ButtonBinding> {
    static std::string kind() { return "click binding"; }
    static void read(ButtonBinding& f, const Json& j, const RefResolver& r);
    static Value inspect(const ButtonBinding& f);
    static void remap(ButtonBinding& f, const RefRemap& m);
};

// The keys that press a button, as scene files and the console name them: one name ("c",
// "escape"), a list of names (["escape", "p"]), or "" for none. A name that is no key is a
// load error, so a misspelt shortcut is caught instead of never firing.
struct KeyName {
    std::vector<std::string> names;
    KeyName() = default;
    KeyName(const char* n) : KeyName(std::string(n)) {}
    KeyName(std::string n) {
        if (!n.empty()) names.push_back(std::move(n));
    }
    bool empty() const { return names.empty(); }
    bool matches(Key key) const;
};

template <>
struct FieldCodec<KeyName> {
    static std::string kind() { return "key name"; }
    static void read(KeyName& f, const Json& j, const RefResolver&);
    static Value inspect(const KeyName& f);
};

class Button final : public Component {
public:
    bool interactable = true;
    std::vector<ButtonBinding> onClick;
    Color normalColor = Color::white();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    // Keys that press the button as a click would ("c", "p"; "" for none), but only while a tap
    // on it would reach it: a panel drawn over the button takes its keys away too. When
    // several such buttons share a key, the one drawn on top takes it.
    KeyName shortcut;

    // Looks the drawing code shows; set by the window's pointer handling.
    bool hovered = false;
    bool pressedLook = false;

    // On an object active in hierarchy and interactable: calls every binding in order and
    // returns true. A binding whose target is gone, or whose call fails, is logged once and
    // the rest still run. Otherwise does nothing and returns false.
    bool press();
    // The tint for the look the button has now.
    Color currentColor() const;

    static void describe(Describe<Button>& d);
};

}  // namespace nextstop
