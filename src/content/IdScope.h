#pragma once
// The ids of one file as it is being built: a scene's, or one placed copy of a prefab.
// A placement's id names the copy's root and also opens the copy's own ids, so
// "bus0/door" reaches an object inside a placed prefab, as deep as prefabs are nested.

#include <map>
#include <string>
#include <string_view>

#include "platform/Reflection.h"

namespace nextstop {

class IdScope final : public RefResolver {
public:
    bool contains(std::string_view id) const { return ids_.find(id) != ids_.end(); }
    // `inner` is the scope of the prefab copy placed under `id`, if it is a placement.
    void add(std::string id, GameObject* object, const IdScope* inner = nullptr);

    // "door", "bus0/door", "bus0/wheel/hub"; nullptr when the path names nothing.
    GameObject* find(std::string_view path) const;
    // "#path" as written in files; null JSON is handled before this. Throws FieldError.
    GameObject* resolve(const std::string& text) const override;

private:
    struct Entry {
        GameObject* object;
        const IdScope* inner;
    };
    std::map<std::string, Entry, std::less<>> ids_;
};

}  // namespace nextstop
