#include "desktop/SceneRenderer.h"

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "content/ClassRegistry.h"
#include "content/SceneLibrary.h"
#include "desktop/GraphicsQuality.h"
#include "desktop/GlWindow.h"
#include "platform/AssetCatalog.h"
#include "platform/Camera.h"
#include "platform/Light.h"
#include "platform/Log.h"
#include "platform/MeshRenderer.h"
#include "platform/TimeOfDay.h"
#include "platform/World.h"

namespace nextstop {
namespace {

struct Rgb {
    int r, g, b;
};

std::ostream& operator<<(std::ostream& out, Rgb c) { return out << "(" << c.r << ", " << c.g << ", " << c.b << ")"; }

// A camera at the origin looking along +z at a red box 5 m ahead, under a blue sky, lit head
// on by a white light with no ambient: the box's near face is red, as bright as the tone
// curve's shoulder lets a red of one lit by a light of one be.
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

constexpr Rgb kRed{221, 0, 0}, kSky{0, 0, 255};

// Above the horizon the sky deepens and grey clouds pass over it, but it stays blue.
void expectSky(Rgb got) {
    EXPECT_GE(got.b, got.r + 30) << got;
    EXPECT_GE(got.b, got.g + 30) << got;
}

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
     {110, 0, 128}, 3, 1},
    {"HalfSeeThrough", [](SceneRendererTest& t) { t.mesh->color = {1, 0, 0, 0.5f}; }, {110, 0, 128}, 3, 1},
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
    expectSky(pixel(0, 0));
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

// Looking down at a wide floor whose middle lies nearer the eye than a wall standing on it:
// the floor goes after the wall, so none of it behind the wall is shaded. Each pixel of the
// frame then passes the depth test about once, the sky's after all that covers the rest.
TEST_F(SceneRendererTest, TheGroundBehindAStandingWallIsNotShaded) {
    camera->gameObject().setPosition({0, 3, 0});
    camera->gameObject().setEulerAngles({20, 0, 0});
    box->setPosition({0, 2, 8});
    box->setLocalScale({12, 4, 1});
    GameObject* floor = world.CreateGameObject("Floor");
    floor->setPosition({0, -0.1f, 0});
    floor->setLocalScale({60, 0.2f, 60});
    floor->AddComponent<MeshRenderer>()->color = Color::green();

    int width = 0, height = 0;
    window.drawableSize(width, height);
    GLuint query = 0;
    glGenQueries(1, &query);
    glBeginQuery(GL_SAMPLES_PASSED, query);
    renderer.draw(world, width, height);
    glEndQuery(GL_SAMPLES_PASSED);
    GLuint shaded = 0;
    glGetQueryObjectuiv(query, GL_QUERY_RESULT, &shaded);
    glDeleteQueries(1, &query);
    Picture p = window.readPixels();
    window.swap();
    int covered = 0, wall = 0;
    for (size_t i = 0; i < p.rgba.size(); i += 4) {
        if (p.rgba[i + 2] < 128) ++covered;  // not the blue sky
        if (p.rgba[i] > 0 && p.rgba[i + 1] == 0) ++wall;
    }
    ASSERT_GT(wall, width * height / 10) << "the wall must hide a good part of the floor";
    EXPECT_LE(static_cast<int>(shaded), width * height + covered / 50);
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

// A grey floor 2 m under a camera looking straight down (so a point of it is a known pixel,
// x to the right, z up the picture), a 2 m cube standing on it at the origin, and a sun 45
// degrees up shining along +z: the ray through the cube's top meets the floor 2 m beyond
// its far face, at z = 3.
struct SunShadowTest : SceneRendererTest {
    static constexpr float kEye = 12;

    void SetUp() override {
        SceneRendererTest::SetUp();
        if (IsSkipped()) return;
        camera->gameObject().setPosition({0, kEye, 0});
        camera->gameObject().setEulerAngles({90, 0, 0});
        light->gameObject().setEulerAngles({45, 0, 0});
        light->ambientColor = {0.3f, 0.3f, 0.3f, 1};
        box->setPosition({0, 1, 0});
        box->setLocalScale({2, 2, 2});
        GameObject* floor = world.CreateGameObject("Floor");
        floor->setLocalScale({80, 1, 80});
        auto* plane = floor->AddComponent<MeshRenderer>();
        plane->mesh = "plane";
        plane->color = {0.6f, 0.6f, 0.6f, 1};
    }

    Rgb floorAt(float x, float z) {
        int width = 0, height = 0;
        window.drawableSize(width, height);
        float half = kEye * std::tan(30 * Mathf::Deg2Rad);
        float aspect = static_cast<float>(width) / static_cast<float>(height);
        return pixel(static_cast<int>(width * 0.5f * (1 + x / (half * aspect))),
                     static_cast<int>(height * 0.5f * (1 - z / half)));
    }
};

TEST_F(SunShadowTest, TheFloorIsDarkWhereTheSunsRayThroughTheBoxLandsAndLitOnItsOtherSide) {
    struct Case {
        GraphicsQuality quality;
        bool shadows;
    };
    for (Case c : {Case{GraphicsQuality::High, true}, Case{GraphicsQuality::Medium, true},
                   Case{GraphicsQuality::Low, false}}) {
        renderer.setQuality(c.quality);
        Rgb open = floorAt(-4, -3);             // beside the box, on the sun's side
        Rgb sunSide = floorAt(0, -1.8f);        // just before the box's face to the sun
        Rgb shaded = floorAt(0, 2.f);           // behind the box, under the ray's path
        Rgb pastTheTop = floorAt(0, 3.7f);      // beyond where the ray through the top lands
        Rgb beside = floorAt(2.6f, 2.f);        // level with the shade, clear of the box's side
        std::string what = nameOf(c.quality);
        expectNear(sunSide, open, 2);
        expectNear(pastTheTop, open, 2);
        expectNear(beside, open, 2);
        if (c.shadows) {
            EXPECT_LT(shaded.r, open.r - 40) << what << ": " << shaded << " in the open " << open;
            EXPECT_GT(renderer.stats().shadowCasters, 0) << what;
        } else {
            expectNear(shaded, open, 2);
            EXPECT_EQ(renderer.stats().shadowCasters, 0) << what;
        }
    }
}

// A sun under the horizon (the moon's light from below would be nonsense) casts nothing.
TEST_F(SunShadowTest, ASunBelowTheHorizonCastsNoShadow) {
    light->gameObject().setEulerAngles({-10, 0, 0});
    Rgb behind = floorAt(0, 2), open = floorAt(-4, -3);
    expectNear(behind, open, 2);
    EXPECT_EQ(renderer.stats().shadowCasters, 0);
}

// A sun kept from casting (a hall's, under its roof) shades nothing on High either.
TEST_F(SunShadowTest, ASunKeptFromCastingCastsNoShadow) {
    renderer.setQuality(GraphicsQuality::High);
    light->castsShadows = false;
    Rgb behind = floorAt(0, 2), open = floorAt(-4, -3);
    expectNear(behind, open, 2);
    EXPECT_EQ(renderer.stats().shadowCasters, 0);
}

// The day's sky seen looking 40 degrees up, no clouds at Low: the top row (70 degrees up)
// is bluer than the bottom one (10 degrees up), which is nearer the horizon's colour.
TEST_F(SceneRendererTest, TheDaySkyIsBluerOverheadThanAtTheHorizon) {
    const TimeOfDayLook& day = lookOf(TimeOfDay::Day);
    camera->backgroundColor = day.sky;
    light->gameObject().setEulerAngles(day.sunRotation);
    light->color = day.sunColor;
    light->ambientColor = day.ambientColor;
    camera->gameObject().setEulerAngles({-40, 0, 0});
    box->SetActive(false);
    renderer.setQuality(GraphicsQuality::Low);
    int width = 0, height = 0;
    window.drawableSize(width, height);
    Rgb top = pixel(width / 2, 0), bottom = pixel(width / 2, height - 1);
    auto blueShare = [](Rgb c) { return static_cast<float>(c.b) / static_cast<float>(c.r + c.g + c.b + 1); };
    EXPECT_GT(blueShare(top), blueShare(bottom) + 0.05f) << top << " " << bottom;
    auto fromHorizon = [&](Rgb c) { return std::abs(c.r - static_cast<int>(day.sky.r * 255)) + std::abs(c.g - static_cast<int>(day.sky.g * 255)); };
    EXPECT_LT(fromHorizon(bottom), fromHorizon(top)) << top << " " << bottom;
}

// A white box's near face under a textured material: the picture shows across the face at
// Medium and High; at Low, and for a name the library lacks, the face is plain.
TEST_F(SceneRendererTest, ATexturedMaterialShowsItsPictureAndAnUnknownOneIsPlain) {
    mesh->color = Color::white();
    mesh->material.name = "test";
    box->setLocalScale({3, 3, 1});
    int width = 0, height = 0;
    window.drawableSize(width, height);
    // The spread of the red channel over a row across the middle of the face.
    auto spread = [&] {
        renderer.draw(world, width, height);
        Picture p = window.readPixels();
        window.swap();
        int least = 255, most = 0;
        for (int x = width / 2 - 12; x < width / 2 + 12; ++x) {
            int r = p.rgba[(static_cast<size_t>(height / 2) * p.width + x) * 4];
            least = std::min(least, r);
            most = std::max(most, r);
        }
        return most - least;
    };
    struct Case {
        GraphicsQuality quality;
        const char* texture;
        bool shows;
    };
    Log::Reset();
    for (Case c : {Case{GraphicsQuality::High, "", false}, Case{GraphicsQuality::High, "brick", true},
                   Case{GraphicsQuality::Medium, "brick", true}, Case{GraphicsQuality::Low, "brick", false},
                   Case{GraphicsQuality::High, "marble", false}}) {
        renderer.setQuality(c.quality);
        mesh->material.texture = c.texture;
        mesh->material.tile = 0.5f;
        int s = spread();
        if (c.shows)
            EXPECT_GT(s, 8) << nameOf(c.quality) << " " << c.texture;
        else
            EXPECT_LE(s, 1) << nameOf(c.quality) << " " << c.texture;
    }
    spread();
    std::vector<std::string> lines = Log::Take();
    ASSERT_EQ(lines.size(), 1u) << "the unknown texture once, not every frame";
    EXPECT_NE(lines[0].find("marble"), std::string::npos) << lines[0];
}

// From 2 m up, 8 m before a red box on green ground under the day's sky: at every quality the
// sky is at the top, the box in the middle and the ground at the bottom.
TEST_F(SceneRendererTest, EveryQualityDrawsSkyBoxAndGroundWhereTheyBelong) {
    const TimeOfDayLook& day = lookOf(TimeOfDay::Day);
    camera->backgroundColor = day.sky;
    light->gameObject().setEulerAngles(day.sunRotation);
    light->color = day.sunColor;
    light->ambientColor = day.ambientColor;
    camera->gameObject().setPosition({0, 2, -3});
    camera->gameObject().setEulerAngles({8, 0, 0});
    box->setPosition({0, 1, 5});
    box->setLocalScale({2, 2, 2});
    GameObject* ground = world.CreateGameObject("Ground");
    ground->setLocalScale({200, 1, 200});
    auto* plane = ground->AddComponent<MeshRenderer>();
    plane->mesh = "plane";
    plane->color = {0.3f, 0.6f, 0.25f, 1};
    int width = 0, height = 0;
    window.drawableSize(width, height);
    for (GraphicsQuality q : {GraphicsQuality::Low, GraphicsQuality::Medium, GraphicsQuality::High}) {
        renderer.setQuality(q);
        Rgb sky = pixel(width / 2, 1), middle = pixel(width / 2, height / 2), below = pixel(width / 2, height - 2);
        EXPECT_GT(sky.b, sky.r + 40) << nameOf(q) << " sky " << sky;
        EXPECT_GT(middle.r, middle.g + 80) << nameOf(q) << " box " << middle;
        EXPECT_GT(below.g, below.r + 40) << nameOf(q) << " ground " << below;
        EXPECT_GT(below.g, below.b + 40) << nameOf(q) << " ground " << below;
    }
}

// The fixture's night yard (tests/fixtures/lighting), lit by the night look and street lamps,
// seen straight down from 30 m over its middle so a point of it is a known pixel: x to the
// right, z up the picture. The bus, with its headlights, is parked unless a test starts it.
struct NightYardTest : ::testing::Test {
    static constexpr float kEye = 30;

    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        WindowOptions options;
        options.width = 192;
        options.height = 128;
        options.hidden = true;
        options.vsync = false;
        std::string error;
        if (!window.open(options, error)) GTEST_SKIP() << "no offscreen OpenGL here: " << error;
        ASSERT_TRUE(renderer.init(error)) << error;
        registerAllClasses();
        ASSERT_TRUE(library.open(std::filesystem::path(NEXTSTOP_FIXTURES_DIR) / "lighting", error)) << error;
        library.install(world);
        ASSERT_TRUE(world.loadNow("NightYard", &error)) << error;

        const TimeOfDayLook& night = lookOf(TimeOfDay::Night);
        auto* moon = world.Find("Sun")->GetComponent<Light>();
        moon->gameObject().setEulerAngles(night.sunRotation);
        moon->color = night.sunColor;
        moon->intensity = night.sunIntensity;
        moon->ambientColor = night.ambientColor;
        auto* camera = world.Find("Camera")->GetComponent<Camera>();
        camera->backgroundColor = night.sky;
        camera->fogStart = night.fogStart;
        camera->fogEnd = night.fogEnd;
        camera->gameObject().setPosition({0, kEye, 0});
        camera->gameObject().setEulerAngles({90, 0, 0});
        for (const char* name : {"LampA", "LampB"}) {
            auto* lamp = world.Find(name)->GetComponent<Light>();
            lamp->color = kStreetLamp.color;
            lamp->intensity = kStreetLamp.intensity;
            lamp->range = kStreetLamp.range;
        }
        bus = world.Find("Bus");
        bus->SetActive(false);
    }
    void TearDown() override { AssetCatalog::clear(); }

    Light& light(const char* name) { return *world.Find(name)->GetComponent<Light>(); }

    // The frame's pixel showing the point (x, y, z).
    Rgb at(float x, float z, float y = 0) {
        int width = 0, height = 0;
        window.drawableSize(width, height);
        renderer.draw(world, width, height);
        Picture p = window.readPixels();
        window.swap();
        float half = (kEye - y) * std::tan(30 * Mathf::Deg2Rad);  // the camera's 60 degrees
        float aspect = static_cast<float>(width) / static_cast<float>(height);
        int px = static_cast<int>(width * 0.5f * (1 + x / (half * aspect)));
        int py = static_cast<int>(height * 0.5f * (1 - z / half));
        const uint8_t* c = &p.rgba[(static_cast<size_t>(py) * p.width + px) * 4];
        return {c[0], c[1], c[2]};
    }

    GlWindow window;
    SceneRenderer renderer;
    SceneLibrary library;
    World world;
    GameObject* bus = nullptr;
};

// Lamp A hangs 6 m up at (-5, -2); the yard a metre beyond its foot is 6.1 m from it, and the
// far corner (-14, 14) is out of every lamp's reach.
TEST_F(NightYardTest, ALampLightsTheGroundWithinItsRangeOnly) {
    const Rgb moonlit = at(-14, 14);
    EXPECT_LT(moonlit.r, 40) << moonlit;
    struct Case {
        const char* what;
        float range;
        bool enabled;
        int least, most;  // of the red over the moonlit yard
    };
    for (const Case& c : {Case{"the lamp's own range", kStreetLamp.range, true, 120, 255},
                          Case{"a range just past the ground", 6.5f, true, 1, 24},
                          Case{"a range short of the ground", 6, true, 0, 1},
                          Case{"switched off", kStreetLamp.range, false, 0, 1}}) {
        light("LampA").range = c.range;
        light("LampA").enabled = c.enabled;
        Rgb near = at(-6, -2);
        EXPECT_GE(near.r - moonlit.r, c.least) << c.what << ": " << near;
        EXPECT_LE(near.r - moonlit.r, c.most) << c.what << ": " << near;
    }
}

// Boxes are lit per vertex: the slab runs from beneath lamp B at x = 5 to x = 21, out of its
// reach, and its top shades evenly from one end's corners to the other's.
TEST_F(NightYardTest, TheSlabsEndBeneathTheLampIsLitAndItsFarEndHardly) {
    Rgb near = at(6, 10, 0.2f), far = at(20, 10, 0.2f);
    EXPECT_GT(near.r, far.r + 120) << near << " " << far;
    EXPECT_LT(far.r, 125) << far;  // little more than the moon gives
}

TEST_F(NightYardTest, AGlowingBoxIsBrightAtNightAndALikeOneWithoutGlowIsDark) {
    Rgb glowing = at(16, -14, 2), plain = at(-16, -14, 2);
    EXPECT_GT(glowing.r, 200) << glowing;
    EXPECT_GT(glowing.g, 160) << glowing;
    EXPECT_LT(plain.r, 75) << plain;
}

// With the street lamps off, the bus's spot lights light the road ahead of it (its front is at
// z = -8.9, the road 4 m either side of x = 0) and not the yard beside it.
TEST_F(NightYardTest, TheHeadlightsLightTheRoadAheadOnly) {
    light("LampA").enabled = false;
    light("LampB").enabled = false;
    Rgb aheadParked = at(0, -1), besideParked = at(8, -9);
    bus->SetActive(true);
    Rgb ahead = at(0, -1), beside = at(8, -9);
    EXPECT_LT(aheadParked.r, 35) << aheadParked;
    EXPECT_GT(ahead.r, aheadParked.r + 25) << ahead << " " << aheadParked;
    expectNear(beside, besideParked, 1);
}

// Nine small lamps a metre over the yard, each lighting its own spot; by distance from the
// camera the ninth is the one at x = 22.5. It is made first, so the order they came in would
// keep it.
TEST_F(NightYardTest, TheLampBeyondTheNearestEightIsLeftOut) {
    light("LampA").enabled = false;
    light("LampB").enabled = false;
    std::vector<Light*> lamps;
    for (int i = 8; i >= 0; --i) {
        GameObject* o = world.CreateGameObject("Small");
        o->setPosition({-21.5f + 5.5f * static_cast<float>(i), 1, -12});
        auto* l = o->AddComponent<Light>();
        l->kind = LightKind::Point;
        l->range = 3;
        l->intensity = 2;
        lamps.push_back(l);
    }
    static_assert(SceneRenderer::kMaxLamps == 8);
    Rgb eighth = at(-21.5f, -12), ninth = at(22.5f, -12);
    EXPECT_GT(eighth.r, 120) << eighth;
    EXPECT_LT(ninth.r, 40) << ninth;
    lamps[4]->enabled = false;  // the nearest, at x = 0.5
    Rgb ninthNow = at(22.5f, -12);
    EXPECT_GT(ninthNow.r, 120) << ninthNow;
}

}  // namespace
}  // namespace nextstop
