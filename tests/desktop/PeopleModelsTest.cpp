#include <algorithm>
#include <string>

#include "desktop/MeshLibrary.h"
#include "passengers/PersonLooks.h"

#include <gtest/gtest.h>

namespace nextstop {
namespace {

struct Extent {
    Vector3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
};

Extent extentOf(const std::string& mesh) {
    bool known = false;
    const MeshKind& kind = meshKinds()[meshKindIndex(mesh, &known)];
    EXPECT_TRUE(known) << mesh;
    Extent e;
    for (const MeshVertex& v : kind.build(0).vertices) {
        e.lo = {std::min(e.lo.x, v.position.x), std::min(e.lo.y, v.position.y), std::min(e.lo.z, v.position.z)};
        e.hi = {std::max(e.hi.x, v.position.x), std::max(e.hi.y, v.position.y), std::max(e.hi.z, v.position.z)};
    }
    return e;
}

class PersonModelTest : public ::testing::TestWithParam<PersonLook> {};

// The figure's frame has its hips at 0 and the ground 0.93 below, where its collider's
// object is set; the legs hang from the hips.
TEST_P(PersonModelTest, StandsOnTheGroundAtAPersonsHeight) {
    const std::string look = GetParam().name;
    const float sole = extentOf(personMesh(look, PersonPart::Leg)).lo.y;
    const float crown = extentOf(personMesh(look, PersonPart::Body)).hi.y;
    EXPECT_NEAR(sole, -0.93f, 0.01f);
    EXPECT_GE(crown - sole, 1.7f);
    EXPECT_LE(crown - sole, 1.8f);
    // An arm hangs from the shoulder to about the middle of the thigh.
    const float fingertips = extentOf(personMesh(look, PersonPart::Arm)).lo.y + 0.49f;
    EXPECT_LT(fingertips, -0.1f);
    EXPECT_GT(fingertips, -0.45f);
}

// Seated, the knees are forward at the height of the hips and the feet under them, well above
// where a standing figure's soles would be.
TEST_P(PersonModelTest, SitsWithThighsForwardAndShinsDown) {
    const Extent seated = extentOf(personMesh(GetParam().name, PersonPart::Seated));
    EXPECT_GT(seated.hi.z, 0.45f);
    EXPECT_LT(seated.hi.z, 0.75f);
    EXPECT_GT(seated.lo.y, -0.65f);
    EXPECT_LT(seated.lo.y, -0.45f);
    EXPECT_GT(seated.hi.y, 0.75f);  // the head still up
}

INSTANTIATE_TEST_SUITE_P(Looks, PersonModelTest, ::testing::ValuesIn(personLooks()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace nextstop
