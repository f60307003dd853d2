// Boarding: figures reaching the bus's boarding volume are walked to the two places inside,
// counted on the way, and at the fourth count give way to the seated figures.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "passengers/DestroyPassenger.h"
#include "passengers/InBusPassengers.h"
#include "passengers/InBusScript.h"
#include "passengers/InBusUnLoad.h"
#include "passengers/PassengerFixture.h"
#include "platform/Animation.h"

namespace nextstop::testing {
namespace {

class BoardingTest : public PassengerFixture {
protected:
    void SetUp() override {
        PassengerFixture::SetUp();
        load("Level1");
    }

    InBusScript& boarding() { return *object("Boarding").GetComponent<InBusScript>(); }
    Vector3 at(const char* name) { return object(name).position(); }
    Ref<GameObject> figure(Vector3 where) {
        return world->Instantiate(object("FigureA"), where, Quaternion::identity());
    }
    // Figures standing in the boarding volume, listed by the next frame.
    std::vector<Ref<GameObject>> boardingFigures(int n) {
        std::vector<Ref<GameObject>> made;
        for (int i = 0; i < n; ++i) made.push_back(figure(at("Boarding")));
        run(1);
        return made;
    }
    // Into the bus's counting volume; counted by the next frame.
    void countAtBus(Ref<GameObject>& f) {
        f->setPosition(at("Counter"));
        run(1);
    }
    bool seatedShown() {
        for (const char* name : {"SeatedA", "SeatedB", "SeatedC", "SeatedD"})
            if (!object(name).activeSelf()) return false;
        return true;
    }
    bool seatedHidden() {
        for (const char* name : {"SeatedA", "SeatedB", "SeatedC", "SeatedD"})
            if (object(name).activeSelf()) return false;
        return true;
    }
};

TEST_F(BoardingTest, ALevelStartsWithNobodyBoardedAndTheSeatsEmpty) {
    InBusScript::toNext = true;
    InBusScript::entered = true;
    InBusUnLoad::toNext = true;
    DestroyPassenger::count = 7;
    load("Level1");  // a restart: the flags of the last attempt are gone
    EXPECT_FALSE(InBusScript::toNext);
    EXPECT_FALSE(InBusScript::entered);
    EXPECT_FALSE(InBusUnLoad::toNext);
    EXPECT_EQ(DestroyPassenger::count, 0);
    EXPECT_TRUE(seatedHidden());
    EXPECT_TRUE(boarding().incoming.empty());
}

TEST_F(BoardingTest, FiguresAlternateBetweenTheTwoPlacesAtTwoUnitsASecondFacingThem) {
    auto figures = boardingFigures(5);
    ASSERT_EQ(boarding().incoming.size(), 5u);
    for (size_t k = 0; k < figures.size(); ++k) EXPECT_EQ(boarding().incoming[k], figures[k]) << k;
    EXPECT_TRUE(InBusScript::toNext);

    std::vector<Vector3> before;
    for (auto& f : figures) before.push_back(f->position());
    run(30);  // half a second: nobody has reached the counter yet
    ASSERT_EQ(DestroyPassenger::count, 0);

    const char* targets[] = {"Seat0", "Seat1", "Seat0", "Seat1"};
    for (size_t k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        Vector3 toTarget = (at(targets[k]) - before[k]).normalized();
        Vector3 moved = figures[k]->position() - before[k];
        EXPECT_NEAR(moved.magnitude(), 1.0f, 1e-3f);
        EXPECT_NEAR(Vector3::Dot(moved.normalized(), toTarget), 1.0f, 1e-4f);
        EXPECT_NEAR(Vector3::Dot(figures[k]->forward(), toTarget), 1.0f, 1e-4f);
    }
    // The fifth stays where it came in.
    EXPECT_EQ(figures[4]->position(), before[4]);
}

TEST_F(BoardingTest, OnlyFiguresAreListedAndEachOnlyOnce) {
    auto outsider = figure({10, 1, 0});
    outsider->tag = "Untagged";
    run(1);
    outsider->setPosition(at("Boarding"));
    run(2);
    EXPECT_TRUE(boarding().incoming.empty());
    EXPECT_FALSE(InBusScript::toNext);

    auto f = figure(at("Boarding"));
    run(2);
    f->setPosition({10, 1, 0});
    run(2);
    f->setPosition(at("Boarding"));
    run(2);
    ASSERT_EQ(boarding().incoming.size(), 1u);
    EXPECT_EQ(boarding().incoming[0], f);
    EXPECT_TRUE(InBusScript::toNext);
}

TEST_F(BoardingTest, EveryFigureEntryIntoACountingVolumeCounts) {
    auto outsider = figure(at("Counter"));
    outsider->tag = "Player";
    run(2);
    EXPECT_EQ(DestroyPassenger::count, 0);

    auto f = figure({10, 1, -1});
    run(1);
    f->setPosition(at("Counter"));
    run(2);
    EXPECT_EQ(DestroyPassenger::count, 1);
    f->setPosition({10, 1, -1});
    run(2);
    f->setPosition(at("Counter"));
    run(2);
    EXPECT_EQ(DestroyPassenger::count, 2);
    // The counting volume at the destination adds to the same count.
    f->setPosition(at("DropCounter"));
    run(2);
    EXPECT_EQ(DestroyPassenger::count, 3);
}

TEST_F(BoardingTest, TheFourthCountSeatsThePassengers) {
    std::vector<Ref<GameObject>> figures;
    for (int i = 0; i < 4; ++i) {
        figures.push_back(figure(at("Boarding")));
        runSeconds(0.5);
    }
    EXPECT_TRUE(seatedHidden());
    int frames = 0;
    while (!InBusScript::entered && frames++ < 600) {
        ASSERT_LT(DestroyPassenger::count, 4);  // seated in the very frame of the fourth count
        run(1);
    }
    ASSERT_TRUE(InBusScript::entered);
    for (auto& f : figures) EXPECT_FALSE(f);
    EXPECT_TRUE(seatedShown());
    EXPECT_FALSE(InBusScript::toNext);
    EXPECT_EQ(DestroyPassenger::count, 0);
    EXPECT_EQ(boarding().incoming.size(), 4u);  // emptied 2 s later

    runSeconds(1.9);
    EXPECT_EQ(boarding().incoming.size(), 4u);
    runSeconds(0.2);
    EXPECT_TRUE(boarding().incoming.empty());

    // The seats stay taken for the rest of the level.
    object("SeatedB").SetActive(false);
    run(1);
    EXPECT_TRUE(seatedShown());
}

TEST_F(BoardingTest, TheFiguresOfAStopWalkInAndAreSeated) {
    // The fixture's walk clip keys the figure's own position, which would pin every walking
    // figure to the origin; here it drives nothing.
    for (const char* name : {"FigureA", "FigureB", "FigureC", "FigureD"})
        for (auto& clip : object(name).GetComponent<Animation>()->clips)
            for (auto& key : clip.keys) key.position.reset();
    object("Bus0").setPosition({0, 1, 49.5f});  // in the first stop's window
    for (int i = 0; i < 30 * 60 && !InBusScript::entered; ++i) run(1);
    ASSERT_TRUE(InBusScript::entered);
    EXPECT_TRUE(seatedShown());
    EXPECT_TRUE(world->FindGameObjectsWithTag("Human").empty());
    EXPECT_EQ(boarding().incoming.size(), 4u);
}

// Four listed and a count of at least four: a count that jumped past four still seats them.
TEST_F(BoardingTest, SeatingNeedsFourListedAndACountOfAtLeastFour) {
    struct Case {
        int listed;
        int count;
        bool seated;
    };
    const Case cases[] = {{3, 4, false}, {4, 3, false}, {4, 4, true}, {4, 5, true}, {5, 9, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.listed << " listed, count " << c.count);
        load("Level1");
        auto figures = boardingFigures(c.listed);
        DestroyPassenger::count = c.count;
        run(1);
        EXPECT_EQ(InBusScript::entered, c.seated);
        EXPECT_EQ(seatedShown(), c.seated);
        EXPECT_EQ(InBusScript::toNext, !c.seated);
        EXPECT_EQ(DestroyPassenger::count, c.seated ? 0 : c.count);
        for (auto& f : figures) EXPECT_EQ(!f, c.seated);
    }
}

TEST_F(BoardingTest, TwoFiguresCountedInOneFrameStillSeatThePassengers) {
    auto figures = boardingFigures(4);
    for (int k = 0; k < 3; ++k) countAtBus(figures[k]);
    ASSERT_EQ(DestroyPassenger::count, 3);
    ASSERT_FALSE(InBusScript::entered);

    // The last passenger and a passer-by reach the counter together: 3 becomes 5.
    figures[3]->setPosition(at("Counter"));
    auto passerBy = figure(at("Counter"));
    run(1);
    EXPECT_TRUE(InBusScript::entered);
    EXPECT_TRUE(seatedShown());
    for (auto& f : figures) EXPECT_FALSE(f);
    EXPECT_TRUE(passerBy);  // never in the boarding volume, so not a passenger
    EXPECT_EQ(DestroyPassenger::count, 0);
}

TEST_F(BoardingTest, AFigureCountedAtTheDestinationCompletesABoarding) {
    auto figures = boardingFigures(4);
    for (int k = 0; k < 3; ++k) countAtBus(figures[k]);
    ASSERT_FALSE(InBusScript::entered);
    figure(at("DropCounter"));
    run(1);
    EXPECT_TRUE(InBusScript::entered);
    for (auto& f : figures) EXPECT_FALSE(f);
    EXPECT_EQ(DestroyPassenger::count, 0);
}

TEST_F(BoardingTest, AFigureComingInJustBeforeTheListEmptiesGoesWithIt) {
    boardingFigures(4);
    DestroyPassenger::count = 4;
    run(1);
    ASSERT_TRUE(InBusScript::entered);

    auto late = figure(at("Boarding"));
    run(1);
    ASSERT_EQ(boarding().incoming.size(), 5u);
    EXPECT_TRUE(InBusScript::toNext);
    Vector3 where = late->position();
    runSeconds(3);
    EXPECT_TRUE(boarding().incoming.empty());
    EXPECT_EQ(late->position(), where);
}

}  // namespace
}  // namespace nextstop::testing
