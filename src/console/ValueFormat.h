#pragma once
// How the console prints values: JSON, with floats cut to six significant digits (0.25,
// 33.3333) and whole floats without a fraction (1); lists as [a, b]; an object reference as
// {"name":"Bus","activeInHierarchy":true}, an empty one as null.

#include <string>

#include "platform/Reflection.h"

namespace nextstop {

class ValueFormat {
public:
    static std::string format(const Value& value);
    static std::string format(const Json& value);
    static std::string number(double value);
    // The value as plain JSON, references turned into their printed form.
    static Json toJson(const Value& value);
};

}  // namespace nextstop
