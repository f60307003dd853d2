/*
 * Carries out a read, write or call on a place that has already been found, choosing by its kind.
 * Each kind uses only the pointers that belong to it, and those must be set beforehand, as nothing
 * here checks them for null. Operations that a kind does not support end in a ConsoleError that
 * quotes the expression.
 */
#include "console/Place.h"

#include "console/ConsoleError.h"
#include "console/ObjectProperties.h"
#include "platform/StaticRegistry.h"
#include "platform/World.h"

namespace nextstop {

Value Place::read() const {
    switch (kind) {
        case Kind::Value: return value;
        case Kind::Field: return field->inspect(*component);
        case Kind::ObjectProperty: return ObjectProperties::read(*object, property);
        case Kind::Static: return member->inspect();
        case Kind::Method: break;
    }
    throw ConsoleError(text + " is a method; use call");
}

void Place::write(const Json& j, const RefResolver& r) const {
    switch (kind) {
        case Kind::Field: field->read(*component, j, r); return;
        case Kind::ObjectProperty: ObjectProperties::write(*object, property, j, r); return;
        case Kind::Static: member->read(j, r); return;
        case Kind::Method: throw ConsoleError(text + " is a method; use call");
        // A bare value is a copy with no owner to store into, so it falls through to the error
        // below.
        case Kind::Value: break;
    }
    throw ConsoleError("cannot set " + text + "; set the member that holds it");
}

void Place::call(World& world, const std::optional<std::string>& argument) const {
    if (kind != Kind::Method) throw ConsoleError(text + " is not a method");
    if (argument) {
        // Both this check and the one for a missing text run outside world.call, so a wrong form
        // of call reaches the caller as an exception.
        if (!method->callWithText) throw ConsoleError(text + " takes no text");
        world.call(*component, method->name.c_str(), [&] { method->callWithText(*component, *argument); });
    } else {
        if (!method->call) throw ConsoleError(text + " needs a text, as " + text + "(\"...\")");
        world.call(*component, method->name.c_str(), [&] { method->call(*component); });
    }
}

}  // namespace nextstop
