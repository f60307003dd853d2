// Trigger volumes: who hears enter and exit, when, in what order, and what a collider that
// leaves physics inside a trigger does (it sends nothing).

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "PhysicsScene.h"

namespace nextstop::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Builds small scenes from the fixture's helpers, moves or changes objects, runs steps with
// frames() and compares TriggerLog::lines with the exact lines expected, in order. Objects from
// triggerBox and plainBox log what they hear, so such a pair gives two lines, the trigger's first;
// one from object() is silent until a probe is added. A change shows up only once a step runs, so
// tests make the change, call frames(), then check, clearing the log between stages. Parameterised
// suites run one body over a table of cases, and Meddler changes the world from inside an enter
// call.
class PhysicsTriggers : public PhysicsScene {};

TEST_F(PhysicsTriggers, ColliderWithNoRigidbodyMovedByItsPositionEntersAndExits) {
    triggerBox("Zone", {0, 0, 0}, {2, 2, 2});
    GameObject* crate = plainBox("Crate", {5, 0, 0});
    // The crate's near face is at x 4.5 and the zone's at 1, so these steps must log nothing. They
    // also let physics see the crate outside before it moves.
    frames(2);
    EXPECT_THAT(TriggerLog::lines, IsEmpty());

    crate->setPosition({1.2f, 0, 0});  // faces 0.3 deep into the zone
    frames(1);
    EXPECT_THAT(TriggerLog::lines, ElementsAre("Zone enter Crate", "Crate enter Zone"));
    frames(5);
    EXPECT_EQ(TriggerLog::lines.size(), 2u) << "staying inside is no new event";

    TriggerLog::lines.clear();
    crate->setPosition({1.6f, 0, 0});  // 0.1 apart
    frames(1);
    EXPECT_THAT(TriggerLog::lines, ElementsAre("Zone exit Crate", "Crate exit Zone"));
}

TEST_F(PhysicsTriggers, ShapesCountNotBoundingBoxes) {
    triggerBox("Zone", {0, 0, 0}, {2, 2, 2});
    // The corner at (1, 1) is 0.575 away on both axes, and 0.575 times the root of 2 is 0.813,
    // just over the radius of 0.8. The ball's box reaches in to 0.775, so a test on boxes alone
    // would report an enter.
    GameObject* ball = object("Ball", {1.575f, 1.575f, 0});
    sphere(ball, 0.8f);
    // The ball's box reaches into the zone's corner; the ball itself stays 0.013 short.
    frames(2);
    EXPECT_THAT(TriggerLog::lines, IsEmpty());
    // Now the corner is 0.707 from the centre, inside the radius. Only the zone's line follows,
    // because the ball was given no probe.
    ball->setPosition({1.5f, 1.5f, 0});
    frames(1);
    EXPECT_THAT(TriggerLog::lines, ElementsAre("Zone enter Ball"));
}

TEST_F(PhysicsTriggers, DynamicBodyFallsThroughATrigger) {
    triggerBox("Zone", {0, 5, 0}, {4, 2, 4});
    GameObject* ball = object("Ball", {0, 10, 0});
    sphere(ball, 0.5f);
    ball->AddComponent<Rigidbody>();
    ball->AddComponent<TriggerProbe>();
    std::vector<float> heights;
    // Stops at the fourth line, two for the enter and two for the exit. The 150 steps are a
    // ceiling, so a ball that misses its events fails the checks below instead of looping forever.
    for (int i = 0; i < 150 && TriggerLog::lines.size() < 4; ++i) {
        size_t before = TriggerLog::lines.size();
        frames(1);
        // Takes one height per step that logged something, not per line. Exactly two heights
        // therefore also shows that both sides hear of an event in the same step.
        if (TriggerLog::lines.size() != before) heights.push_back(ball->position().y);
    }
    EXPECT_THAT(TriggerLog::lines,
                ElementsAre("Zone enter Ball", "Ball enter Zone", "Zone exit Ball", "Ball exit Zone"));
    ASSERT_EQ(heights.size(), 2u);
    // The zone spans y 4 to 6 and the radius is 0.5, so contact starts with the centre at 6.5 and
    // ends at 3.5. The tolerance covers the distance fallen within a step.
    EXPECT_NEAR(heights[0], 6.5f, 0.3f);  // the zone's top plus the radius
    EXPECT_NEAR(heights[1], 3.5f, 0.3f);  // its bottom less the radius
}

TEST_F(PhysicsTriggers, TriggerParentedUnderAMovingBodyTravelsWithIt) {
    GameObject* bus = object("Bus", {0, 0, 0});
    box(bus, {1, 1, 1});
    auto* rb = bus->AddComponent<Rigidbody>();
    rb->useGravity = false;
    rb->setVelocity({6, 0, 0});
    // The door overlaps the bus's own box, which never counts, and sticks out beside it.
    GameObject* door = object("Door", {0, 0, 0}, bus);
    // The door now spans z 0.3 to 1.3, while the bus ends at 0.5. The stop begins at z 0.8, so it
    // overlaps the door's path by 0.5 and clears the bus by 0.3.
    door->setLocalPosition({0, 0, 0.8f});
    box(door, {1, 1, 1}, true);
    door->AddComponent<TriggerProbe>();
    plainBox("Stop", {5, 0, 1.3f});  // clear of the bus, in the door's way
    seconds(2.5f);
    EXPECT_THAT(TriggerLog::lines,
                ElementsAre("Door enter Stop", "Stop enter Door", "Door exit Stop", "Stop exit Door"));
    // 6 units a second for 2.5 seconds is 15. Reaching it shows that the door kept up with its
    // parent and that the stop did not hold the bus back.
    EXPECT_NEAR(door->position().x, 15.f, 0.1f);
}

TEST_F(PhysicsTriggers, EveryColliderOfAnObjectIsReported) {
    GameObject* zone = triggerBox("Zone", {0, 0, 0}, {2, 2, 4});  // z -2 .. 2
    GameObject* pair = plainBox("Pair", {10, 0, 0});
    auto* front = pair->GetComponent<BoxCollider>();
    // A second collider on the same object, 2 further along z than the first. Both share the
    // object's one probe, so "Pair enter Zone" is logged once for each collider that goes in.
    auto* back = box(pair, {1, 1, 1});
    back->center = {0, 0, 2};
    // Both boxes belong to Pair, so without labels of their own the zone's lines could not tell
    // which of them had entered.
    TriggerLog::labels[front] = "Front";
    TriggerLog::labels[back] = "Back";
    TriggerLog::labels[zone->GetComponent<BoxCollider>()] = "Zone";
    frames(1);
    // The back box covers z -2 to -1, within the zone, and the front one -4 to -3, a whole unit
    // short of it.
    pair->setPosition({0, 0, -3.5f});  // the back inside, the front still out
    frames(1);
    EXPECT_THAT(TriggerLog::lines, ElementsAre("Zone enter Back", "Pair enter Zone"));
    TriggerLog::lines.clear();
    // The front box now covers z -2.5 to -1.5. The back one was already inside, so it must not be
    // reported again.
    pair->setPosition({0, 0, -2});  // the front 0.5 deep, the back all in
    frames(1);
    EXPECT_THAT(TriggerLog::lines, ElementsAre("Zone enter Front", "Pair enter Zone"));
    TriggerLog::lines.clear();
    pair->setPosition({10, 0, 0});
    frames(1);
    // Both boxes leave in the same step, and the front one comes first because it was created
    // first.
    EXPECT_THAT(TriggerLog::lines, ElementsAre("Zone exit Front", "Pair exit Zone", "Zone exit Back", "Pair exit Zone"));
}

TEST_F(PhysicsTriggers, CollidersOfOneObjectNeverTriggerEachOther) {
    GameObject* kiosk = plainBox("Kiosk", {0, 0, 0});
    box(kiosk, {3, 3, 3}, true);  // a counter area around its own solid box
    frames(2);
    EXPECT_THAT(TriggerLog::lines, IsEmpty());
    // The crate spans x 0.7 to 1.7. It is inside the counter area, which ends at 1.5, but clear of
    // the solid box, which ends at 0.5, so the same trigger that ignores its own object does hear
    // others.
    plainBox("Crate", {1.2f, 0, 0});
    frames(1);
    EXPECT_THAT(TriggerLog::lines, ElementsAre("Kiosk enter Crate", "Crate enter Kiosk"));
}

// Nothing moves here: only the body the two share comes and goes.
TEST_F(PhysicsTriggers, CollidersOnOneBodyNeverTriggerEachOtherFromWhenTheyShareIt) {
    GameObject* cart = object("Cart", {0, 0, 0});
    GameObject* zone = triggerBox("Zone", {0, 0, 0}, {2, 2, 2});
    GameObject* crate = plainBox("Crate", {0.5f, 0, 0});
    // A shared parent alone does not make the two one body. The cart has no Rigidbody yet, so the
    // pair still counts and both enters are expected.
    zone->SetParent(cart);
    crate->SetParent(cart);
    frames(1);
    EXPECT_THAT(TriggerLog::lines, ElementsAre("Zone enter Crate", "Crate enter Zone"));
    TriggerLog::lines.clear();
    // From here both colliders belong to the cart's body, so the pair ends with ordinary exits
    // although they still overlap. Gravity is off so that the cart does not fall and nothing else
    // changes.
    cart->AddComponent<Rigidbody>()->useGravity = false;
    frames(1);
    EXPECT_THAT(TriggerLog::lines, ElementsAre("Zone exit Crate", "Crate exit Zone"));
    TriggerLog::lines.clear();
    crate->SetParent(nullptr);  // where it stands, off the body
    frames(1);
    EXPECT_THAT(TriggerLog::lines, ElementsAre("Zone enter Crate", "Crate enter Zone"));
}

// A zone creeping 1 cm a step towards a crate put down 5 cm ahead of it, in a step the zone
// moved or after it stood for one: the zone meets it when it gets there.
struct CreepCase {
    const char* name;
    // True lets the zone stand still for a step both before and after the crate appears; false
    // keeps it moving through both.
    bool pauseFirst;
    // GoogleTest finds this by argument lookup and shows the case's name in its messages instead
    // of the raw bytes of the struct.
    friend void PrintTo(const CreepCase& c, std::ostream* os) { *os << c.name; }
};

class PhysicsTriggerCreeping : public PhysicsScene, public ::testing::WithParamInterface<CreepCase> {};

TEST_P(PhysicsTriggerCreeping, MeetsWhatCameToRestInItsWay) {
    GameObject* zone = triggerBox("Zone", {0, 0, 0}, {2, 2, 2});
    frames(1);
    auto creep = [&] {
        zone->setPosition(zone->position() + Vector3{0.01f, 0, 0});
        frames(1);
    };
    for (int i = 0; i < 5; ++i) creep();
    if (GetParam().pauseFirst) frames(1);
    plainBox("Crate", {1.6f, 0, 0});  // its face at 1.1, the zone's at 1.05
    if (GetParam().pauseFirst)
        frames(1);
    else
        creep();
    // The gap is still 0.04 if the zone crept on, or 0.05 if it stood, so an enter here would come
    // too early.
    ASSERT_THAT(TriggerLog::lines, IsEmpty());
    int steps = 0;
    // The bound of 60 ends the loop if the enter never comes; steps is then far from 5 and the
    // check below fails.
    while (TriggerLog::lines.empty() && steps < 60) {
        creep();
        ++steps;
    }
    // With 0.04 or 0.05 left at 0.01 a step, contact comes after four to six steps, depending on
    // the case and on whether touching faces count.
    EXPECT_NEAR(steps, 5, 1);
    EXPECT_THAT(TriggerLog::lines, ElementsAre("Zone enter Crate", "Crate enter Zone"));
}

// The last argument names each test after its case. GoogleTest needs these names to be unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Table, PhysicsTriggerCreeping,
                         ::testing::Values(CreepCase{"WhileItMoves", false}, CreepCase{"AfterItStood", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTriggers, ACreepingZoneForgetsWhatLeftItsWay) {
    GameObject* zone = triggerBox("Zone", {0, 0, 0}, {2, 2, 2});
    auto creep = [&](int steps) {
        for (int i = 0; i < steps; ++i) {
            zone->setPosition(zone->position() + Vector3{0.01f, 0, 0});
            frames(1);
        }
    };
    creep(2);
    GameObject* first = plainBox("First", {1.6f, 0, 0});
    creep(1);
    // The zone's face is at 1.03 and First's was at 1.1, so First goes while it is close ahead but
    // before any contact.
    world.Destroy(first);
    plainBox("Second", {1.6f, 0, 2.5f});  // beside the zone's way, never in it
    // Carries the face to 1.13, past where First stood, so a remembered First would show up as an
    // enter. Second begins at z 2 while the zone ends at 1.
    creep(10);
    EXPECT_THAT(TriggerLog::lines, IsEmpty());
}

TEST_F(PhysicsTriggers, SwitchedOffBehavioursStillHearTriggers) {
    GameObject* zone = triggerBox("Zone", {0, 0, 0}, {2, 2, 2});
    // Turns off only the behaviour that listens. The collider stays on, so the zone must still log
    // its line.
    zone->GetComponent<TriggerProbe>()->enabled = false;
    plainBox("Crate", {0.5f, 0, 0});
    frames(1);
    EXPECT_THAT(TriggerLog::lines, ElementsAre("Zone enter Crate", "Crate enter Zone"));
}

TEST_F(PhysicsTriggers, ColliderChangesSeenBeforeTheNextStep) {
    GameObject* zone = triggerBox("Zone", {0, 0, 0}, {2, 2, 2});
    GameObject* crate = plainBox("Crate", {3, 0, 0});
    frames(1);
    // Only the size changes, not the position, so the step has to pick up an edited collider as
    // well as a moved object.
    crate->GetComponent<BoxCollider>()->size = {6, 1, 1};  // now reaches x 0 .. 6
    frames(1);
    EXPECT_THAT(TriggerLog::lines, ElementsAre("Zone enter Crate", "Crate enter Zone"));
    TriggerLog::lines.clear();
    // The boxes still overlap, but a pair needs at least one trigger. Losing it ends the pair with
    // exits to both, unlike leaving physics, which sends none.
    zone->GetComponent<BoxCollider>()->isTrigger = false;  // two solid boxes: no triggers left
    frames(1);
    EXPECT_THAT(TriggerLog::lines, ElementsAre("Zone exit Crate", "Crate exit Zone"));
}

// --- leaving physics while inside ---------------------------------------------------------

struct LeaveCase {
    const char* name;
    const char* who;  // "Zone" or "Crate"
    // Takes the World because destroying an object or making a parent for it goes through the
    // world; the other ways ignore it.
    std::function<void(World&, GameObject&)> leave;
    std::function<void(GameObject&)> comeBack;  // empty when it cannot come back
};

class PhysicsTriggerLeaving : public PhysicsScene, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(PhysicsTriggerLeaving, NoExitIsSentAndComingBackEntersAfresh) {
    const LeaveCase& c = GetParam();
    GameObject* zone = triggerBox("Zone", {0, 0, 0}, {2, 2, 2});
    GameObject* crate = plainBox("Crate", {0, 0, 0});
    frames(1);
    ASSERT_THAT(TriggerLog::lines, ElementsAre("Zone enter Crate", "Crate enter Zone"));
    TriggerLog::lines.clear();
    GameObject* leaving = std::string(c.who) == "Zone" ? zone : crate;

    c.leave(world, *leaving);
    // Several steps, so that an exit sent late would be caught too.
    frames(3);
    EXPECT_THAT(TriggerLog::lines, IsEmpty());
    // The destroyed cases end here, before the object is used again.
    if (!c.comeBack) return;
    c.comeBack(*leaving);
    frames(1);
    EXPECT_THAT(TriggerLog::lines, ElementsAre("Zone enter Crate", "Crate enter Zone"));
    TriggerLog::lines.clear();
    // Moving out must now give ordinary exits, which shows that coming back restored the pair in
    // full and not just its enter.
    crate->setPosition({5, 0, 0});
    frames(1);
    EXPECT_THAT(TriggerLog::lines, ElementsAre("Zone exit Crate", "Crate exit Zone"));
}

void deactivate(World&, GameObject& o) { o.SetActive(false); }
void activate(GameObject& o) { o.SetActive(true); }
void disable(World&, GameObject& o) { o.GetComponent<BoxCollider>()->enabled = false; }
void enable(GameObject& o) { o.GetComponent<BoxCollider>()->enabled = true; }
void destroy(World& w, GameObject& o) { w.Destroy(&o); }
// Leaves the object's own active flag alone and switches off a new parent instead, so the object
// goes inactive through its parent. The holder stays its parent, and activateParent relies on that
// to find it.
void deactivateParent(World& w, GameObject& o) {
    GameObject* holder = w.CreateGameObject("Holder");
    o.SetParent(holder);
    holder->SetActive(false);
}
void activateParent(GameObject& o) { o.parent()->SetActive(true); }

INSTANTIATE_TEST_SUITE_P(
    Table, PhysicsTriggerLeaving,
    ::testing::Values(LeaveCase{"DeactivatedCollider", "Crate", deactivate, activate},
                      LeaveCase{"DeactivatedTrigger", "Zone", deactivate, activate},
                      LeaveCase{"ParentDeactivated", "Crate", deactivateParent, activateParent},
                      LeaveCase{"DisabledCollider", "Crate", disable, enable},
                      LeaveCase{"DisabledTrigger", "Zone", disable, enable},
                      LeaveCase{"DestroyedCollider", "Crate", destroy, {}},
                      LeaveCase{"DestroyedTrigger", "Zone", destroy, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// --- handlers that change the world ------------------------------------------------------

// Does something to an object when it hears an enter, then writes the event down.
class Meddler : public Behaviour {
public:
    std::function<void(Meddler&, Collider&)> onEnter;
    // The line is written before onEnter runs, so the enter is on record even if the callback
    // throws or removes an object.
    void OnTriggerEnter(Collider& other) override {
        TriggerLog::lines.push_back(gameObject().name + " enter " + TriggerLog::label(other));
        if (onEnter) onEnter(*this, other);
    }
    void OnTriggerExit(Collider& other) override {
        TriggerLog::lines.push_back(gameObject().name + " exit " + TriggerLog::label(other));
    }
    static void describe(Describe<Meddler>& d) { d.base<Behaviour>(); }
};

class PhysicsTriggerHandlers : public PhysicsScene {
protected:
    // GoogleTest builds a new fixture for each test, so the type is registered before
    // zoneWithCrates adds a Meddler.
    PhysicsTriggerHandlers() { TypeRegistry::add<Meddler>("Meddler"); }
    // A zone with a meddler, and three crates that all enter it in the same step.
    Meddler* zoneWithCrates() {
        GameObject* zone = object("Zone", {0, 0, 0});
        box(zone, {4, 2, 2}, true);
        auto* m = zone->AddComponent<Meddler>();
        // The crates wait at x 20, far outside the zone, and the step that follows lets physics
        // see them there first.
        for (const char* name : {"A", "B", "C"}) crates.push_back(plainBox(name, {20, 0, 0}));
        frames(1);
        // Puts A, B and C at x -1, 0 and 1, within the zone's -2 to 2. No step follows here, so
        // the caller can set onEnter before the enters go out with its next frames().
        for (size_t i = 0; i < crates.size(); ++i) crates[i]->setPosition({-1.f + static_cast<float>(i), 0, 0});
        return m;
    }
    std::vector<GameObject*> crates;
};

TEST_F(PhysicsTriggerHandlers, HandlerDeactivatingTheOtherColliderSkipsItsRemainingCalls) {
    Meddler* m = zoneWithCrates();
    m->onEnter = [](Meddler&, Collider& other) {
        // The zone hears of A first and switches it off, so A's own call is dropped. B and C are
        // untouched and still get both of theirs.
        if (other.gameObject().name == "A") other.gameObject().SetActive(false);
    };
    frames(1);
    EXPECT_THAT(TriggerLog::lines, ElementsAre("Zone enter A", "Zone enter B", "B enter Zone", "Zone enter C", "C enter Zone"));
    TriggerLog::lines.clear();
    crates[0]->SetActive(true);
    frames(1);
    EXPECT_THAT(TriggerLog::lines, ElementsAre("Zone enter A"));  // and A, reactivated inside, deactivates again
}

TEST_F(PhysicsTriggerHandlers, HandlerDestroyingOrDeactivatingTheTriggerEndsItsEvents) {
    for (bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destroy" : "deactivate");
        TriggerLog::clear();
        // Both rounds share one fixture, and the pointers from the first round belong to destroyed
        // crates.
        crates.clear();
        Meddler* m = zoneWithCrates();
        m->onEnter = [destroy](Meddler& self, Collider&) {
            if (destroy)
                self.world().Destroy(&self.gameObject());
            else
                self.gameObject().SetActive(false);
        };
        frames(3);
        // A is not told, the enters for B and C are dropped, and no exit follows in the later
        // steps.
        EXPECT_THAT(TriggerLog::lines, ElementsAre("Zone enter A"));
        for (auto* c : crates) world.Destroy(c);
        // In the destroy round the zone went with its own handler, so m must not be used again; in
        // the other round it is only inactive and has to be removed here.
        if (!destroy) world.Destroy(&m->gameObject());
        frames(1);
    }
}

TEST_F(PhysicsTriggerHandlers, HandlerDestroyingOtherObjectsAndMovingThingsIsSafe) {
    Meddler* m = zoneWithCrates();
    m->onEnter = [this](Meddler&, Collider& other) {
        // The changes are made once, on A's enter. B and C are still waiting to be told at that
        // point.
        if (other.gameObject().name != "A") return;
        world.Destroy(crates[1]);                    // B: entered this very step, not yet told
        crates[2]->setPosition({30, 0, 0});          // C: moved out before it is told
        plainBox("D", {0, 0, 0});                    // a new collider, already inside
    };
    frames(1);
    // B is gone and gets no line. C is still told, because the step settled its enters before
    // calling the handlers, and D was made too late to be among them.
    EXPECT_THAT(TriggerLog::lines, ElementsAre("Zone enter A", "A enter Zone", "Zone enter C", "C enter Zone"));
    TriggerLog::lines.clear();
    frames(1);
    // C, moved out, leaves; D, made inside, enters.
    EXPECT_THAT(TriggerLog::lines, ElementsAre("Zone exit C", "C exit Zone", "Zone enter D", "D enter Zone"));
}

TEST_F(PhysicsTriggerHandlers, AThrowingHandlerIsLoggedAndOthersStillHear) {
    Meddler* m = zoneWithCrates();
    // Throws on each of the three enters. The crates' own calls and the later pairs must still go
    // through, and the text must reach the log.
    m->onEnter = [](Meddler&, Collider&) { throw std::runtime_error("boom"); };
    frames(1);
    EXPECT_THAT(TriggerLog::lines, ElementsAre("Zone enter A", "A enter Zone", "Zone enter B", "B enter Zone",
                                               "Zone enter C", "C enter Zone"));
    auto lines = Log::Take();
    EXPECT_THAT(lines, ::testing::Contains(::testing::HasSubstr("boom")));
}

// --- order --------------------------------------------------------------------------------

struct OrderCase {
    const char* name;
    std::vector<std::pair<const char*, Vector3>> moves;  // all made before one step
    // The whole log in exact order, so an extra, missing or swapped line fails the case.
    std::vector<std::string> expected;
};

class PhysicsTriggerOrder : public PhysicsScene, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(PhysicsTriggerOrder, EventsFollowTriggerThenColliderCreationOrder) {
    // Made in the order Early, Zed, Late, Hall, Ann, Bob, so that creation order and name
    // order differ. Zones along x: Early at 0, Late at 10, a long Hall at 20.
    std::map<std::string, GameObject*> at;
    at["Early"] = triggerBox("Early", {0, 0, 0}, {4, 4, 4});
    at["Zed"] = plainBox("Zed", {0, 50, 0});  // a crate made before the later zones
    at["Late"] = triggerBox("Late", {10, 0, 0}, {4, 4, 4});
    at["Hall"] = triggerBox("Hall", {20, 0, 0}, {6, 2, 2});
    at["Ann"] = plainBox("Ann", {0, 60, 0});
    at["Bob"] = object("Bob", {0, 70, 0});
    sphere(at["Bob"], 0.5f);
    // Bob is the one collider here on a body, so the order has to hold across bodies and plain
    // colliders alike. Gravity is off to keep him in place.
    at["Bob"]->AddComponent<Rigidbody>()->useGravity = false;
    at["Bob"]->AddComponent<TriggerProbe>();
    frames(1);
    // Names in moves must be among the six above: operator[] would add a null pointer for an
    // unknown one.
    for (auto& [name, pos] : GetParam().moves) at[name]->setPosition(pos);
    frames(1);
    EXPECT_EQ(TriggerLog::lines, GetParam().expected);
}

// The moves are listed out of creation order on purpose: in the first case Bob moves first but is
// reported last. In the last case Early covers x 19 to 23, Late 18 to 22 and Hall 17 to 23, while
// Bob ends at 18.8, so he meets Late and Hall but not Early.
INSTANTIATE_TEST_SUITE_P(
    Table, PhysicsTriggerOrder,
    ::testing::Values(
        OrderCase{"OneZoneThreeColliders",
                  {{"Bob", {0, 0, 0}}, {"Ann", {1.2f, 0, 0}}, {"Zed", {-1.2f, 0, 0}}},
                  {"Early enter Zed", "Zed enter Early", "Early enter Ann", "Ann enter Early", "Early enter Bob",
                   "Bob enter Early"}},
        OrderCase{"TwoZones",
                  {{"Ann", {10, 0, 0}}, {"Zed", {11.2f, 0, 0}}, {"Bob", {0, 0, 0}}},
                  {"Early enter Bob", "Bob enter Early", "Late enter Zed", "Zed enter Late", "Late enter Ann",
                   "Ann enter Late"}},
        OrderCase{"OverlappingTriggersMakeOnePairOlderFirst",
                  {{"Late", {20, 0, 0}}, {"Early", {21, 0, 0}}, {"Bob", {18.3f, 0, 0}}},
                  {"Early enter Late", "Late enter Early", "Early enter Hall", "Hall enter Early", "Late enter Hall",
                   "Hall enter Late", "Late enter Bob", "Bob enter Late", "Hall enter Bob", "Bob enter Hall"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTriggers, ExitsComeBeforeEntersWithinAStep) {
    triggerBox("Early", {0, 0, 0}, {2, 2, 2});
    triggerBox("Late", {10, 0, 0}, {2, 2, 2});
    GameObject* ann = plainBox("Ann", {10, 0, 0});
    GameObject* bob = plainBox("Bob", {0, 0, 0});
    frames(1);
    TriggerLog::lines.clear();
    // Ann and Bob swap zones within one step, giving two exits and two enters. Both exits come
    // first, and inside each group Early's lines precede Late's, though Bob was made after Ann.
    ann->setPosition({0, 0, 0});
    bob->setPosition({10, 0, 0});
    frames(1);
    EXPECT_THAT(TriggerLog::lines, ElementsAre("Early exit Bob", "Bob exit Early", "Late exit Ann", "Ann exit Late",
                                               "Early enter Ann", "Ann enter Early", "Late enter Bob", "Bob enter Late"));
}

}  // namespace
}  // namespace nextstop::testing
