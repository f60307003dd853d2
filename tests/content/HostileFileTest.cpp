// Every file of a game folder with a number no double holds or a nesting no file needs: the
// file is refused with a message naming it, and the game goes on.

#include <gtest/gtest.h>

#include "content/ContentProbes.h"
#include "content/SceneFolder.h"
#include "content/SceneLibrary.h"
#include "platform/Log.h"
#include "platform/World.h"

namespace nextstop::contenttest {
namespace {

std::string deepList(size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

struct Poison {
    const char* title;
    std::string value;
    std::string reason;
};

void PrintTo(const Poison& p, std::ostream* os) { *os << p.title; }

std::vector<Poison> poisons() {
    return {{"huge", "1e400", "number out of range: 1e400"},
            {"hugeNegative", "[0, -1e400]", "number out of range: -1e400"},
            {"deep", deepList(100000), "nested deeper than 256 levels"}};
}

// Where the poison goes, and the message's lead up to the reason.
struct Target {
    const char* title;
    const char* file;
    const char* text;  // POISON marks the spot
    const char* scene;  // built after opening; nullptr when opening itself fails
    const char* lead;
};

void PrintTo(const Target& t, std::ostream* os) { *os << t.title; }

const Target kTargets[] = {
    {"sceneList", "scenes.json", R"({"scenes": POISON})", nullptr, "scenes.json: "},
    {"catalog", "catalog.json", R"({"clips": POISON})", nullptr, "catalog.json: "},
    {"scene", "Menu.json", R"({"objects": [{"id": "a", "position": POISON}]})", "Menu", "Menu.json: "},
    {"prefab", "prefabs/Bus.json", R"({"objects": [{"id": "body", "position": POISON}]})", "Depot",
     R"(Depot.json: object "bus": prefabs/Bus.json: )"},
    {"layout", "Level.layout.json", R"({"layout": 1, "countdown": POISON})", "Level", "Level.layout.json: "},
};

void writeGoodFolder(const SceneFolder& folder) {
    folder.write("scenes.json", R"({"scenes": ["Start", "Menu", "Depot", "Level"]})");
    folder.write("catalog.json", R"({"clips": {}})");
    folder.write("Start.json", R"({"objects": [{"id": "start"}]})");
    folder.write("Menu.json", R"({"objects": []})");
    folder.write("Depot.json", R"({"objects": [{"id": "bus", "prefab": "Bus"}]})");
    folder.write("prefabs/Bus.json", R"({"objects": [{"id": "body"}]})");
    folder.write("Level.layout.json", "{}");
}

class HostileFileTest : public ::testing::TestWithParam<std::tuple<Target, Poison>> {};

TEST_P(HostileFileTest, RefusesTheFileNamingItAndTheGameGoesOn) {
    registerProbes();
    const auto& [target, poison] = GetParam();
    SceneFolder folder;
    writeGoodFolder(folder);
    std::string text = target.text;
    text.replace(text.find("POISON"), 6, poison.value);
    folder.write(target.file, text);
    const std::string message = target.lead + poison.reason;

    SceneLibrary library;
    std::string error;
    if (!target.scene) {
        EXPECT_FALSE(library.open(folder.path(), error));
        EXPECT_EQ(error, message);
        return;
    }
    ASSERT_TRUE(library.open(folder.path(), error)) << error;
    World world;
    library.install(world);
    ASSERT_TRUE(world.loadNow("Start", &error)) << error;
    Log::Take();
    // As a level button asks for it: at the end of a frame, which has to finish.
    world.requestLoad(target.scene);
    world.Frame(1.f / 60);
    EXPECT_EQ(world.sceneName(), "Start");
    EXPECT_EQ(Log::Take(), std::vector<std::string>{"error: cannot load scene \"" + std::string(target.scene) +
                                                    "\": " + message});
}

INSTANTIATE_TEST_SUITE_P(Files, HostileFileTest, ::testing::Combine(::testing::ValuesIn(kTargets),
                                                                    ::testing::ValuesIn(poisons())),
                         [](const ::testing::TestParamInfo<std::tuple<Target, Poison>>& info) {
                             return std::string(std::get<0>(info.param).title) + "_" + std::get<1>(info.param).title;
                         });

}  // namespace
}  // namespace nextstop::contenttest
