/*
 * Checks how a mesh renderer combines its own tint and glow with a catalogue material, how the
 * material is read and shown through the type's field table, and what a copied object carries
 * over. The fixture refills the static asset catalogue before each test and puts one lamp renderer
 * into a world of its own. The last tests follow the static list of live renderers while objects
 * are switched off, switched on and destroyed, and expect it to keep creation order.
 */
#include "platform/AssetCatalog.h"
#include "platform/MeshRenderer.h"
#include "platform/World.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace nextstop {
namespace {

// The field reader wants a resolver for object references. This one throws on every use, so the
// test also fails if a material name is looked up as an object.
class NoRefs final : public RefResolver {
public:
    GameObject* resolve(const std::string& text) const override { throw FieldError("unknown " + text); }
};

class MeshRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        TypeRegistry::add<MeshRenderer>("MeshRenderer");
        // The catalogue is static and outlives the fixture, so it is cleared before and after each
        // test to keep materials from carrying over.
        AssetCatalog::clear();
        AssetCatalog::defineMaterial("LampLit", Color{1, 1, 0, 1}, Color{1, 0.8f, 0, 1});
        AssetCatalog::defineMaterial("LampDark", Color{0.5f, 0.5f, 0.5f, 1});
        lamp_ = world_.CreateGameObject("Lamp")->AddComponent<MeshRenderer>();
    }
    void TearDown() override { AssetCatalog::clear(); }

    World world_;
    // Points to a component that lives in world_; the fixture does not delete it.
    MeshRenderer* lamp_ = nullptr;
};

TEST_F(MeshRendererTest, DrawsItsOwnColourWithoutAMaterial) {
    EXPECT_EQ(lamp_->mesh, "box");
    EXPECT_EQ(lamp_->materialName(), "");
    EXPECT_EQ(lamp_->drawColor(), Color::white());
    EXPECT_EQ(lamp_->drawEmission(), Color::black());
    lamp_->color = Color{0, 0.5f, 1, 1};
    EXPECT_EQ(lamp_->drawColor(), (Color{0, 0.5f, 1, 1}));
}

TEST_F(MeshRendererTest, SwitchingMaterialsChangesTheLookNotTheTint) {
    lamp_->color = Color{1, 0.5f, 1, 1};
    lamp_->setMaterial(AssetCatalog::material("LampLit"));
    EXPECT_EQ(lamp_->materialName(), "LampLit");
    // Tint and material colour multiply channel by channel: (1, 0.5, 1) times LampLit's (1, 1, 0)
    // gives (1, 0.5, 0).
    EXPECT_EQ(lamp_->drawColor(), (Color{1, 0.5f, 0, 1}));
    EXPECT_EQ(lamp_->drawEmission(), (Color{1, 0.8f, 0, 1}));
    lamp_->emission = Color{0, 0.2f, 0.5f, 1};  // an extra glow set by game code
    // Glow adds up instead: green is 0.8 from the material plus 0.2 of its own, blue 0 plus 0.5.
    // The sums are compared with a tolerance because of float rounding.
    EXPECT_NEAR(lamp_->drawEmission().g, 1.0f, 1e-6f);
    EXPECT_NEAR(lamp_->drawEmission().b, 0.5f, 1e-6f);

    lamp_->setMaterial(nullptr);
    EXPECT_EQ(lamp_->materialName(), "");
    EXPECT_EQ(lamp_->drawColor(), (Color{1, 0.5f, 1, 1}));
    EXPECT_EQ(lamp_->drawEmission(), (Color{0, 0.2f, 0.5f, 1}));
}

TEST_F(MeshRendererTest, ReadsTheMaterialByCatalogueName) {
    const TypeInfo* t = lamp_->typeInfo();
    t->field("material")->read(*lamp_, Json("LampDark"), NoRefs{});
    EXPECT_EQ(lamp_->materialName(), "LampDark");
    EXPECT_EQ(lamp_->drawColor(), (Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_EQ(t->field("material")->inspect(*lamp_).plain, Json("LampDark"));
    EXPECT_THROW(t->field("material")->read(*lamp_, Json("LampBroken"), NoRefs{}), FieldError);
    // The failed read above must throw before changing anything, so the earlier material stays in
    // place.
    EXPECT_EQ(lamp_->materialName(), "LampDark");
    t->field("material")->read(*lamp_, Json(nullptr), NoRefs{});
    EXPECT_EQ(t->field("material")->inspect(*lamp_).plain, Json(nullptr));
}

TEST_F(MeshRendererTest, CopiesCarryTheMaterialAndSwitch) {
    lamp_->mesh = "cylinder";
    lamp_->setMaterial(AssetCatalog::material("LampLit"));
    lamp_->enabled = false;
    GameObject* copy = world_.Instantiate(lamp_->gameObject());
    auto* r = copy->GetComponent<MeshRenderer>();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->mesh, "cylinder");
    EXPECT_EQ(r->materialName(), "LampLit");
    EXPECT_FALSE(r->enabled);
}

// What the renderer draws from: the renderers of this world on active objects, in the order
// they were made, however their objects came and went.
std::vector<const MeshRenderer*> liveIn(const World& world) {
    // The live list spans worlds, so a test has to filter it down to the world it built.
    std::vector<const MeshRenderer*> out;
    for (const MeshRenderer* r : MeshRenderer::live())
        if (&r->world() == &world) out.push_back(r);
    return out;
}

TEST_F(MeshRendererTest, TheLiveListFollowsObjectsComingAndGoingInCreationOrder) {
    GameObject* parent = world_.CreateGameObject("Parent");
    auto* child = world_.CreateGameObject("Child", parent)->AddComponent<MeshRenderer>();
    GameObject* bare = world_.CreateGameObject("Bare");
    auto* last = world_.CreateGameObject("Last")->AddComponent<MeshRenderer>();
    EXPECT_EQ(liveIn(world_), (std::vector<const MeshRenderer*>{lamp_, child, last}));

    parent->SetActive(false);
    EXPECT_EQ(liveIn(world_), (std::vector<const MeshRenderer*>{lamp_, last})) << "gone with its parent";
    parent->SetActive(true);
    EXPECT_EQ(liveIn(world_), (std::vector<const MeshRenderer*>{lamp_, child, last})) << "back in its place";

    // Bare was created before Last but gets its renderer afterwards, so it comes at the end: the
    // order follows the renderers, not their objects.
    auto* added = bare->AddComponent<MeshRenderer>();
    EXPECT_EQ(liveIn(world_), (std::vector<const MeshRenderer*>{lamp_, child, last, added}));

    World other;
    auto* elsewhere = other.CreateGameObject("Elsewhere")->AddComponent<MeshRenderer>();
    EXPECT_EQ(liveIn(other), (std::vector<const MeshRenderer*>{elsewhere}));

    world_.Destroy(&lamp_->gameObject());
    world_.Destroy(bare);
    // Destroyed objects are checked after a frame has run, which gives the world the chance to
    // carry out the removals.
    world_.Frame(1.f / 60);
    EXPECT_EQ(liveIn(world_), (std::vector<const MeshRenderer*>{child, last}));
}

TEST_F(MeshRendererTest, TheLiveListStaysWholeThroughATeardownOfMany) {
    std::vector<GameObject*> many;
    for (int i = 0; i < 300; ++i) many.push_back(world_.CreateGameObject("Many"));
    for (GameObject* o : many) o->AddComponent<MeshRenderer>();
    // Every other one goes, then half of those come back: holes and their closing.
    for (size_t i = 0; i < many.size(); i += 2) many[i]->SetActive(false);
    for (size_t i = 0; i < many.size(); i += 4) many[i]->SetActive(true);
    // Of 300 renderers 150 are switched off and 75 of those return, leaving 225 and the lamp.
    // Among indexes 0 to 7, just 2 and 6 stay out.
    std::vector<const MeshRenderer*> expected{lamp_};
    for (size_t i = 0; i < many.size(); ++i)
        if (i % 2 == 1 || i % 4 == 0) expected.push_back(many[i]->GetComponent<MeshRenderer>());
    EXPECT_EQ(liveIn(world_), expected);
    for (GameObject* o : many) world_.Destroy(o);
    world_.Frame(1.f / 60);
    EXPECT_EQ(liveIn(world_), (std::vector<const MeshRenderer*>{lamp_}));
}

}  // namespace
}  // namespace nextstop
