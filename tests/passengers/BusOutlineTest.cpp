#include "passengers/BusOutline.h"

#include <optional>
#include <ostream>

#include "passengers/PassengerFixture.h"
#include "platform/Collider.h"

namespace nextstop::testing {
namespace {

// A bus made in the empty "Street" scene, turned to face +x: a body 2.5 wide and 11.5 long,
// its doorway (1.6 by 2.2) at 2.0 to its right and 4.2 ahead, so the door side is -z in the
// world. The way round keeps 0.6 off both: x from -6.35 to 6.35, z from -3.4 to 1.85.
class BusOutlineTest : public PassengerFixture {
protected:
    void SetUp() override {
        PassengerFixture::SetUp();
        load("Street");
        bus = world->CreateGameObject("Bus");
        bus->AddComponent<BoxCollider>()->size = {2.5f, 2.4f, 11.5f};
        GameObject* doorway = world->CreateGameObject("Boarding", bus);
        doorway->setLocalPosition({2.0f, -0.54f, 4.2f});
        doorway->AddComponent<BoxCollider>()->size = {1.6f, 2, 2.2f};
        bus->setRotation(Quaternion::Euler(0, 90, 0));
        bus->setPosition({10, 1.5f, 0});
    }

    GameObject* bus = nullptr;
};

void expectNear(Vector3 actual, Vector3 wanted) {
    EXPECT_NEAR(actual.x, wanted.x, 1e-3f);
    EXPECT_NEAR(actual.y, wanted.y, 1e-3f);
    EXPECT_NEAR(actual.z, wanted.z, 1e-3f);
}

TEST_F(BusOutlineTest, TheDoorStepIsJustOutsideTheDoorwayFacingOut) {
    const BusOutline outline(*bus);
    expectNear(outline.doorStep(), {14.2f, 0.96f, -3.4f});
    expectNear(outline.outOfTheDoor() * Vector3::forward(), {0, 0, -1});
}

struct Walk {
    const char* name;
    Vector3 from, to;
    std::optional<Vector3> corner;  // the first one on the way, at the height of `from`
};

void PrintTo(const Walk& w, std::ostream* os) { *os << w.name; }

class BusOutlineWalk : public BusOutlineTest, public ::testing::WithParamInterface<Walk> {};

TEST_P(BusOutlineWalk, GoesRoundTheNearerEndOnlyWhenTheStraightWayCrossesTheBody) {
    const Walk& w = GetParam();
    const auto corner = BusOutline(*bus).cornerOnTheWay(w.from, w.to);
    ASSERT_EQ(corner.has_value(), w.corner.has_value());
    if (corner) expectNear(*corner, *w.corner);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BusOutlineWalk,
    ::testing::Values(Walk{"BesideTheDoorSide", {14, 1, -6}, {14.2f, 1, -2}, std::nullopt},
                      Walk{"FromTheFarSideToTheDoor", {15, 1, 5}, {14.2f, 1, -2}, Vector3{16.35f, 1, 1.85f}},
                      Walk{"FromTheFarSideNearTheBack", {6, 1, 5}, {4, 1, -5}, Vector3{3.65f, 1, 1.85f}},
                      Walk{"PastTheFrontAlready", {17, 1, 0}, {14.2f, 1, -2}, Vector3{16.35f, 1, -3.4f}},
                      Walk{"InsideTheBus", {12, 1, 0}, {14.2f, 1, -5}, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace nextstop::testing
