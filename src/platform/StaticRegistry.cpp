/*
 * Owns the process's named class-wide values in one list, kept in order of registration. Fields
 * and computed values both enter through store, which turns away a repeated owner and name, and
 * lookups walk the list from the front.
 */
#include "platform/StaticRegistry.h"

namespace nextstop {

namespace {
std::vector<std::unique_ptr<StaticMember>>& members() {
    static std::vector<std::unique_ptr<StaticMember>> all;
    return all;
}
}  // namespace

void StaticRegistry::addComputed(std::string owner, std::string name, detail::ComputedStatic::Getter get,
                                 detail::ComputedStatic::Setter set) {
    store(std::make_unique<detail::ComputedStatic>(std::move(owner), std::move(name), std::move(get),
                                                   std::move(set)));
}

void StaticRegistry::store(std::unique_ptr<StaticMember> member) {
    // The first registration stays, so its remembered start value is the process-start one.
    if (find(member->owner, member->name)) return;
    // Held by pointer, so what find handed out stays valid when the list grows.
    members().push_back(std::move(member));
}

StaticMember* StaticRegistry::find(std::string_view owner, std::string_view name) {
    for (auto& m : members())
        if (m->owner == owner && m->name == name) return m.get();
    return nullptr;
}

bool StaticRegistry::hasOwner(std::string_view owner) {
    for (auto& m : members())
        if (m->owner == owner) return true;
    return false;
}

// Computed entries inherit the empty restore, so they are left as they are.
void StaticRegistry::restoreAll() {
    for (auto& m : members()) m->restore();
}

}  // namespace nextstop
