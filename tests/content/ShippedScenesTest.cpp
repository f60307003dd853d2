#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "content/ClassRegistry.h"
#include "content/SceneLibrary.h"
#include "platform/Log.h"
#include "platform/World.h"

namespace nextstop::contenttest {
namespace {

namespace fs = std::filesystem;

// Every scene the game lists and has made loads from the shipped folder, prefabs and layouts
// included; the rest are coming soon. The front end and the first level are always made.
TEST(ShippedScenesTest, EveryAvailableSceneLoadsWithoutAnError) {
    registerAllClasses();
    const fs::path scenes = fs::path(NEXTSTOP_ASSETS_DIR) / "scenes";
    std::ifstream in(scenes / "scenes.json");
    const auto names = nlohmann::json::parse(in).at("scenes");
    ASSERT_FALSE(names.empty());
    SceneLibrary library;
    std::string error;
    ASSERT_TRUE(library.open(scenes, error)) << error;
    EXPECT_TRUE(library.available("TruckSelection"));
    EXPECT_TRUE(library.available("Level1"));
    for (const auto& name : names) {
        if (!library.available(name.get<std::string>())) continue;
        World world;
        library.install(world);
        Log::Reset();
        EXPECT_TRUE(world.loadNow(name.get<std::string>(), &error)) << error;
        world.Frame(1.f / 60);
        for (const std::string& line : Log::Take()) EXPECT_NE(line.rfind("error: ", 0), 0u) << name << ": " << line;
    }
}

}  // namespace
}  // namespace nextstop::contenttest
