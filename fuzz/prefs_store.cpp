// Any bytes as prefs.json in a folder of its own, loaded by the preference store, then one
// value written and the file loaded again. The store's promises: loading never changes a file
// it accepts; a file or value it cannot use is kept aside byte for byte (at once when the
// whole file is unusable, before the first write when a value is); what it writes reads back
// the same, and without complaint.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "FuzzGame.h"

using namespace nextstop;
namespace fs = std::filesystem;

namespace {

// A folder of its own for each input, gone when the input is done: a fuzzing process may end
// without running exit handlers, so none is trusted with the cleaning.
class TempFolder {
public:
    TempFolder() {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/nextstop-fuzz-prefs-XXXXXX";
        if (!::mkdtemp(pattern.data())) fuzz::broken("cannot make a temporary folder");
        path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

std::string readText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The contents of every `prefs.json.broken-*` in `folder`.
std::vector<std::string> asideFiles(const fs::path& folder) {
    std::vector<std::string> kept;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().starts_with("prefs.json.broken-")) kept.push_back(readText(entry.path()));
    return kept;
}

bool keptOnce(const fs::path& folder, const std::string& original) {
    const std::vector<std::string> kept = asideFiles(folder);
    return kept.size() == 1 && kept[0] == original;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const TempFolder folder;
    const fs::path file = folder.path() / "prefs.json";
    fuzz::freshRun();
    const std::string original(fuzz::textOf(data, size));
    std::ofstream(file, std::ios::binary) << original;

    PreferenceStore store(file);
    const bool accepted = fs::exists(file);
    if (accepted && readText(file) != original) fuzz::broken("loading changed the file");
    if (!accepted && !keptOnce(folder.path(), original)) fuzz::broken("an unusable file was not kept aside as it was");

    // The one key written: a value other than its own, so the write cannot be skipped.
    const std::string key = "fuzzWrite";
    const int32_t value = store.GetInt(key) == 1 ? 2 : 1;
    const bool valuesUnusable = !Log::Take().empty();
    store.SetInt(key, value);
    if (valuesUnusable && accepted && !keptOnce(folder.path(), original))
        fuzz::broken("a file with unusable values was not kept aside as it was before the write");

    Log::Reset();
    PreferenceStore again(file);
    if (again.GetInt(key) != value) fuzz::broken("the written value does not read back");
    const nlohmann::json read = nlohmann::json::parse(original, nullptr, false);
    if (read.is_object())
        for (const auto& [k, v] : read.items())
            if (store.HasKey(k) != again.HasKey(k) || store.GetInt(k) != again.GetInt(k))
                fuzz::broken("the value of \"" + k + "\" does not read back");
    if (const auto lines = Log::Take(); !lines.empty()) fuzz::broken("the written file is reported: " + lines[0]);
    return 0;
}
