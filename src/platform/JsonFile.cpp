#include "platform/JsonFile.h"

#include <fstream>
#include <sstream>

namespace nextstop {

namespace {

using Json = nlohmann::json;

constexpr size_t kShown = 80;

// The longest start of `text` of at most `size` bytes that stops where a character begins.
std::string_view prefix(std::string_view text, size_t size) {
    if (text.size() <= size) return text;
    while (size > 0 && (static_cast<unsigned char>(text[size]) & 0xC0) == 0x80) --size;
    return text.substr(0, size);
}

// Thrown by the parser's callback to stop at the first level too deep, before the rest of
// the text is read.
struct TooDeep {};

// The library's text without its "[json.exception.parse_error.101] " tag.
std::string untagged(const Json::exception& e) {
    std::string what = e.what();
    if (what.starts_with("[json.exception.")) {
        if (size_t end = what.find("] "); end != std::string::npos) what.erase(0, end + 2);
    }
    return what;
}

// The part quoted between `lead` and a closing ' at the very end of `what`, cut short.
bool quotedTail(const std::string& what, const std::string& lead, std::string& head, std::string& quoted) {
    const size_t at = what.find(lead);
    if (at == std::string::npos || what.back() != '\'') return false;
    const size_t from = at + lead.size();
    if (from > what.size() - 1) return false;
    head = what.substr(0, from);
    quoted = shortText(std::string_view(what).substr(from, what.size() - 1 - from));
    return true;
}

// "line 3, column 16: syntax error ...; last read: '...'", the token read cut short: an
// unclosed text would otherwise be quoted whole.
std::string syntaxReason(const Json::parse_error& e) {
    std::string what = untagged(e);
    for (const char* lead : {"parse error at ", "parse error: "}) {
        if (what.starts_with(lead)) {
            what.erase(0, std::string_view(lead).size());
            break;
        }
    }
    std::string head, token;
    if (quotedTail(what, "last read: '", head, token)) return head + token + "'";
    return what;
}

std::string limitReason(const Json::exception& e) {
    const std::string what = untagged(e);
    std::string head, token;
    if (quotedTail(what, "number overflow parsing '", head, token)) return "number out of range: " + token;
    return shortText(what);
}

// Compact JSON of a value until it is known to be longer than a message shows; each level
// adds at least one character, so the recursion stops within kShown levels however deep the
// value goes.
class Excerpt {
public:
    void add(const Json& value) {
        if (full()) return;
        if (value.is_object()) {
            out_ += '{';
            for (auto it = value.begin(); it != value.end() && !full(); ++it) {
                if (it != value.begin()) out_ += ',';
                addText(it.key());
                out_ += ':';
                add(it.value());
            }
            out_ += '}';
        } else if (value.is_array()) {
            out_ += '[';
            for (auto it = value.begin(); it != value.end() && !full(); ++it) {
                if (it != value.begin()) out_ += ',';
                add(*it);
            }
            out_ += ']';
        } else if (value.is_string()) {
            addText(value.get_ref<const std::string&>());
        } else {
            out_ += value.dump();
        }
    }
    std::string text() const { return shortText(out_); }

private:
    bool full() const { return out_.size() > kShown; }
    void addText(const std::string& text) {
        // Enough of a long text to overfill the excerpt, so that it shows as cut, and no more.
        out_ += Json(std::string(prefix(text, kShown + 4))).dump(-1, ' ', false, Json::error_handler_t::replace);
    }

    std::string out_;
};

}  // namespace

JsonFault parseJson(std::string_view text, Json& out, std::string& error) {
    using Event = Json::parse_event_t;
    const Json::parser_callback_t guard = [](int depth, Event event, Json&) {
        if ((event == Event::object_start || event == Event::array_start) && depth >= kMaxJsonDepth) throw TooDeep{};
        return true;
    };
    try {
        out = Json::parse(text.begin(), text.end(), guard);
        return JsonFault::None;
    } catch (const TooDeep&) {
        error = "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
        return JsonFault::Limit;
    } catch (const Json::parse_error& e) {
        error = syntaxReason(e);
        return JsonFault::Syntax;
    } catch (const Json::exception& e) {
        // The parser's other complaint: a number beyond what a double holds.
        error = limitReason(e);
        return JsonFault::Limit;
    }
}

bool readJsonFile(const std::filesystem::path& file, Json& out, std::string& error) {
    std::error_code ec;
    std::ifstream in;
    if (std::filesystem::is_regular_file(file, ec)) in.open(file, std::ios::binary);
    if (!in.is_open()) {
        error = "cannot be read";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        error = "cannot be read";
        return false;
    }
    return parseJson(text.str(), out, error) == JsonFault::None;
}

std::string shortJson(const Json& value) {
    Excerpt excerpt;
    excerpt.add(value);
    return excerpt.text();
}

std::string shortText(std::string_view text) {
    if (text.size() <= kShown) return std::string(text);
    return std::string(prefix(text, kShown - 3)) + "...";
}

}  // namespace nextstop
