/*
 * Checks that the people in the built Level1 scene carry the right meshes and that their
 * animations fit their bodies. The fixture turns the layout file into scene JSON and reads that
 * into staged objects, without running a frame. The tests then look objects up by name and child
 * path, and compare their mesh names with those personMesh gives for a look and a body part.
 */
#include "content/FigureDress.h"

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "content/ClassRegistry.h"
#include "content/LevelBuilder.h"
#include "content/LevelLayout.h"
#include "content/PrefabLibrary.h"
#include "content/SceneFile.h"
#include "passengers/PersonLooks.h"
#include "platform/Animation.h"
#include "platform/AssetCatalog.h"
#include "platform/MeshRenderer.h"
#include "platform/World.h"

namespace nextstop::contenttest {
namespace {

namespace fs = std::filesystem;
const fs::path kScenes = fs::path(NEXTSTOP_ASSETS_DIR) / "scenes";

// The shipped Level1 as the game builds it: its four figure templates, the buses' seats and
// a walker.
class FigureDressTest : public ::testing::Test {
protected:
    // The classes are registered before the scene is read, because its components are created by
    // type name. If a step fails, GoogleTest skips the test body, so the tests can count on a
    // filled scene.
    void SetUp() override {
        registerAllClasses();
        std::string error;
        ASSERT_TRUE(AssetCatalog::loadFile(kScenes / "catalog.json", error)) << error;
        std::ifstream in(kScenes / "Level1.layout.json");
        LevelLayout layout;
        ASSERT_TRUE(parseLevelLayout("Level1.layout.json", nlohmann::json::parse(in), layout, error)) << error;
        ASSERT_TRUE(readSceneJson(world, "Level1", buildLevelScene(layout), PrefabLibrary(kScenes / "prefabs"), staged,
                                  error))
            << error;
    }
    // Gives the first staged object of that name, or its child at the path if one is given. A miss
    // is recorded as a failure and the first staged object is returned in its place, so that the
    // caller still gets a valid reference.
    GameObject& named(const std::string& name, const std::string& path = "") {
        for (auto& o : staged)
            if (o->name == name) {
                GameObject* part = path.empty() ? o.get() : o->Find(path);
                if (part) return *part;
            }
        ADD_FAILURE() << "no " << name << "/" << path;
        return *staged.front();
    }
    // An object without a MeshRenderer gives an empty name, so the comparison reports it and
    // nothing is read through a null pointer.
    std::string mesh(const std::string& name, const std::string& path) {
        auto* r = named(name, path).GetComponent<MeshRenderer>();
        return r ? r->mesh : "";
    }

    World world;
    // Declared after the world, so the objects are destroyed before it.
    std::vector<std::unique_ptr<GameObject>> staged;
};

// The k-th figure to board takes the k-th seat and leaves it at the terminus: they wear the
// same look.
TEST_F(FigureDressTest, EachFigureWearsTheLookOfItsSeat) {
    // The order must follow personLooks(), since index k picks the figure, the look and the seat
    // alike. The loop relies on there being no more than four looks.
    const char* figures[] = {"FigureRed", "FigureBlue", "FigureGreen", "FigurePurple"};
    for (size_t k = 0; k < kPersonLookCount; ++k) {
        SCOPED_TRACE(figures[k]);
        const std::string look = personLooks()[k].name;
        EXPECT_EQ(mesh(figures[k], "Body"), personMesh(look, PersonPart::Body));
        for (const char* arm : {"Body/ArmL", "Body/ArmR"}) EXPECT_EQ(mesh(figures[k], arm), personMesh(look, PersonPart::Arm));
        for (const char* leg : {"Body/LegL", "Body/LegR"}) EXPECT_EQ(mesh(figures[k], leg), personMesh(look, PersonPart::Leg));
        for (const char* bus : {"Bus0", "Bus1", "Bus2"})
            EXPECT_EQ(mesh(bus, "Seated/Seated" + std::to_string(k) + "/Body"), personMesh(look, PersonPart::Seated)) << bus;
    }
    EXPECT_EQ(mesh("Walker0", "Body"), personMesh(personLooks()[0].name, PersonPart::Body));
}

// Every part the walk and the stand move is there on the figures the game places.
TEST_F(FigureDressTest, TheWalkAndTheStandMoveTheFiguresOwnParts) {
    for (const char* figure : {"FigureRed", "Walker0"}) {
        auto* animation = named(figure).GetComponent<Animation>();
        ASSERT_NE(animation, nullptr) << figure;
        for (const char* clip : {"walk", "stand"}) {
            const AnimationClip* c = animation->clip(clip);
            ASSERT_NE(c, nullptr) << figure << " " << clip;
            // Without this, a clip with no tracks would pass, as the loop below would check
            // nothing.
            EXPECT_FALSE(c->tracks.empty());
            for (const AnimationTrack& track : c->tracks)
                EXPECT_NE(named(figure).Find(track.path), nullptr) << figure << " " << clip << " " << track.path;
        }
    }
}

}  // namespace
}  // namespace nextstop::contenttest
