#pragma once
// What `expect` counts as equal: numbers within 1e-4 (or a millionth of the wanted value, for
// large ones), or within the tolerance given, whatever their kind; texts, flags and null exactly; lists element by element.
// An object reference matches null when empty, its name as a text, or an object giving some
// of its printed keys ({"activeInHierarchy":false}).

#include <optional>

#include "platform/Reflection.h"

namespace nextstop {

class ValueMatch {
public:
    static bool matches(const Value& actual, const Json& wanted, std::optional<double> tolerance = {});
    static bool matches(const Json& actual, const Json& wanted, std::optional<double> tolerance = {});
};

}  // namespace nextstop
