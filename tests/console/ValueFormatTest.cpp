/*
 * Checks how a value is printed as text and when it counts as equal to a value written in JSON.
 * Apart from the bare numbers, each case starts from a Value, made from JSON with Value::of, from
 * an object with Value::link or as a list of links, and hands it to ValueFormat or ValueMatch. The
 * parameterised tests run once for each row of their table. The link tests build their objects in
 * a World of their own.
 */
#include "console/ValueFormat.h"

#include <ostream>

#include <gtest/gtest.h>

#include "console/ValueMatch.h"
#include "platform/World.h"

namespace nextstop {
namespace {

struct NumberCase {
    double value;
    const char* text;
    // GoogleTest finds this by argument-dependent lookup and shows the row through it, instead of
    // dumping its raw bytes.
    friend void PrintTo(const NumberCase& c, std::ostream* os) { *os << c.value; }
};

class ConsoleValueFormatNumbers : public ::testing::TestWithParam<NumberCase> {};

TEST_P(ConsoleValueFormatNumbers, SixSignificantDigitsAndWholeNumbersBare) {
    EXPECT_EQ(ValueFormat::number(GetParam().value), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Numbers, ConsoleValueFormatNumbers,
    ::testing::Values(NumberCase{1.0, "1"}, NumberCase{0.25, "0.25"}, NumberCase{100.0 / 3, "33.3333"},
                      NumberCase{-0.0, "0"}, NumberCase{-2.5, "-2.5"}, NumberCase{1234567.0, "1234567"},
                      NumberCase{0.1f, "0.1"}, NumberCase{1.0 / 60, "0.0166667"},
                      NumberCase{2.0 / 3 * 1e6, "666667"}, NumberCase{1e-7, "1e-07"}));

struct JsonCase {
    Json value;
    const char* text;
    friend void PrintTo(const JsonCase& c, std::ostream* os) { *os << c.text; }
};

class ConsoleValueFormatJson : public ::testing::TestWithParam<JsonCase> {};

TEST_P(ConsoleValueFormatJson, PrintsPlainValues) {
    EXPECT_EQ(ValueFormat::format(Value::of(GetParam().value)), GetParam().text);
}

// Lists print a space after each comma but objects print compactly, and Chinese text stays
// unescaped. The nested braces of the last row make an object, not a list.
INSTANTIATE_TEST_SUITE_P(
    Values, ConsoleValueFormatJson,
    ::testing::Values(JsonCase{true, "true"}, JsonCase{nullptr, "null"}, JsonCase{42, "42"},
                      JsonCase{1.f, "1"}, JsonCase{"Next \"Stop\"", R"("Next \"Stop\"")"},
                      JsonCase{"车站", "\"车站\""}, JsonCase{Json::array({1.f, 0.5f, 2}), "[1, 0.5, 2]"},
                      JsonCase{Json::array(), "[]"}, JsonCase{Json{{"a", 1}}, "{\"a\":1}"}));

TEST(ConsoleValueFormat, PrintsReferencesAsNameAndActivity) {
    World world;
    GameObject* bus = world.CreateGameObject("Bus");
    GameObject* wheel = world.CreateGameObject("Wheel", bus);
    // Only the parent is switched off. The wheel must print false as well, because the printed
    // flag takes its parents into account.
    bus->SetActive(false);

    EXPECT_EQ(ValueFormat::format(Value::link(bus)), R"({"name":"Bus","activeInHierarchy":false})");
    EXPECT_EQ(ValueFormat::format(Value::link(nullptr)), "null");

    Value list;
    list.kind = Value::Kind::List;
    list.list = {Value::link(wheel), Value::link(nullptr)};
    EXPECT_EQ(ValueFormat::format(list), R"([{"name":"Wheel","activeInHierarchy":false}, null])");
}

struct MatchCase {
    Json actual;
    const char* wanted;
    bool matches;
    friend void PrintTo(const MatchCase& c, std::ostream* os) { *os << c.wanted; }
};

class ConsoleValueMatch : public ::testing::TestWithParam<MatchCase> {};

// The wanted side is parsed from text, so 3.0 arrives as a floating-point number and still has to
// match the integer 3.
TEST_P(ConsoleValueMatch, ComparesLikeAScriptAuthorMeansIt) {
    EXPECT_EQ(ValueMatch::matches(Value::of(GetParam().actual), Json::parse(GetParam().wanted)),
              GetParam().matches)
        << GetParam().actual.dump() << " vs " << GetParam().wanted;
}

// 1.f / 3 is about 0.33333: 0.3333 is 0.00003 away and matches, 0.3332 is 0.00013 away and does
// not. The slack grows with the size of the number, as 1000000.5 matches 1000000.4. A boolean or
// null does not equal a number, and lists need the same length and order.
INSTANTIATE_TEST_SUITE_P(
    Values, ConsoleValueMatch,
    ::testing::Values(MatchCase{1.f / 3, "0.3333", true}, MatchCase{1.f / 3, "0.3332", false},
                      MatchCase{3, "3.0", true}, MatchCase{3, "3.001", false}, MatchCase{1e6f + 0.5f, "1000000.4", true},
                      MatchCase{true, "true", true}, MatchCase{true, "1", false}, MatchCase{0, "false", false},
                      MatchCase{"a", "\"a\"", true}, MatchCase{"a", "\"A\"", false}, MatchCase{nullptr, "null", true},
                      MatchCase{nullptr, "0", false}, MatchCase{Json::array({1.f, 2.00001f}), "[1, 2]", true},
                      MatchCase{Json::array({1, 2}), "[1, 2, 3]", false}, MatchCase{Json::array({1, 2}), "[2, 1]", false},
                      MatchCase{Json{{"a", 1}}, "{\"a\": 1.00001}", true}, MatchCase{Json{{"a", 1}}, "{\"b\": 1}", false}));

// `within` replaces the usual closeness, for every number of a value.
TEST(ConsoleValueMatchWithin, TheGivenToleranceHoldsForEveryNumber) {
    const Value settled = Value::of(Json::array({7e-5, 0.99986, 30}));
    EXPECT_FALSE(ValueMatch::matches(settled, Json::parse("[0, 1, 30]")));
    EXPECT_TRUE(ValueMatch::matches(settled, Json::parse("[0, 1, 30]"), 0.001));
    // The first number is only 0.00007 off, but the second is 0.00014 off, and one number outside
    // the tolerance fails the whole list.
    EXPECT_FALSE(ValueMatch::matches(settled, Json::parse("[0, 1, 30]"), 0.0001));
    EXPECT_FALSE(ValueMatch::matches(Value::of(1e7), Json(1e7 + 5), 1.0)) << "the tolerance given is the whole tolerance";
    EXPECT_TRUE(ValueMatch::matches(Value::of(2.03), Json(2.5), 0.49));
}

TEST(ConsoleValueMatchLinks, ReferencesMatchNullNameOrPrintedKeys) {
    World world;
    GameObject* bus = world.CreateGameObject("Bus");
    Value link = Value::link(bus);
    EXPECT_TRUE(ValueMatch::matches(link, "Bus"));
    EXPECT_FALSE(ValueMatch::matches(link, "Truck"));
    EXPECT_FALSE(ValueMatch::matches(link, nullptr));
    EXPECT_TRUE(ValueMatch::matches(link, Json::parse(R"({"name":"Bus","activeInHierarchy":true})")));
    // Only the keys asked for are compared, so the name may be left out, but a key that a link
    // does not print fails the match.
    EXPECT_TRUE(ValueMatch::matches(link, Json::parse(R"({"activeInHierarchy":true})")));
    EXPECT_FALSE(ValueMatch::matches(link, Json::parse(R"({"activeInHierarchy":false})")));
    EXPECT_FALSE(ValueMatch::matches(link, Json::parse(R"({"colour":"red"})")));
    EXPECT_TRUE(ValueMatch::matches(Value::link(nullptr), nullptr));
    EXPECT_FALSE(ValueMatch::matches(Value::link(nullptr), "Bus"));
}

}  // namespace
}  // namespace nextstop
