#pragma once
// Every component class a scene file may name, registered with TypeRegistry under the name
// files use. Call once at start-up (the game, the console, tests that load real scenes);
// calling again changes nothing.

namespace nextstop {

void registerAllClasses();

// Every class-wide flag of the game back to its value at process start (for tests).
void resetGlobalFlags();

}  // namespace nextstop
