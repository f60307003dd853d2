#pragma once
// A test world over one fixture folder of tests/fixtures: a fresh world, fresh flags, an
// empty in-memory preference store and the shipped settings for every test, with helpers to
// load scenes, run frames and read what went out to the services.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/ClassRegistry.h"
#include "content/SceneLibrary.h"
#include "platform/AudioSource.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/Services.h"
#include "platform/Settings.h"
#include "platform/Time.h"
#include "platform/World.h"

namespace nextstop::testing {

class SceneFolderFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.f / 60.f;

    explicit SceneFolderFixture(std::string folder) : folder_(std::move(folder)) {}

    void SetUp() override {
        resetGlobalFlags();
        PlayerPrefs::Use(nullptr);
        AudioListener::Reset();
        Log::Reset();
        Settings::clear();
        std::string error;
        ASSERT_TRUE(Settings::load(std::filesystem::path(NEXTSTOP_ASSETS_DIR) / "settings.json", false, error))
            << error;
        ASSERT_TRUE(library.open(std::filesystem::path(NEXTSTOP_FIXTURES_DIR) / folder_, error)) << error;
        newWorld();
    }
    void TearDown() override {
        world.reset();
        resetGlobalFlags();
        PlayerPrefs::Use(nullptr);
        AudioListener::Reset();
        Settings::clear();
    }

    // A fresh world over the same preference store and flags: the app started again.
    void newWorld() {
        world.reset();
        world = std::make_unique<World>();
        library.install(*world);
    }

    // Loads a scene of the fixture at once; `frames` more frames then run its starts.
    void load(const std::string& scene, int frames = 1) {
        std::string error;
        ASSERT_TRUE(world->loadNow(scene, &error)) << error;
        run(frames);
    }
    void run(int frames) {
        for (int i = 0; i < frames; ++i) world->Frame(kFrame);
    }
    void runSeconds(double seconds) {
        double end = Time::unscaledTime + seconds - 1e-9;
        while (Time::unscaledTime < end) world->Frame(kFrame);
    }

    GameObject& object(const std::string& path) {
        GameObject* o = find(path);
        if (!o) throw std::runtime_error("no object " + path);
        return *o;
    }
    // Inactive objects too, by name or "Parent/Child".
    GameObject* find(const std::string& path) {
        size_t slash = path.rfind('/');
        std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
        std::string parent = slash == std::string::npos ? "" : path.substr(0, slash);
        for (auto& o : world->objects()) {
            if (o->name != name) continue;
            if (parent.empty()) return o.get();
            if (o->parent() && o->parent()->name == parent) return o.get();
        }
        return nullptr;
    }
    bool shown(const std::string& path) { return object(path).activeInHierarchy(); }

    // What went out to the services since the last call of each.
    std::vector<std::string> ads() {
        std::vector<std::string> out;
        for (auto r : static_cast<RecordingAds&>(*world->services().ads).take()) out.push_back(adRequestName(r));
        return out;
    }
    std::vector<std::string> events() {
        std::vector<std::string> out;
        for (auto& e : static_cast<RecordingAnalytics&>(*world->services().analytics).take())
            out.push_back(e.argument.empty() ? e.name : e.name + " " + e.argument);
        return out;
    }
    std::vector<std::string> opened() { return static_cast<RecordingBrowser&>(*world->services().browser).take(); }
    void setNetwork(NetworkReachability value) { static_cast<FixedNetwork&>(*world->services().network).value = value; }
    void videoEnds(VideoOutcome how) { static_cast<RecordingAds&>(*world->services().ads).videoOutcome = how; }

    SceneLibrary library;
    std::unique_ptr<World> world;

private:
    std::string folder_;
};

}  // namespace nextstop::testing
