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

private:
    std::filesystem::path folder_;
};

}  // namespace nextstop
