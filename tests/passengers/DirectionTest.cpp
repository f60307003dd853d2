/*
 * Checks the route arrows: when a body tagged as the bus enters a volume, the volume's cubeno
 * picks one HUD arrow to show, and two seconds later the volume removes itself and hides all four.
 * The tests place the bus by position, run frames and compare the list of visible arrows. As the
 * volumes share the arrows, several tests follow how one volume's removal affects what another has
 * shown. Waits stop clearly short of two seconds or go clearly past, because moving the bus also
 * takes frames.
 */
#include "passengers/Direction.h"

#include <memory>
#include <string>
#include <vector>

#include "passengers/PassengerFixture.h"
#include "platform/Collider.h"
#include "platform/Time.h"

namespace nextstop::testing {
namespace {

// shown() reports in this order, so expected lists with more than one arrow must follow it.
const std::vector<std::string> kArrows = {"ArrowStraight", "ArrowLeft", "ArrowRight", "ArrowBack"};

// The fixture's Level1: arrow volumes across the road at z = 20 (cubeno 1), z = 25 (2) and
// z = 30 (7), sharing the HUD's four arrows. The bus is 6 long, so it is in one at a time.
class RouteArrows : public PassengerFixture {
protected:
    void SetUp() override {
        PassengerFixture::SetUp();
        load("Level1");
    }
    // The time scale is global and would carry over into later tests if a test ended while paused.
    void TearDown() override {
        Time::timeScale = 1.f;
        PassengerFixture::TearDown();
    }

    // The reference is good only while the volume exists. Tests that outlast it hold a Ref, which
    // turns false once the object is gone.
    Direction& volume(const std::string& name) { return *object(name).GetComponent<Direction>(); }
    std::vector<std::string> shown() {
        std::vector<std::string> out;
        for (auto& name : kArrows)
            if (object(name).activeSelf()) out.push_back(name);
        return out;
    }
    void busTo(float z) {
        object("Bus0").setPosition({0, 1, z});
        run(2);
    }
    // At z = 0 the bus reaches from -3 to 3, well short of the first volume at 20.
    void busAway() { busTo(0); }
};

TEST_F(RouteArrows, AllFourArrowsAreHiddenWhenTheLevelIsCreated) {
    // The designer left them on in the scene file.
    EXPECT_EQ(shown(), std::vector<std::string>{});
}

TEST_F(RouteArrows, AVolumeBuiltWithItsArrowsShowingHidesThemAtCreation) {
    // Loading the level has already hidden the arrows, so they are turned on again to give the new
    // volume something to hide.
    for (auto& name : kArrows) object(name).SetActive(true);
    std::vector<std::unique_ptr<GameObject>> made;
    // A staged object is not yet in the world, which leaves time to assign its arrows; adopt then
    // runs its creation with all four set.
    made.push_back(world->makeStaged("LateVolume"));
    auto* late = made.back()->AddComponent<Direction>();
    late->straightarr = &object("ArrowStraight");
    late->leftarr = &object("ArrowLeft");
    late->rightarr = &object("ArrowRight");
    late->backarr = &object("ArrowBack");
    world->adopt(std::move(made));
    EXPECT_EQ(shown(), std::vector<std::string>{});
}

struct Shows {
    int cubeno;
    const char* arrow;
};

class RouteArrowShown : public RouteArrows, public ::testing::WithParamInterface<Shows> {};

// One volume is given each number in turn. After 1.8 seconds and the few frames of moving, the
// arrow is still up; another 0.3 passes the two seconds. Only the volume that was entered goes.
TEST_P(RouteArrowShown, TheBusShowsTheVolumesArrowForTwoSecondsThenTheVolumeGoes) {
    volume("ArrowStraightVolume").cubeno = GetParam().cubeno;
    Ref<GameObject> straight = &object("ArrowStraightVolume");
    busTo(20);
    EXPECT_EQ(shown(), std::vector<std::string>{GetParam().arrow});
    busAway();
    runSeconds(1.8);
    EXPECT_EQ(shown(), std::vector<std::string>{GetParam().arrow});
    EXPECT_TRUE(straight);
    runSeconds(0.3);
    EXPECT_EQ(shown(), std::vector<std::string>{});
    EXPECT_FALSE(straight);
    EXPECT_TRUE(find("ArrowLeftVolume"));
}

INSTANTIATE_TEST_SUITE_P(Cubeno, RouteArrowShown,
                         ::testing::Values(Shows{1, "ArrowStraight"}, Shows{2, "ArrowLeft"},
                                           Shows{3, "ArrowRight"}, Shows{4, "ArrowBack"}),
                         [](const auto& info) { return std::string(info.param.arrow); });

// The countdown runs on scaled time: five seconds at scale 0 count for nothing, so 1.8 seconds
// after resuming the arrow is still there, and at 2.1 it is gone.
TEST_F(RouteArrows, WhilePausedTheArrowStaysUpLonger) {
    Ref<GameObject> left = &object("ArrowLeftVolume");
    busTo(25);
    Time::timeScale = 0.f;
    runSeconds(5);
    EXPECT_EQ(shown(), std::vector<std::string>{"ArrowLeft"});
    EXPECT_TRUE(left);
    Time::timeScale = 1.f;
    runSeconds(1.8);
    EXPECT_EQ(shown(), std::vector<std::string>{"ArrowLeft"});
    runSeconds(0.3);
    EXPECT_EQ(shown(), std::vector<std::string>{});
    EXPECT_FALSE(left);
}

TEST_F(RouteArrows, EnteringTwiceShowsTheArrowAgainButTheVolumeGoesOnceTwoSecondsAfterTheFirst) {
    Ref<GameObject> straight = &object("ArrowStraightVolume");
    busTo(20);
    busAway();
    runSeconds(1);
    // Hidden by hand so that the second entry visibly turns it on again.
    object("ArrowStraight").SetActive(false);
    busTo(20);
    EXPECT_EQ(shown(), std::vector<std::string>{"ArrowStraight"});
    busAway();
    runSeconds(1);  // just past the first entry's two seconds
    EXPECT_FALSE(straight);
    EXPECT_EQ(shown(), std::vector<std::string>{});

    // The second entry's call went with the volume: it does not hide a later arrow.
    busTo(25);
    // Goes past the moment when the second entry's call would have come, about three seconds after
    // the first entry, yet stays within the left volume's own two seconds.
    runSeconds(1.5);
    EXPECT_EQ(shown(), std::vector<std::string>{"ArrowLeft"});
}

// Removal hides all four arrows, not just the volume's own. The left arrow therefore goes about
// one second after it appeared, while its volume stays until its own two seconds are up.
TEST_F(RouteArrows, TheFirstVolumesRemovalHidesTheArrowTheSecondJustShowed) {
    Ref<GameObject> straight = &object("ArrowStraightVolume");
    Ref<GameObject> left = &object("ArrowLeftVolume");
    busTo(20);
    runSeconds(1);
    busTo(25);
    EXPECT_EQ(shown(), (std::vector<std::string>{"ArrowStraight", "ArrowLeft"}));
    busAway();
    runSeconds(1);
    EXPECT_FALSE(straight);
    EXPECT_TRUE(left);
    EXPECT_EQ(shown(), std::vector<std::string>{});
    runSeconds(1.1);
    EXPECT_FALSE(left);
    EXPECT_EQ(shown(), std::vector<std::string>{});
}

class RouteArrowOdd : public RouteArrows, public ::testing::WithParamInterface<int> {};

// Such a number schedules no destroyarr call either, so the volume is still there after three
// seconds.
TEST_P(RouteArrowOdd, ANumberOutsideOneToFourShowsNothingAndTheVolumeStays) {
    Direction& odd = volume("ArrowOddVolume");
    odd.cubeno = GetParam();
    Ref<GameObject> oddObject = &object("ArrowOddVolume");
    busTo(30);
    EXPECT_EQ(shown(), std::vector<std::string>{});
    EXPECT_FALSE(odd.IsInvoking("destroyarr"));
    busAway();
    runSeconds(3);
    EXPECT_TRUE(oddObject);
    EXPECT_EQ(shown(), std::vector<std::string>{});
}

// 7 is the number set in the scene; 0 and 5 lie just outside the valid range on either side.
INSTANTIATE_TEST_SUITE_P(Cubeno, RouteArrowOdd, ::testing::Values(7, 0, 5, -1));

// The tag alone decides: a plain box tagged "Player" works like the bus, while the others neither
// show an arrow nor start the countdown.
TEST_F(RouteArrows, OnlyTheBusCountsOtherBodiesAreIgnored) {
    for (const char* tag : {"Human", "Untagged"}) {
        SCOPED_TRACE(tag);
        GameObject* body = world->CreateGameObject(std::string("Body") + tag);
        body->tag = tag;
        body->AddComponent<BoxCollider>();
        body->setPosition({0, 1, 20});
        run(2);
        EXPECT_EQ(shown(), std::vector<std::string>{});
        EXPECT_FALSE(volume("ArrowStraightVolume").IsInvoking("destroyarr"));
        body->setPosition({0, 1, -20});
        run(2);
    }
    // The same body tagged as the bus does show the arrow.
    GameObject* player = world->CreateGameObject("StandIn");
    player->tag = "Player";
    player->AddComponent<BoxCollider>();
    player->setPosition({0, 1, 20});
    run(2);
    EXPECT_EQ(shown(), std::vector<std::string>{"ArrowStraight"});
}

}  // namespace
}  // namespace nextstop::testing
