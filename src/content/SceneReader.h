#pragma once
// Turns one scene document, and the prefabs it places, into staged objects. Objects are made
// in file order (a placed prefab's objects in its own file order, where the placement
// stands); parents are linked once every object of a file exists, and component fields are
// read last, once every object of the whole scene exists, so a reference may point at an
// object earlier or later in the file, or into a placed prefab. Any error stops the build
// with one message naming the file, object, component and field; nothing is kept.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/IdScope.h"
#include "content/PrefabSource.h"

namespace nextstop {

class World;
class GameObject;
class Component;
class FieldInfo;
struct TypeInfo;

class SceneReader {
public:
    SceneReader(World& world, const PrefabSource& prefabs) : world_(world), prefabs_(prefabs) {}

    // Builds `doc`, called `label` in messages ("Level1.json"). On success appends the staged
    // objects in file order to `out`; on failure leaves `out` alone and says why in `error`.
    bool read(const std::string& label, const nlohmann::json& doc,
              std::vector<std::unique_ptr<GameObject>>& out, std::string& error);

private:
    using Json = nlohmann::json;

    // One file's worth of objects: a scene, or one placed copy of a prefab.
    struct Built {
        GameObject* root = nullptr;  // prefabs only: the first object without a parent
        const IdScope* scope = nullptr;
    };
    // An object of the file being read, waiting for its parent to be linked.
    struct Entry {
        GameObject* object;
        const Json* parent;  // nullptr: no parent
        std::string id;
        std::string where;   // "Level1.json: object \"hud\": "
    };
    // A field value read after every object exists.
    struct PendingField {
        Component* component;
        const FieldInfo* field;
        const Json* value;
        const IdScope* scope;
        std::string where;
    };
    // Adds "part: " to the error context for as long as it lives.
    class Context {
    public:
        Context(SceneReader& reader, const std::string& part);
        ~Context();
        Context(const Context&) = delete;
        Context& operator=(const Context&) = delete;

    private:
        SceneReader& reader_;
        size_t size_;
    };

    Built readFile(const std::string& label, const Json& doc, bool isPrefab);
    Entry readObject(const Json& object, size_t index, IdScope& scope);
    GameObject* makeObject(const Json& object, const std::string& id, IdScope& scope);
    GameObject* placePrefab(const Json& object, const std::string& id, IdScope& scope);
    Built instantiate(const std::string& prefab);
    const PrefabDocument& prefabDocument(const std::string& name);
    void readComponent(GameObject& owner, const Json& component, size_t index, const IdScope& scope);
    void applyOverrides(const Json& overrides, const Built& copy, const std::string& prefab,
                        const IdScope& scope);
    void applyComponentOverrides(GameObject& target, const Json& components, const IdScope& scope);
    void applyLook(GameObject& object, const Json& values, const IdScope& scope);
    void queueField(Component& component, const TypeInfo& type, const std::string& key,
                    const Json& value, const IdScope& scope);
    void link(const Entry& entry, const IdScope& scope);
    GameObject* findRoot(const std::vector<Entry>& entries);
    void readFields();

    [[noreturn]] void fail(const std::string& message) const;
    [[noreturn]] static void failAt(const std::string& where, const std::string& message);

    World& world_;
    const PrefabSource& prefabs_;
    std::vector<std::unique_ptr<GameObject>> made_;
    std::vector<std::unique_ptr<IdScope>> scopes_;
    std::vector<PendingField> fields_;
    std::map<std::string, PrefabDocument> prefabCache_;
    std::vector<std::string> placing_;  // prefabs being placed, outermost first
    std::string where_;
};

}  // namespace nextstop
