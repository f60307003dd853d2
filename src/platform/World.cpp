/*
 * Owns the game's objects and drives them through each frame. Objects come in through adopt, which
 * indexes them before waking any; syncBehaviour then turns activity and the enabled flag into
 * Awake, OnEnable and OnDisable, and destroyNow takes a subtree out of the lists before freeing
 * it. Destroy and requestLoad only take note of what is wanted, and the end of Frame carries it
 * out. Tag order, list holes and kept type answers are put right lazily, when something next reads
 * them.
 */
#include "platform/World.h"

#include "platform/UiPointer.h"

#include <algorithm>

#include "platform/Behaviour.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Physics.h"
#include "platform/Reflection.h"
#include "platform/Services.h"
#include "platform/Time.h"

namespace nextstop {

namespace {
World* g_current = nullptr;

void preorder(GameObject& o, std::vector<GameObject*>& out) {
    out.push_back(&o);
    for (auto* c : o.children()) preorder(*c, out);
}
}  // namespace

World::World()
    : physics_(std::make_unique<Physics>(*this)),
      input_(std::make_unique<InputState>()),
      uiPointer_(std::make_unique<UiPointer>()),
      services_(std::make_unique<Services>()),
      previous_(g_current) {
    // The world before this one was saved in previous_ above and comes back in the destructor, so
    // worlds nest and should go in the reverse order of their making.
    g_current = this;
    Time::Reset();
}

World::~World() {
    // Game code still sees its own world while its objects go.
    g_current = this;
    closeHoles();
    // Gathered first because destroyNow empties slots of objects_ as it goes.
    std::vector<GameObject*> roots;
    for (auto& o : objects_)
        if (!o->parent()) roots.push_back(o.get());
    for (auto* r : roots) destroyNow(*r);
    // The moments run above may have queued further objects.
    destroyPending();
    objects_.clear();
    g_current = previous_;
}

World& World::current() { return *g_current; }
World* World::currentOrNull() { return g_current; }

// One frame, top to bottom. Game steps never see a half-freed list: destruction waits until
// every step of the frame is done, and a requested scene load comes after it, so the handler
// that asked for the load always runs to its end.
void World::Frame(float unscaledDeltaTime) {
    scheduler_.beginFrame();
    input_->beginFrame();                                // 1. input, and outside completions
    // The list is taken out before it is walked, so a completion that posts another neither
    // disturbs this loop nor runs before the next frame.
    for (auto& f : std::exchange(services_->posted, {})) call(nullptr, "service completion", f);
    uiPointer_->process(*this, *input_);                  //    taps, holds and shortcut keys
    advanceTime(unscaledDeltaTime);                      // 2. time
    physics_->simulate(Time::deltaTime);                 // 3. physics, triggers after each step
    runStarts();                                         // 4. Start, once
    runUpdates();                                        // 5. Update, in creation order
    scheduler_.runDue(Time::time, Time::unscaledTime);   // 6. delayed calls and routines
    tickMedia();                                         // 7. animation, audio, tweens
    destroyPending();                                    // 8. end of frame: destroy,
    applyPendingLoad();                                  //    then a requested scene load
    ++Time::frameCount;
}

void World::advanceTime(float dt) {
    dt = std::max(dt, 0.f);
    Time::unscaledDeltaTime = dt;
    Time::unscaledTime += dt;
    // Scaling comes before the cap, and only game time is capped: with a scale of 1 and a cap of
    // 0.1, a frame of 0.5 moves `time` by 0.1 but `unscaledTime` by 0.5. A scale of zero or less
    // stops game time.
    Time::deltaTime = std::min(dt * std::max(Time::timeScale, 0.f), Time::maximumDeltaTime);
    Time::time += Time::deltaTime;
}

void World::runStarts() {
    const size_t count = behaviours_.size();  // behaviours made meanwhile start next frame
    for (size_t i = 0; i < count; ++i) {
        Behaviour* b = behaviours_[i];
        // A behaviour that is not enabled is passed over without being marked, so its Start waits
        // for the first frame that finds it enabled.
        if (!b || b->started_ || !b->enabledDelivered_) continue;
        b->started_ = true;
        call(*b, "Start", [b] { b->Start(); });
    }
}

void World::runUpdates() {
    const size_t count = behaviours_.size();
    for (size_t i = 0; i < count; ++i) {
        Behaviour* b = behaviours_[i];
        // A behaviour made during another's Start is already in the list here; the started_ test
        // holds back its Update until its own Start has run.
        if (!b || !b->started_ || !b->enabledDelivered_) continue;
        call(*b, "Update", [b] { b->Update(); });
    }
}

void World::tickMedia() {
    // The size is read again at every step, so something added by a tick is itself ticked in the
    // same frame.
    for (size_t i = 0; i < ticking_.size(); ++i) ticking_[i]->tick(Time::deltaTime, Time::unscaledDeltaTime);
}

void World::addTicking(Ticking* t) {
    // Adding the same one twice has no effect, so it is not ticked twice a frame.
    if (std::find(ticking_.begin(), ticking_.end(), t) == ticking_.end()) ticking_.push_back(t);
}

void World::removeTicking(Ticking* t) { std::erase(ticking_, t); }

void World::call(Component& target, const char* moment, const std::function<void()>& f) {
    call(&target, moment, f);
}

// Stops exceptions derived from std::exception; others pass through. Whatever `f` changed before
// throwing stays changed. A Spinner failing in Update on an object named Wheel is reported as
// `Spinner.Update on "Wheel": ` and the message; with no target, only the moment is named.
void World::call(Component* target, const char* moment, const std::function<void()>& f) {
    try {
        f();
    } catch (const std::exception& e) {
        std::string where = moment;
        if (target) where = target->typeName() + "." + moment + " on \"" + target->gameObject().name + "\"";
        Log::ErrorOnce(where + ": " + e.what());
    }
}

// --- objects -------------------------------------------------------------------------------

GameObject* World::CreateGameObject(std::string name, GameObject* parent) {
    auto o = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name)));
    GameObject* raw = o.get();
    // Parented before adoption, so that adopt judges its activity with the parent's taken into
    // account.
    if (parent) raw->SetParent(parent, false);
    std::vector<std::unique_ptr<GameObject>> one;
    one.push_back(std::move(o));
    adopt(std::move(one));
    return raw;
}

std::unique_ptr<GameObject> World::makeStaged(std::string name) {
    return std::unique_ptr<GameObject>(new GameObject(*this, std::move(name)));
}

void World::adopt(std::vector<std::unique_ptr<GameObject>> objects) {
    std::vector<GameObject*> order;
    for (auto& o : objects) {
        o->adopted_ = true;
        // Join numbers only grow and give tag lists their order. The slot set below is the
        // object's index in objects_, holes counted, by which destroyNow finds its owner without a
        // search.
        o->joined_ = ++joins_;
        indexTag(*o);
        for (auto& c : o->components_)
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) behaviours_.push_back(b);
        order.push_back(o.get());
        o->slot_ = objects_.size();
        objects_.push_back(std::move(o));
    }
    // Done before the first Awake, so a type lookup made there includes the new objects. The tests
    // in the loop below pass over an object that an earlier Awake already woke, switched off or
    // queued for destruction.
    contentsChanged(order);
    // Every object exists before the first Awake, so Awake may look any of them up.
    for (GameObject* o : order)
        if (o->activeInHierarchy() && !o->wasActive_ && !o->destroyPending_) enter(*o);
}

void World::componentAdded(GameObject& owner, Component& c) {
    // A staged object's components are registered by adopt; doing it here too would list a
    // behaviour twice.
    if (!owner.adopted_) return;
    contentsChanged(c);
    auto* b = dynamic_cast<Behaviour*>(&c);
    if (b) behaviours_.push_back(b);
    // On an inactive object the component waits for enter to wake it.
    if (!owner.wasActive_) return;
    if (b) {
        syncBehaviour(*b, true);
    } else if (!c.inWorld_) {
        c.inWorld_ = true;
        c.onWorldEnter();
    }
}

void World::activityChanged(GameObject& root) {
    std::vector<GameObject*> subtree;
    // The subtree is listed up front because the moments run below may change the hierarchy.
    // Comparing with wasActive_ means an object whose state did not change, such as one switched
    // off itself under a parent now switched on, gets no moment.
    preorder(root, subtree);
    for (GameObject* o : subtree) {
        bool now = o->activeInHierarchy();
        if (now && !o->wasActive_) enter(*o);
        else if (!now && o->wasActive_) leave(*o);
    }
}

void World::enter(GameObject& o) {
    o.wasActive_ = true;
    // Awake or OnEnable may add components or switch the object off. An index survives the vector
    // growing, and the wasActive_ test stops waking the rest. A component already woken by
    // componentAdded is met again here, but its flags make that harmless.
    for (size_t i = 0; i < o.components_.size() && o.wasActive_; ++i) {
        Component* c = o.components_[i].get();
        if (auto* b = dynamic_cast<Behaviour*>(c)) {
            syncBehaviour(*b, true);
        } else if (!c->inWorld_) {
            c->inWorld_ = true;
            c->onWorldEnter();
        }
    }
}

void World::leave(GameObject& o) {
    // Cleared first, so a component added or enabled from within an OnDisable is treated as being
    // on an inactive object.
    o.wasActive_ = false;
    for (size_t i = 0; i < o.components_.size(); ++i) {
        Component* c = o.components_[i].get();
        if (auto* b = dynamic_cast<Behaviour*>(c)) {
            syncBehaviour(*b, false);
            // Switching off only the behaviour goes through syncBehaviour and does not pass here.
            b->StopAllCoroutines();
        } else if (c->inWorld_) {
            c->inWorld_ = false;
            c->onWorldLeave();
        }
    }
}

void World::behaviourEnabledChanged(Behaviour& b) {
    GameObject& o = b.gameObject();
    if (o.adopted_) syncBehaviour(b, o.wasActive_);
}

// Compares what the behaviour should be with the last moment it was sent, kept in
// enabledDelivered_, so repeated calls send nothing and OnEnable and OnDisable alternate. Awake
// comes once, even to a disabled behaviour on an active object: with `enabled` false it gets Awake
// alone, and OnEnable follows when a later call finds it enabled.
void World::syncBehaviour(Behaviour& b, bool objectActive) {
    if (objectActive && !b.awoken_) {
        // Here and below the flag is set before the moment runs, so a change made inside it
        // re-enters this method with the state up to date instead of repeating the moment.
        b.awoken_ = true;
        call(b, "Awake", [&b] { b.Awake(); });
        objectActive = b.gameObject().wasActive_;  // Awake may have switched its object off
    }
    bool want = objectActive && b.enabled && b.awoken_;
    if (want && !b.enabledDelivered_) {
        b.enabledDelivered_ = true;
        call(b, "OnEnable", [&b] { b.OnEnable(); });
    } else if (!want && b.enabledDelivered_) {
        b.enabledDelivered_ = false;
        call(b, "OnDisable", [&b] { b.OnDisable(); });
    }
}

void World::Destroy(GameObject* object) {
    if (!object || object->destroyPending_) return;
    std::vector<GameObject*> subtree;
    preorder(*object, subtree);
    // Marking the whole subtree makes a later Destroy of a child return early; queueing the top
    // object is enough, since destroyNow takes its children too.
    for (auto* o : subtree) o->destroyPending_ = true;
    destroyQueue_.push_back(object->handle());
}

void World::DontDestroyOnLoad(GameObject* object) {
    // Set on the root because switchScene looks at the flag on roots only, and a child goes with
    // its root.
    if (object) object->root()->dontDestroyOnLoad_ = true;
}

void World::destroyPending() {
    // OnDisable and OnDestroy may queue more objects, so batches are taken until none are left.
    while (!destroyQueue_.empty()) {
        for (Handle h : std::exchange(destroyQueue_, {}))
            if (auto* o = static_cast<GameObject*>(ObjectTable::resolve(h))) destroyNow(*o);
    }
}

// Works in passes over the whole subtree: first everything leaves, then OnDestroy runs, then the
// objects are unlinked and freed. While the moments run, the whole subtree is still allocated, so
// one object's OnDestroy can still reach another.
void World::destroyNow(GameObject& root) {
    std::vector<GameObject*> dying;
    preorder(root, dying);
    // Scene switches and the world's end come here without going through Destroy, so the marks are
    // set here too; they also make a Destroy of these objects from their own moments do nothing.
    for (auto* o : dying) o->destroyPending_ = true;
    for (auto* o : dying)
        if (o->wasActive_) leave(*o);
    for (auto* o : dying)
        for (auto& c : o->components_)
            if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b->awoken_)
                call(*b, "OnDestroy", [b] { b->OnDestroy(); });

    // A parent that lives on must drop its pointer before the child is freed.
    if (root.parent_) std::erase(root.parent_->children_, &root);
    root.parent_ = nullptr;

    // Marked on the objects themselves: a scene's teardown calls this once per root, and a
    // set looked up for every object and behaviour of the world each time added up.
    for (auto* o : dying) o->freeing_ = true;
    const auto gone = [](const Component* c) { return c && c->gameObject().freeing_; };
    std::erase_if(behaviours_, [&](Behaviour* b) { return gone(b); });
    // A Ticking that is not also a component casts to null and stays in the list.
    std::erase_if(ticking_, [&](Ticking* t) { return gone(dynamic_cast<Component*>(t)); });
    // Children first, so no object outlives the parent that lists it.
    std::sort(dying.begin(), dying.end(), [](const GameObject* a, const GameObject* b) { return a->slot_ < b->slot_; });
    // Ownership moves out and leaves a null in each slot, so the other objects' slots stay right
    // until closeHoles renumbers them. The identity test passes over an object that its slot does
    // not own.
    std::vector<std::unique_ptr<GameObject>> freed;
    for (GameObject* o : dying)
        if (o->slot_ < objects_.size() && objects_[o->slot_].get() == o) freed.push_back(std::move(objects_[o->slot_]));
    holes_ = true;
    for (auto& o : freed) {
        unindexTag(*o, o->tag);
        o->joined_ = 0;
    }
    // Must come before the objects are freed, as it reads their components.
    contentsChanged(dying);
    // Backwards through ascending slots: objects in slots 3, 5 and 7 are freed as 7, 5, 3.
    for (auto it = freed.rbegin(); it != freed.rend(); ++it) it->reset();
}

namespace {
// Past this many objects at once (a scene coming or going) every kept answer is dropped
// rather than each component asked which it changes.
constexpr size_t kMostObjectsToSort = 32;
}  // namespace

void World::contentsChanged(const std::vector<GameObject*>& objects) {
    // With 32 objects each component is still asked; with 33 all kept answers are dropped.
    if (objects.size() > kMostObjectsToSort) {
        for (auto& [type, known] : foundOfType_) known.current = false;
        return;
    }
    for (const GameObject* o : objects)
        for (auto& c : o->components_) contentsChanged(*c);
}

void World::contentsChanged(const Component& c) {
    // The matcher is a dynamic_cast, so a new component also outdates answers kept for its base
    // classes, not just for its exact type.
    for (auto& [type, known] : foundOfType_)
        if (known.current && known.matches(c)) known.current = false;
}

void World::closeHoles() const {
    if (!holes_) return;
    std::erase(objects_, nullptr);
    // Slots must equal indexes again before anything else is freed: with slots 0 to 3 and a hole
    // at 1, the objects from 2 and 3 become 1 and 2.
    for (size_t i = 0; i < objects_.size(); ++i) objects_[i]->slot_ = i;
    holes_ = false;
}

GameObject* World::copyTree(const GameObject& src, GameObject* parent, RefRemap& remap,
                            std::vector<std::unique_ptr<GameObject>>& out) {
    auto copy = makeStaged(src.name);
    GameObject* raw = copy.get();
    raw->tag = src.tag;
    raw->activeSelf_ = src.activeSelf_;
    raw->localPosition_ = src.localPosition_;
    raw->localRotation_ = src.localRotation_;
    raw->localScale_ = src.localScale_;
    raw->parent_ = parent;
    if (parent) parent->children_.push_back(raw);
    remap[&src] = raw;
    for (auto& c : src.components_) {
        const TypeInfo* t = c->typeInfo();
        // A component that cannot be created is logged and left out while the rest of the tree is
        // still copied. It gets no entry in `remap`, so the field pass in copyOf never meets it.
        if (!t || !t->create) {
            Log::Error("Instantiate: cannot copy a " + c->typeName() + " of \"" + src.name + "\"");
            continue;
        }
        auto made = t->create();
        remap[c.get()] = made.get();
        raw->attach(std::move(made));
    }
    // Added before its children are visited, so the list runs parent first, and adopt hands out
    // slots and join numbers in that order.
    out.push_back(std::move(copy));
    for (auto* child : src.children_) copyTree(*child, raw, remap, out);
    return raw;
}

GameObject* World::copyOf(const GameObject& original, GameObject* parent,
                          std::vector<std::unique_ptr<GameObject>>& made) {
    RefRemap remap;
    GameObject* root = copyTree(original, nullptr, remap, made);
    // Fields only after the whole tree exists, so references inside it can be re-pointed.
    for (auto& [from, to] : remap) {
        // The map holds objects as well as components; objects fail this cast and are skipped,
        // their own values having been set in copyTree.
        auto* src = dynamic_cast<const Component*>(from);
        if (!src) continue;
        for (auto& f : src->typeInfo()->fields) f->copy(*src, *static_cast<Component*>(to), remap);
    }
    // Linked only once the copying is over: if `parent` were the original itself, linking sooner
    // would put the copy among the children still being copied.
    if (parent) {
        root->parent_ = parent;
        parent->children_.push_back(root);
    }
    return root;
}

GameObject* World::Instantiate(const GameObject& original, GameObject* parent) {
    std::vector<std::unique_ptr<GameObject>> made;
    GameObject* root = copyOf(original, parent, made);
    adopt(std::move(made));
    return root;
}

GameObject* World::Instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                               GameObject* parent) {
    std::vector<std::unique_ptr<GameObject>> made;
    GameObject* root = copyOf(original, parent, made);
    // Placed before it joins the world, so Awake already sees it where it stands.
    root->setPosition(position);
    root->setRotation(rotation);
    adopt(std::move(made));
    return root;
}

void World::indexTag(GameObject& o) {
    TagList& list = byTag_[o.tag.str()];
    // An object retagged later may have joined before the last one listed: number 4 added after
    // number 9 leaves the list to be sorted when next read.
    if (!list.objects.empty() && list.objects.back()->joined_ > o.joined_) list.inOrder = false;
    o.tagSlot_ = list.objects.size();
    list.objects.push_back(&o);
}

// Fills the gap with the last entry instead of shifting the rest: taking B from A, B, C, D leaves
// A, D, C, with D now in slot 1 and the order marked as broken. Removing the last entry keeps the
// order. `tag` must be the one the object was indexed under, as tagSlot_ is an index into that
// list.
void World::unindexTag(GameObject& o, const std::string& tag) {
    auto it = byTag_.find(tag);
    if (it == byTag_.end()) return;
    std::vector<GameObject*>& objects = it->second.objects;
    GameObject* last = objects.back();
    objects[o.tagSlot_] = last;
    last->tagSlot_ = o.tagSlot_;
    objects.pop_back();
    if (o.tagSlot_ < objects.size()) it->second.inOrder = false;
}

void World::tagChanged(GameObject& o, const std::string& old) {
    // The object already carries its new tag, so the old one has to be passed in to find the list
    // it is leaving.
    unindexTag(o, old);
    indexTag(o);
}

const std::vector<GameObject*>& World::tagged(std::string_view tag) const {
    static const std::vector<GameObject*> none;
    auto it = byTag_.find(tag);
    if (it == byTag_.end()) return none;
    TagList& list = it->second;
    if (!list.inOrder) {
        std::sort(list.objects.begin(), list.objects.end(),
                  [](const GameObject* a, const GameObject* b) { return a->joined_ < b->joined_; });
        // Sorting moved the objects, so their slots are rewritten, or the next unindexTag would
        // take out the wrong one.
        for (size_t i = 0; i < list.objects.size(); ++i) list.objects[i]->tagSlot_ = i;
        list.inOrder = true;
    }
    return list.objects;
}

GameObject* World::FindWithTag(std::string_view tag) const {
    for (GameObject* o : tagged(tag))
        if (o->activeInHierarchy()) return o;
    return nullptr;
}

std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (GameObject* o : tagged(tag))
        if (o->activeInHierarchy()) out.push_back(o);
    return out;
}

// A bare name matches an object at any depth, while in a path the first part must be a root:
// "Car/Wheel" looks under each root named Car for Wheel. A match that is inactive or has no such
// child does not end the search, so a later object of the same name can still be found.
GameObject* World::Find(std::string_view path) const {
    closeHoles();
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (auto& o : objects_) {
        if (o->name != first) continue;
        if (slash == std::string_view::npos) {
            if (o->activeInHierarchy()) return o.get();
            continue;
        }
        if (o->parent()) continue;
        if (GameObject* hit = o->Find(path.substr(slash + 1)); hit && hit->activeInHierarchy()) return hit;
    }
    return nullptr;
}

// --- scenes --------------------------------------------------------------------------------

int World::sceneIndex() const {
    auto it = std::find(sceneList_.begin(), sceneList_.end(), sceneName_);
    return it == sceneList_.end() ? -1 : static_cast<int>(it - sceneList_.begin());
}

bool World::listed(const std::string& name) const {
    return std::find(sceneList_.begin(), sceneList_.end(), name) != sceneList_.end();
}

bool World::sceneAvailable(const std::string& name) const {
    return listed(name) && (!availability_ || availability_(name));
}

void World::requestLoad(const std::string& name) {
    if (!listed(name)) {
        loadFailed(name, "LoadScene: no scene named \"" + name + "\"");
        return;
    }
    if (!sceneAvailable(name)) {
        Log::Warning("LoadScene: \"" + name + "\" is coming soon");
        comingSoonScene_ = name;
        ++comingSoonCount_;
        return;
    }
    // A second request in the same frame replaces the first.
    pendingLoad_ = name;
    loadPending_ = true;
}

void World::requestLoad(int index) {
    if (index < 0 || index >= static_cast<int>(sceneList_.size())) {
        loadFailed("#" + std::to_string(index), "LoadScene: no scene with index " + std::to_string(index));
        return;
    }
    requestLoad(sceneList_[static_cast<size_t>(index)]);
}

void World::applyPendingLoad() {
    if (!loadPending_) return;
    // Cleared before the switch, so a load requested by the new scene's Awake is kept for the end
    // of the next frame.
    loadPending_ = false;
    std::string error;
    if (!switchScene(pendingLoad_, &error)) loadFailed(pendingLoad_, std::move(error));
}

void World::loadFailed(const std::string& scene, std::string reason) {
    Log::Error(reason);
    lastLoadFailure_ = {scene, std::move(reason)};
    ++loadFailureCount_;
}

// Failures here go only to `error`; the recorded failure and its count, kept for requested loads,
// are not touched.
bool World::loadNow(const std::string& name, std::string* error) {
    if (!listed(name)) {
        if (error) *error = "no scene named \"" + name + "\"";
        return false;
    }
    if (!sceneAvailable(name)) {
        if (error) *error = "scene \"" + name + "\" is coming soon";
        return false;
    }
    return switchScene(name, error);
}

bool World::switchScene(const std::string& name, std::string* error) {
    std::vector<std::unique_ptr<GameObject>> made;
    std::string why;
    // The new objects are built before anything is destroyed, so when the builder fails the old
    // scene's objects are still there to carry on.
    if (!builder_ || !builder_(*this, name, made, why)) {
        if (error) *error = "cannot load scene \"" + name + "\": " + (builder_ ? why : "no scene source");
        return false;
    }
    // The old scene goes entirely before the new one wakes; survivors stay as they are.
    closeHoles();
    std::vector<GameObject*> roots;
    for (auto& o : objects_)
        if (!o->parent() && !o->dontDestroyOnLoad_) roots.push_back(o.get());
    // Handles rather than pointers, since the moments run while one root is destroyed may change
    // what becomes of the next.
    std::vector<Handle> handles;
    for (auto* r : roots) handles.push_back(r->handle());
    for (Handle h : handles)
        if (auto* r = static_cast<GameObject*>(ObjectTable::resolve(h))) destroyNow(*r);
    destroyPending();
    // The name and count change before adopt, so the new scene's Awake already sees them.
    sceneName_ = name;
    ++sceneLoads_;
    adopt(std::move(made));
    return true;
}

}  // namespace nextstop
