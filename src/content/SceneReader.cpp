/*
 * Builds staged objects from JSON in three passes: make every object of a file, link its parents,
 * and, once the outermost file is done, read all queued component fields. Placing a prefab runs
 * readFile again inside the first pass, so a copy's objects are made and linked before the placing
 * file goes on. made_ owns the objects until read succeeds, and scopes_ keeps each file's ids
 * alive for the queued fields. where_ grows and shrinks with nested Context objects; an error is
 * thrown with its place in front and turned into a return value in read.
 */
#include "content/SceneReader.h"

#include <algorithm>
#include <span>
#include <stdexcept>
#include <string_view>

#include "platform/GameObject.h"
#include "platform/JsonFile.h"
#include "platform/Reflection.h"
#include "platform/World.h"

namespace nextstop {

namespace {

// Thrown with the whole message; only SceneReader::read sees it.
class SceneError : public std::runtime_error {
public:
    explicit SceneError(const std::string& what) : std::runtime_error(what) {}
};

using Keys = std::span<const std::string_view>;
constexpr std::string_view kObjectKeys[] = {"id", "name", "tag", "active", "parent",
                                            "position", "rotation", "scale", "components"};
constexpr std::string_view kPlacementKeys[] = {"id", "prefab", "name", "tag", "active", "parent",
                                               "position", "rotation", "scale", "overrides"};
constexpr std::string_view kOverrideKeys[] = {"name", "tag", "active", "position", "rotation",
                                              "scale", "components"};

bool allows(Keys keys, std::string_view key) { return std::ranges::find(keys, key) != keys.end(); }

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

// Ids may not hold "/" (it walks into placed prefabs) nor "#" (it starts a reference).
bool isId(const std::string& id) {
    return !id.empty() && id.find_first_of("/#") == std::string::npos;
}

}  // namespace

// size_ is taken before the part is added, and the destructor cuts where_ back to it. With where_
// at "Level1.json: " it holds 13, whatever is added after. Contexts must therefore end in reverse
// order, as locals do.
SceneReader::Context::Context(SceneReader& reader, const std::string& part)
    : reader_(reader), size_(reader.where_.size()) {
    reader_.where_ += part;
    reader_.where_ += ": ";
}

SceneReader::Context::~Context() { reader_.where_.resize(size_); }

// The full text is copied into the exception here, because unwinding destroys the Contexts and
// shortens where_ before read catches it.
void SceneReader::fail(const std::string& message) const { throw SceneError(where_ + message); }

void SceneReader::failAt(const std::string& where, const std::string& message) {
    throw SceneError(where + message);
}

bool SceneReader::read(const std::string& label, const Json& doc,
                       std::vector<std::unique_ptr<GameObject>>& out, std::string& error) {
    // A failed read stops wherever it was, with entries still in placing_ and pointers in fields_,
    // so each read starts by emptying everything.
    made_.clear();
    scopes_.clear();
    fields_.clear();
    prefabCache_.clear();
    placing_.clear();
    where_.clear();
    bool ok = true;
    try {
        readFile(label, doc, false);
        // Runs once, for the scene and all its placed prefabs together, since only now does every
        // object a reference may name exist.
        readFields();
    } catch (const SceneError& e) {
        error = e.what();
        ok = false;
    } catch (const std::exception& e) {
        error = label + ": " + e.what();
        ok = false;
    }
    if (!ok) {
        // Children were made after their prefab roots; let them go first.
        while (!made_.empty()) made_.pop_back();
        return false;
    }
    for (auto& o : made_) out.push_back(std::move(o));
    made_.clear();
    return true;
}

SceneReader::Built SceneReader::readFile(const std::string& label, const Json& doc, bool isPrefab) {
    Context file(*this, label);
    if (!doc.is_object()) fail("expected an object {\"objects\": [...]}, got " + shortJson(doc));
    for (auto& [key, value] : doc.items())
        if (key != "objects") fail("unknown key " + quoted(key));
    auto list = doc.find("objects");
    if (list == doc.end()) fail("missing \"objects\"");
    if (!list->is_array()) fail("\"objects\": expected a list, got " + shortJson(*list));

    // The scope sits behind a pointer because a nested prefab adds to scopes_ while this reference
    // is in use; growth of the vector moves the pointers, not the scopes.
    IdScope& scope = *scopes_.emplace_back(std::make_unique<IdScope>());
    std::vector<Entry> entries;
    entries.reserve(list->size());
    for (size_t i = 0; i < list->size(); ++i) entries.push_back(readObject((*list)[i], i, scope));
    for (auto& e : entries) link(e, scope);

    Built built;
    built.scope = &scope;
    // Has to follow linking, since before it each object listed in the file still looks like a
    // root.
    if (isPrefab) built.root = findRoot(entries);
    return built;
}

SceneReader::Entry SceneReader::readObject(const Json& object, size_t index, IdScope& scope) {
    const std::string number = "object #" + std::to_string(index);
    if (!object.is_object()) fail(number + ": expected an object, got " + shortJson(object));
    auto idValue = object.find("id");
    if (idValue == object.end()) fail(number + ": missing \"id\"");
    if (!idValue->is_string() || !isId(idValue->get<std::string>()))
        fail(number + ": \"id\": expected a text without \"/\" or \"#\", got " + shortJson(*idValue));
    const std::string id = idValue->get<std::string>();

    Context here(*this, "object " + quoted(id));
    // Checked before anything is made. Ids are compared within this file only, as each prefab copy
    // has a scope of its own.
    if (scope.contains(id)) fail("duplicate id");
    // The "prefab" key alone decides the kind, so a placement with "components" is rejected; such
    // changes go under "overrides".
    const bool placement = object.contains("prefab");
    for (auto& [key, value] : object.items()) {
        if (!allows(placement ? Keys(kPlacementKeys) : Keys(kObjectKeys), key))
            fail("unknown key " + quoted(key) + (placement ? " for a prefab placement" : ""));
    }
    GameObject* made = placement ? placePrefab(object, id, scope) : makeObject(object, id, scope);

    // where_ is copied because link runs after this Context has ended.
    Entry entry{made, nullptr, id, where_};
    if (auto parent = object.find("parent"); parent != object.end() && !parent->is_null())
        entry.parent = &*parent;
    return entry;
}

GameObject* SceneReader::makeObject(const Json& object, const std::string& id, IdScope& scope) {
    auto owned = world_.makeStaged(id);
    GameObject* made = owned.get();
    // The raw pointer stays valid, as made_ may move its unique_ptrs but not the objects they own.
    // Handing the object over first also means that read still destroys it if a later step fails.
    made_.push_back(std::move(owned));
    scope.add(id, made);
    applyLook(*made, object, scope);
    if (auto list = object.find("components"); list != object.end()) {
        if (!list->is_array()) fail("\"components\": expected a list, got " + shortJson(*list));
        for (size_t i = 0; i < list->size(); ++i) readComponent(*made, (*list)[i], i, scope);
    }
    return made;
}

GameObject* SceneReader::placePrefab(const Json& object, const std::string& id, IdScope& scope) {
    const Json& name = object.at("prefab");
    if (!name.is_string()) fail("\"prefab\": expected a prefab name, got " + shortJson(name));
    const std::string prefab = name.get<std::string>();
    Built copy = instantiate(prefab);
    // Like any object, a placement is called by its id unless it says otherwise.
    copy.root->name = id;
    applyLook(*copy.root, object, scope);
    // The copy's scope goes in with its root so that "#placement/innerId" can reach inside.
    scope.add(id, copy.root, copy.scope);
    if (auto overrides = object.find("overrides"); overrides != object.end())
        applyOverrides(*overrides, copy, prefab, scope);
    return copy.root;
}

SceneReader::Built SceneReader::instantiate(const std::string& prefab) {
    // placing_ holds only prefabs still being read, so using one twice side by side is fine. With
    // X, A, B in it, placing A reports "A -> B -> A"; X lies outside the loop and is left out.
    if (auto loop = std::find(placing_.begin(), placing_.end(), prefab); loop != placing_.end()) {
        std::string chain;
        for (auto it = loop; it != placing_.end(); ++it) chain += *it + " -> ";
        fail("prefab cycle: " + chain + prefab);
    }
    const PrefabDocument& doc = prefabDocument(prefab);
    placing_.push_back(prefab);
    Built copy = readFile(doc.label, doc.json, true);
    placing_.pop_back();
    return copy;
}

const PrefabDocument& SceneReader::prefabDocument(const std::string& name) {
    if (auto it = prefabCache_.find(name); it != prefabCache_.end()) return it->second;
    PrefabDocument doc;
    std::string error;
    if (!prefabs_.load(name, doc, error)) fail(error);
    // Queued fields point into this document until readFields runs. A std::map does not move its
    // elements, so loading more prefabs leaves those pointers and the returned reference valid.
    return prefabCache_.emplace(name, std::move(doc)).first->second;
}

void SceneReader::readComponent(GameObject& owner, const Json& component, size_t index,
                                const IdScope& scope) {
    const std::string number = "(#" + std::to_string(index) + ")";
    if (!component.is_object())
        fail("component " + number + ": expected an object with \"type\", got " + shortJson(component));
    auto type = component.find("type");
    if (type == component.end()) fail("component " + number + ": missing \"type\"");
    if (!type->is_string())
        fail("component " + number + ": \"type\": expected a type name, got " + shortJson(*type));

    Context here(*this, "component " + type->get<std::string>() + " " + number);
    const TypeInfo* info = TypeRegistry::find(type->get<std::string>());
    if (!info) fail("unknown component type");
    if (!info->create) fail("this type cannot be made from a file");
    Component* made = owner.AddComponent(info->create());
    for (auto& [key, value] : component.items())
        if (key != "type") queueField(*made, *info, key, value, scope);
}

// Runs after the copy has queued its own fields, so override values land later in fields_ and are
// applied last when both set the same field. They are queued with the placing file's scope, not
// the copy's, so "#id" is looked up there.
void SceneReader::applyOverrides(const Json& overrides, const Built& copy, const std::string& prefab,
                                 const IdScope& scope) {
    if (!overrides.is_object())
        fail("\"overrides\": expected an object {\"innerId\": {...}}, got " + shortJson(overrides));
    for (auto& [path, change] : overrides.items()) {
        Context here(*this, "overrides " + quoted(path));
        GameObject* target = path.empty() ? copy.root : copy.scope->find(path);
        if (!target) fail("no object with this id in prefab " + quoted(prefab));
        if (!change.is_object()) fail("expected an object, got " + shortJson(change));
        for (auto& [key, value] : change.items())
            if (!allows(kOverrideKeys, key))
                fail("unknown key " + quoted(key));
        applyLook(*target, change, scope);
        if (auto components = change.find("components"); components != change.end())
            applyComponentOverrides(*target, *components, scope);
    }
}

void SceneReader::applyComponentOverrides(GameObject& target, const Json& components,
                                          const IdScope& scope) {
    if (!components.is_object())
        fail("\"components\": expected an object {\"Type\": {\"field\": value}}, got " +
             shortJson(components));
    for (auto& [type, fields] : components.items()) {
        Context here(*this, "component " + type);
        const TypeInfo* info = TypeRegistry::find(type);
        if (!info) fail("unknown component type");
        Component* found = nullptr;
        // Compares TypeInfo addresses and stops at the first match, so a second component of the
        // same type on the object cannot be reached.
        for (auto& c : target.components())
            if (c->typeInfo() == info) { found = c.get(); break; }
        if (!found) fail("the object has no component of this type");
        if (!fields.is_object()) fail("expected an object {\"field\": value}, got " + shortJson(fields));
        for (auto& [key, value] : fields.items()) queueField(*found, *info, key, value, scope);
    }
}

// Serves new objects, placed roots and overrides alike: a key that is absent leaves the object's
// value as it is.
void SceneReader::applyLook(GameObject& object, const Json& values, const IdScope& scope) {
    // Returns true only when the key was there and read, so the shared locals below are used only
    // right after being filled.
    auto get = [&]<class F>(const char* key, F& into) {
        auto it = values.find(key);
        if (it == values.end()) return false;
        try {
            FieldCodec<F>::read(into, *it, scope);
        } catch (const FieldError& e) {
            fail(quoted(key) + ": " + e.what());
        }
        return true;
    };
    std::string text;
    bool flag = true;
    Vector3 vector;
    Quaternion rotation;
    if (get("name", text)) object.name = text;
    if (get("tag", text)) object.tag = text;
    if (get("active", flag)) object.SetActive(flag);  // a staged object only keeps the flag
    if (get("position", vector)) object.setLocalPosition(vector);
    if (get("rotation", rotation)) object.setLocalRotation(rotation);
    if (get("scale", vector)) object.setLocalScale(vector);
}

// Finds the field now, so an unknown one fails with the current where_, but stores only pointers
// to the value and scope. Both must outlive readFields: the value sits in the caller's document or
// prefabCache_, the scope in scopes_.
void SceneReader::queueField(Component& component, const TypeInfo& type, const std::string& key,
                             const Json& value, const IdScope& scope) {
    const FieldInfo* field = type.field(key);
    if (!field) {
        if (type.property(key)) fail(quoted(key) + " is worked out while playing and cannot be set in a file");
        fail("unknown field " + quoted(key));
    }
    fields_.push_back({&component, field, &value, &scope, where_ + "field " + quoted(key) + ": "});
}

// Links are checked one at a time against those already made. If A names B and B names A, A goes
// under B first; then B finds A inside itself and fails.
void SceneReader::link(const Entry& entry, const IdScope& scope) {
    if (!entry.parent) return;
    const Json& value = *entry.parent;
    if (!value.is_string())
        failAt(entry.where, "\"parent\": expected a reference \"#id\" or null, got " + shortJson(value));
    GameObject* parent = nullptr;
    try {
        parent = scope.resolve(value.get<std::string>());
    } catch (const FieldError& e) {
        failAt(entry.where, std::string("\"parent\": ") + e.what());
    }
    // SetParent refuses a loop silently; a file that asks for one is broken.
    if (parent == entry.object || parent->IsChildOf(*entry.object))
        failAt(entry.where, "\"parent\": " + shortJson(value) + " is this object or inside it");
    entry.object->SetParent(parent, false);
}

// Demands exactly one parentless object. A nested placement counts by its root alone, because
// entries holds one pointer for each object listed in the file.
GameObject* SceneReader::findRoot(const std::vector<Entry>& entries) {
    const Entry* root = nullptr;
    for (auto& e : entries) {
        if (e.object->parent()) continue;
        if (root) failAt(e.where, "a second object without a parent (the prefab's root is " + quoted(root->id) + ")");
        root = &e;
    }
    if (!root) fail("a prefab needs a root object");
    return root->object;
}

// Goes in queue order, which is what lets an override replace the prefab's own value. Errors use
// the text saved with the field, as where_ no longer names it.
void SceneReader::readFields() {
    for (auto& f : fields_) {
        try {
            f.field->read(*f.component, *f.value, *f.scope);
        } catch (const std::exception& e) {
            failAt(f.where, e.what());
        }
    }
}

}  // namespace nextstop
