// Corner warnings along a straight route with a corner: the warning comes earlier the faster
// the bus goes, and a gentle bend is never announced.

#include <gtest/gtest.h>

#include "frontend/TextTable.h"
#include "hud/CornerWarning.h"
#include "hud/RouteProgress.h"
#include "platform/Text.h"
#include "support/LevelFixture.h"
#include "vehicle/RoutePath.h"

namespace nextstop::testing {
namespace {

constexpr float kCorner = 600;  // metres up the route
constexpr float kBend = 300;    // a gentle one before it

class CornerWarningTest : public LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        load("Level3");  // an empty level
        GameObject* o = world->CreateGameObject("Guide");
        route = o->AddComponent<RoutePath>();
        route->setPoints({{0, 0, 0}, {0, 0, 1000}});
        progress = o->AddComponent<RouteProgress>();
        progress->route = Ref<RoutePath>(route);
        warning = o->AddComponent<CornerWarning>();
        warning->progress = Ref<RouteProgress>(progress);
        warning->cornerAt = {{0, 0, kBend}, {0, 0, kCorner}};
        warning->cornerTurn = {10, -90};
        warning->cornerRadius = {40, 15};
        warning->text = Ref<Text>(o->AddComponent<Text>());
        TextTable::add("inst.corner_sharp_left", "Sharp left in {0}: slow to {1} km/h", "{0} 后急左转：减速至 {1} 公里/时");
        TextTable::add("inst.metres", "{0} m", "{0} 米");
        run(1);
    }
    // How far before the corner a bus at `speed` is first warned, driving up in 1 m steps.
    float warnedAt(float speed) {
        progress->speed = speed;
        for (float along = 0; along < kCorner; along += 1) {
            progress->along = along;
            warning->Update();
            EXPECT_NE(warning->warned, 0) << "the gentle bend, at " << along;
            if (warning->warned == 1) return kCorner - along;
        }
        return 0;
    }
    RoutePath* route = nullptr;
    RouteProgress* progress = nullptr;
    CornerWarning* warning = nullptr;
};

TEST_F(CornerWarningTest, TheWarningComesEarlierTheFasterTheBus) {
    const float slow = warnedAt(5), middle = warnedAt(12), fast = warnedAt(20);
    EXPECT_GE(slow, CornerWarning::kReadingRoom);
    EXPECT_GT(middle, slow + 20);
    EXPECT_GT(fast, middle + 40);
    // At 72 km/h: 1.5 s of reaction and braking to the corner's speed at 1.5 m/s².
    const float advised = CornerWarning::advisedKmh(15) / 3.6f;
    EXPECT_NEAR(fast, 20 * 1.5f + (400 - advised * advised) / 3 + 25, 1.5f);
}

TEST_F(CornerWarningTest, TheWarningGoesOnceTheBusIsInTheCorner) {
    EXPECT_GT(warnedAt(12), 0);
    EXPECT_EQ(warning->text->text, "Sharp left in 90 m: slow to 15 km/h");
    EXPECT_EQ(CornerWarning::advisedKmh(15), 15.f) << "sqrt(1.8 * 15) m/s is 18.7 km/h, down to 15";
    progress->along = kCorner + 1;
    warning->Update();
    EXPECT_EQ(warning->warned, -1) << "in the corner it has done its work";
}

TEST(CornerRules, GentleAndSharpBends) {
    struct Case {
        float turn, radius;
        bool gentle, sharp;
    };
    const Case cases[] = {
        {10, 20, true, false},    // a slight kink
        {-14.9f, 12, true, true},
        {90, 30, false, false},   // a town corner: 20 km/h
        {-90, 12, false, true},   // 15 km/h
        {45, 200, true, false},   // taken at 65 km/h
        {150, 40, false, true},   // a hairpin, however wide
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CornerWarning::gentle(c.turn, c.radius), c.gentle) << c.turn << " at " << c.radius;
        EXPECT_EQ(CornerWarning::sharp(c.turn, c.radius), c.sharp) << c.turn << " at " << c.radius;
    }
}

}  // namespace
}  // namespace nextstop::testing
