#include "desktop/FontAtlas.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <imgui.h>

#include "platform/Log.h"
#include "platform/Settings.h"
#include "platform/Text.h"
#include "platform/World.h"

namespace nextstop {
namespace {

namespace fs = std::filesystem;

struct DecodeCase {
    const char* name;
    std::string utf8;
    std::vector<char32_t> expected;
};

class CodePoints : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(CodePoints, DecodeUtf8AndSkipMalformedBytes) {
    EXPECT_EQ(codePoints(GetParam().utf8), GetParam().expected);
}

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

TEST_F(FontChoiceTest, SettingNamesTheFontWhenTheFileExists) {
    const fs::path file = fs::path(::testing::TempDir()) / "nextstop-font-setting.ttf";
    std::ofstream(file) << "a font";
    Settings::set("fontFile", file.string());
    EXPECT_EQ(findCjkFont().file, file);
    fs::remove(file);
}

TEST_F(FontChoiceTest, SettingNamingNoFileIsPassedOverAndLogged) {
    Settings::set("fontFile", "/nowhere/at/all.ttf");
    EXPECT_EQ(findCjkFont().file, kMicroHei);
    const auto lines = Log::Take();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("/nowhere/at/all.ttf"), std::string::npos) << lines[0];
}

// Atlas building needs an ImGui context but no GPU.
class FontAtlasTest : public FontChoiceTest {
protected:
    void SetUp() override {
        FontChoiceTest::SetUp();
        Settings::set("fontFile", nlohmann::json());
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
        ImFont* font = atlas.fontFor(pixels);
        ASSERT_NE(font, nullptr);
        EXPECT_NE(font->FindGlyphNoFallback(U'暂'), nullptr) << pixels;
        EXPECT_NE(font->FindGlyphNoFallback(U'停'), nullptr) << pixels;
    }
    EXPECT_LT(atlas.fontFor(30)->FontSize, atlas.fontFor(60)->FontSize) << "titles use the large font";
}

TEST_F(FontAtlasTest, NoUsableFontIsAClearError) {
    const fs::path file = fs::path(::testing::TempDir()) / "nextstop-not-a-font.ttf";
    std::ofstream(file) << "plain text, no font tables";
    Settings::set("fontFile", file.string());
    FontAtlas atlas;
    std::string error;
    EXPECT_FALSE(atlas.init(error));
    EXPECT_NE(error.find(file.string()), std::string::npos) << error;
    EXPECT_NE(error.find("not a TrueType font"), std::string::npos) << error;
    EXPECT_EQ(atlas.fontFor(28), nullptr);
    fs::remove(file);
}

}  // namespace
}  // namespace nextstop
