#pragma once
// Follows a parsed EXPR through the running world to the place it names. Names are checked
// against the classes' descriptions, so a misspelt class, member or method is an error
// (ConsoleError) and never a silent null; so is a step through an empty reference, past the
// end of a list, or to an instance that does not exist. `@Name` naming no object is an empty
// reference (null), so a script can check that an object is gone.

#include "console/Expression.h"
#include "console/Place.h"
#include "console/SceneLookup.h"

namespace nextstop {

class Navigator {
public:
    explicit Navigator(World& world) : world_(world), lookup_(world) {}

    Place locate(const Expression& e) const;
    const SceneLookup& lookup() const { return lookup_; }

private:
    Place root(const Expression& e, size_t& nextStep) const;
    Place instance(const Expression& e, const TypeInfo& type) const;
    Place step(const Place& here, const Expression::Step& s) const;
    Place member(const Place& here, const Value& v, const std::string& name) const;
    Place objectMember(const Place& here, GameObject& o, const std::string& name) const;

    World& world_;
    SceneLookup lookup_;
};

}  // namespace nextstop
