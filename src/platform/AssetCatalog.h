#pragma once
// The named sounds and materials a scene may mention. Scene files and the console name them
// ("DoorOpen", "LampLit"); the catalogue knows what a name stands for, so a misspelt name is
// caught when the scene loads instead of playing silence. Filled at start-up from a JSON file
// (or by code in tests); entries keep their address when redefined, until clear().

#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/FieldCodec.h"
#include "platform/JsonFile.h"
#include "platform/Math.h"

namespace nextstop {

struct AudioClip;
struct Material;

class AssetCatalog {
public:
    // A negative or non-finite length, or an empty name, is logged and ignored.
    static void defineClip(const std::string& name, float length);
    static void defineMaterial(const std::string& name, Color color, Color emission = Color::black());
    static void defineMaterial(const Material& material);

    // nullptr when the name is not in the catalogue.
    static const AudioClip* clip(std::string_view name);
    static const Material* material(std::string_view name);

    // Reads {"clips": {"DoorOpen": {"length": 1.2}},
    //        "materials": {"LampLit": {"color": [1,1,0,1], "emission": [1,0.8,0,1]},
    //                      "Brick": {"color": [...], "texture": "brick", "tile": 2}}}.
    // All or nothing: on bad input nothing of it is kept and `error` names the file and entry.
    static bool loadFile(const std::filesystem::path& path, std::string& error);
    // The same from parsed JSON; `origin` starts every error message.
    static bool loadJson(const nlohmann::json& catalog, const std::string& origin, std::string& error);

    static void clear();
};

// A catalogue entry held by value and written as its name, null for none: a misspelt name is
// a load error. `What` names the kind of entry in messages ("audio clip").
template <class T, const T* (*Find)(std::string_view), const char* What>
struct NamedAssetCodec {
    static std::string kind() { return What; }
    static void read(T& f, const Json& j, const RefResolver&) {
        if (j.is_null()) {
            f = T{};
            return;
        }
        if (!j.is_string())
            throw FieldError(std::string("expected the name of a ") + What + " or null, got " + shortJson(j));
        const T* known = Find(j.get<std::string>());
        if (!known) throw FieldError(std::string("no ") + What + " named " + shortJson(j) + " in the asset catalogue");
        f = *known;
    }
    static Value inspect(const T& f) { return Value::of(f ? Json(f.name) : Json(nullptr)); }
};

}  // namespace nextstop
