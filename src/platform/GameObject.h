#pragma once
// A scene object: a name, a tag, an own active flag, a place in the object tree, a local
// transform and its components. The world owns every object; others hold Ref<GameObject>.

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/Ref.h"
#include "platform/TransformJournal.h"

namespace nextstop {

class World;
class GameObject;

// An object's tag. Reads as the text it holds; a new one is told to the world, which finds
// objects by tag from an index.
class Tag {
public:
    explicit Tag(GameObject* owner) : owner_(owner) {}
    Tag(const Tag&) = delete;
    Tag& operator=(const Tag& other) { return *this = other.value_; }
    Tag& operator=(std::string value);
    operator const std::string&() const { return value_; }
    const std::string& str() const { return value_; }
    friend bool operator==(const Tag& tag, std::string_view text) { return tag.value_ == text; }
    friend std::ostream& operator<<(std::ostream& out, const Tag& tag);

private:
    GameObject* owner_;
    std::string value_ = "Untagged";
};

class GameObject final : public Object {
public:
    std::string name;
    Tag tag{this};

    ~GameObject() override;

    World& world() const { return *world_; }

    // --- activity -------------------------------------------------------------------------
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    // --- hierarchy ------------------------------------------------------------------------
    GameObject* parent() const { return parent_; }
    const std::vector<GameObject*>& children() const { return children_; }
    GameObject* root();
    // Keeps the world pose unless `worldPositionStays` is false.
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    // A descendant by path of names, "Panel/Button".
    GameObject* Find(std::string_view path) const;
    bool IsChildOf(const GameObject& ancestor) const;

    // --- transform ------------------------------------------------------------------------
    Vector3 localPosition() const { return localPosition_; }
    Quaternion localRotation() const { return localRotation_; }
    Vector3 localScale() const { return localScale_; }
    void setLocalPosition(Vector3 p) {
        localPosition_ = p;
        touchTransform();
    }
    void setLocalRotation(Quaternion q) {
        localRotation_ = q.normalized();
        touchTransform();
    }
    void setLocalScale(Vector3 s) {
        localScale_ = s;
        touchTransform();
    }
    // Moves on with every transform change anywhere: while it stands, no version has changed.
    static uint64_t transformClock() { return transformClock_; }
    // Changes whenever the world pose or scale may have: this object's own transform, a
    // parent's, or its place in the tree. Never repeats, so a reader compares it with the
    // value it last saw to skip work on objects that stood still.
    uint64_t transformVersion() const {
        uint64_t v = transformStamp_;
        for (const GameObject* p = parent_; p; p = p->parent_) v = v > p->transformStamp_ ? v : p->transformStamp_;
        return v;
    }

    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 lossyScale() const;
    void setPosition(Vector3 p);
    void setRotation(Quaternion q);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(Vector3 degrees) { setRotation(Quaternion::Euler(degrees)); }

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;

    enum class Space { Self, World };
    void Rotate(Vector3 axis, float degrees, Space space = Space::Self);
    void Rotate(Vector3 eulerDegrees, Space space = Space::Self);
    // Turns the object so that its forward axis points at `target`.
    void LookAt(Vector3 target, Vector3 worldUp = Vector3::up());
    void LookAt(const GameObject& target) { LookAt(target.position()); }

    // --- components -----------------------------------------------------------------------
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        attach(std::move(c));
        return raw;
    }
    // For components made by type name (scene files, copies).
    Component* AddComponent(std::unique_ptr<Component> component) {
        Component* raw = component.get();
        attach(std::move(component));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // Depth first, this object first; inactive objects only with includeInactive.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto* child : children_)
            if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // True between Destroy() and the end of the frame that carries it out.
    bool destroyPending() const { return destroyPending_; }

private:
    friend class World;
    friend class TransformJournal;
    friend class Tag;
    explicit GameObject(World& world, std::string name);
    void attach(std::unique_ptr<Component> component);
    // A later stamp than any object's so far: the largest along the path to the root grows
    // with every change on it. The world's journal names the object once until drained.
    void touchTransform() {
        transformStamp_ = ++transformClock_;
        if (journalSlot_ == TransformJournal::kUnnamed) journal_->note(*this);
    }

    static inline uint64_t transformClock_ = 0;

    World* world_;
    TransformJournal* journal_;
    size_t journalSlot_ = TransformJournal::kUnnamed;  // where the journal names it
    bool activeSelf_ = true;
    bool destroyPending_ = false;
    bool adopted_ = false;        // part of the running world (not a scene still being built)
    bool dontDestroyOnLoad_ = false;
    bool wasActive_ = false;      // activeInHierarchy as the world last saw it
    bool freeing_ = false;        // being freed by the world, along with its subtree
    size_t slot_ = 0;             // where the world's list of objects holds it
    // In the world's tag index from adoption to destruction: its place in the world's order
    // of joining (0 when out) and its slot in its tag's list.
    uint64_t joined_ = 0;
    size_t tagSlot_ = 0;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::one();
    uint64_t transformStamp_ = ++transformClock_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace nextstop
