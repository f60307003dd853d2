/*
 * Keeps the objects of one scope by id and finds them by slash-separated paths; find answers a
 * miss with nullptr, which resolve turns into a FieldError.
 */
#include "content/IdScope.h"

namespace nextstop {

void IdScope::add(std::string id, GameObject* object, const IdScope* inner) {
    ids_.insert_or_assign(std::move(id), Entry{object, inner});
}

GameObject* IdScope::find(std::string_view path) const {
    const IdScope* scope = this;
    while (scope) {
        size_t slash = path.find('/');
        auto it = scope->ids_.find(path.substr(0, slash));
        if (it == scope->ids_.end()) return nullptr;
        if (slash == std::string_view::npos) return it->second.object;
        // A plain object has no inner scope, so a path that goes on below it ends the loop and
        // finds nothing.
        scope = it->second.inner;
        path = path.substr(slash + 1);
    }
    return nullptr;
}

GameObject* IdScope::resolve(const std::string& text) const {
    if (text.empty() || text.front() != '#')
        throw FieldError("expected a reference \"#id\", got \"" + text + "\"");
    std::string_view path = std::string_view(text).substr(1);
    if (GameObject* o = find(path)) return o;
    throw FieldError("no object with id \"" + std::string(path) + "\"");
}

}  // namespace nextstop
