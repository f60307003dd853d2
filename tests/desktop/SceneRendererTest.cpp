#include "desktop/SceneRenderer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "desktop/GlWindow.h"
#include "platform/Camera.h"
#include "platform/Light.h"
#include "platform/Log.h"
#include "platform/MeshRenderer.h"
#include "platform/World.h"

namespace nextstop {
namespace {

struct Rgb {
    int r, g, b;
};

std::ostream& operator<<(std::ostream& out, Rgb c) { return out << "(" << c.r << ", " << c.g << ", " << c.b << ")"; }

// A camera at the origin looking along +z at a red box 5 m ahead, under a blue sky, lit head
// on by a white light with no ambient: the box's near face is pure red.
struct SceneRendererTest : ::testing::Test {
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        WindowOptions options;
        options.width = 96;
        options.height = 64;
        options.hidden = true;
        options.vsync = false;
        std::string error;
        if (!window.open(options, error)) GTEST_SKIP() << "no offscreen OpenGL here: " << error;
        ASSERT_TRUE(renderer.init(error)) << error;

        camera = world.CreateGameObject("Camera")->AddComponent<Camera>();
        camera->backgroundColor = {0, 0, 1, 1};
        camera->fogStart = camera->fogEnd = 0;
        light = world.CreateGameObject("Sun")->AddComponent<Light>();
        light->ambientColor = Color::black();
        box = world.CreateGameObject("Box");
        box->setPosition({0, 0, 5});
        mesh = box->AddComponent<MeshRenderer>();
        mesh->color = Color::red();
    }

    Rgb pixel(int x, int y) {
        int width = 0, height = 0;
        window.drawableSize(width, height);
        renderer.draw(world, width, height);
        Picture p = window.readPixels();
        window.swap();
        const uint8_t* c = &p.rgba[(static_cast<size_t>(y) * p.width + x) * 4];
        return {c[0], c[1], c[2]};
    }
    Rgb centre() {
        int width = 0, height = 0;
        window.drawableSize(width, height);
        return pixel(width / 2, height / 2);
    }

    GlWindow window;
    SceneRenderer renderer;
    World world;
    Camera* camera = nullptr;
    Light* light = nullptr;
    GameObject* box = nullptr;
    MeshRenderer* mesh = nullptr;
};

void expectNear(Rgb got, Rgb want, int tolerance) {
    EXPECT_NEAR(got.r, want.r, tolerance) << got;
    EXPECT_NEAR(got.g, want.g, tolerance) << got;
    EXPECT_NEAR(got.b, want.b, tolerance) << got;
}

struct SceneCase {
    const char* name;
    std::function<void(SceneRendererTest&)> arrange;
    Rgb centre;
    int tolerance;
    int instances;  // drawn after culling
};

void PrintTo(const SceneCase& c, std::ostream* out) { *out << c.name; }

constexpr Rgb kRed{255, 0, 0}, kSky{0, 0, 255};

const SceneCase kCases[] = {
    {"BoxAhead", [](SceneRendererTest&) {}, kRed, 2, 1},
    {"BehindTheCamera", [](SceneRendererTest& t) { t.box->setPosition({0, 0, -5}); }, kSky, 1, 0},
    {"RendererDisabled", [](SceneRendererTest& t) { t.mesh->enabled = false; }, kSky, 1, 0},
    {"ParentInactive",
     [](SceneRendererTest& t) {
         GameObject* parent = t.world.CreateGameObject("Parent");
         t.box->SetParent(parent);
         parent->SetActive(false);
     },
     kSky, 1, 0},
    // Only back faces face a camera inside a box, and those are not drawn.
    {"CameraInsideABox", [](SceneRendererTest& t) { t.box->setLocalScale({20, 20, 20}); }, kSky, 1, 1},
    // The near face is 4.5 m away: fog that ends nearer hides it wholly, though it is drawn.
    {"FullyFogged",
     [](SceneRendererTest& t) {
         t.camera->fogStart = 1;
         t.camera->fogEnd = 4.4f;
     },
     kSky, 1, 1},
    {"BeyondTheFog",
     [](SceneRendererTest& t) {
         t.camera->fogStart = 1;
         t.camera->fogEnd = 2;
     },
     kSky, 1, 0},
    {"HalfFogged",
     [](SceneRendererTest& t) {
         t.camera->fogStart = 0;
         t.camera->fogEnd = 9;
     },
     {128, 0, 128}, 3, 1},
    {"HalfSeeThrough", [](SceneRendererTest& t) { t.mesh->color = {1, 0, 0, 0.5f}; }, {128, 0, 128}, 3, 1},
    {"LitFromBehindShowsOnlyItsGlow",
     [](SceneRendererTest& t) {
         t.light->gameObject().setEulerAngles({0, 180, 0});
         t.mesh->emission = {0, 0.5f, 0, 1};
     },
     {0, 128, 0}, 2, 1},
    // No light in the scene: a sun from above and in front, and some ambient.
    {"DefaultSun", [](SceneRendererTest& t) { t.light->enabled = false; }, {180, 0, 0}, 40, 1},
};

class SceneCaseTest : public SceneRendererTest, public ::testing::WithParamInterface<SceneCase> {};

TEST_P(SceneCaseTest, CentreShowsTheBoxOrTheSkyAndTheCornerTheSky) {
    GetParam().arrange(*this);
    expectNear(centre(), GetParam().centre, GetParam().tolerance);
    expectNear(pixel(0, 0), kSky, 1);
    EXPECT_EQ(renderer.stats().instances, GetParam().instances);
    EXPECT_EQ(renderer.stats().drawCalls, GetParam().instances > 0 ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Scenes, SceneCaseTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneRendererTest, AnUnknownMeshIsDrawnAsABoxAndReported) {
    Log::Reset();
    mesh->mesh = "teapot";
    expectNear(centre(), kRed, 2);
    centre();
    std::vector<std::string> lines = Log::Take();
    ASSERT_EQ(lines.size(), 1u) << "once, not every frame";
    EXPECT_NE(lines[0].find("teapot"), std::string::npos) << lines[0];
}

TEST_F(SceneRendererTest, WithoutACameraTheFrameIsDarkGrey) {
    camera->enabled = false;
    expectNear(centre(), {26, 26, 26}, 1);
    EXPECT_EQ(renderer.stats().drawCalls, 0);
}

TEST_F(SceneRendererTest, RoadHasADashedCentreLine) {
    // Looking straight down on a road 10 m wide and 100 m long centred on the origin; its
    // line pattern starts at the far end, z = -50, with 3 m dashes every 9 m.
    camera->gameObject().setEulerAngles({90, 0, 0});
    light->gameObject().setEulerAngles({90, 0, 0});
    box->SetActive(false);
    GameObject* road = world.CreateGameObject("Road");
    road->setLocalScale({10, 1, 100});
    auto* r = road->AddComponent<MeshRenderer>();
    r->mesh = "road";
    r->color = {0.2f, 0.2f, 0.2f, 1};
    const Rgb asphalt{51, 51, 51};

    camera->gameObject().setPosition({0, 3, -50 + 45 + 1.5f});  // the middle of a dash
    Rgb dash = centre();
    EXPECT_GT(dash.r, 200) << dash;
    EXPECT_GT(dash.b, 200) << dash;
    camera->gameObject().setPosition({0, 3, -50 + 45 + 6});  // between two dashes
    expectNear(centre(), asphalt, 2);
    camera->gameObject().setPosition({2, 3, -50 + 45 + 1.5f});  // beside the line
    expectNear(centre(), asphalt, 2);
}

}  // namespace
}  // namespace nextstop
