// Drawing a level-sized scene: 2,000 objects of mixed shapes in front of the camera, in a
// hidden 1280×720 window on whatever GL the machine has (Mesa's software renderer on a build
// machine). A frame is the draw, a one-pixel read that waits for it, and the swap.
// Apart from that, the renderer's own bookkeeping on the largest shipped scenes: a frame with
// next to nothing to fill, once with nothing in view (finding what to draw and leaving it all
// out) and once through the level's own camera into a few pixels (the instances built, sorted
// and sent as well). And a shipped scene through its own camera at 1280×720, with the fragments
// the depth test lets through to shading, a count the drawing order decides and the machine's
// load does not. The CPU column is the drawing thread's own.

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "content/ClassRegistry.h"
#include "content/SceneLibrary.h"
#include "desktop/GlWindow.h"
#include "desktop/GraphicsQuality.h"
#include "desktop/SceneRenderer.h"
#include "platform/Camera.h"
#include "platform/Light.h"
#include "platform/MeshRenderer.h"
#include "platform/PlayerPrefs.h"
#include "platform/Settings.h"
#include "platform/World.h"

using namespace nextstop;

namespace {

constexpr int kObjects = 2000;

// A town's worth of things on a grass field either side of a road, ahead of the camera and
// nearer than the fog's end: about nine in ten are in view (the rest are beside the camera).
void buildTown(World& world) {
    GameObject* eye = world.CreateGameObject("Camera");
    eye->setPosition({0, 6, -12});
    eye->LookAt(Vector3{0, 0, 60});
    eye->AddComponent<Camera>();
    GameObject* sun = world.CreateGameObject("Sun");
    sun->setEulerAngles({50, -35, 0});
    sun->AddComponent<Light>();

    auto add = [&](const char* mesh, Vector3 position, Vector3 scale, Color color) {
        GameObject* o = world.CreateGameObject(mesh);
        o->setPosition(position);
        o->setLocalScale(scale);
        auto* r = o->AddComponent<MeshRenderer>();
        r->mesh = mesh;
        r->color = color;
        return o;
    };
    add("plane", {0, 0, 100}, {400, 1, 400}, {0.3f, 0.55f, 0.25f, 1});
    add("road", {0, 0.02f, 100}, {10, 1, 400}, {0.25f, 0.25f, 0.27f, 1});
    const char* meshes[] = {"box", "cylinder", "sphere", "capsule"};
    for (int i = 2; i < kObjects; ++i) {
        int column = i % 40, row = i / 40;
        float x = (static_cast<float>(column) - 19.5f) * 4.f;
        if (std::abs(x) < 8) x += x < 0 ? -6.f : 6.f;  // keep the road clear
        float z = 4.f + static_cast<float>(row) * 5.f;
        const char* mesh = meshes[i % 4];
        float h = 1.f + static_cast<float>(i % 7) * 0.5f;
        GameObject* o = add(mesh, {x, h, z}, {1.5f, h, 1.5f},
                            {0.3f + 0.1f * static_cast<float>(i % 6), 0.4f, 0.7f - 0.1f * static_cast<float>(i % 5), 1});
        o->setEulerAngles({0, static_cast<float>(i * 37 % 360), 0});
    }
}

void BM_DrawFrame(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    GlWindow window;
    WindowOptions options;
    options.hidden = true;
    options.vsync = false;
    std::string error;
    if (!window.open(options, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    SceneRenderer renderer;
    if (!renderer.init(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    World world;
    buildTown(world);
    int width = 0, height = 0;
    window.drawableSize(width, height);
    uint8_t pixel[4];
    for (auto _ : state) {
        renderer.draw(world, width, height);
        glReadPixels(width / 2, height / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        window.swap();
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["instances"] = renderer.stats().instances;
    state.counters["drawCalls"] = renderer.stats().drawCalls;
    state.counters["triangles"] = renderer.stats().triangles;
    state.SetLabel(reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
}
BENCHMARK(BM_DrawFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// The search the renderer's walk over the world amounts to, alone: every component of every
// object tried as a MeshRenderer.
void BM_FindMeshRenderers(benchmark::State& state) {
    World world;
    buildTown(world);
    for (auto _ : state) benchmark::DoNotOptimize(world.FindObjectsOfType<MeshRenderer>());
}
BENCHMARK(BM_FindMeshRenderers)->Unit(benchmark::kMicrosecond);

// A hidden window for the GL the renderer draws with; false with the reason on the state.
bool openHidden(benchmark::State& state, GlWindow& window, SceneRenderer& renderer, int width = 320,
                int height = 200) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    WindowOptions options;
    options.width = width;  // the smallest by default: clearing it is next to nothing
    options.height = height;
    options.hidden = true;
    options.vsync = false;
    std::string error;
    if (!window.open(options, error) || !renderer.init(error)) {
        state.SkipWithError(error.c_str());
        return false;
    }
    return true;
}

// A shipped scene loaded into `world` and run half a second; false with the reason on the state.
bool loadShipped(benchmark::State& state, SceneLibrary& scenes, World& world, const std::string& level) {
    registerAllClasses();
    std::string error;
    PlayerPrefs::Use(nullptr);
    if (!Settings::load(std::filesystem::path(NEXTSTOP_ASSETS_DIR) / "settings.json", false, error) ||
        !scenes.open(std::filesystem::path(NEXTSTOP_ASSETS_DIR) / "scenes", error)) {
        state.SkipWithError(error.c_str());
        return false;
    }
    scenes.install(world);
    if (!world.loadNow(level, &error)) {
        state.SkipWithError(error.c_str());
        return false;
    }
    for (int i = 0; i < 30; ++i) world.Frame(1.f / 60.f);  // the chase camera settles behind the bus
    return true;
}

enum class View { Nothing, LevelCamera };

void BM_LevelBookkeeping(benchmark::State& state, const std::string& level, View view) {
    GlWindow window;
    SceneRenderer renderer;
    if (!openHidden(state, window, renderer)) return;
    SceneLibrary scenes;
    World world;
    if (!loadShipped(state, scenes, world, level)) return;
    if (view == View::Nothing) {
        // Above the level looking up: every object is found and left out.
        GameObject* eye = world.CreateGameObject("BenchSky");
        eye->setPosition({0, 5000, 0});
        eye->LookAt(Vector3{0, 6000, 0});
        eye->AddComponent<Camera>()->depth = 100;
    }
    uint8_t pixel[4];
    for (auto _ : state) {
        renderer.draw(world, 16, 9);
        glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    }
    state.counters["objects"] = static_cast<double>(world.objects().size());
    state.counters["meshRenderers"] = static_cast<double>(world.FindObjectsOfType<MeshRenderer>().size());
    state.counters["instances"] = renderer.stats().instances;
}

void BM_SceneFill(benchmark::State& state, const std::string& level, GraphicsQuality quality) {
    GlWindow window;
    SceneRenderer renderer;
    if (!openHidden(state, window, renderer, 1280, 720)) return;
    renderer.setQuality(quality);
    SceneLibrary scenes;
    World world;
    if (!loadShipped(state, scenes, world, level)) return;
    GLuint query = 0;
    glGenQueries(1, &query);
    glBeginQuery(GL_SAMPLES_PASSED, query);
    renderer.draw(world, 1280, 720);
    glEndQuery(GL_SAMPLES_PASSED);
    GLuint fragments = 0;
    glGetQueryObjectuiv(query, GL_QUERY_RESULT, &fragments);
    glDeleteQueries(1, &query);
    uint8_t pixel[4];
    for (auto _ : state) {
        renderer.draw(world, 1280, 720);
        glReadPixels(640, 360, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        window.swap();
    }
    state.counters["fragments"] = fragments;
    state.counters["drawCalls"] = renderer.stats().drawCalls;
    state.counters["shadowCasters"] = renderer.stats().shadowCasters;
}

// FreeMode and Level15 are the largest scenes shipped.
const bool registered = [] {
    // The showroom behind the main menu, and levels as they are driven, at each quality.
    for (const char* scene : {"TruckSelection", "Level1", "Level14"})
        for (GraphicsQuality q : {GraphicsQuality::Low, GraphicsQuality::Medium, GraphicsQuality::High})
            benchmark::RegisterBenchmark((std::string("BM_SceneFill/") + scene + "/" + nameOf(q)).c_str(),
                                         BM_SceneFill, scene, q)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
    for (const char* level : {"FreeMode", "Level15"}) {
        benchmark::RegisterBenchmark((std::string("BM_LevelBookkeeping/nothingInView/") + level).c_str(),
                                     BM_LevelBookkeeping, level, View::Nothing)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((std::string("BM_LevelBookkeeping/levelCamera/") + level).c_str(),
                                     BM_LevelBookkeeping, level, View::LevelCamera)
            ->Unit(benchmark::kMicrosecond);
    }
    return true;
}();

}  // namespace
