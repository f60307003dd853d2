#pragma once
// Every collider known to physics as its own volume at its object's pose: the place where
// trigger overlaps and rays are answered. Unlike the simulated world it holds triggers and
// keeps each collider of a compound body apart, so every answer names one collider.
//
// Solid volumes and triggers stand in trees of their own. Rays only ever walk the solid one,
// so a wide trigger zone never lies in their way, and rays cast again and again in one place
// ask a short list of what is there. The contacts of a trigger are only looked at again when
// it or the volume it meets was placed, each placed volume asking the tree it can meet (a
// trigger both, a solid volume only the triggers'), and one that keeps moving asks the trees
// only when it leaves the neighbourhood it last asked about. A world of thousands of still
// houses and a handful of things that move costs what the handful costs.

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include <btBulletCollisionCommon.h>

#include "platform/Math.h"
#include "platform/PhysicsRayNeighbourhood.h"

namespace nextstop {

class PhysicsQueryWorld {
public:
    PhysicsQueryWorld();
    ~PhysicsQueryWorld();
    PhysicsQueryWorld(const PhysicsQueryWorld&) = delete;
    PhysicsQueryWorld& operator=(const PhysicsQueryWorld&) = delete;

    // Volumes of one owner, or of one body, never touch each other here: the parts of a bus
    // and the triggers it carries always overlap and count for nothing.
    struct Kin {
        const void* owner = nullptr;
        uint64_t body = 0;  // none when 0
    };

    // The object's user pointer is what contacts and rays hand back.
    void add(btCollisionObject& object, bool trigger, Kin kin);
    void remove(btCollisionObject& object);
    // After the object's pose or shape changed: it keeps its place in the broadphase.
    void moved(btCollisionObject& object);
    // Onto another body or off any; its contacts are looked at again as a move's are.
    void moveToBody(btCollisionObject& object, uint64_t body);

    // Looks again at the contacts of every volume added or moved since the last call, and
    // lists those volumes (still in, each once): theirs are the only contacts that can have
    // changed. The list holds until the next call.
    const std::vector<btCollisionObject*>& updateContacts();
    // The volumes `object` touches (shapes touching or deeper) where at least one of the two
    // is a trigger and they are not kin, as of the last updateContacts. A trigger is asked
    // about a solid volume; two triggers touch when either finds it.
    const std::vector<btCollisionObject*>& contactsOf(const btCollisionObject& object) const;

    struct RayHit {
        btCollisionObject* object = nullptr;
        Vector3 point;
        Vector3 normal;
        float distance = 0;
    };
    // The nearest solid object along the ray; triggers are not hit.
    std::optional<RayHit> raycast(Vector3 origin, Vector3 direction, float maxDistance);

private:
    // One tree of volumes: a collision world that is never stepped, only asked.
    struct Tree {
        Tree(btCollisionDispatcher& dispatcher, btCollisionConfiguration& config);
        ~Tree();
        void rebuildIfGrown();
        std::unique_ptr<btOverlappingPairCache> pairs;
        std::unique_ptr<btBroadphaseInterface> broadphase;
        std::unique_ptr<btCollisionWorld> world;
        size_t joinedSinceBuilt = 0;  // volumes added since the tree was last rebuilt
    };

    struct Volume;
    struct Near {
        btCollisionObject* object;
        Volume* volume;  // the map keeps it in place while the object is in
    };
    struct Volume {
        bool trigger = false;
        Kin kin;
        bool placed = false;  // waits in placed_ for updateContacts
        uint64_t round = 0;   // the last updateContacts that looked at it
        btVector3 low{0, 0, 0}, high{0, 0, 0};  // its shape's bounds as it was last looked at
        std::vector<btCollisionObject*> contacts;
        // While it keeps moving: every volume it could meet whose bounds reach into the box
        // around it, so that a step within the box needs no walk of the trees.
        bool hasNear = false;
        btVector3 nearLow{0, 0, 0}, nearHigh{0, 0, 0};
        std::vector<Near> near;
    };

    Tree& treeOf(bool trigger) { return trigger ? *triggers_ : *solids_; }
    void place(btCollisionObject& object, Volume& v);
    void dropContacts(btCollisionObject& object, Volume& v);
    void keepNeighbourhoods();
    void findContacts(btCollisionObject& object, Volume& v);
    void askTrees(btCollisionObject& object, Volume& v);
    bool touching(btCollisionObject& a, btCollisionObject& b);

    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<Tree> solids_;
    std::unique_ptr<Tree> triggers_;
    PhysicsRayNeighbourhood rays_;
    std::unordered_map<const btCollisionObject*, Volume> volumes_;
    std::vector<btCollisionObject*> placed_;  // since the last updateContacts, first placement first
    uint64_t round_ = 0;                      // updateContacts calls so far
    std::vector<Near> looked_;                // this round's placed volumes
    std::vector<btCollisionObject*> movers_;  // volumes with a neighbourhood
    std::vector<btCollisionObject*> updated_;
    std::vector<Near> candidates_;  // kept for their capacity
    std::vector<btCollisionObject*> found_;
    std::vector<btCollisionObject*> none_;
};

}  // namespace nextstop
