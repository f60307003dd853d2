#pragma once
// A line the console cannot carry out: an unknown command, class, member or method, a bad
// value, a wrong number of words. The interpreter adds the line number and stops with exit 2.

#include <stdexcept>
#include <string>

namespace nextstop {

class ConsoleError : public std::runtime_error {
public:
    explicit ConsoleError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace nextstop
