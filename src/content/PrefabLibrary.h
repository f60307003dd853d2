#pragma once
// The prefabs of a game folder: DIR/prefabs/NAME.json, read when a scene places them.

#include <filesystem>
#include <string>

#include "content/PrefabSource.h"

namespace nextstop {

class PrefabLibrary final : public PrefabSource {
public:
    PrefabLibrary() = default;
    explicit PrefabLibrary(std::filesystem::path folder) : folder_(std::move(folder)) {}

    bool load(const std::string& name, PrefabDocument& out, std::string& error) const override;
    const std::filesystem::path& folder() const { return folder_; }

    // A name that can only mean a file directly inside the folder: no separators, no dot
    // first (so neither ".." nor hidden files), nothing empty.
    static bool isPlainName(const std::string& name);

private:
    std::filesystem::path folder_;
};

}  // namespace nextstop
