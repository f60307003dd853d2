#pragma once
// The running game world: its objects, the frame loop, the scheduler, physics, scene
// loading and the platform services. One world is current at a time; the static facades
// (SceneManager, Input, the service accessors) act on it.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Scheduler.h"

namespace nextstop {

class Behaviour;
class Physics;
class InputState;
class UiPointer;
struct Services;

// Something advanced once a frame after the game's own steps: animations, audio, tweens.
class Ticking {
public:
    virtual ~Ticking() = default;
    virtual void tick(float deltaTime, float unscaledDeltaTime) = 0;
};

// Builds a scene's objects, not yet part of the world, in file order. Returns false with a
// message when the scene cannot be built; nothing of it is then kept.
using SceneBuilder = std::function<bool(World& world, const std::string& scene,
                                        std::vector<std::unique_ptr<GameObject>>& objects,
                                        std::string& error)>;

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world made last and still alive.
    static World& current();
    static World* currentOrNull();

    // --- the frame ------------------------------------------------------------------------
    void Frame(float unscaledDeltaTime);

    // --- objects --------------------------------------------------------------------------
    // A live object, active, its components awakened as they are added.
    GameObject* CreateGameObject(std::string name, GameObject* parent = nullptr);
    // An object for a scene or copy still being built: no moments run until `adopt`.
    std::unique_ptr<GameObject> makeStaged(std::string name);
    // Makes staged objects (in file order) part of the world, then runs Awake and OnEnable
    // in that order on each that is active in hierarchy.
    void adopt(std::vector<std::unique_ptr<GameObject>> objects);

    // Deep copy of `original` and its subtree with every described field; references into
    // the copied tree are re-pointed at the copies.
    GameObject* Instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                            GameObject* parent = nullptr);
    GameObject* Instantiate(const GameObject& original, GameObject* parent = nullptr);
    // Takes effect at the end of the frame.
    void Destroy(GameObject* object);
    void DontDestroyOnLoad(GameObject* object);

    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    // An active object by name, or by path "Root/Child".
    GameObject* Find(std::string_view path) const;
    const std::vector<std::unique_ptr<GameObject>>& objects() const {
        closeHoles();
        return objects_;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType() const {
        // Components come only with objects or AddComponent and go only with their objects,
        // so an answer holds until one of its type next comes or goes.
        auto [at, made] = foundOfType_.try_emplace(std::type_index(typeid(T)));
        Found& known = at->second;
        if (made) known.matches = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
        if (!known.current) {
            closeHoles();
            known.current = true;
            known.found.clear();
            for (auto& o : objects_)
                for (auto& c : o->components())
                    if (auto* t = dynamic_cast<T*>(c.get())) known.found.push_back(t);
        }
        std::vector<T*> out;
        out.reserve(known.found.size());
        for (const void* t : known.found) out.push_back(static_cast<T*>(const_cast<void*>(t)));
        return out;
    }
    template <class T>
    T* FindObjectOfType() const {
        closeHoles();
        for (auto& o : objects_)
            if (o->activeInHierarchy())
                if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }

    // --- scenes ---------------------------------------------------------------------------
    void setSceneList(std::vector<std::string> names) { sceneList_ = std::move(names); }
    const std::vector<std::string>& sceneList() const { return sceneList_; }
    void setSceneBuilder(SceneBuilder builder) { builder_ = std::move(builder); }
    // Which listed scenes can be built yet; without it every listed scene counts as there.
    void setSceneAvailability(std::function<bool(const std::string&)> available) {
        availability_ = std::move(available);
    }
    bool sceneAvailable(const std::string& name) const;
    // Applied at the end of the current frame. A listed scene not available yet is refused
    // with a warning; an unknown name, or a scene that cannot be built, with an error. Either
    // way the refusal is recorded below and the running scene goes on.
    void requestLoad(const std::string& name);
    void requestLoad(int index);
    // Loads at once (start-up, tests). False with a message when the scene cannot be built.
    bool loadNow(const std::string& name, std::string* error = nullptr);
    const std::string& sceneName() const { return sceneName_; }
    // Scenes loaded so far, counting a reload of the same one: lets a watcher see a new scene.
    uint64_t sceneLoads() const { return sceneLoads_; }
    int sceneIndex() const;
    // The scene last refused as coming soon, and how many refusals so far: lets the window
    // tell the player about each one.
    const std::string& comingSoonScene() const { return comingSoonScene_; }
    uint64_t comingSoonCount() const { return comingSoonCount_; }
    // The scene last asked for that could not be loaded, with why (the file and the problem),
    // and how many so far: the window shows each one, a headless run ends on it.
    struct LoadFailure {
        std::string scene, reason;
    };
    const LoadFailure& lastLoadFailure() const { return lastLoadFailure_; }
    uint64_t loadFailureCount() const { return loadFailureCount_; }

    // --- subsystems -----------------------------------------------------------------------
    Scheduler& scheduler() { return scheduler_; }
    Physics& physics() { return *physics_; }
    // Which objects moved since physics last looked.
    TransformJournal& transformJournal() { return transformJournal_; }
    InputState& input() { return *input_; }
    Services& services() { return *services_; }
    // The interface's canvas, canvas pixels: the 1280x720 reference unless the window set
    // its own shape (see RectTransform).
    Vector2 canvasSize() const { return canvasSize_; }
    void setCanvasSize(Vector2 size) { canvasSize_ = size; }
    void addTicking(Ticking* t);
    void removeTicking(Ticking* t);

    // Runs a piece of game code; a missing reference or other error it raises is logged once
    // and ends only that piece.
    void call(Component& target, const char* moment, const std::function<void()>& f);
    void call(Component* target, const char* moment, const std::function<void()>& f);

    // Lifecycle notifications from objects and behaviours.
    void activityChanged(GameObject& root);
    void behaviourEnabledChanged(Behaviour& b);
    void componentAdded(GameObject& owner, Component& c);
    void tagChanged(GameObject& o, const std::string& old);

private:
    void advanceTime(float unscaledDeltaTime);
    void runStarts();
    void runUpdates();
    void tickMedia();
    void endOfFrame();
    void destroyPending();
    void applyPendingLoad();
    bool switchScene(const std::string& name, std::string* error);
    bool listed(const std::string& name) const;
    void loadFailed(const std::string& scene, std::string reason);

    // Objects with this tag in the order they joined, active or not.
    const std::vector<GameObject*>& tagged(std::string_view tag) const;
    void indexTag(GameObject& o);
    void unindexTag(GameObject& o, const std::string& tag);

    void enter(GameObject& o);
    void leave(GameObject& o);
    void syncBehaviour(Behaviour& b, bool objectActive);
    void destroyNow(GameObject& o);
    GameObject* copyTree(const GameObject& src, GameObject* parent, RefRemap& remap,
                         std::vector<std::unique_ptr<GameObject>>& out);
    GameObject* copyOf(const GameObject& original, GameObject* parent,
                       std::vector<std::unique_ptr<GameObject>>& made);

    TransformJournal transformJournal_;  // outlives every object, which write to it
    // Objects freed leave holes here, closed before anything looks: a scene's teardown frees
    // its roots one by one, and closing up the list after each was a walk of it per root.
    void closeHoles() const;
    // The kept answers of FindObjectsOfType that these objects' components, or one component,
    // change: they are found afresh when next asked.
    void contentsChanged(const std::vector<GameObject*>& objects);
    void contentsChanged(const Component& c);

    mutable std::vector<std::unique_ptr<GameObject>> objects_;  // creation order
    mutable bool holes_ = false;
    struct Found {
        bool current = false;
        bool (*matches)(const Component&) = nullptr;  // of the type
        std::vector<const void*> found;              // each a T* of its type
    };
    mutable std::unordered_map<std::type_index, Found> foundOfType_;
    uint64_t joins_ = 0;  // objects adopted so far
    // Leaving swaps an object's slot with the last; the order is put back when next asked.
    struct TagList {
        std::vector<GameObject*> objects;
        bool inOrder = true;
    };
    mutable std::map<std::string, TagList, std::less<>> byTag_;
    std::vector<Behaviour*> behaviours_;                // creation order; null once destroyed
    std::vector<Handle> destroyQueue_;  // handles: a queued object may go with its scene first
    std::vector<Ticking*> ticking_;
    bool compactBehaviours_ = false;

    std::vector<std::string> sceneList_;
    std::string sceneName_;
    uint64_t sceneLoads_ = 0;
    std::string pendingLoad_;
    bool loadPending_ = false;
    SceneBuilder builder_;
    std::function<bool(const std::string&)> availability_;
    std::string comingSoonScene_;
    uint64_t comingSoonCount_ = 0;
    LoadFailure lastLoadFailure_;
    uint64_t loadFailureCount_ = 0;

    Scheduler scheduler_;
    std::unique_ptr<Physics> physics_;
    std::unique_ptr<InputState> input_;
    std::unique_ptr<UiPointer> uiPointer_;
    std::unique_ptr<Services> services_;
    Vector2 canvasSize_{1280, 720};
    World* previous_;
};

// Free helpers on the current world.
inline GameObject* Instantiate(const GameObject& original, Vector3 position, Quaternion rotation) {
    return World::current().Instantiate(original, position, rotation);
}
inline void Destroy(GameObject* object) { World::current().Destroy(object); }
inline void DontDestroyOnLoad(GameObject* object) { World::current().DontDestroyOnLoad(object); }

struct SceneManager {
    static void LoadScene(const std::string& name) { World::current().requestLoad(name); }
    static void LoadScene(int index) { World::current().requestLoad(index); }
    static std::string activeSceneName() { return World::current().sceneName(); }
    static int activeSceneIndex() { return World::current().sceneIndex(); }
    static bool sceneAvailable(const std::string& name) { return World::current().sceneAvailable(name); }
};

}  // namespace nextstop
