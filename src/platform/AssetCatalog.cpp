/*
 * Keeps one table of audio clips and one of materials for the whole program, each keyed by name,
 * and fills them from JSON or from code. loadFile parses a file and hands it to loadJson, which
 * reads the sections into local maps; readClip and readMaterial refuse a bad entry by throwing
 * FieldError. Once the whole input has passed, defineClip and defineMaterial copy it into the
 * shared tables, and lookups return pointers into those.
 */
#include "platform/AssetCatalog.h"

#include <cmath>
#include <map>

#include "platform/AudioSource.h"
#include "platform/JsonFile.h"
#include "platform/Log.h"
#include "platform/MeshRenderer.h"
#include "platform/Reflection.h"

namespace nextstop {

namespace {
struct Catalog {
    // std::map keeps each entry where it is while others come and go.
    std::map<std::string, AudioClip, std::less<>> clips;
    // The transparent std::less<> lets find take a string_view without building a string.
    std::map<std::string, Material, std::less<>> materials;
};
// Built at the first call, so a definition made while other static objects are being set up still
// finds it ready.
Catalog& catalog() {
    static Catalog c;
    return c;
}

// Shared by readClip and defineClip, so a length that passes in a file cannot be refused when it
// is stored. 0 is allowed.
bool validLength(float length) { return std::isfinite(length) && length >= 0; }

// Colours in the catalogue read exactly like colour fields in scene files.
void rejectUnknownKeys(const Json& entry, std::initializer_list<const char*> known) {
    // Without this a misspelt optional key such as "emision" would be dropped and its default used
    // unnoticed.
    for (auto& [key, value] : entry.items()) {
        bool ok = false;
        for (const char* k : known) ok = ok || key == k;
        if (!ok) throw FieldError("unknown key \"" + key + "\"");
    }
}

AudioClip readClip(const std::string& name, const Json& entry) {
    if (!entry.is_object()) throw FieldError("expected {\"length\": seconds}, got " + shortJson(entry));
    rejectUnknownKeys(entry, {"length"});
    if (!entry.contains("length")) throw FieldError("length is missing");
    // The contains test must come first: operator[] on a const Json has no defined result for a
    // missing key.
    const Json& l = entry["length"];
    if (!l.is_number() || !validLength(l.get<float>()))
        throw FieldError("length: expected seconds (a number, 0 or more), got " + shortJson(l));
    return AudioClip{name, l.get<float>()};
}

Material readMaterial(const std::string& name, const Json& entry) {
    if (!entry.is_object())
        throw FieldError("expected {\"color\": [r, g, b, a], \"emission\": [r, g, b, a]}, got " + shortJson(entry));
    rejectUnknownKeys(entry, {"color", "emission", "texture", "tile"});
    if (!entry.contains("color")) throw FieldError("color is missing");
    // What an entry gets for keys it leaves out: black emission, no texture, tile 1. The white is
    // a placeholder, as color is required and overwrites it.
    Material m{name, Color::white(), Color::black(), {}, 1};
    NoReferences none;
    try {
        FieldCodec<Color>::read(m.color, entry["color"], none);
    } catch (const FieldError& e) {
        throw FieldError(std::string("color: ") + e.what());
    }
    if (entry.contains("emission")) {
        try {
            FieldCodec<Color>::read(m.emission, entry["emission"], none);
        } catch (const FieldError& e) {
            throw FieldError(std::string("emission: ") + e.what());
        }
    }
    if (entry.contains("texture")) {
        const Json& t = entry["texture"];
        if (!t.is_string() || t.get<std::string>().empty())
            throw FieldError("texture: expected the name of a texture, got " + shortJson(t));
        m.texture = t.get<std::string>();
    }
    if (entry.contains("tile")) {
        const Json& t = entry["tile"];
        if (!t.is_number() || !std::isfinite(t.get<float>()) || t.get<float>() <= 0)
            throw FieldError("tile: expected metres (a number above 0), got " + shortJson(t));
        m.tile = t.get<float>();
    }
    return m;
}

// Reads one section into `out`, naming the entry in any error.
template <class Entry, class ReadEntry>
void readSection(const Json& section, const char* what, const char* entryWord,
                 std::map<std::string, Entry, std::less<>>& out, ReadEntry readEntry) {
    if (!section.is_object()) throw FieldError(std::string(what) + ": expected an object of named entries");
    for (auto& [name, entry] : section.items()) {
        // Refused here because defineClip and defineMaterial only log an empty name, and the load
        // would still report success.
        if (name.empty()) throw FieldError(std::string(what) + ": an entry has an empty name");
        try {
            out.insert_or_assign(name, readEntry(name, entry));
        } catch (const FieldError& e) {
            // With the origin added by loadJson, a message reads: the file's path, then material
            // "Brick": color: and the reason.
            throw FieldError(std::string(entryWord) + " \"" + name + "\": " + e.what());
        }
    }
}
}  // namespace

void AssetCatalog::defineClip(const std::string& name, float length) {
    if (name.empty() || !validLength(length)) {
        Log::Error("AssetCatalog: cannot define clip \"" + name + "\" with length " + std::to_string(length));
        return;
    }
    // Only the length of a known clip is assigned, so pointers handed out earlier stay valid and
    // see the new value.
    auto& clips = catalog().clips;
    if (auto it = clips.find(name); it != clips.end())
        it->second.length = length;
    else
        clips.emplace(name, AudioClip{name, length});
}

void AssetCatalog::defineMaterial(const std::string& name, Color color, Color emission) {
    // The whole entry is replaced, so redefining a textured material this way removes its texture
    // and sets tile back to 1.
    defineMaterial(Material{name, color, emission, {}, 1});
}

void AssetCatalog::defineMaterial(const Material& material) {
    if (material.name.empty()) {
        Log::Error("AssetCatalog: cannot define a material without a name");
        return;
    }
    auto& materials = catalog().materials;
    if (auto it = materials.find(material.name); it != materials.end())
        it->second = material;
    else
        materials.emplace(material.name, material);
}

const AudioClip* AssetCatalog::clip(std::string_view name) {
    auto& clips = catalog().clips;
    auto it = clips.find(name);
    return it == clips.end() ? nullptr : &it->second;
}

const Material* AssetCatalog::material(std::string_view name) {
    auto& materials = catalog().materials;
    auto it = materials.find(name);
    return it == materials.end() ? nullptr : &it->second;
}

bool AssetCatalog::loadFile(const std::filesystem::path& path, std::string& error) {
    // With an error code the check returns false on a file system error instead of throwing. A
    // directory is refused too.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        error = "cannot open asset catalogue " + path.string();
        return false;
    }
    Json j;
    std::string why;
    if (!readJsonFile(path, j, why)) {
        error = path.string() + ": not valid JSON (" + why + ")";
        return false;
    }
    return loadJson(j, path.string(), error);
}

bool AssetCatalog::loadJson(const Json& j, const std::string& origin, std::string& error) {
    std::map<std::string, AudioClip, std::less<>> clips;
    std::map<std::string, Material, std::less<>> materials;
    try {
        if (!j.is_object()) throw FieldError("expected an object with \"clips\" and \"materials\"");
        for (auto& [key, section] : j.items()) {
            if (key == "clips")
                readSection(section, "clips", "clip", clips, readClip);
            else if (key == "materials")
                readSection(section, "materials", "material", materials, readMaterial);
            else
                throw FieldError("unknown section \"" + key + "\" (expected \"clips\" or \"materials\")");
        }
    } catch (const FieldError& e) {
        error = origin + ": " + e.what();
        return false;
    }
    // Only a wholly valid file changes the catalogue; redefinitions update in place.
    for (auto& [name, c] : clips) defineClip(name, c.length);
    // Entries the input does not name stay, so files loaded one after another add up, the later
    // one winning for a shared name.
    for (auto& [name, m] : materials) defineMaterial(m);
    return true;
}

// Pointers got from clip or material are invalid after this; entries that NamedAssetCodec copied
// into fields are not affected.
void AssetCatalog::clear() {
    catalog().clips.clear();
    catalog().materials.clear();
}

}  // namespace nextstop
