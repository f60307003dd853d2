#include "platform/AssetCatalog.h"
#include "platform/MeshRenderer.h"
#include "platform/World.h"

#include <gtest/gtest.h>

namespace nextstop {
namespace {

class NoRefs final : public RefResolver {
public:
    GameObject* resolve(const std::string& text) const override { throw FieldError("unknown " + text); }
};

class MeshRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        TypeRegistry::add<MeshRenderer>("MeshRenderer");
        AssetCatalog::clear();
        AssetCatalog::defineMaterial("LampLit", Color{1, 1, 0, 1}, Color{1, 0.8f, 0, 1});
        AssetCatalog::defineMaterial("LampDark", Color{0.5f, 0.5f, 0.5f, 1});
        lamp_ = world_.CreateGameObject("Lamp")->AddComponent<MeshRenderer>();
    }
    void TearDown() override { AssetCatalog::clear(); }

    World world_;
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
    EXPECT_EQ(lamp_->drawColor(), (Color{1, 0.5f, 0, 1}));
    EXPECT_EQ(lamp_->drawEmission(), (Color{1, 0.8f, 0, 1}));
    lamp_->emission = Color{0, 0.2f, 0.5f, 1};  // an extra glow set by game code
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

}  // namespace
}  // namespace nextstop
