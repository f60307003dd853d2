/*
 * Pins down how a console line is cut into words: blanks separate them, while quotes and brackets
 * hold them together. Balanced lines are compared with the full expected list, and lines with an
 * open or mismatched quote or bracket have to raise ConsoleError instead of giving a partial list.
 */
#include "console/LineSplitter.h"

#include <ostream>

#include <gtest/gtest.h>

#include "console/ConsoleError.h"

namespace nextstop {
namespace {

struct SplitCase {
    const char* line;
    std::vector<std::string> words;
    friend void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.line; }
};

class ConsoleLineSplitter : public ::testing::TestWithParam<SplitCase> {};

TEST_P(ConsoleLineSplitter, CutsWords) {
    EXPECT_EQ(LineSplitter::split(GetParam().line), GetParam().words) << GetParam().line;
}

// A # opens a comment only where a new word would start: "frames 3 # then wait" gives two words,
// but "frames 3# not a comment" gives five. Quotes and backslashes stay in the word as typed. In
// the nested list, the ] and # inside the quoted string neither close the list nor start a
// comment.
INSTANTIATE_TEST_SUITE_P(
    Lines, ConsoleLineSplitter,
    ::testing::Values(
        SplitCase{"", {}},
        SplitCase{"   \t ", {}},
        SplitCase{"# only a comment", {}},
        SplitCase{"frames 3", {"frames", "3"}},
        SplitCase{"  frames\t 3  \r", {"frames", "3"}},
        SplitCase{"frames 3 # then wait", {"frames", "3"}},
        SplitCase{"frames 3# not a comment", {"frames", "3#", "not", "a", "comment"}},
        SplitCase{"get ProbeBehaviour#1.count", {"get", "ProbeBehaviour#1.count"}},
        SplitCase{"set @Title.text \"a # b\"", {"set", "@Title.text", "\"a # b\""}},
        SplitCase{"set X.label \"two  spaces\"", {"set", "X.label", "\"two  spaces\""}},
        SplitCase{R"(set X.label "say \"hi\" now")", {"set", "X.label", R"("say \"hi\" now")"}},
        SplitCase{"expect @Cube.position [1, 2, 3]", {"expect", "@Cube.position", "[1, 2, 3]"}},
        SplitCase{"expect X.v [[1, 2], {\"a\": \"] #\"}]", {"expect", "X.v", "[[1, 2], {\"a\": \"] #\"}]"}},
        SplitCase{"call P.Say(\"hello there\") # greet", {"call", "P.Say(\"hello there\")"}},
        SplitCase{"get @\"Main Camera\".active", {"get", "@\"Main Camera\".active"}}));

class ConsoleLineSplitterErrors : public ::testing::TestWithParam<const char*> {};

TEST_P(ConsoleLineSplitterErrors, RefusesUnbalancedLines) {
    EXPECT_THROW(LineSplitter::split(GetParam()), ConsoleError) << GetParam();
}

// "[1, 2)" has as many closers as openers, so counting depth is not enough; the kinds have to
// match too.
INSTANTIATE_TEST_SUITE_P(Lines, ConsoleLineSplitterErrors,
                         ::testing::Values("set X.label \"open", "expect X.v [1, 2", "expect X.v [1, 2)",
                                           "expect X.v 1]", "call P.Say(\"x\""));

}  // namespace
}  // namespace nextstop
