/*
 * Tests the step above single scene files: a folder with scenes.json and an optional catalog.json
 * is opened by SceneLibrary, which then builds scenes by name and, once installed, supplies a
 * World with them. The tests follow that order of open, install and load, and check at each step
 * that a failure gives its reason and leaves the earlier state in place. Most of them write their
 * own SceneFolder; the last one opens the fixture folder named by a build-time macro. Clips and
 * materials are looked up through AssetCatalog's static functions, not through the library.
 */
#include "content/SceneLibrary.h"

#include <gtest/gtest.h>

#include "content/ClassRegistry.h"
#include "content/ContentProbes.h"
#include "content/SceneFolder.h"
#include "platform/AssetCatalog.h"
#include "platform/AudioSource.h"
#include "platform/Image.h"
#include "platform/MeshRenderer.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "platform/World.h"

#include "console/ProbeBehaviour.h"

namespace nextstop::contenttest {
namespace {

// The world's own order is kept, so a comparison also shows that nothing of an earlier scene was
// left behind.
std::vector<std::string> sceneObjectNames(const World& world) {
    std::vector<std::string> names;
    for (auto& o : world.objects()) names.push_back(o->name);
    return names;
}

// Menu and Level1, with a prefab and a catalogue.
void writeTwoScenes(const SceneFolder& folder) {
    // The order in this list gives the scene indices: Menu is 0 and Level1 is 1. Tests that need
    // another list or a broken scene overwrite the file afterwards.
    folder.write("scenes.json", R"({"scenes": ["Menu", "Level1"]})");
    folder.write("catalog.json", R"({"clips": {"LibraryHorn": {"length": 1.5}}})");
    folder.write("Menu.json", R"({"objects": [{"id": "title", "components": [{"type": "ContentCrate", "label": "title"}]}]})");
    folder.write("prefabs/Stop.json", R"({"objects": [{"id": "pole", "components": [{"type": "ContentCrate", "label": "pole"}]}]})");
    folder.write("Level1.json", R"({"objects": [
        {"id": "road", "components": [{"type": "ContentCrate", "label": "road", "target": "#stop1"}]},
        {"id": "stop1", "prefab": "Stop", "parent": "#road"}
    ]})");
}

// Loads one scene by name at once and the other by index through SceneManager, both after the
// library object is gone.
TEST(SceneLibraryTest, InstalledLibraryLoadsScenesByNameAndIndex) {
    registerProbes();
    awakened().clear();
    SceneFolder folder;
    writeTwoScenes(folder);
    World world;
    {
        // The inner scope destroys the library before the first load, so a builder that kept a
        // pointer to it would be caught here.
        SceneLibrary library;
        std::string error;
        ASSERT_TRUE(library.open(folder.path(), error)) << error;
        EXPECT_EQ(library.sceneNames(), (std::vector<std::string>{"Menu", "Level1"}));
        library.install(world);
    }  // the world's builder keeps working without the library object
    ASSERT_NE(AssetCatalog::clip("LibraryHorn"), nullptr);
    EXPECT_FLOAT_EQ(AssetCatalog::clip("LibraryHorn")->length, 1.5f);
    EXPECT_EQ(world.sceneList(), (std::vector<std::string>{"Menu", "Level1"}));

    std::string error;
    ASSERT_TRUE(world.loadNow("Level1", &error)) << error;
    EXPECT_EQ(world.sceneName(), "Level1");
    EXPECT_EQ(sceneObjectNames(world), (std::vector<std::string>{"road", "stop1"}));
    // The placed prefab wakes with the prefab's label and the placement's id as its name, hence
    // pole@stop1.
    EXPECT_EQ(awakened(), (std::vector<std::string>{"road@road", "pole@stop1"}));
    EXPECT_EQ(world.objects()[0]->GetComponent<ContentCrate>()->target.get(), world.objects()[1].get());

    // Index 0 is Menu, the first entry of scenes.json. The result is checked after one frame has
    // run, unlike loadNow, whose effect is checked straight away.
    SceneManager::LoadScene(0);
    world.Frame(1.f / 60);
    EXPECT_EQ(world.sceneName(), "Menu");
    EXPECT_EQ(sceneObjectNames(world), std::vector<std::string>{"title"});
}

// Menu is running when Level1 fails, so the test can tell a refused load from one that cleared the
// world first.
TEST(SceneLibraryTest, ABrokenSceneFailsTheLoadAndKeepsTheRunningScene) {
    registerProbes();
    SceneFolder folder;
    writeTwoScenes(folder);
    // 1.5 is a number but not an integer, which makes the scene invalid while its JSON syntax is
    // fine.
    folder.write("Level1.json", R"({"objects": [{"id": "road", "components": [{"type": "ContentCrate", "count": 1.5}]}]})");
    SceneLibrary library;
    std::string error;
    // Opening succeeds although Level1 is broken: the fault comes to light when that scene is
    // loaded.
    ASSERT_TRUE(library.open(folder.path(), error)) << error;
    World world;
    library.install(world);
    ASSERT_TRUE(world.loadNow("Menu", &error)) << error;

    EXPECT_FALSE(world.loadNow("Level1", &error));
    // The scene reader's message is kept in full, with the name of the requested scene put in
    // front.
    EXPECT_EQ(error, R"(cannot load scene "Level1": Level1.json: object "road": component ContentCrate (#0): field "count": expected a 32-bit integer, got 1.5)");
    EXPECT_EQ(world.sceneName(), "Menu");
    EXPECT_EQ(sceneObjectNames(world), std::vector<std::string>{"title"});
}

TEST(SceneLibraryTest, BuildRefusesASceneMissingFromTheList) {
    SceneFolder folder;
    writeTwoScenes(folder);
    // The file is there and valid, so the refusal can only come from the name being absent in
    // scenes.json.
    folder.write("Extra.json", R"({"objects": []})");
    SceneLibrary library;
    std::string error;
    ASSERT_TRUE(library.open(folder.path(), error)) << error;
    World world;
    std::vector<std::unique_ptr<GameObject>> out;
    EXPECT_FALSE(library.build(world, "Extra", out, error));
    EXPECT_EQ(error, R"(no scene named "Extra" in scenes.json)");
}

// A listed scene without its file is one not made yet: the folder still opens, and only
// entering that scene fails.
TEST(SceneLibraryTest, AListedSceneWithoutAFileIsNotAvailable) {
    SceneFolder folder;
    writeTwoScenes(folder);
    // Replaces the list from writeTwoScenes. Level9 is now listed without a file, and Level2,
    // written next, is a file without a listing.
    folder.write("scenes.json", R"({"scenes": ["Menu", "Level1", "Level9"]})");
    folder.write("Level2.json", R"({"objects": []})");
    SceneLibrary library;
    std::string error;
    ASSERT_TRUE(library.open(folder.path(), error)) << error;
    EXPECT_EQ(library.sceneNames(), (std::vector<std::string>{"Menu", "Level1", "Level9"}));
    EXPECT_TRUE(library.available("Menu"));
    EXPECT_TRUE(library.available("Level1"));
    EXPECT_FALSE(library.available("Level9"));
    EXPECT_FALSE(library.available("Level2")) << "a file alone does not list a scene";

    World world;
    std::vector<std::unique_ptr<GameObject>> out;
    EXPECT_FALSE(library.build(world, "Level9", out, error));
    // The message names two files, so either form, Level9.json or Level9.layout.json, is meant to
    // make the scene available.
    EXPECT_EQ(error, R"(scene "Level9" is listed but not available yet: there is no Level9.json or Level9.layout.json)");
    EXPECT_TRUE(out.empty());

    // After the installation the world is asked the same question and has to give the library's
    // answer.
    library.install(world);
    EXPECT_TRUE(world.sceneAvailable("Menu"));
    EXPECT_FALSE(world.sceneAvailable("Level9"));
}

// Contents of a folder that must not open. A nullptr leaves the file out altogether, which differs
// from an empty file.
struct BrokenFolder {
    const char* title;
    const char* scenes;   // scenes.json, or nullptr for none
    const char* catalog;  // catalog.json, or nullptr for none
    std::string message;
};

// Lets GoogleTest show a failing case by its title instead of its raw bytes.
void PrintTo(const BrokenFolder& c, std::ostream* os) { *os << c.title; }

class SceneLibraryOpenTest : public ::testing::TestWithParam<BrokenFolder> {};

// A good folder is opened first and the broken one second, on the same library. The failed call
// has to leave names and directory as the first one set them.
TEST_P(SceneLibraryOpenTest, FailsWithTheReasonAndKeepsWhatItHad) {
    const BrokenFolder& c = GetParam();
    SceneFolder good;
    good.write("scenes.json", R"({"scenes": ["Menu"]})");
    good.write("Menu.json", R"({"objects": []})");
    SceneFolder broken;
    // The broken folder has a valid Menu.json, so the fault lies in scenes.json or catalog.json
    // alone.
    broken.write("Menu.json", R"({"objects": []})");
    if (c.scenes) broken.write("scenes.json", c.scenes);
    if (c.catalog) broken.write("catalog.json", c.catalog);

    SceneLibrary library;
    std::string error;
    // The good folder has no catalog.json and still opens, so the catalogue is optional while the
    // scene list is not, as the "NoList" case shows.
    ASSERT_TRUE(library.open(good.path(), error)) << error;
    EXPECT_FALSE(library.open(broken.path(), error));
    EXPECT_EQ(error, c.message);
    EXPECT_EQ(library.sceneNames(), std::vector<std::string>{"Menu"});
    // Needed beside the names: in "CatalogSyntax" the broken folder lists Menu as well, so only
    // the directory tells the two folders apart.
    EXPECT_EQ(library.directory(), good.path());
}

// Titles serve as test names unchanged, so they may hold only letters, digits and underscores.
// Elements count from 0, which makes the second "Menu" element 1. Columns count from 1: the text
// {"scenes": ["Menu" is 18 characters long, so its missing end is reported at column 19, and in
// {"clips": } the brace is character 11.
INSTANTIATE_TEST_SUITE_P(
    Cases, SceneLibraryOpenTest,
    ::testing::Values(
        BrokenFolder{"NoList", nullptr, nullptr, "scenes.json: cannot be read"},
        BrokenFolder{"Syntax", "{\"scenes\": [\"Menu\"", nullptr,
                     "scenes.json: line 1, column 19: syntax error while parsing array - unexpected end of input; expected ']'"},
        BrokenFolder{"NotAnObject", R"(["Menu"])", nullptr, R"(scenes.json: expected an object {"scenes": [...]}, got ["Menu"])"},
        BrokenFolder{"UnknownKey", R"({"scenes": ["Menu"], "first": "Menu"})", nullptr, R"(scenes.json: unknown key "first")"},
        BrokenFolder{"MissingList", "{}", nullptr, R"(scenes.json: missing "scenes")"},
        BrokenFolder{"ListNotAList", R"({"scenes": "Menu"})", nullptr,
                     R"(scenes.json: "scenes": expected a list of scene names, got "Menu")"},
        BrokenFolder{"NameNotAText", R"({"scenes": ["Menu", 2]})", nullptr,
                     R"(scenes.json: "scenes": element 1: expected a scene name, got 2)"},
        BrokenFolder{"NameOutsideTheFolder", R"({"scenes": ["../Menu"]})", nullptr,
                     R"(scenes.json: "scenes": element 0: expected a scene name, got "../Menu")"},
        BrokenFolder{"ListedTwice", R"({"scenes": ["Menu", "Menu"]})", nullptr,
                     R"(scenes.json: "scenes": element 1: scene "Menu" is listed twice)"},
        BrokenFolder{"CatalogSyntax", R"({"scenes": ["Menu"]})", "{\"clips\": }",
                     "catalog.json: line 1, column 11: syntax error while parsing value - unexpected '}'; expected '[', '{', or a literal"}),
    [](const ::testing::TestParamInfo<BrokenFolder>& info) { return std::string(info.param.title); });

// Here the catalogue is valid JSON with a wrong value in it, unlike the syntax case above.
TEST(SceneLibraryTest, ABrokenCatalogEntryFailsTheOpen) {
    // The catalogue words its own message; the library only passes it on under the file name.
    SceneFolder folder;
    folder.write("scenes.json", R"({"scenes": ["Menu"]})");
    folder.write("Menu.json", R"({"objects": []})");
    folder.write("catalog.json", R"({"clips": {"Bad": {"length": "long"}}})");
    SceneLibrary library;
    std::string error;
    EXPECT_FALSE(library.open(folder.path(), error));
    // rfind with position 0 can match only at the very start, so a result of 0 means that the
    // message begins with the file name.
    EXPECT_EQ(error.rfind("catalog.json: ", 0), 0u) << error;
    EXPECT_NE(error.find("Bad"), std::string::npos) << error;
    // No folder was open before, so after the failure there must be no scene names at all,
    // although scenes.json itself was valid.
    EXPECT_TRUE(library.sceneNames().empty());
}

// The folder the console's end-to-end scripts run against.
TEST(SceneLibraryTest, ConsoleFixtureFolderOpensAndBuilds) {
    // Both registrations come before the scenes are built, since ProbeBehaviour is added
    // separately from the other classes.
    registerAllClasses();
    TypeRegistry::add<ProbeBehaviour>("ProbeBehaviour");
    SceneLibrary library;
    std::string error;
    ASSERT_TRUE(library.open(std::filesystem::path(NEXTSTOP_FIXTURES_DIR) / "scenes", error)) << error;
    EXPECT_EQ(library.sceneNames(), (std::vector<std::string>{"Fixture", "Second"}));
    // An ASSERT, because the next line dereferences the clip; the same goes for the material.
    ASSERT_NE(AssetCatalog::clip("Beep"), nullptr);
    EXPECT_FLOAT_EQ(AssetCatalog::clip("Beep")->length, 0.5f);
    ASSERT_NE(AssetCatalog::material("Lit"), nullptr);
    EXPECT_EQ(AssetCatalog::material("Lit")->emission, (Color{1, 1, 0, 1}));

    // GTEST_SKIP returns from the test, so a missing type skips the scene checks below while the
    // catalogue checks above have already counted.
    for (const char* type : {"Text", "Image", "Button", "ProbeBehaviour"})
        if (!TypeRegistry::find(type)) GTEST_SKIP() << type << " is not registered yet";

    World world;
    library.install(world);
    ASSERT_TRUE(world.loadNow("Fixture", &error)) << error;
    EXPECT_EQ(sceneObjectNames(world),
              (std::vector<std::string>{"Player", "Door", "Panel", "Label", "Bar", "PauseButton", "Probe"}));
    // Player is both the tagged object and the first one in the file.
    EXPECT_EQ(world.FindWithTag("Player"), world.objects()[0].get());
    EXPECT_FALSE(world.objects()[1]->activeSelf());
    // Find takes a path from parent to child here, so this also checks that Label sits under
    // Panel.
    EXPECT_EQ(world.Find("Panel/Label")->GetComponent<Text>()->text, "hello");
    EXPECT_FLOAT_EQ(world.Find("Bar")->GetComponent<Image>()->fillAmount, 0.25f);
    ASSERT_TRUE(world.loadNow("Second", &error)) << error;
    // Second is the second entry in the list, hence index 1.
    EXPECT_EQ(world.sceneIndex(), 1);
}

}  // namespace
}  // namespace nextstop::contenttest
