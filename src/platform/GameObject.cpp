/*
 * Keeps the object tree and works out world poses on demand by walking up the parents from local
 * transforms. Setters for world values convert them back to local ones, and transform changes pass
 * through touchTransform(), which stamps the object and notes it in the journal. Activity and
 * parent changes reach the world only once the object is adopted, while tag changes are passed on
 * only while it is in the tag index.
 */
#include "platform/GameObject.h"

#include <algorithm>
#include <ostream>
#include <utility>

#include "platform/World.h"

namespace nextstop {

Tag& Tag::operator=(std::string value) {
    if (value == value_) return *this;
    // The world is told after the new value is in place, so the old one is kept to pass along.
    std::string old = std::exchange(value_, std::move(value));
    if (owner_->joined_ != 0) owner_->world_->tagChanged(*owner_, old);
    return *this;
}

std::ostream& operator<<(std::ostream& out, const Tag& tag) { return out << tag.value_; }

GameObject::GameObject(World& world, std::string n)
    : name(std::move(n)), world_(&world), journal_(&world.transformJournal()) {}

GameObject::~GameObject() {
    // A journal that still names this object would be left pointing at freed memory.
    if (journalSlot_ != TransformJournal::kUnnamed) journal_->forget(*this);
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->activeSelf_) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    if (adopted_) world_->activityChanged(*this);
}

GameObject* GameObject::root() {
    GameObject* o = this;
    while (o->parent_) o = o->parent_;
    return o;
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    for (GameObject* p = parent; p; p = p->parent_)
        if (p == this) return;  // a cycle would hang every walk up the tree
    // Read before relinking, since the world pose is derived from parent_.
    Vector3 pos = position();
    Quaternion rot = rotation();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    // Needed even when the local values stay as they are: a new parent changes the world pose, and
    // the fresh stamp keeps transformVersion() from falling back to an earlier value.
    touchTransform();
    // Only position and rotation are kept; localScale_ is untouched, so lossyScale() follows the
    // new parent.
    if (worldPositionStays) {
        setPosition(pos);
        setRotation(rot);
    }
    if (adopted_) world_->activityChanged(*this);
}

// Takes one name per step, and the first child with that name wins, active or not. "Panel/Button"
// looks for Button only under the first Panel. An empty path gives nullptr.
GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* at = this;
    while (!path.empty() && at) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (auto* c : at->children_)
            if (c->name == part) { next = c; break; }
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(at == this ? nullptr : at);
}

bool GameObject::IsChildOf(const GameObject& ancestor) const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (o == &ancestor) return true;
    return false;
}

Vector3 GameObject::position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

Quaternion GameObject::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

// Multiplies scales axis by axis up the tree, leaving rotations out.
Vector3 GameObject::lossyScale() const {
    return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

void GameObject::setPosition(Vector3 p) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    touchTransform();
}

void GameObject::setRotation(Quaternion q) {
    q = q.normalized();
    // Undoes the parent's rotation from the left, because rotation() puts the parent's first.
    // Normalizing stops rounding errors from building up.
    localRotation_ = parent_ ? (parent_->rotation().inverse() * q).normalized() : q;
    touchTransform();
}

Vector3 GameObject::TransformPoint(Vector3 local) const {
    return position() + rotation() * Vector3::Scale(lossyScale(), local);
}

// Undoes TransformPoint() in reverse order: translation, rotation, then scale. An axis scaled to
// almost zero is divided by 1 instead, which keeps the result finite.
Vector3 GameObject::InverseTransformPoint(Vector3 world) const {
    Vector3 s = lossyScale();
    auto safe = [](float v) { return std::fabs(v) < 1e-9f ? 1.f : v; };
    Vector3 l = rotation().inverse() * (world - position());
    return {l.x / safe(s.x), l.y / safe(s.y), l.z / safe(s.z)};
}

// Multiplying on the right turns about the object's own axes, on the left about the world's.
void GameObject::Rotate(Vector3 axis, float degrees, Space space) {
    Quaternion turn = Quaternion::AngleAxis(degrees, axis);
    if (space == Space::Self)
        setLocalRotation(localRotation_ * turn);
    else
        setRotation(turn * rotation());
}

void GameObject::Rotate(Vector3 e, Space space) {
    Quaternion turn = Quaternion::Euler(e);
    if (space == Space::Self)
        setLocalRotation(localRotation_ * turn);
    else
        setRotation(turn * rotation());
}

void GameObject::LookAt(Vector3 target, Vector3 worldUp) {
    Vector3 dir = target - position();
    // A target at the object's own position gives no direction, so the rotation stays.
    if (dir.magnitude() < 1e-6f) return;
    setRotation(Quaternion::LookRotation(dir, worldUp));
}

void GameObject::attach(std::unique_ptr<Component> component) {
    // The owner comes first because the component's world() goes through it. The reference is
    // taken before the move empties the pointer.
    component->owner_ = this;
    Component& c = *component;
    components_.push_back(std::move(component));
    world_->componentAdded(*this, c);
}

}  // namespace nextstop
