#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "content/ClassRegistry.h"
#include "content/SceneLibrary.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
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

bool overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// The promotion panel shows over a paused or finished level: the panel's title and buttons
// stay uncovered.
TEST(ShippedScenesTest, TheLevelsPromotionPanelCoversNoTitleOrButtonOfThePanelsItShowsWith) {
    registerAllClasses();
    SceneLibrary library;
    std::string error;
    ASSERT_TRUE(library.open(fs::path(NEXTSTOP_ASSETS_DIR) / "scenes", error)) << error;
    World world;
    library.install(world);
    ASSERT_TRUE(world.loadNow("Level1", &error)) << error;
    auto rectOf = [&](const char* name) {
        for (auto& o : world.objects())
            if (o->name == name)
                if (auto* r = o->GetComponent<RectTransform>()) return r->screenRect();
        ADD_FAILURE() << "no " << name;
        return Rect{};
    };
    const Rect promo = rectOf("PromoPanel");
    for (const char* part : {"PauseTitle", "ResumeButton", "PauseRestartButton", "PauseMenuButton",
                             "CompletePanelTitle", "CompletePanelNextButton", "CompletePanelRestartButton",
                             "CompletePanelMenuButton", "FinishPanelTitle", "FinishPanelNextButton",
                             "FinishPanelRestartButton", "FinishPanelMenuButton"})
        EXPECT_FALSE(overlap(promo, rectOf(part))) << part;
}

}  // namespace
}  // namespace nextstop::contenttest
