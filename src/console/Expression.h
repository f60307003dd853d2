#pragma once
// The parsed form of an EXPR, the console's way of naming a value:
//
//     Class.member          the first live instance of Class (creation order), or a static
//     Class#k.member        the k-th live instance, counted from 0
//     @Name, @Parent/Child  an object of the running scene; @"Name with spaces" quoted
//     .member  [i]          chained through fields, lists and references
//     Class.method("text")  a call's text argument, for `call` only

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nextstop {

struct Expression {
    struct Step {
        bool isIndex = false;
        std::string member;  // when !isIndex
        size_t index = 0;    // when isIndex
    };

    std::string text;                // as written, for messages and `get` output
    bool objectRoot = false;         // @Name rather than Class
    std::string root;                // class name or object path
    std::optional<size_t> instance;  // Class#k
    std::vector<Step> steps;
    bool hasArguments = false;             // ended in ( ... )
    std::optional<std::string> argument;   // the text inside, when one was given

    // Throws ConsoleError naming what is wrong.
    static Expression parse(std::string_view text);
};

}  // namespace nextstop
