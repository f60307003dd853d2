#pragma once
// Every component class a scene file may name, registered with TypeRegistry under the name
// files use. Call once at start-up (the game, the console, tests that load real scenes);
// calling again changes nothing.

namespace nextstop {

void registerAllClasses();

}  // namespace nextstop
