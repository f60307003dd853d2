/*
 * Turns the text of an expression into an Expression by syntax alone, so whether the names exist
 * is not checked here. Expression::parse reads the root first, then loops over the steps, while a
 * Reader keeps the one position in the text that its methods move forward. Whatever cannot be read
 * ends in Reader::fail, which throws ConsoleError quoting the whole text. The Reader only views
 * the caller's text, so it must not outlive it.
 */
#include "console/Expression.h"

#include <cctype>

#include "console/ConsoleError.h"
#include "platform/JsonFile.h"

namespace nextstop {

namespace {
bool isNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}

    bool done() const { return at_ >= text_.size(); }
    // Gives '\0' at the end, so take() of a real character simply fails there and callers need no
    // separate end check.
    char peek() const { return done() ? '\0' : text_[at_]; }
    bool take(char c) {
        if (peek() != c) return false;
        ++at_;
        return true;
    }
    [[noreturn]] void fail(const std::string& why) const {
        throw ConsoleError("bad expression \"" + std::string(text_) + "\": " + why);
    }

    std::string name(const char* what) {
        size_t start = at_;
        while (!done() && isNameChar(peek())) ++at_;
        if (at_ == start) fail(std::string("expected ") + what);
        return std::string(text_.substr(start, at_ - start));
    }
    size_t number() {
        size_t start = at_;
        while (!done() && std::isdigit(static_cast<unsigned char>(peek()))) ++at_;
        // Nine digits at most, so the largest index is 999999999, which fits even a 32-bit
        // unsigned long and stoul cannot overflow.
        if (at_ == start || at_ - start > 9) fail("expected an index");
        return std::stoul(std::string(text_.substr(start, at_ - start)));
    }
    // Up to the next '.' or '[': object names may hold '/', spaces need the quoted form.
    std::string objectPath() {
        if (peek() == '"') return quoted();
        size_t start = at_;
        while (!done() && peek() != '.' && peek() != '[') ++at_;
        if (at_ == start) fail("expected an object name after @");
        return std::string(text_.substr(start, at_ - start));
    }
    std::string quoted() {
        // start stays on the opening quote, because the JSON parser below needs both quotes to
        // decode the escapes.
        size_t start = at_++;
        for (bool escaped = false; !done(); ++at_) {
            // A character after a backslash is passed over unread, so \" does not close the text.
            if (escaped) escaped = false;
            else if (peek() == '\\') escaped = true;
            else if (peek() == '"') break;
        }
        if (!take('"')) fail("unclosed quote");
        nlohmann::json text;
        std::string why;
        if (parseJson(text_.substr(start, at_ - start), text, why) != JsonFault::None) fail("bad quoted text");
        return text.get<std::string>();
    }
    std::string rest() {
        std::string out(text_.substr(at_));
        at_ = text_.size();
        return out;
    }

private:
    std::string_view text_;
    size_t at_ = 0;
};

void readArguments(Reader& in, Expression& e) {
    // Arguments need a member name before them: "A(" and "A.b[0](" both fail here.
    if (e.steps.empty() || e.steps.back().isIndex) in.fail("( ) must follow a method name");
    e.hasArguments = true;
    // Takes all the remaining text, which ends the loop in parse. The ')' must therefore be the
    // last character, and "A.b().c" fails as a missing ')'.
    std::string inside = in.rest();
    if (inside.empty() || inside.back() != ')') in.fail("missing ')'");
    inside.pop_back();
    // Empty brackets leave argument unset but hasArguments true, which differs from ("") where
    // argument holds an empty text.
    if (inside.empty()) return;
    nlohmann::json arg;
    std::string why;
    if (parseJson(inside, arg, why) != JsonFault::None || !arg.is_string())
        in.fail("the argument must be one quoted text");
    e.argument = arg.get<std::string>();
}
}  // namespace

Expression Expression::parse(std::string_view text) {
    Expression e;
    e.text = std::string(text);
    Reader in(text);
    if (in.take('@')) {
        e.objectRoot = true;
        e.root = in.objectPath();
    } else {
        e.root = in.name("a class name or @object");
        // Only a class root takes an instance number; after @ a '#' is read as part of the
        // object's name.
        if (in.take('#')) e.instance = in.number();
    }
    while (!in.done()) {
        if (in.take('.')) {
            e.steps.push_back({false, in.name("a member name after '.'"), 0});
        } else if (in.take('[')) {
            size_t i = in.number();
            if (!in.take(']')) in.fail("missing ']'");
            e.steps.push_back({true, {}, i});
        } else if (in.take('(')) {
            readArguments(in, e);
        } else {
            in.fail(std::string("unexpected '") + in.peek() + "'");
        }
    }
    return e;
}

}  // namespace nextstop
