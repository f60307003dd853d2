/*
 * Checks which light a World takes as its sun and which it lists as lamps, how a light's kind is
 * read and shown through its field description, and which names parse as a time of day. The light
 * tests build their own World, so lights made in one test can't be found by the other. The kind
 * test registers Light first and then reaches the field through the component's type info, the way
 * loaded data would.
 */
#include "platform/Light.h"
#include "platform/TimeOfDay.h"
#include "platform/World.h"

#include <gtest/gtest.h>

namespace nextstop {
namespace {

TEST(LightTest, TheSunIsTheFirstEnabledDirectionalLightMadeOnAnActiveObject) {
    World world;
    auto make = [&](LightKind kind) {
        auto* l = world.CreateGameObject("Light")->AddComponent<Light>();
        l->kind = kind;
        return l;
    };
    // Creation order matters: three lights that must be passed over come before the sun, one a
    // point light, one on an inactive object and one disabled.
    Light* lamp = make(LightKind::Point);
    Light* hidden = make(LightKind::Directional);
    Light* off = make(LightKind::Directional);
    Light* sun = make(LightKind::Directional);
    Light* later = make(LightKind::Directional);
    hidden->gameObject().SetActive(false);
    off->enabled = false;
    EXPECT_EQ(Light::sun(world), sun);
    // Leaving and coming back puts it last in the list, not out of turn.
    sun->gameObject().SetActive(false);
    EXPECT_EQ(Light::sun(world), later);
    sun->gameObject().SetActive(true);
    EXPECT_EQ(Light::sun(world), sun);

    std::vector<const Light*> lamps;
    Light::lamps(world, lamps);
    EXPECT_EQ(lamps, (std::vector<const Light*>{lamp}));
    World other;
    EXPECT_EQ(Light::sun(other), nullptr);
}

TEST(LightTest, KindsReadByName) {
    TypeRegistry::add<Light>("Light");
    World world;
    auto* l = world.CreateGameObject("Lamp")->AddComponent<Light>();
    const FieldInfo* kind = l->typeInfo()->field("kind");
    for (auto [name, want] : {std::pair{"point", LightKind::Point}, std::pair{"spot", LightKind::Spot},
                              std::pair{"directional", LightKind::Directional}}) {
        kind->read(*l, Json(name), NoReferences{});
        EXPECT_EQ(l->kind, want) << name;
        EXPECT_EQ(kind->inspect(*l).plain, Json(name));
    }
    // Wrong case, an unknown name and a number all throw, and the kind keeps the directional value
    // from the last good read.
    for (const Json& bad : {Json("Point"), Json("lamp"), Json(1)})
        EXPECT_THROW(kind->read(*l, bad, NoReferences{}), FieldError) << bad.dump();
    EXPECT_EQ(l->kind, LightKind::Directional);
}

TEST(TimeOfDayTest, ReadsTheThreeHoursByTheirLowerCaseNames) {
    EXPECT_EQ(parseTimeOfDay("day"), TimeOfDay::Day);
    EXPECT_EQ(parseTimeOfDay("dusk"), TimeOfDay::Dusk);
    EXPECT_EQ(parseTimeOfDay("night"), TimeOfDay::Night);
    // Names must match in full: a capital or a trailing space gives nullopt.
    for (const char* bad : {"", "Night", "noon", "night "}) EXPECT_EQ(parseTimeOfDay(bad), std::nullopt) << bad;
    EXPECT_FALSE(lookOf(TimeOfDay::Day).lampsLit);
    EXPECT_TRUE(lookOf(TimeOfDay::Night).lampsLit);
}

}  // namespace
}  // namespace nextstop
