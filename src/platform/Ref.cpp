/*
 * Turns the dereference of an empty Ref into a MissingReference that names the target's C++ type
 * readably.
 */
#include "platform/Ref.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace nextstop {

void throwMissingReference(const std::type_info& type) {
    int status = 0;
    // The demangled name is a malloc'd buffer, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                    std::free);
    std::string name = status == 0 && readable ? readable.get() : type.name();
    if (name.rfind("nextstop::", 0) == 0) name = name.substr(10);
    throw MissingReference("missing reference to a " + name);
}

}  // namespace nextstop
