/*
 * Checks the way from text to drawable glyphs: UTF-8 is decoded to code points, a font file is
 * chosen, and an atlas is built with the characters that texts use. The font fixtures build on
 * FontChoiceTest, which saves and restores the font setting and empties the log, so a test can
 * count the warnings it caused. Broken fonts are made from the installed one, and the expected
 * outcome is that font plus one warning. In the atlas tests init comes first, collect reports new
 * characters, and rebuildIfNeeded then makes their glyphs available.
 */
#include "desktop/FontAtlas.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>
#include <imgui.h>

#include "frontend/TextTable.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "platform/Text.h"
#include "platform/World.h"

namespace nextstop {
namespace {

namespace fs = std::filesystem;

struct DecodeCase {
    // Becomes the last part of the test's name, so it must be unique and made of letters and
    // digits.
    const char* name;
    std::string utf8;
    std::vector<char32_t> expected;
};

class CodePoints : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(CodePoints, DecodeUtf8AndSkipMalformedBytes) {
    EXPECT_EQ(codePoints(GetParam().utf8), GetParam().expected);
}

// Malformed bytes vanish without a replacement character. In truncatedThenAscii, E4 announces
// three bytes but the third is the letter b, so E4 B8 is dropped and b is kept. C0 AF would spell
// a slash in two bytes, ED A0 80 is U+D800 and F4 90 80 80 is U+110000, one past the last code
// point; none of them may come through. Literals are split before b because b is a hex digit and
// would be read as part of the escape.
INSTANTIATE_TEST_SUITE_P(
    Texts, CodePoints,
    ::testing::Values(DecodeCase{"ascii", "Go 1!", {'G', 'o', ' ', '1', '!'}},
                      DecodeCase{"empty", "", {}},
                      DecodeCase{"chinese", "中文", {0x4E2D, 0x6587}},
                      DecodeCase{"twoByte", "é", {0xE9}},
                      DecodeCase{"emoji", "a\xF0\x9F\x98\x80" "b", {'a', 0x1F600, 'b'}},
                      DecodeCase{"strayContinuation", "a\x80\xBF" "b", {'a', 'b'}},
                      DecodeCase{"truncatedThenAscii", "\xE4\xB8" "b", {'b'}},
                      DecodeCase{"truncatedAtEnd", "x\xE4", {'x'}},
                      DecodeCase{"overlongSlash", "\xC0\xAF" "/", {'/'}},
                      DecodeCase{"surrogate", "\xED\xA0\x80" "z", {'z'}},
                      DecodeCase{"beyondUnicode", "\xF4\x90\x80\x80" "z", {'z'}},
                      DecodeCase{"impossibleLead", "\xFF" "中", {0x4E2D}}),
    [](const auto& info) { return std::string(info.param.name); });

constexpr const char* kMicroHei = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

class FontChoiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = Settings::text("fontFile");
        Log::Reset();
    }
    // Null reads as "no setting", as if it had never been set.
    void TearDown() override { Settings::set("fontFile", saved_.empty() ? nlohmann::json() : nlohmann::json(saved_)); }

    std::string saved_;
};

TEST_F(FontChoiceTest, FindsTheInstalledWenQuanYiFont) {
    Settings::set("fontFile", nlohmann::json());
    ASSERT_TRUE(fs::exists(kMicroHei)) << "the machine set-up installs fonts-wqy-microhei";
    const FontChoice choice = findCjkFont();
    EXPECT_EQ(choice.file, kMicroHei);
    EXPECT_EQ(choice.faceNumber, 0);
}

TEST_F(FontChoiceTest, SettingNamesTheFontWhenItIsAFont) {
    const fs::path file = fs::path(::testing::TempDir()) / "nextstop-font-setting.ttf";
    // A copy left behind by an earlier run is overwritten; otherwise copy_file would throw.
    fs::copy_file(kMicroHei, file, fs::copy_options::overwrite_existing);
    Settings::set("fontFile", file.string());
    const FontChoice choice = findCjkFont();
    EXPECT_EQ(choice.file, file);
    EXPECT_EQ(choice.data.size(), fs::file_size(kMicroHei));
    EXPECT_TRUE(Log::Take().empty());
    fs::remove(file);
}

TEST_F(FontChoiceTest, SettingNamingNoFileIsPassedOverAndLogged) {
    Settings::set("fontFile", "/nowhere/at/all.ttf");
    EXPECT_EQ(findCjkFont().file, kMicroHei);
    const auto lines = Log::Take();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("/nowhere/at/all.ttf"), std::string::npos) << lines[0];
}

// A broken font named by the setting, made from the system's own font.
struct BrokenFontFile {
    const char* name;
    // Run in SetUp with the path to write, so the font is made just before its test and not when
    // the cases are registered.
    std::function<void(const fs::path&)> make;
    std::string why;  // part of the warning
};

void PrintTo(const BrokenFontFile& c, std::ostream* os) { *os << c.name; }

// Gives an empty string when the file cannot be opened.
std::string readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The temporary stream closes at the end of the statement, so the bytes are written out when this
// returns; older contents are replaced.
void writeAll(const fs::path& file, std::string_view bytes) { std::ofstream(file, std::ios::binary) << bytes; }

// The system font's first `size` bytes.
std::function<void(const fs::path&)> cutAt(size_t size) {
    // The string that readAll returns lives until the whole statement ends, so the view into it
    // stays valid while writeAll runs. A size beyond the font's end gives the whole font, as
    // substr stops there.
    return [size](const fs::path& file) { writeAll(file, std::string_view(readAll(kMicroHei)).substr(0, size)); };
}

class BrokenFontFileTest : public FontChoiceTest, public ::testing::WithParamInterface<BrokenFontFile> {
protected:
    void SetUp() override {
        // The base goes first because it saves the setting that is overwritten below; TearDown
        // restores it last.
        FontChoiceTest::SetUp();
        // The process id keeps test processes that run side by side from writing the same file.
        file_ = fs::path(::testing::TempDir()) / ("nextstop-broken-font-" + std::to_string(::getpid()) + ".ttc");
        GetParam().make(file_);
        Settings::set("fontFile", file_.string());
    }
    void TearDown() override {
        fs::remove(file_);
        FontChoiceTest::TearDown();
    }
    fs::path file_;
};

TEST_P(BrokenFontFileTest, FallsBackToTheSystemFontWithAWarning) {
    const FontChoice choice = findCjkFont();
    EXPECT_EQ(choice.file, kMicroHei);
    EXPECT_EQ(choice.data.size(), fs::file_size(kMicroHei));
    const auto lines = Log::Take();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].starts_with("warning: ")) << lines[0];
    EXPECT_NE(lines[0].find(file_.string()), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(GetParam().why), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("using a system font"), std::string::npos) << lines[0];
}

// With the face directory at 20 and its records from 32 in steps of 16, a cut at 100 leaves four
// whole records (32 + 64 = 96), so the directory itself is short. A cut at 1000000 keeps the
// directory, and a table reaching beyond that byte is what gets reported.
INSTANTIATE_TEST_SUITE_P(
    Files, BrokenFontFileTest,
    ::testing::Values(
        BrokenFontFile{"collectionHeaderOnly", cutAt(100), "the table directory lies past the end of the file"},
        BrokenFontFile{"cutInsideTheOutlines", cutAt(1000000), "lies past the end of the file"},
        BrokenFontFile{"tableOffsetPastTheEnd",
                       [](const fs::path& file) {
                           std::string bytes = readAll(kMicroHei);
                           // Face 0's directory starts at 20; its first table's offset (at 40) goes far out.
                           const std::string far = "\x7f\x00\x00\x00";
                           bytes.replace(20 + 12 + 8, 4, far);
                           writeAll(file, bytes);
                       },
                       "lies past the end of the file"},
        BrokenFontFile{"threeGigabytes",
                       [](const fs::path& file) {
                           // The first 64 KiB are real, so the file starts like a font; extending
                           // it with truncate adds zeros up to 3 x 1024 = 3072 MiB without writing
                           // them.
                           cutAt(65536)(file);
                           ASSERT_EQ(::truncate(file.c_str(), off_t{3} << 30), 0) << std::strerror(errno);
                       },
                       "3072 MiB, more than the 64 MiB a font may have"},
        BrokenFontFile{"plainText", [](const fs::path& file) { writeAll(file, "plain text, no font tables"); },
                       "not a TrueType or OpenType font"}),
    [](const auto& info) { return std::string(info.param.name); });

// Atlas building needs an ImGui context but no GPU.
class FontAtlasTest : public FontChoiceTest {
protected:
    void SetUp() override {
        FontChoiceTest::SetUp();
        Settings::set("fontFile", nlohmann::json());
        // An atlas is a local of its test and is gone before TearDown destroys this context.
        ImGui::CreateContext();
    }
    void TearDown() override {
        ImGui::DestroyContext();
        FontChoiceTest::TearDown();
    }
};

TEST_F(FontAtlasTest, CollectsTextsOfInactiveObjectsAndRebuildsWithTheirGlyphs) {
    FontAtlas atlas;
    std::string error;
    ASSERT_TRUE(atlas.init(error)) << error;
    ImFont* body = atlas.fontFor(FontAtlas::kBodyPixels);
    ASSERT_NE(body, nullptr);
    // FindGlyphNoFallback gives null for a missing glyph where FindGlyph would hand back the
    // fallback glyph, so absence can be tested.
    EXPECT_NE(body->FindGlyphNoFallback('A'), nullptr);
    EXPECT_EQ(body->FindGlyphNoFallback(U'暂'), nullptr);

    World world;
    GameObject* panel = world.CreateGameObject("Panel");
    panel->AddComponent<Text>()->text = "暂停 Pause";
    panel->SetActive(false);
    EXPECT_TRUE(atlas.collect(world));
    EXPECT_FALSE(atlas.collect(world)) << "nothing new the second time";
    atlas.rebuildIfNeeded();

    for (float pixels : {FontAtlas::kBodyPixels, FontAtlas::kTitlePixels}) {
        // Asked for again, since the rebuild may have replaced the fonts; the pointer taken above
        // is not used after it.
        ImFont* font = atlas.fontFor(pixels);
        ASSERT_NE(font, nullptr);
        EXPECT_NE(font->FindGlyphNoFallback(U'暂'), nullptr) << pixels;
        EXPECT_NE(font->FindGlyphNoFallback(U'停'), nullptr) << pixels;
    }
    EXPECT_LT(atlas.fontFor(30)->FontSize, atlas.fontFor(60)->FontSize) << "titles use the large font";
}

// The table's texts in either language draw from the first frame, before any scene shows
// them: the ads and notices are no scene's texts, and a language picked later asks no rebuild.
TEST_F(FontAtlasTest, HoldsTheGlyphsOfEveryTextOfTheTableFromTheStart) {
    TextTable::clear();
    TextTable::add("test.sign", "Stop", "站台");
    FontAtlas atlas;
    std::string error;
    ASSERT_TRUE(atlas.init(error)) << error;
    // Emptied after init to leave nothing behind for later tests. The glyphs must already be in,
    // as neither collect nor rebuildIfNeeded is called here.
    TextTable::clear();
    for (char32_t c : {U'站', U'台'}) EXPECT_NE(atlas.fontFor(FontAtlas::kBodyPixels)->FindGlyphNoFallback(c), nullptr);
    EXPECT_EQ(atlas.fontFor(FontAtlas::kBodyPixels)->FindGlyphNoFallback(U'暂'), nullptr) << "only what the texts use";
}

TEST_F(FontAtlasTest, ATextChangedOrAddedAfterACollectIsReadAgain) {
    TextTable::clear();  // only the scene's texts, none of the table's
    FontAtlas atlas;
    std::string error;
    ASSERT_TRUE(atlas.init(error)) << error;
    World world;
    Text* label = world.CreateGameObject("Label")->AddComponent<Text>();
    label->text = "Pause";
    EXPECT_FALSE(atlas.collect(world)) << "ASCII is there from the start";
    // The component is the one already read, so remembering components alone would miss the
    // change.
    label->text = "暂停";
    EXPECT_TRUE(atlas.collect(world)) << "the same text component with new characters";
    world.CreateGameObject("Later")->AddComponent<Text>()->text = "继续";
    EXPECT_TRUE(atlas.collect(world)) << "a text that came later";
    EXPECT_FALSE(atlas.collect(world));
    // Two collects found new characters, yet one rebuild covers both.
    const uint64_t builds = atlas.builds();
    atlas.rebuildIfNeeded();
    EXPECT_EQ(atlas.builds(), builds + 1);
    EXPECT_NE(atlas.fontFor(FontAtlas::kBodyPixels)->FindGlyphNoFallback(U'继'), nullptr);
}

TEST_F(FontAtlasTest, ACutFontNamedByTheSettingLeavesTheAtlasToTheSystemFont) {
    const fs::path file = fs::path(::testing::TempDir()) / ("nextstop-cut-font-" + std::to_string(::getpid()) + ".ttc");
    cutAt(fs::file_size(kMicroHei) / 2)(file);
    Settings::set("fontFile", file.string());
    FontAtlas atlas;
    std::string error;
    ASSERT_TRUE(atlas.init(error)) << error;
    EXPECT_TRUE(atlas.collect("中文"));
    atlas.rebuildIfNeeded();
    EXPECT_NE(atlas.fontFor(FontAtlas::kBodyPixels)->FindGlyphNoFallback(U'中'), nullptr);
    const auto lines = Log::Take();
    // init and the rebuild together give one warning, not one for each build.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(file.string()), std::string::npos) << lines[0];
    fs::remove(file);
}

}  // namespace
}  // namespace nextstop
