/*
 * Walks the world's objects in order to match the first part of a path, and leaves the remainder
 * to that object's own Find.
 */
#include "console/SceneLookup.h"

#include "platform/World.h"

namespace nextstop {

GameObject* SceneLookup::find(std::string_view path) const {
    if (path.empty()) return nullptr;
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (auto& o : world_.objects()) {
        if (o->destroyPending() || o->name != first) continue;
        if (slash == std::string_view::npos) return o.get();
        GameObject* hit = o->Find(path.substr(slash + 1));
        // A miss does not end the search: with two objects named "Bus", "Bus/Door" is also tried
        // under the second.
        if (hit && !hit->destroyPending()) return hit;
    }
    return nullptr;
}

GameObject* SceneLookup::resolve(const std::string& text) const {
    std::string_view path = text;
    // Strips a single mark, so "@@Bus" looks for "@Bus", and "@" alone becomes an empty path,
    // which is refused.
    if (!path.empty() && path.front() == '@') path.remove_prefix(1);
    GameObject* o = find(path);
    if (!o) throw FieldError("no object named \"" + std::string(path) + "\"");
    return o;
}

}  // namespace nextstop
