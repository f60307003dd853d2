// Alighting: at the destination, figures entering the alighting volume walk to the drop-off
// point; at the fourth count they are delivered, which completes the level.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "passengers/DestroyPassenger.h"
#include "passengers/InBusScript.h"
#include "passengers/InBusUnLoad.h"
#include "passengers/PassengerFixture.h"
#include "platform/Collider.h"

namespace nextstop::testing {
namespace {

// Tests start on a loaded Level1, place clones of FigureA and step the world frame by frame, so
// the state can be read between two single frames.
class AlightingTest : public PassengerFixture {
protected:
    void SetUp() override {
        PassengerFixture::SetUp();
        load("Level1");
    }

    InBusUnLoad& unload() { return *object("Unload").GetComponent<InBusUnLoad>(); }
    Vector3 at(const char* name) { return object(name).position(); }
    Ref<GameObject> figure(Vector3 where) {
        return world->Instantiate(object("FigureA"), where, Quaternion::identity());
    }
    // Figures standing apart in the alighting volume, listed by the next frame.
    std::vector<Ref<GameObject>> arriving(int n) {
        // Five places, so n must not exceed 5. The first three share x = 3; the fourth and fifth
        // stand further back.
        const Vector3 places[] = {{3, 1, 248}, {3, 1, 250}, {3, 1, 252}, {2, 1, 250}, {1.5f, 1, 249}};
        std::vector<Ref<GameObject>> made;
        for (int i = 0; i < n; ++i) made.push_back(figure(places[i]));
        run(1);
        return made;
    }
    // False means that 600 frames went by without a delivery. The flag is tested after every
    // single frame because the controller clears it again on the frame after the delivery.
    bool runUntilDelivered() {
        for (int i = 0; i < 600 && !unload().completed; ++i) run(1);
        return unload().completed;
    }
    int score() { return PlayerPrefs::GetInt("score"); }
    bool shown(const char* name) { return object(name).activeSelf(); }
};

TEST_F(AlightingTest, FiguresConvergeOnTheDropOffAtTwoUnitsASecondFacingIt) {
    auto figures = arriving(5);
    ASSERT_EQ(unload().incoming.size(), 5u);
    EXPECT_TRUE(InBusUnLoad::toNext);
    std::vector<Vector3> before;
    for (auto& f : figures) before.push_back(f->position());
    // Thirty frames are half a second, which at two units a second makes the 1.0 unit of movement
    // expected below. The count must still be 0 here, or a delivery could already have taken the
    // figures.
    run(30);
    ASSERT_EQ(DestroyPassenger::count, 0);
    for (size_t k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        Vector3 toDropOff = (at("DropOff") - before[k]).normalized();
        Vector3 moved = figures[k]->position() - before[k];
        EXPECT_NEAR(moved.magnitude(), 1.0f, 1e-3f);
        EXPECT_NEAR(Vector3::Dot(moved.normalized(), toDropOff), 1.0f, 1e-4f);
        EXPECT_NEAR(Vector3::Dot(figures[k]->forward(), toDropOff), 1.0f, 1e-4f);
    }
    EXPECT_EQ(figures[4]->position(), before[4]);  // only four walk
}

TEST_F(AlightingTest, OnlyFiguresAreListedAndEachOnlyOnce) {
    // The tag is changed while the figure stands well outside the volume, so it is already no
    // passenger when it enters.
    auto outsider = figure({3, 1, 200});
    outsider->tag = "Untagged";
    run(1);
    outsider->setPosition(at("Unload"));
    run(2);
    EXPECT_TRUE(unload().incoming.empty());
    EXPECT_FALSE(InBusUnLoad::toNext);

    // In, out and in again: the second entry must not leave a second listing, which would let
    // three figures pass for four.
    auto f = figure({3, 1, 250});
    run(2);
    f->setPosition({3, 1, 200});
    run(2);
    f->setPosition({3, 1, 250});
    run(2);
    ASSERT_EQ(unload().incoming.size(), 1u);
    EXPECT_EQ(unload().incoming[0], f);
}

TEST_F(AlightingTest, TheFourthCountDeliversAndTheNextFrameOpensTheNextLevel) {
    auto figures = arriving(4);
    EXPECT_TRUE(shown("Map"));
    ASSERT_TRUE(runUntilDelivered());
    for (auto& f : figures) EXPECT_FALSE(f);
    EXPECT_TRUE(shown("CompletePanel"));
    EXPECT_FALSE(shown("Map"));
    // 200 for each listed figure, so 4 x 200.
    EXPECT_EQ(score(), 800);
    // Delivery takes two frames: the first sets completed, shows the panel and credits the score,
    // the second writes Lock2 and clears completed. The score read again after the second frame
    // shows that it is credited once.
    EXPECT_FALSE(PlayerPrefs::HasKey("Lock2"));
    EXPECT_FALSE(InBusUnLoad::toNext);
    EXPECT_EQ(DestroyPassenger::count, 0);
    // Delivery neither stops play nor asks for adverts or reports anything.
    EXPECT_EQ(Time::timeScale, 1.f);
    EXPECT_FALSE(AudioListener::pause);
    EXPECT_FALSE(shown("PromoPanel"));

    run(1);
    EXPECT_EQ(PlayerPrefs::GetInt("Lock2"), 1);
    EXPECT_FALSE(unload().completed);
    EXPECT_EQ(score(), 800);
    EXPECT_TRUE(ads().empty());
    EXPECT_TRUE(events().empty());

    // The list outlives the figures: its four entries remain after they are destroyed and are
    // dropped within the next two seconds.
    EXPECT_EQ(unload().incoming.size(), 4u);
    runSeconds(2);
    EXPECT_TRUE(unload().incoming.empty());
}

// Every listed figure is delivered and credited; four listed and a count of at least four
// deliver, also a count that jumped past four.
TEST_F(AlightingTest, DeliveryNeedsFourListedAndACountOfAtLeastFour) {
    struct Case {
        int listed;
        int count;
        int score;
    };
    const Case cases[] = {{3, 4, 0}, {4, 3, 0}, {4, 4, 800}, {4, 6, 800}, {5, 4, 1000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.listed << " listed, count " << c.count);
        // The score is kept in the preferences, not in the level, so loading the level again is
        // not enough to keep one case's score out of the next.
        PlayerPrefs::Use(nullptr);
        load("Level1");
        auto figures = arriving(c.listed);
        // Set after the figures are listed and before any could walk to a counter, so the next
        // frame judges exactly this pair of numbers.
        DestroyPassenger::count = c.count;
        run(1);
        bool delivered = c.score > 0;
        EXPECT_EQ(unload().completed, delivered);
        EXPECT_EQ(score(), c.score);
        EXPECT_EQ(shown("CompletePanel"), delivered);
        // A delivery uses up the whole count, so 6 goes to 0 and not to 2; a refused one leaves it
        // as it was.
        EXPECT_EQ(DestroyPassenger::count, delivered ? 0 : c.count);
        for (auto& f : figures) EXPECT_EQ(!f, delivered);
    }
}

TEST_F(AlightingTest, TwoFiguresCountedInOneFrameStillDeliver) {
    figure(at("Counter"));  // a straggler counted at the bus
    run(1);
    ASSERT_EQ(DestroyPassenger::count, 1);
    // Two pairs, each pair the same way from the counter: the count goes 1, 3, 5.
    for (Vector3 p : {Vector3{4, 1, 249}, Vector3{4, 1, 251}, Vector3{2, 1, 249}, Vector3{2, 1, 251}}) figure(p);
    // The count is noted before each frame. The step to 5 and the reset to 0 fall within the frame
    // that delivers, so only 1 and 3 are ever seen here. The straggler raised the count but was
    // never listed, which is why the score is 800 and not 1000.
    std::set<int> seen;
    for (int i = 0; i < 600 && !unload().completed; ++i) {
        seen.insert(DestroyPassenger::count);
        run(1);
    }
    EXPECT_EQ(seen, (std::set<int>{1, 3}));
    EXPECT_TRUE(unload().completed);
    EXPECT_EQ(score(), 800);
}

TEST_F(AlightingTest, AFigureCountedAtTheBusCompletesADelivery) {
    figure(at("Counter"));
    run(1);
    ASSERT_EQ(DestroyPassenger::count, 1);
    auto figures = arriving(3);
    // Starts 1.8 units behind the other three in x. With the straggler's 1 already counted, those
    // three bring the count to 4 while this one is still walking.
    auto laggard = figure({1.2f, 1, 250});
    run(1);
    ASSERT_EQ(unload().incoming.size(), 4u);
    float laggardX = 0;
    for (int i = 0; i < 600 && !unload().completed; ++i) {
        // Read before the frame, since the delivery destroys the figure and its position can't be
        // asked for afterwards.
        laggardX = laggard->position().x;
        run(1);
    }
    EXPECT_TRUE(unload().completed);
    EXPECT_LT(laggardX, 8.f);  // delivered before the fourth figure reached the counter
    EXPECT_FALSE(laggard);
    EXPECT_EQ(score(), 800);
}

TEST_F(AlightingTest, BoardingAndDeliveryWaitingTogetherTheFirstToSeeFourTakesIt) {
    // The frame run by arriving lists both groups, so each controller has its four figures and
    // lacks only the count.
    for (int i = 0; i < 4; ++i) figure(at("Boarding"));
    auto alighting = arriving(4);
    ASSERT_EQ(unload().incoming.size(), 4u);
    DestroyPassenger::count = 4;
    run(1);
    // The boarding controller comes first in the scene, so its step sees the four.
    EXPECT_TRUE(InBusScript::entered);
    EXPECT_FALSE(unload().completed);
    EXPECT_EQ(score(), 0);
    EXPECT_EQ(DestroyPassenger::count, 0);
    // Boarding used up the count before the alighting controller could see it, so its figures are
    // still there and still waiting for a count of their own.
    EXPECT_TRUE(InBusUnLoad::toNext);
    for (auto& f : alighting) EXPECT_TRUE(f);
}

// An alighting controller sharing the boarding controller's object lists figures but never
// walks or delivers them, in whichever order the two sit on the object.
TEST_F(AlightingTest, AnAlightingControllerOnTheBoardingObjectIsSwitchedOff) {
    for (bool alightingFirst : {true, false}) {
        SCOPED_TRACE(alightingFirst ? "alighting controller first" : "boarding controller first");
        PlayerPrefs::Use(nullptr);
        load("Level1");
        std::vector<std::unique_ptr<GameObject>> made;
        auto add = [&](const char* name, Vector3 where, bool on) {
            made.push_back(world->makeStaged(name));
            made.back()->setPosition(where);
            made.back()->SetActive(on);
            return made.back().get();
        };
        GameObject* both = add("SharedVolume", {0, 1, -60}, true);
        GameObject* seatA = add("SharedSeatA", {-1, 1, -62}, true);
        GameObject* seatB = add("SharedSeatB", {1, 1, -62}, true);
        GameObject* drop = add("SharedDrop", {8, 1, -60}, true);
        // Panel hidden and map shown is the reverse of what a delivery leaves behind, so one made
        // by this controller would show up in the checks at the end.
        GameObject* panel = add("SharedPanel", {}, false);
        GameObject* map = add("SharedMap", {}, true);
        auto* box = both->AddComponent<BoxCollider>();
        box->isTrigger = true;
        box->size = {4, 3, 4};
        InBusUnLoad* alight = nullptr;
        InBusScript* board = nullptr;
        auto addAlighting = [&] {
            alight = both->AddComponent<InBusUnLoad>();
            alight->nextPos = drop;
            alight->gameComplete = panel;
            alight->map = map;
        };
        if (alightingFirst) addAlighting();
        board = both->AddComponent<InBusScript>();
        board->nextPos = {seatA, seatB};
        if (!alightingFirst) addAlighting();
        // The objects join the world together, with both controllers and their references in
        // place. Ownership passes to the world, while the raw pointers stay good because moving a
        // unique_ptr doesn't move its object.
        world->adopt(std::move(made));
        run(1);
        EXPECT_FALSE(alight->enabled);
        EXPECT_TRUE(board->enabled);
        EXPECT_TRUE(unload().enabled);  // the one on an object of its own is on

        std::vector<Ref<GameObject>> figures;
        for (float x : {-1.f, -0.5f, 0.5f, 1.f}) figures.push_back(figure({x, 1, -60}));
        run(1);
        // Being disabled doesn't stop the listing: figures entering the volume still reach the
        // list and still raise toNext.
        ASSERT_EQ(alight->incoming.size(), 4u);
        EXPECT_TRUE(InBusUnLoad::toNext);
        board->Clear();  // boarding lets go of them; only the alighting controller holds them
        std::vector<Vector3> before;
        for (auto& f : figures) before.push_back(f->position());
        // Four listed and a count of 4 would deliver on the next frame if the controller were on.
        // Ten frames later the count is still 4, so neither controller has used it.
        DestroyPassenger::count = 4;
        run(10);
        for (size_t k = 0; k < figures.size(); ++k) EXPECT_EQ(figures[k]->position(), before[k]) << k;
        EXPECT_FALSE(alight->completed);
        EXPECT_FALSE(panel->activeSelf());
        EXPECT_TRUE(map->activeSelf());
        EXPECT_EQ(score(), 0);
        EXPECT_EQ(DestroyPassenger::count, 4);
        EXPECT_EQ(alight->incoming.size(), 4u);
    }
}

}  // namespace
}  // namespace nextstop::testing
