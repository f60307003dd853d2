/*
 * Checks how JSON text is parsed under limits and how values and texts are shortened for messages.
 * Tables of cases feed the parse and excerpt tests, with small builders making the long or deeply
 * nested inputs. Expected errors are compared whole, so a change of wording in the parser or in
 * the excerpts shows up here.
 */
#include "platform/JsonFile.h"

#include <gtest/gtest.h>

namespace nextstop {
namespace {

using Json = nlohmann::json;

std::string repeated(const std::string& text, size_t times) {
    std::string out;
    for (size_t i = 0; i < times; ++i) out += text;
    return out;
}

std::string nestedLists(size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// Depth counts the objects only, not the number inside: 2 gives {"a":{"a":1}}.
std::string nestedObjects(size_t depth) {
    std::string text;
    for (size_t i = 0; i < depth; ++i) text += "{\"a\":";
    return text + "1" + std::string(depth, '}');
}

struct BadText {
    const char* title;
    std::string text;
    JsonFault fault;
    std::string error;
};

// GoogleTest calls this to print a parameter. The title stands for the case, as some texts run to
// 100000 characters or more.
void PrintTo(const BadText& c, std::ostream* os) { *os << c.title; }

class JsonParseTest : public ::testing::TestWithParam<BadText> {};

TEST_P(JsonParseTest, SaysWhyAndLeavesTheValueAlone) {
    // A value no case could produce, so a failed parse that wrote a partial result would be
    // noticed.
    Json out = "before";
    std::string error;
    EXPECT_EQ(parseJson(GetParam().text, out, error), GetParam().fault);
    EXPECT_EQ(error, GetParam().error);
    EXPECT_EQ(out, "before");
}

// Excerpts inside errors are cut to 80 characters: in "longHugeNumber" the 1, 76 zeros and three
// dots make 80. In "unclosedLongText" the input has 100002 characters, and the column reported is
// one past its end.
INSTANTIATE_TEST_SUITE_P(
    Cases, JsonParseTest,
    ::testing::Values(
        BadText{"syntax", "{\"a\": 1,\n \"b\": }", JsonFault::Syntax,
                "line 2, column 7: syntax error while parsing value - unexpected '}'; expected '[', '{', or a literal"},
        BadText{"unclosedLongText", "[\"" + std::string(100000, 'x'), JsonFault::Syntax,
                "line 1, column 100003: syntax error while parsing value - invalid string: missing closing quote; "
                "last read: '\"" + std::string(76, 'x') + "...'"},
        BadText{"hugeNumber", "[1e400]", JsonFault::Limit, "number out of range: 1e400"},
        BadText{"hugeNegative", "{\"a\": -1e400}", JsonFault::Limit, "number out of range: -1e400"},
        BadText{"longHugeNumber", "1" + std::string(400, '0'), JsonFault::Limit,
                "number out of range: 1" + std::string(76, '0') + "..."},
        BadText{"listsTooDeep", nestedLists(kMaxJsonDepth + 1), JsonFault::Limit, "nested deeper than 256 levels"},
        BadText{"objectsTooDeep", nestedObjects(kMaxJsonDepth + 1), JsonFault::Limit, "nested deeper than 256 levels"},
        BadText{"farTooDeep", nestedLists(100000), JsonFault::Limit, "nested deeper than 256 levels"}),
    [](const ::testing::TestParamInfo<BadText>& info) { return std::string(info.param.title); });

TEST(JsonParseTest, TakesNestingUpToTheLimit) {
    for (const std::string& text : {nestedLists(kMaxJsonDepth), nestedObjects(kMaxJsonDepth)}) {
        Json out;
        std::string error;
        EXPECT_EQ(parseJson(text, out, error), JsonFault::None) << error;
        // The builders write no spaces, just as dump does, so equal text means that every level
        // was kept.
        EXPECT_EQ(out.dump(), text);
    }
}

struct Shown {
    const char* title;
    Json value;
    std::string text;
};

void PrintTo(const Shown& c, std::ostream* os) { *os << c.title; }

class ShortJsonTest : public ::testing::TestWithParam<Shown> {};

TEST_P(ShortJsonTest, ShowsAtMostEightyCharacters) {
    EXPECT_EQ(shortJson(GetParam().value), GetParam().text);
}

// The limit counts the quotes and the dots. 78 letters and two quotes make exactly 80 and stay
// whole; "longList" shows "[", 38 times "7," and three dots, 1 + 76 + 3 = 80. It counts bytes: a
// quote and 25 three-byte characters take 76, and a 26th would end at 79, past the 77 that leave
// room for the dots.
INSTANTIATE_TEST_SUITE_P(
    Values, ShortJsonTest,
    ::testing::Values(
        Shown{"small", Json::parse(R"({"a": [1, 2.5, "x"], "b": null})"), R"({"a":[1,2.5,"x"],"b":null})"},
        Shown{"exactlyEighty", std::string(78, 'x'), "\"" + std::string(78, 'x') + "\""},
        Shown{"longList", Json(std::vector<int>(1000, 7)), "[" + repeated("7,", 38) + "..."},
        Shown{"longKey", Json{{std::string(200, 'k'), 1}}, "{\"" + std::string(75, 'k') + "..."},
        Shown{"longText", std::string(100000, 'x'), "\"" + std::string(76, 'x') + "..."},
        // The cut falls inside the 26th character, which is left out whole.
        Shown{"cutBeforeACharacter", repeated("\xE4\xB8\xAD", 30), "\"" + repeated("\xE4\xB8\xAD", 25) + "..."},
        Shown{"deep", Json::parse(nestedLists(200)), std::string(77, '[') + "..."}),
    [](const ::testing::TestParamInfo<Shown>& info) { return std::string(info.param.title); });

// Deeper than any parse lets through, made in code (moved in, since copies recurse): an
// excerpt walks no deeper than it shows.
TEST(ShortJsonTest, ShowsAValueOfAnyDepth) {
    Json value = Json::array();
    // Wraps the value from the inside out. Starting at 1 with one list already made, the loop ends
    // with 100000 levels.
    for (int i = 1; i < 100000; ++i) {
        Json outer = Json::array();
        outer.push_back(std::move(value));
        value = std::move(outer);
    }
    EXPECT_EQ(shortJson(value), std::string(77, '[') + "...");
}

TEST(ShortTextTest, CutsLongTextsOnly) {
    EXPECT_EQ(shortText("frames 1"), "frames 1");
    // 80 is the last length kept whole. At 81 the text is cut to 77 letters and three dots, so the
    // result is again 80 long.
    EXPECT_EQ(shortText(std::string(80, 'a')), std::string(80, 'a'));
    EXPECT_EQ(shortText(std::string(81, 'a')), std::string(77, 'a') + "...");
}

}  // namespace
}  // namespace nextstop
