#pragma once
// Analytics for the desktop game: every event becomes one JSON line in a local file, so a
// session can be read back later without any outside service.

#include "platform/Services.h"

#include <filesystem>
#include <string>

namespace nextstop {

class AnalyticsFile final : public Analytics {
public:
    explicit AnalyticsFile(std::filesystem::path file);
    // Appends {"time":"…Z","event":name,"argument":argument} (no "argument" when empty).
    // A failed write is logged once and otherwise ignored: analytics never stops the game.
    void record(const std::string& name, const std::string& argument) override;

private:
    std::filesystem::path file_;
};

}  // namespace nextstop
