/*
 * Checks the expression parser from both sides: text it has to accept and text it has to reject.
 * Accepted text is parsed, flattened by shape() and compared with one expected line, so a single
 * string covers the root, instance, steps and argument together. Rejected text has to raise a
 * ConsoleError whose message quotes the input.
 */
#include "console/Expression.h"

#include <ostream>

#include <gtest/gtest.h>

#include "console/ConsoleError.h"

namespace nextstop {
namespace {

// The parsed form written back in one line: root, instance, steps, argument.
std::string shape(const Expression& e) {
    std::string s = (e.objectRoot ? "object " : "class ") + e.root;
    if (e.instance) s += " #" + std::to_string(*e.instance);
    // Members and indexes get different marks and keep their order, so "@Probe.targets[0][1]"
    // becomes "object Probe .targets [0] [1]".
    for (auto& step : e.steps) s += step.isIndex ? " [" + std::to_string(step.index) + "]" : " ." + step.member;
    // A call is told apart from a plain member even without an argument: "P.Bump()" ends in " ()".
    // The argument is printed after unescaping, so \"c\" in the input appears as "c" here.
    if (e.hasArguments) s += e.argument ? " (\"" + *e.argument + "\")" : " ()";
    return s;
}

struct ParseCase {
    const char* text;
    const char* shape;
    // GoogleTest finds this by argument-dependent lookup and prints the expression for a failed
    // case instead of the raw bytes of the struct.
    friend void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.text; }
};

class ConsoleExpression : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ConsoleExpression, Parses) {
    Expression e = Expression::parse(GetParam().text);
    EXPECT_EQ(shape(e), GetParam().shape);
    EXPECT_EQ(e.text, GetParam().text);
}

// An unquoted object root runs to the first dot, spaces and slashes included. A name that itself
// holds a dot needs quotes, as in @"Main.Camera".active.
INSTANTIATE_TEST_SUITE_P(
    Forms, ConsoleExpression,
    ::testing::Values(ParseCase{"Time.timeScale", "class Time .timeScale"},
                      ParseCase{"ProbeBehaviour", "class ProbeBehaviour"},
                      ParseCase{"ProbeBehaviour#2.count", "class ProbeBehaviour #2 .count"},
                      ParseCase{"GuiManager.trucks[1].activeInHierarchy",
                                "class GuiManager .trucks [1] .activeInHierarchy"},
                      ParseCase{"TimeHandler.timerTxt.text", "class TimeHandler .timerTxt .text"},
                      ParseCase{"@Bus", "object Bus"},
                      ParseCase{"@Bus.Rigidbody.mass", "object Bus .Rigidbody .mass"},
                      ParseCase{"@Canvas/Pause Panel/Title.text", "object Canvas/Pause Panel/Title .text"},
                      ParseCase{"@\"Main.Camera\".active", "object Main.Camera .active"},
                      ParseCase{"@Probe.targets[0][1]", "object Probe .targets [0] [1]"},
                      ParseCase{"P.Bump()", "class P .Bump ()"},
                      ParseCase{"P.Say(\"a (b) \\\"c\\\"\")", "class P .Say (\"a (b) \"c\"\")"},
                      ParseCase{"P#0.Say(\"\")", "class P #0 .Say (\"\")"}));

class ConsoleExpressionErrors : public ::testing::TestWithParam<const char*> {};

TEST_P(ConsoleExpressionErrors, NamesTheProblem) {
    try {
        Expression::parse(GetParam());
        FAIL() << GetParam() << " parsed";
    } catch (const ConsoleError& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam()), std::string::npos) << e.what();
    }
}

// A call takes at most one argument, a quoted string, and must directly follow a member name, so
// P("a") and P.x[0]("a") are both refused.
INSTANTIATE_TEST_SUITE_P(Forms, ConsoleExpressionErrors,
                         ::testing::Values("", "@", ".count", "P.", "P..count", "P#x.count", "P#.count",
                                           "P.list[", "P.list[a]", "P.list[1", "P-count", "P.Say(3)",
                                           "P.Say(\"a\", \"b\")", "P.Say(\"a\"", "P(\"a\")", "P.x[0](\"a\")",
                                           "@\"open.active"));

}  // namespace
}  // namespace nextstop
