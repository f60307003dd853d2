#pragma once
// The named sounds and materials a scene may mention. Scene files and the console name them
// ("DoorOpen", "LampLit"); the catalogue knows what a name stands for, so a misspelt name is
// caught when the scene loads instead of playing silence. Filled at start-up from a JSON file
// (or by code in tests); entries keep their address when redefined, until clear().

#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/Math.h"

namespace nextstop {

struct AudioClip;
struct Material;

class AssetCatalog {
public:
    // A negative or non-finite length, or an empty name, is logged and ignored.
    static void defineClip(const std::string& name, float length);
    static void defineMaterial(const std::string& name, Color color, Color emission = Color::black());

    // nullptr when the name is not in the catalogue.
    static const AudioClip* clip(std::string_view name);
    static const Material* material(std::string_view name);

    // Reads {"clips": {"DoorOpen": {"length": 1.2}},
    //        "materials": {"LampLit": {"color": [1,1,0,1], "emission": [1,0.8,0,1]}}}.
    // All or nothing: on bad input nothing of it is kept and `error` names the file and entry.
    static bool loadFile(const std::filesystem::path& path, std::string& error);
    // The same from parsed JSON; `origin` starts every error message.
    static bool loadJson(const nlohmann::json& catalog, const std::string& origin, std::string& error);

    static void clear();
};

}  // namespace nextstop
