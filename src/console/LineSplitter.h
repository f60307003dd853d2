#pragma once
// Cuts one console line into words. Words are separated by spaces; a double-quoted text or
// a bracketed group ([...], {...}, (...)) keeps its spaces, so JSON values and call arguments
// stay one word. A `#` that begins a word, outside quotes and brackets, starts a comment:
// a `#` inside a word is part of it (`ProbeBehaviour#1.count`).

#include <string>
#include <string_view>
#include <vector>

namespace nextstop {

class LineSplitter {
public:
    // Throws ConsoleError on an unclosed quote or unbalanced brackets.
    static std::vector<std::string> split(std::string_view line);
};

}  // namespace nextstop
