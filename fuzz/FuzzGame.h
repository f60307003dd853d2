#pragma once
// What every harness needs from the game: its classes and settings set up once per process,
// a clean slate before each input (flags, log, preferences, the random choices), and a way to
// stop on a broken promise that the sanitizers cannot see.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string>
#include <string_view>

#include "content/ClassRegistry.h"
#include "platform/JsonFile.h"
#include "platform/Log.h"
#include "platform/Math.h"
#include "platform/PlayerPrefs.h"

namespace nextstop::fuzz {

constexpr float kFrame = 1.f / 60.f;

inline std::string_view textOf(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// The input broke something the game relies on: libFuzzer keeps it as a crash.
[[noreturn]] inline void broken(const std::string& what) {
    std::fprintf(stderr, "broken: %s\n", what.c_str());
    std::abort();
}

// The input read as JSON; false when it is not, which the reader must say why.
inline bool readJson(const uint8_t* data, size_t size, nlohmann::json& doc) {
    std::string error;
    if (parseJson(textOf(data, size), doc, error) == JsonFault::None) return true;
    if (error.empty()) broken("a JSON text was refused without saying why");
    return false;
}

// Each input starts where the game starts, so a crash reproduces from its file alone. The
// warnings a hostile input earns are the game's expected answer: echoed, they would only bury
// the fuzzer's own report.
inline void freshRun() {
    static std::ostream nowhere(nullptr);
    Log::EchoTo(nowhere);
    resetGlobalFlags();
    Log::Reset();
    PlayerPrefs::Use(nullptr);
    Random::InitState(1);
}

}  // namespace nextstop::fuzz
