#pragma once
// Where the prefabs a scene places come from: a folder of files in the game, or documents
// made in code by tools and tests.

#include <string>

#include <nlohmann/json.hpp>

namespace nextstop {

// A prefab's document and the file name errors inside it are reported under.
struct PrefabDocument {
    std::string label;  // "prefabs/Bus.json"
    nlohmann::json json;
};

class PrefabSource {
public:
    virtual ~PrefabSource() = default;
    // The prefab called `name`. False with the whole reason in `error` when there is no such
    // prefab or its file cannot be read or parsed.
    virtual bool load(const std::string& name, PrefabDocument& out, std::string& error) const = 0;
};

}  // namespace nextstop
