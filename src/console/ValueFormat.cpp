/*
 * Turns values into the text the console prints and into JSON for comparisons. Formatting recurses
 * through lists and objects, and each floating-point number on the way goes through number().
 * toJson() follows the same shape but leaves plain values as they are, so comparisons work on
 * uncut numbers.
 */
#include "console/ValueFormat.h"

#include <cmath>
#include <cstdio>

namespace nextstop {

namespace {
std::string text(const std::string& s) {
    // Broken UTF-8 in a name must not stop a script; it prints with replacement characters.
    return Json(s).dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Shared by JSON arrays and value lists; the caller supplies how one element is printed. An empty
// list gives "[]".
template <class Items, class Each>
std::string listOf(const Items& items, Each each) {
    std::string out = "[";
    bool first = true;
    for (const auto& item : items) {
        if (!first) out += ", ";
        first = false;
        out += each(item);
    }
    return out + "]";
}
}  // namespace

std::string ValueFormat::number(double v) {
    // Not-a-number and the infinities have no JSON form, so they print as bare words and the
    // result is then not valid JSON.
    if (std::isnan(v)) return "nan";
    if (std::isinf(v)) return v > 0 ? "inf" : "-inf";
    if (v == 0) return "0";  // also -0
    // Large enough for both forms: the limit of 1e15 keeps whole numbers to 15 digits and a sign,
    // and six-digit output is shorter still.
    char buf[32];
    // Whole numbers print in full (scores, counters kept as floats), the rest to six digits.
    if (std::floor(v) == v && std::fabs(v) < 1e15)
        std::snprintf(buf, sizeof buf, "%.0f", v);
    else
        std::snprintf(buf, sizeof buf, "%.6g", v);
    return buf;
}

std::string ValueFormat::format(const Json& j) {
    switch (j.type()) {
        // Only floats are cut: 1234567.5 prints as 1.23457e+06, while the integer 1234567 goes to
        // the default case and keeps its digits.
        case Json::value_t::number_float: return number(j.get<double>());
        case Json::value_t::string: return text(j.get<std::string>());
        case Json::value_t::array: return listOf(j, [](const Json& e) { return format(e); });
        case Json::value_t::object: {
            std::string out = "{";
            for (auto it = j.begin(); it != j.end(); ++it) {
                // More than the opening brace means an entry has already been written.
                if (out.size() > 1) out += ",";
                out += text(it.key()) + ":" + format(it.value());
            }
            return out + "}";
        }
        default: return j.dump();
    }
}

std::string ValueFormat::format(const Value& v) {
    switch (v.kind) {
        case Value::Kind::Plain: return format(v.plain);
        case Value::Kind::List: return listOf(v.list, [](const Value& e) { return format(e); });
        case Value::Kind::Link:
            // An empty reference must be caught before its name is read.
            if (!v.object) return "null";
            return "{\"name\":" + text(v.object->name) +
                   ",\"activeInHierarchy\":" + (v.object->activeInHierarchy() ? "true" : "false") + "}";
    }
    return "null";
}

Json ValueFormat::toJson(const Value& v) {
    switch (v.kind) {
        case Value::Kind::Plain: return v.plain;
        case Value::Kind::List: {
            Json out = Json::array();
            for (auto& e : v.list) out.push_back(toJson(e));
            return out;
        }
        case Value::Kind::Link:
            // Here nullptr becomes a JSON null, so an empty reference compares equal to an
            // expected null.
            if (!v.object) return nullptr;
            // For comparing with an expected value, where key order does not matter.
            return Json{{"activeInHierarchy", v.object->activeInHierarchy()}, {"name", v.object->name}};
    }
    return nullptr;
}

}  // namespace nextstop
