/*
 * Checks the sound and material catalogue and the sources that play its clips. The catalogue tests
 * write a JSON file to a directory of their own, load it and look entries up by name, with failed
 * loads leaving earlier entries alone. The source tests start clips, step a World and read back
 * the playing state, the position in the clip and the list of voices for the output. Catalogue,
 * log and listener pause are global, so the fixtures reset them around each test. Voices change as
 * frames run, so a test steps the world before it expects a new start in the list.
 */
#include "platform/AssetCatalog.h"
#include "platform/AudioSource.h"
#include "platform/Log.h"
#include "platform/MeshRenderer.h"
#include "platform/Time.h"
#include "platform/World.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace nextstop {
namespace {

namespace fs = std::filesystem;

// Clip and material names are looked up in the catalogue, not among game objects. A codec that
// asked this resolver for "Horn" would fail with a FieldError.
class NoRefs final : public RefResolver {
public:
    GameObject* resolve(const std::string& text) const override { throw FieldError("unknown " + text); }
};

// --- the catalogue ---------------------------------------------------------------------------

class AssetCatalogTest : public ::testing::Test {
protected:
    void SetUp() override {
        AssetCatalog::clear();
        Log::Reset();
        static int counter = 0;
        // The process id keeps test processes that run side by side apart, and the counter does
        // the same for tests within one process.
        dir_ = fs::path(::testing::TempDir()) /
               ("nextstop-catalog-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        fs::create_directories(dir_);
    }
    void TearDown() override {
        fs::remove_all(dir_);
        AssetCatalog::clear();
    }
    fs::path write(const std::string& text) {
        fs::path p = dir_ / "catalog.json";
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the caller can load the complete file. A second write replaces the first.
        std::ofstream(p, std::ios::binary) << text;
        return p;
    }
    fs::path dir_;
};

TEST_F(AssetCatalogTest, LoadsClipsAndMaterialsFromAFile) {
    std::string error;
    // An ASSERT, because the lookups below are dereferenced and would be null after a failed load.
    ASSERT_TRUE(AssetCatalog::loadFile(write(R"({
        "clips": {"DoorOpen": {"length": 1.2}, "Horn": {"length": 0.5}},
        "materials": {"LampLit": {"color": [1, 1, 0, 1], "emission": [1, 0.8, 0, 1]},
                      "Asphalt": {"color": [0.2, 0.2, 0.2]},
                      "Brick": {"color": [1, 1, 1], "texture": "brick", "tile": 2}}})"),
                                       error))
        << error;
    ASSERT_NE(AssetCatalog::clip("DoorOpen"), nullptr);
    EXPECT_EQ(AssetCatalog::clip("DoorOpen")->name, "DoorOpen");
    EXPECT_FLOAT_EQ(AssetCatalog::clip("DoorOpen")->length, 1.2f);
    EXPECT_FLOAT_EQ(AssetCatalog::clip("Horn")->length, 0.5f);
    // Names are matched whole, and an unknown one gives null rather than an empty clip.
    EXPECT_EQ(AssetCatalog::clip("Doors"), nullptr);

    const Material* lamp = AssetCatalog::material("LampLit");
    ASSERT_NE(lamp, nullptr);
    EXPECT_EQ(lamp->color, (Color{1, 1, 0, 1}));
    EXPECT_EQ(lamp->emission, (Color{1, 0.8f, 0, 1}));
    // Emission may be left out: no glow.
    EXPECT_EQ(AssetCatalog::material("Asphalt")->emission, Color::black());
    // The file gives three numbers for this colour; the alpha left out becomes 1.
    EXPECT_EQ(AssetCatalog::material("Asphalt")->color, (Color{0.2f, 0.2f, 0.2f, 1}));
    // The picture laid over it and its size come with it; without one, none, a copy a metre.
    EXPECT_EQ(AssetCatalog::material("Brick")->texture, "brick");
    EXPECT_FLOAT_EQ(AssetCatalog::material("Brick")->tile, 2);
    EXPECT_EQ(AssetCatalog::material("Asphalt")->texture, "");
    EXPECT_FLOAT_EQ(AssetCatalog::material("Asphalt")->tile, 1);
}

TEST_F(AssetCatalogTest, RedefiningKeepsTheEntryWhereItIs) {
    AssetCatalog::defineClip("Horn", 0.5f);
    const AudioClip* before = AssetCatalog::clip("Horn");
    // Another entry is added between the two definitions, so that a container which moves its
    // entries as it grows would show. Holders of a clip pointer rely on it staying valid and on
    // seeing the new length.
    AssetCatalog::defineClip("Engine", 3);
    AssetCatalog::defineClip("Horn", 0.7f);
    EXPECT_EQ(AssetCatalog::clip("Horn"), before);
    EXPECT_FLOAT_EQ(before->length, 0.7f);
}

TEST_F(AssetCatalogTest, DefiningNonsenseIsLoggedAndIgnored) {
    AssetCatalog::defineClip("Horn", -1);
    AssetCatalog::defineClip("", 1);
    EXPECT_EQ(AssetCatalog::clip("Horn"), nullptr);
    // One line for the negative length and one for the empty name.
    EXPECT_EQ(Log::Take().size(), 2u);
}

struct BadCatalog {
    const char* text;
    const char* mentions;  // the entry or key the message must name
};

// Takes the directory and the clearing from AssetCatalogTest. That class is already a Test, so
// only the parameter interface is added here.
class AssetCatalogFileErrorTest : public AssetCatalogTest, public ::testing::WithParamInterface<BadCatalog> {};

TEST_P(AssetCatalogFileErrorTest, NamesTheFileAndEntryAndKeepsNothing) {
    // Defined before the load so that the checks can tell a rejected file from one that wiped the
    // catalogue first.
    AssetCatalog::defineClip("Old", 2);
    fs::path p = write(GetParam().text);
    std::string error;
    EXPECT_FALSE(AssetCatalog::loadFile(p, error));
    EXPECT_NE(error.find(p.string()), std::string::npos) << error;
    EXPECT_NE(error.find(GetParam().mentions), std::string::npos) << error;
    // All or nothing: the good entry before the bad one is not kept, the old one stays.
    EXPECT_EQ(AssetCatalog::clip("Good"), nullptr);
    EXPECT_EQ(AssetCatalog::material("GoodLamp"), nullptr);
    ASSERT_NE(AssetCatalog::clip("Old"), nullptr);
    EXPECT_FLOAT_EQ(AssetCatalog::clip("Old")->length, 2);
}

// The first cases break the file as a whole: cut-off JSON, a list at the top, an unknown section,
// a section of the wrong type. The others break one entry by a missing, mistyped, out-of-range or
// unknown key. Where the expected text holds a kind, a name and a key, as in material "Brick":
// tile, the message must have them together in that form.
INSTANTIATE_TEST_SUITE_P(
    BadInput, AssetCatalogFileErrorTest,
    ::testing::Values(
        BadCatalog{R"({"clips": {"Good": {"length": 1}, )", "not valid JSON"},
        BadCatalog{R"([1, 2])", "expected an object"},
        BadCatalog{R"({"clips": {"Good": {"length": 1}}, "sounds": {}})", "\"sounds\""},
        BadCatalog{R"({"clips": [{"length": 1}]})", "clips"},
        BadCatalog{R"({"clips": {"Good": {"length": 1}, "DoorOpen": {}}})", "clip \"DoorOpen\": length is missing"},
        BadCatalog{R"({"clips": {"Good": {"length": 1}, "DoorOpen": {"length": "long"}}})", "DoorOpen"},
        BadCatalog{R"({"clips": {"Good": {"length": 1}, "DoorOpen": {"length": -1}}})", "DoorOpen"},
        BadCatalog{R"({"clips": {"Good": {"length": 1}, "DoorOpen": {"length": 1, "volume": 2}}})", "\"volume\""},
        BadCatalog{R"({"clips": {"Good": {"length": 1}, "DoorOpen": 1.2}})", "DoorOpen"},
        BadCatalog{R"({"clips": {"Good": {"length": 1}},
                       "materials": {"GoodLamp": {"color": [1,1,1]}, "LampLit": {"color": [1, 1]}}})",
                   "material \"LampLit\": color"},
        BadCatalog{R"({"materials": {"GoodLamp": {"color": [1,1,1]}, "LampLit": {"color": [1,1,1], "emission": "hot"}}})",
                   "material \"LampLit\": emission"},
        BadCatalog{R"({"materials": {"LampLit": {"emission": [1,1,1]}}})", "material \"LampLit\": color is missing"},
        BadCatalog{R"({"materials": {"GoodLamp": {"color": [1,1,1]}, "Brick": {"color": [1,1,1], "texture": 3}}})",
                   "material \"Brick\": texture"},
        BadCatalog{R"({"materials": {"GoodLamp": {"color": [1,1,1]}, "Brick": {"color": [1,1,1], "tile": 0}}})",
                   "material \"Brick\": tile"}));

TEST_F(AssetCatalogTest, AMissingFileIsNamed) {
    std::string error;
    EXPECT_FALSE(AssetCatalog::loadFile(dir_ / "absent.json", error));
    EXPECT_NE(error.find("absent.json"), std::string::npos) << error;
}

TEST_F(AssetCatalogTest, ClipAndMaterialFieldsAreWrittenAsCatalogueNames) {
    AssetCatalog::defineClip("Horn", 0.5f);
    AssetCatalog::defineMaterial("LampLit", Color{1, 1, 0, 1}, Color{1, 0.8f, 0, 1});
    NoRefs refs;

    AudioClip clip;
    // The field holds just the name; the length of 0.5 comes from the catalogue at the time of the
    // read.
    FieldCodec<AudioClip>::read(clip, Json("Horn"), refs);
    EXPECT_EQ(clip, (AudioClip{"Horn", 0.5f}));
    EXPECT_EQ(FieldCodec<AudioClip>::inspect(clip).plain, Json("Horn"));
    // Null is the written form of no clip. It clears the old value, and an empty clip is shown as
    // null again, so the two directions match.
    FieldCodec<AudioClip>::read(clip, Json(nullptr), refs);
    EXPECT_FALSE(clip);
    EXPECT_EQ(FieldCodec<AudioClip>::inspect(clip).plain, Json(nullptr));
    // A name the catalogue does not know is an error, not an empty clip, so a misspelling in a
    // scene is noticed. A number is refused as well.
    EXPECT_THROW(FieldCodec<AudioClip>::read(clip, Json("Hron"), refs), FieldError);
    EXPECT_THROW(FieldCodec<AudioClip>::read(clip, Json(3), refs), FieldError);

    Material m;
    FieldCodec<Material>::read(m, Json("LampLit"), refs);
    EXPECT_EQ(m.name, "LampLit");
    EXPECT_EQ(m.emission, (Color{1, 0.8f, 0, 1}));
    EXPECT_EQ(FieldCodec<Material>::inspect(m).plain, Json("LampLit"));
    FieldCodec<Material>::read(m, Json(nullptr), refs);
    EXPECT_FALSE(m);
    EXPECT_THROW(FieldCodec<Material>::read(m, Json("LampDark"), refs), FieldError);
}

// --- sources ---------------------------------------------------------------------------------

class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        TypeRegistry::add<AudioSource>("AudioSource");
        AudioListener::Reset();
        AssetCatalog::clear();
        Log::Reset();
        // Made directly, without the catalogue. Tests that go by name, as the console does, must
        // define the clip there first. The lengths of 1 s and 0.25 s are what the frame counts
        // below are worked out from.
        horn_ = AudioClip{"Horn", 1.0f};
        bell_ = AudioClip{"Bell", 0.25f};
    }
    void TearDown() override {
        AudioListener::Reset();
        AssetCatalog::clear();
    }

    // Each call makes a new object with its own source. The clip is set but silent until Play is
    // called.
    AudioSource* source(const AudioClip& clip, bool loop = false) {
        auto* s = world_.CreateGameObject("Bus")->AddComponent<AudioSource>();
        s->clip = clip;
        s->loop = loop;
        return s;
    }
    void frames(int n, float dt) {
        for (int i = 0; i < n; ++i) world_.Frame(dt);
    }

    World world_;
    AudioClip horn_, bell_;
};

TEST_F(AudioSourceTest, PlaysForItsLengthInUnscaledTimeAtAnyTimeScale) {
    for (float scale : {1.f, 0.f}) {
        SCOPED_TRACE(scale);
        Time::timeScale = scale;
        AudioSource* s = source(horn_);
        EXPECT_FALSE(s->isPlaying());
        s->Play();
        EXPECT_TRUE(s->isPlaying());
        // Frames of 0.3 s count in full here, unlike in scaled time, and the pass with time scale
        // 0 must give the same 0.9 s.
        frames(3, 0.3f);  // 0.9 s of 1 s
        EXPECT_TRUE(s->isPlaying());
        EXPECT_NEAR(s->time(), 0.9f, 1e-4f);
        world_.Frame(0.2f);
        EXPECT_FALSE(s->isPlaying());
    }
}

TEST_F(AudioSourceTest, ALoopingClipPlaysOnAndWrapsAround) {
    AudioSource* s = source(horn_, true);
    s->Play();
    frames(25, 0.1f);  // 2.5 s of a 1 s clip
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.5f, 1e-3f);
    s->loop = false;  // ends at the end of the round under way
    // From 0.5 s these frames reach 0.9 s, still inside the round; two more pass 1 s and end it.
    // The loop flag is thus read while the clip plays, not fixed when Play is called.
    frames(4, 0.1f);
    EXPECT_TRUE(s->isPlaying());
    frames(2, 0.1f);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, PlayRestartsFromTheBeginning) {
    AudioSource* s = source(horn_);
    s->Play();
    frames(8, 0.1f);
    s->Play();
    EXPECT_FLOAT_EQ(s->time(), 0);
    frames(8, 0.1f);  // would have ended 0.2 s ago without the restart
    EXPECT_TRUE(s->isPlaying());
    frames(3, 0.1f);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, StopEndsTheClipAndItsOneShots) {
    // A looping clip does not end by itself, and the bell has 0.15 s left after the frame, so the
    // silence below can only come from Stop.
    AudioSource* s = source(horn_, true);
    s->Play();
    s->PlayOneShot(bell_);
    world_.Frame(0.1f);
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(s->voices().empty());
    // One more frame shows that nothing stopped is taken up again.
    world_.Frame(0.1f);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, AssigningAClipStopsTheOldOne) {
    // The console read below finds the bell by name, so it has to be in the catalogue.
    AssetCatalog::defineClip("Bell", 0.25f);
    AudioSource* s = source(horn_);
    s->Play();
    world_.Frame(0.1f);
    s->setClip(bell_);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->clip.name, "Bell");

    // The console sets the field itself.
    s->setClip(horn_);
    s->Play();
    world_.Frame(0.1f);
    // This writes the clip field without going through setClip. The source must still count as
    // stopped at once, before a frame has run, and must not carry on with either clip.
    s->typeInfo()->field("clip")->read(*s, Json("Bell"), NoRefs{});
    EXPECT_FALSE(s->isPlaying());
    world_.Frame(0.1f);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(s->voices().empty());
    s->Play();  // and the new clip plays as usual
    // 0.2 s of the bell's 0.25 s; the third frame takes it past the end.
    frames(2, 0.1f);
    EXPECT_TRUE(s->isPlaying());
    frames(1, 0.1f);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, GlobalPauseHoldsTheTimeLeft) {
    AudioSource* s = source(horn_);
    s->Play();
    s->PlayOneShot(bell_);
    frames(2, 0.1f);
    AudioListener::pause = true;
    // 5 s of paused frames, far longer than either clip. The source still counts as playing, and
    // both positions stay at 0.2 s.
    frames(50, 0.1f);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.2f, 1e-4f);
    ASSERT_EQ(s->voices().size(), 2u);
    EXPECT_NEAR(s->voices()[1].time, 0.2f, 1e-4f);
    AudioListener::pause = false;
    // 0.2 s + 0.7 s = 0.9 s, still playing. Two more frames pass the 1 s length.
    frames(7, 0.1f);
    EXPECT_TRUE(s->isPlaying());
    frames(2, 0.1f);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, OneShotsPlayOverTheMainClipWithoutTouchingIt) {
    AudioSource* s = source(horn_);
    s->PlayOneShot(bell_);
    world_.Frame(0.1f);
    EXPECT_FALSE(s->isPlaying());  // a one-shot alone is not the source playing
    EXPECT_EQ(s->clip, horn_);

    s->Play();
    s->PlayOneShot(bell_, 0.5f);
    world_.Frame(0.1f);
    // The main clip comes first, then the one-shots in the order they were started: v[1] is the
    // first bell, 0.2 s in, and v[2] the new one at half volume.
    auto v = s->voices();
    ASSERT_EQ(v.size(), 3u);
    EXPECT_EQ(v[0].clip, "Horn");
    EXPECT_FALSE(v[0].oneShot);
    EXPECT_EQ(v[2].clip, "Bell");
    EXPECT_TRUE(v[2].oneShot);
    EXPECT_FLOAT_EQ(v[2].volume, 0.5f);

    // The bells would now be at 0.5 s and 0.4 s, both past their 0.25 s, while the horn is at 0.4
    // s of 1 s.
    frames(3, 0.1f);  // the bells are over, the horn is not
    EXPECT_TRUE(s->isPlaying());
    v = s->voices();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].clip, "Horn");
    EXPECT_NEAR(v[0].time, 0.4f, 1e-4f);
}

TEST_F(AudioSourceTest, VoicesReportEachStartOnce) {
    AudioSource* s = source(horn_);
    s->volume = 0.8f;
    s->Play();
    EXPECT_TRUE(s->voices().empty());  // not yet taken in by a frame
    world_.Frame(0.1f);
    auto v = s->voices();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_TRUE(v[0].started);
    EXPECT_FLOAT_EQ(v[0].volume, 0.8f);
    EXPECT_FALSE(v[0].loop);
    world_.Frame(0.1f);
    ASSERT_EQ(s->voices().size(), 1u);
    // The started flag lasts for a single frame. An output that begins a sound whenever it sees
    // the flag would otherwise begin it again on every frame.
    EXPECT_FALSE(s->voices()[0].started);
    s->Play();  // a restart is a new start
    world_.Frame(0.1f);
    EXPECT_TRUE(s->voices()[0].started);

    // A click shorter than a frame still reaches the output, once.
    AudioClip click{"Click", 0.01f};
    s->PlayOneShot(click);
    // The frame is ten times as long as the click. The voice is kept for the frame that takes it
    // in, so the output gets to see it, and is gone after the next one.
    world_.Frame(0.1f);
    v = s->voices();
    ASSERT_EQ(v.size(), 2u);
    EXPECT_TRUE(v[1].started);
    EXPECT_EQ(v[1].clip, "Click");
    world_.Frame(0.1f);
    EXPECT_EQ(s->voices().size(), 1u);
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsItAsItEntersTheWorld) {
    for (bool playOnAwake : {true, false}) {
        SCOPED_TRACE(playOnAwake);
        // Built outside the world so that the clip and the flag are set before it enters. An
        // object from CreateGameObject would already be in the world by then.
        auto staged = world_.makeStaged("Radio");
        auto* s = staged->AddComponent<AudioSource>();
        s->clip = horn_;
        s->playOnAwake = playOnAwake;
        std::vector<std::unique_ptr<GameObject>> scene;
        scene.push_back(std::move(staged));
        // Only ownership moves with the unique_ptr, not the object itself, so s stays valid after
        // this.
        world_.adopt(std::move(scene));
        EXPECT_EQ(s->isPlaying(), playOnAwake);

        // Leaving the world silences it; coming back plays it again if it plays on awake.
        s->gameObject().SetActive(false);
        EXPECT_FALSE(s->isPlaying());
        world_.Frame(0.5f);
        s->gameObject().SetActive(true);
        EXPECT_EQ(s->isPlaying(), playOnAwake);
        EXPECT_FLOAT_EQ(s->time(), 0);
    }
}

TEST_F(AudioSourceTest, NothingPlaysOnAnInactiveObject) {
    AudioSource* s = source(horn_);
    s->gameObject().SetActive(false);
    s->Play();
    s->PlayOneShot(bell_);
    EXPECT_FALSE(s->isPlaying());
    // Each refused call logs one line of its own.
    EXPECT_EQ(Log::Take().size(), 2u);
}

TEST_F(AudioSourceTest, TheConsoleSeesStateAndPlaysByName) {
    AssetCatalog::defineClip("Bell", 0.25f);
    AudioSource* s = source(horn_);
    const TypeInfo* t = s->typeInfo();
    ASSERT_NE(t, nullptr);
    t->method("Play")->call(*s);
    EXPECT_EQ(t->property("isPlaying")->inspect(*s).plain, Json(true));
    EXPECT_EQ(t->field("clip")->inspect(*s).plain, Json("Horn"));
    t->method("PlayOneShot")->callWithText(*s, "Bell");
    // "Gong" is not in the catalogue, so this call logs the one line counted below and adds no
    // voice. The two voices after the frame are the horn and the bell.
    t->method("PlayOneShot")->callWithText(*s, "Gong");
    EXPECT_EQ(Log::Take().size(), 1u);
    world_.Frame(0.1f);
    EXPECT_EQ(s->voices().size(), 2u);
    t->method("Stop")->call(*s);
    EXPECT_EQ(t->property("isPlaying")->inspect(*s).plain, Json(false));
}

}  // namespace
}  // namespace nextstop
