/*
 * Maps a property name on an object to the value behind it, for reading and writing. The object's
 * own properties are handled by direct calls on GameObject; other names go through a table of
 * shorthands, each listing the component members that may stand behind it. For a shorthand,
 * backing() picks a component and its described member, and that member does the conversion. has()
 * judges the name alone, so a name it accepts can still throw in read() or write() when the object
 * lacks the component.
 */
#include "console/ObjectProperties.h"

#include <array>
#include <string>
#include <vector>

#include "console/ConsoleError.h"
#include "console/MemberLookup.h"
#include "platform/JsonFile.h"

namespace nextstop {

namespace {
struct Backing {
    const char* type;    // a described class name, or nullptr: any component with the member
    const char* member;
};

struct Shorthand {
    const char* name;
    std::vector<Backing> backings;  // the first one the object carries wins
};

// Built on the first call and kept for the rest of the run, so the pointers that shorthand()
// returns into it stay valid.
const std::vector<Shorthand>& shorthands() {
    // Order within a row decides: an object with both an Image and a Text gives the Image's color.
    static const std::vector<Shorthand> table = {
        {"text", {{"Text", "text"}}},
        {"color", {{"Image", "color"}, {"Text", "color"}, {"MeshRenderer", "color"}}},
        {"fill", {{"Image", "fillAmount"}}},
        {"interactable", {{"Button", "interactable"}}},
        {"enabled", {{nullptr, "enabled"}}},
        {"playing", {{"AudioSource", "isPlaying"}}},
        {"clip", {{"AudioSource", "clip"}}},
        {"kinematic", {{"Rigidbody", "isKinematic"}}},
        {"constraints", {{"Rigidbody", "constraints"}}},
        {"material", {{"MeshRenderer", "material"}}},
        {"emission", {{"MeshRenderer", "emission"}}},
        {"animation", {{"Animation", "lastPlayed"}}},
    };
    return table;
}

// Keep this in step with the name comparisons in read() and write(). Only has() consults this
// list, so a name added here alone would be accepted and then refused.
constexpr std::array<std::string_view, 6> kOwn = {"name", "tag", "active", "activeInHierarchy", "position",
                                                  "rotation"};

const Shorthand* shorthand(std::string_view name) {
    // Taken by reference because the address is returned; a copy would be gone by then.
    for (auto& s : shorthands())
        if (s.name == name) return &s;
    return nullptr;
}

struct Target {
    Component* component = nullptr;
    const FieldInfo* member = nullptr;
};

// Tries the backings in table order and returns with both pointers set, or throws. Callers
// therefore use the result without checking it.
Target backing(const GameObject& o, const Shorthand& s) {
    Target t;
    for (const Backing& b : s.backings) {
        if (!b.type) {
            // Without a type, the lookup goes by member name and fills in the member along with
            // the component.
            t.component = MemberLookup::componentWith(o, b.member, &t.member);
        } else if ((t.component = MemberLookup::componentOfType(o, b.type))) {
            t.member = MemberLookup::of(*t.component->typeInfo(), b.member);
        }
        // A component of the right type is not enough: if its description lacks the member, the
        // search moves on to the next backing.
        if (t.component && t.member) return t;
    }
    // Must come before the list of types below, which builds strings from type and cannot take a
    // null one.
    if (!s.backings.front().type)
        throw ConsoleError("\"" + o.name + "\" has no component with \"" + s.backings.front().member + "\"");
    std::string kinds;
    // For color this gives "Image or Text or MeshRenderer".
    for (const Backing& b : s.backings) kinds += (kinds.empty() ? "" : " or ") + std::string(b.type);
    throw ConsoleError("\"" + o.name + "\" has no " + kinds + " for \"" + s.name + "\"");
}

std::string textOf(const Json& j) {
    // Other JSON types are not converted: 5 is refused where "5" is accepted.
    if (!j.is_string()) throw FieldError("expected a text, got " + shortJson(j));
    return j.get<std::string>();
}
}  // namespace

bool ObjectProperties::has(std::string_view name) {
    for (auto own : kOwn)
        if (own == name) return true;
    return shorthand(name) != nullptr;
}

Value ObjectProperties::read(GameObject& o, std::string_view name) {
    if (name == "name") return Value::of(o.name);
    if (name == "tag") return Value::of(o.tag.str());
    if (name == "active") return Value::of(o.activeSelf());
    if (name == "activeInHierarchy") return Value::of(o.activeInHierarchy());
    if (name == "position") return FieldCodec<Vector3>::inspect(o.position());
    if (name == "rotation") return FieldCodec<Quaternion>::inspect(o.rotation());
    const Shorthand* s = shorthand(name);
    if (!s) throw ConsoleError("\"" + o.name + "\" has no property \"" + std::string(name) + "\"");
    Target t = backing(o, *s);
    return t.member->inspect(*t.component);
}

void ObjectProperties::write(GameObject& o, std::string_view name, const Json& j, const RefResolver& r) {
    if (name == "name") {
        o.name = textOf(j);
    } else if (name == "tag") {
        o.tag = textOf(j);
    } else if (name == "active") {
        // Read into a local first, so a value the codec refuses throws before the object is
        // touched. Position and rotation below work the same way.
        bool active = true;
        FieldCodec<bool>::read(active, j, r);
        o.SetActive(active);
    } else if (name == "activeInHierarchy") {
        // The property exists but takes no value, hence a FieldError and not the ConsoleError for
        // unknown names.
        throw FieldError("activeInHierarchy is read-only; set active");
    } else if (name == "position") {
        Vector3 p;
        FieldCodec<Vector3>::read(p, j, r);
        o.setPosition(p);
    } else if (name == "rotation") {
        Quaternion q;
        FieldCodec<Quaternion>::read(q, j, r);
        o.setRotation(q);
    } else if (const Shorthand* s = shorthand(name)) {
        Target t = backing(o, *s);
        t.member->read(*t.component, j, r);
    } else {
        throw ConsoleError("\"" + o.name + "\" has no property \"" + std::string(name) + "\"");
    }
}

}  // namespace nextstop
