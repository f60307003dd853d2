#include "content/PrefabLibrary.h"

#include "platform/JsonFile.h"
#include "platform/PlainName.h"

namespace nextstop {

bool PrefabLibrary::load(const std::string& name, PrefabDocument& out, std::string& error) const {
    std::error_code ec;
    const std::filesystem::path file = folder_ / (name + ".json");
    if (folder_.empty() || !isPlainName(name) || !std::filesystem::is_regular_file(file, ec)) {
        error = "unknown prefab \"" + name + "\"";
        return false;
    }
    // Errors name the file as it sits in the game folder, which is what a designer opens.
    std::filesystem::path shown = folder_.has_filename() ? folder_.filename() : folder_.parent_path().filename();
    out.label = (shown / (name + ".json")).generic_string();
    std::string why;
    if (!readJsonFile(file, out.json, why)) {
        error = out.label + ": " + why;
        return false;
    }
    return true;
}

}  // namespace nextstop
