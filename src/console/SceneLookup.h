#pragma once
// Finds the running world's objects as the console names them: "Name" or "Parent/Child",
// inactive ones too (a script checks that a panel is switched off), first in creation order,
// never one already marked for destruction. As a RefResolver it turns "@Name" (or "Name")
// in a `set` value into that object.

#include <string>
#include <string_view>

#include "platform/Reflection.h"

namespace nextstop {

class World;

class SceneLookup final : public RefResolver {
public:
    explicit SceneLookup(World& world) : world_(world) {}

    // nullptr when nothing has that name or path.
    GameObject* find(std::string_view path) const;
    GameObject* resolve(const std::string& text) const override;

private:
    World& world_;
};

}  // namespace nextstop
