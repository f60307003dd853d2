/*
 * Cuts a line in one pass, character by character, with three pieces of state: whether a word has
 * begun, whether a quote is open, and which closing brackets are still owed. For example, set A.b
 * [1, 2] # note gives the three words set, A.b and [1, 2]. Quotes and brackets stay in the words,
 * since later parsing needs them.
 */
#include "console/LineSplitter.h"

#include <utility>

#include "console/ConsoleError.h"

namespace nextstop {

namespace {
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

char closerOf(char c) {
    switch (c) {
        case '[': return ']';
        case '{': return '}';
        case '(': return ')';
        default: return 0;
    }
}
}  // namespace

std::vector<std::string> LineSplitter::split(std::string_view line) {
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;
    bool inQuote = false;
    bool escaped = false;
    std::string closers;  // the brackets still open, innermost last

    for (char c : line) {
        // Comes before the other tests, so brackets, spaces and '#' inside a quote are plain text.
        if (inQuote) {
            word += c;
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inQuote = false;
            continue;
        }
        if (closers.empty() && isSpace(c)) {
            if (inWord) words.push_back(std::exchange(word, {}));
            inWord = false;
            continue;
        }
        // An open bracket implies a begun word, so a '#' within brackets never gets here as a
        // comment.
        if (!inWord && c == '#') break;
        inWord = true;
        word += c;
        if (c == '"') {
            inQuote = true;
        } else if (char closer = closerOf(c)) {
            closers += closer;
        } else if (c == ']' || c == '}' || c == ')') {
            // Brackets must close in reverse order of opening: in "[(]" the innermost owed is ')',
            // so ']' throws.
            if (closers.empty() || closers.back() != c)
                throw ConsoleError(std::string("unexpected '") + c + "'");
            closers.pop_back();
        }
    }
    if (inQuote) throw ConsoleError("unclosed quote");
    if (!closers.empty()) throw ConsoleError(std::string("missing '") + closers.back() + "'");
    if (inWord) words.push_back(std::move(word));
    return words;
}

}  // namespace nextstop
