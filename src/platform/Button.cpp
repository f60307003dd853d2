/*
 * Reads a button's click bindings and shortcut keys from scene data, shows them back to the
 * console, and carries out the click. Bindings are checked in full when read, yet press() looks up
 * target, type and method again at each click, because objects can vanish in between. A binding
 * that cannot be called is logged and skipped without holding up the ones after it.
 */
#include "platform/Button.h"

#include "platform/GameObject.h"
#include "platform/JsonFile.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "platform/World.h"

namespace nextstop {

namespace {
// Matches the exact type by comparing TypeInfo addresses, so a component of a derived type is not
// found under its base's name. With several of the same type, the first in component order is
// taken.
Component* componentOfType(const GameObject& o, const TypeInfo& type) {
    for (auto& c : o.components())
        if (c->typeInfo() == &type) return c.get();
    return nullptr;
}

// Tells a missing key from a wrong value, so the load error says which it is. An empty string is
// refused as well, since it could name neither a type nor a method.
std::string textAt(const Json& j, const char* key) {
    if (!j.contains(key)) throw FieldError(std::string(key) + " is missing");
    const Json& v = j[key];
    if (!v.is_string() || v.get<std::string>().empty())
        throw FieldError(std::string(key) + ": expected a name, got " + shortJson(v));
    return v.get<std::string>();
}
}  // namespace

void FieldCodec<ButtonBinding>::read(ButtonBinding& f, const Json& j, const RefResolver& r) {
    if (!j.is_object())
        throw FieldError("expected {\"target\": \"#id\", \"component\": ..., \"method\": ...}, got " + shortJson(j));
    // Unknown keys are errors, so a misspelt "argument" is reported instead of the method being
    // called without one.
    for (auto& [key, value] : j.items())
        if (key != "target" && key != "component" && key != "method" && key != "argument")
            throw FieldError("unknown key \"" + key + "\" (target, component, method, argument)");
    std::string component = textAt(j, "component");
    std::string method = textAt(j, "method");
    if (!j.contains("target")) throw FieldError("target is missing");
    GameObject* target = resolveObjectRef(j["target"], r);
    if (!target) throw FieldError("target: a click needs an object to act on");

    const TypeInfo* type = TypeRegistry::find(component);
    if (!type) throw FieldError("no component type named \"" + component + "\"");
    std::optional<std::string> argument;
    bool argumentIsSetting = false;
    if (j.contains("argument")) {
        const Json& a = j["argument"];
        // The object form must hold "setting" and nothing else. Whether that setting has a value
        // is not checked here; press() finds out at the click.
        if (a.is_object() && a.size() == 1 && a.contains("setting") && a["setting"].is_string()) {
            argument = a["setting"].get<std::string>();
            argumentIsSetting = true;
        } else if (a.is_string()) {
            argument = a.get<std::string>();
        } else {
            throw FieldError("argument: expected a text or {\"setting\": \"name\"}, got " + shortJson(a));
        }
    }
    const MethodInfo* m = type->method(method);
    // The presence of an argument decides which form the method must have: without one it needs
    // `call`, with one `callWithText`. An empty text still counts as an argument.
    if (!argument && (!m || !m->call))
        throw FieldError(component + " has no method \"" + method + "\" that takes no argument");
    if (argument && (!m || !m->callWithText))
        throw FieldError(component + " has no method \"" + method + "\" that takes a text");
    if (!componentOfType(*target, *type))
        throw FieldError("object \"" + target->name + "\" has no " + component);
    // Assigned only after every check has passed, so a FieldError leaves the earlier binding
    // untouched.
    f = ButtonBinding{target, std::move(component), std::move(method), std::move(argument), argumentIsSetting};
}

Value FieldCodec<ButtonBinding>::inspect(const ButtonBinding& f) {
    GameObject* o = f.target.get();
    // A target that no longer exists shows as null, while component and method stay readable.
    Json j = {{"target", o ? Json("@" + o->name) : Json(nullptr)}, {"component", f.component}, {"method", f.method}};
    if (f.argument) j["argument"] = f.argumentIsSetting ? Json{{"setting", *f.argument}} : Json(*f.argument);
    return Value::of(j);
}

// The target is the one object reference in a binding; the rest is text and stays the same when
// references are remapped.
void FieldCodec<ButtonBinding>::remap(ButtonBinding& f, const RefRemap& m) {
    FieldCodec<Ref<GameObject>>::remap(f.target, m);
}

void Button::describe(Describe<Button>& d) {
    d.field("interactable", &Button::interactable);
    d.field("onClick", &Button::onClick);
    d.field("normalColor", &Button::normalColor);
    d.field("highlightedColor", &Button::highlightedColor);
    d.field("pressedColor", &Button::pressedColor);
    d.field("disabledColor", &Button::disabledColor);
    d.field("shortcut", &Button::shortcut);
}

bool KeyName::matches(Key key) const {
    for (const std::string& n : names)
        if (keyFromName(n) == key) return true;
    return false;
}

void FieldCodec<KeyName>::read(KeyName& f, const Json& j, const RefResolver&) {
    auto name = [](const Json& one) {
        if (!one.is_string()) throw FieldError("expected the name of a key, got " + shortJson(one));
        std::string n = one.get<std::string>();
        if (!keyFromName(n)) throw FieldError("no key named " + shortJson(one));
        return n;
    };
    // Collected aside first, so a bad name in the middle of a list leaves `f` as it was.
    KeyName out;
    if (j.is_array()) {
        for (const Json& one : j) out.names.push_back(name(one));
    } else if (!(j.is_string() && j.get<std::string>().empty())) {
        // Reached for any value that is neither a list nor "", so a number or an object fails in
        // name() with a message showing it.
        out.names.push_back(name(j));
    }
    f = std::move(out);
}

Value FieldCodec<KeyName>::inspect(const KeyName& f) {
    // Gives back the shapes that read() takes: "c" for one name, "" for none, ["escape", "p"] for
    // several.
    if (f.names.size() == 1) return Value::of(f.names.front());
    if (f.names.empty()) return Value::of("");
    return Value::of(Json(f.names));
}

bool Button::press() {
    if (!interactable || !gameObject().activeInHierarchy()) return false;
    // A handler may edit this list (or switch the button off); the click that began still
    // runs the bindings it began with.
    const std::vector<ButtonBinding> bindings = onClick;
    // Built before any handler runs, so the log texts below do not read the game object again
    // after a handler may have changed it.
    const std::string where = "Button on \"" + gameObject().name + "\"";
    for (auto& b : bindings) {
        // Looked up inside the loop because an earlier binding of the same click may have
        // destroyed this target or removed its component.
        GameObject* target = b.target.get();
        const TypeInfo* type = TypeRegistry::find(b.component);
        const MethodInfo* m = type ? type->method(b.method) : nullptr;
        Component* c = target && type ? componentOfType(*target, *type) : nullptr;
        bool callable = m && (b.argument ? static_cast<bool>(m->callWithText) : static_cast<bool>(m->call));
        if (!c || !callable) {
            Log::ErrorOnce(where + ": cannot call " + b.component + "." + b.method +
                           (target ? " on \"" + target->name + "\"" : std::string(": its target is gone")));
            continue;
        }
        if (b.argument && b.argumentIsSetting) {
            // Read at click time, so a changed setting takes effect without reloading the scene.
            // An empty text counts as not set, and the method is not called.
            const std::string text = Settings::text(*b.argument);
            if (text.empty()) {
                Log::ErrorOnce(where + ": the setting \"" + *b.argument + "\" it passes is not set");
                continue;
            }
            world().call(*c, b.method.c_str(), [c, m, &text] { m->callWithText(*c, text); });
        } else if (b.argument)
            world().call(*c, b.method.c_str(), [c, m, &b] { m->callWithText(*c, *b.argument); });
        else
            world().call(*c, b.method.c_str(), [c, m] { m->call(*c); });
    }
    // True means the click was accepted, even when the list is empty or every binding was skipped.
    return true;
}

// The order of the tests is the priority: a disabled button shows disabledColor even while hovered
// or pressed, and pressed wins over hovered.
Color Button::currentColor() const {
    if (!interactable) return disabledColor;
    if (pressedLook) return pressedColor;
    if (hovered) return highlightedColor;
    return normalColor;
}

}  // namespace nextstop
