/*
 * Compares an actual value with an expected JSON one, allowing a tolerance on numbers at any depth
 * of lists and plain objects. Object references follow looser rules than plain objects: a name is
 * enough, or just some of the printed keys.
 */
#include "console/ValueMatch.h"

#include <algorithm>
#include <cmath>

#include "console/ValueFormat.h"

namespace nextstop {

namespace {
bool closeEnough(double actual, double wanted, std::optional<double> given) {
    // The default grows with the expected number: 0.5 allows 0.0001 and 2000000 allows 2. A given
    // tolerance replaces it entirely, so 0 asks for equality.
    double tolerance = given ? *given : std::max(1e-4, std::fabs(wanted) * 1e-6);
    return std::fabs(actual - wanted) <= tolerance;
}

bool linkMatches(const Value& link, const Json& wanted) {
    if (!link.object) return wanted.is_null();
    if (wanted.is_string()) return link.object->name == wanted.get<std::string>();
    // An empty object is refused because the loop below would find nothing to disagree with and
    // match any reference.
    if (!wanted.is_object() || wanted.empty()) return false;
    Json printed = ValueFormat::toJson(link);
    // Only the expected keys are checked, so {"name":"Bus"} matches whether or not the object is
    // active.
    for (auto it = wanted.begin(); it != wanted.end(); ++it)
        if (!printed.contains(it.key()) || printed[it.key()] != it.value()) return false;
    return true;
}
}  // namespace

bool ValueMatch::matches(const Json& actual, const Json& wanted, std::optional<double> tolerance) {
    // Comes before the general comparison so that integers and floats are both compared as
    // doubles, within the tolerance.
    if (actual.is_number() && wanted.is_number())
        return closeEnough(actual.get<double>(), wanted.get<double>(), tolerance);
    if (actual.is_array() && wanted.is_array()) {
        if (actual.size() != wanted.size()) return false;
        for (size_t i = 0; i < actual.size(); ++i)
            if (!matches(actual[i], wanted[i], tolerance)) return false;
        return true;
    }
    if (actual.is_object() && wanted.is_object()) {
        // With equal sizes, finding each actual key in the expected object proves that neither
        // side has extra keys.
        if (actual.size() != wanted.size()) return false;
        for (auto it = actual.begin(); it != actual.end(); ++it)
            if (!wanted.contains(it.key()) || !matches(it.value(), wanted[it.key()], tolerance)) return false;
        return true;
    }
    // Strings, booleans, nulls and pairs of different types end here; the number 1 does not match
    // the text "1".
    return actual == wanted;
}

bool ValueMatch::matches(const Value& actual, const Json& wanted, std::optional<double> tolerance) {
    switch (actual.kind) {
        case Value::Kind::Plain: return matches(actual.plain, wanted, tolerance);
        case Value::Kind::Link: return linkMatches(actual, wanted);
        case Value::Kind::List:
            if (!wanted.is_array() || wanted.size() != actual.list.size()) return false;
            // Each element is matched by its own kind, so a list of references can be compared
            // with a list of names.
            for (size_t i = 0; i < actual.list.size(); ++i)
                if (!matches(actual.list[i], wanted[i], tolerance)) return false;
            return true;
    }
    return false;
}

}  // namespace nextstop
