// Console text cut into lines and words, and each word read as an expression, as the console
// does before it runs anything. Unbalanced text is refused with a ConsoleError; what is
// accepted must split again into the same words, so that a word printed back means the same.

#include <string>
#include <string_view>
#include <vector>

#include "FuzzGame.h"
#include "console/ConsoleError.h"
#include "console/Expression.h"
#include "console/LineSplitter.h"

using namespace nextstop;

namespace {

std::vector<std::string> splitOrNothing(std::string_view line, bool& refused) {
    refused = false;
    try {
        return LineSplitter::split(line);
    } catch (const ConsoleError&) {
        refused = true;
        return {};
    }
}

void checkWords(std::string_view line) {
    bool refused = false;
    const std::vector<std::string> words = splitOrNothing(line, refused);
    if (refused) return;
    std::string joined;
    for (const std::string& w : words) {
        if (w.empty()) fuzz::broken("an empty word");
        if (w.front() == '#') fuzz::broken("a comment kept as the word " + w);
        joined += (joined.empty() ? "" : " ") + w;
    }
    if (splitOrNothing(joined, refused) != words || refused)
        fuzz::broken("the words of \"" + std::string(line) + "\" split differently once joined");
}

void checkExpression(const std::string& word) {
    try {
        const Expression e = Expression::parse(word);
        if (e.text != word) fuzz::broken("expression text " + e.text + " for " + word);
        if (e.root.empty()) fuzz::broken("an expression without a root: " + word);
        if (e.argument && !e.hasArguments) fuzz::broken("an argument without ( ): " + word);
    } catch (const ConsoleError&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text = fuzz::textOf(data, size);
    // Lines as the console reads them, one getline at a time.
    while (!text.empty()) {
        const size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        checkWords(line);
        bool refused = false;
        for (const std::string& word : splitOrNothing(line, refused)) checkExpression(word);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    }
    return 0;
}
