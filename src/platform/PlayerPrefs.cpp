#include "platform/PlayerPrefs.h"

#include "platform/Log.h"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

namespace nextstop {

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

// Temp files are `<name>.tmp.<pid>`: unique per process, and easy to recognise as leftovers.
std::string tempPrefix(const fs::path& file) { return file.filename().string() + ".tmp."; }

fs::path folderOf(const fs::path& file) {
    fs::path dir = file.parent_path();
    return dir.empty() ? fs::path(".") : dir;
}

std::string errnoText(const char* what, const fs::path& path) {
    return std::string(what) + " " + path.string() + ": " + std::strerror(errno);
}

// Returns an empty string on success, otherwise what went wrong.
std::string writeAtomically(const fs::path& target, const std::string& text) {
    const fs::path dir = folderOf(target);
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) return "cannot create folder " + dir.string() + ": " + ec.message();

    const fs::path temp = dir / (tempPrefix(target) + std::to_string(::getpid()));
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return errnoText("cannot create", temp);

    std::string failure;
    const char* data = text.data();
    size_t left = text.size();
    while (left > 0 && failure.empty()) {
        ssize_t n = ::write(fd, data, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            failure = errnoText("cannot write", temp);
        } else {
            data += n;
            left -= static_cast<size_t>(n);
        }
    }
    // The data must be on disk before the rename makes it the real file, or a power cut
    // could leave a renamed but empty file.
    if (failure.empty() && ::fsync(fd) != 0) failure = errnoText("cannot sync", temp);
    if (::close(fd) != 0 && failure.empty()) failure = errnoText("cannot close", temp);
    if (failure.empty() && ::rename(temp.c_str(), target.c_str()) != 0) {
        failure = errnoText("cannot replace", target);
    }
    if (!failure.empty()) {
        ::unlink(temp.c_str());
        return failure;
    }

    // The rename itself lives in the folder; sync it so the new name survives a power cut.
    int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0) return errnoText("cannot open folder", dir);
    if (::fsync(dirFd) != 0) failure = errnoText("cannot sync folder", dir);
    ::close(dirFd);
    return failure;
}

void removeLeftoverTemps(const fs::path& file) {
    const std::string prefix = tempPrefix(file);
    std::error_code ec;
    for (fs::directory_iterator it(folderOf(file), ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().filename().string().starts_with(prefix)) {
            std::error_code ignored;
            fs::remove(it->path(), ignored);
        }
    }
}

std::string utcStamp(std::chrono::system_clock::time_point when) {
    std::time_t now = std::chrono::system_clock::to_time_t(when);
    std::tm tm{};
    ::gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
    return buf;
}

// A name next to `file` that no earlier aside file holds.
fs::path asideName(const fs::path& file, const std::string& stamp) {
    const std::string base = file.string() + ".broken-" + stamp;
    fs::path aside = base;
    std::error_code ec;
    for (int n = 2; n < 1000 && fs::exists(fs::symlink_status(aside, ec)); ++n) {
        aside = base + "-" + std::to_string(n);
    }
    return aside;
}

// Moves a broken file out of the way rather than deleting it, so a player's progress can
// still be recovered by hand.
void moveAside(const fs::path& file, const std::string& stamp, const std::string& reason) {
    const fs::path aside = asideName(file, stamp);
    std::error_code ec;
    fs::rename(file, aside, ec);
    if (ec) {
        Log::Error("preferences: " + file.string() + " is broken (" + reason +
                   ") and cannot be moved aside to " + aside.string() + ": " + ec.message() +
                   "; starting from defaults");
        return;
    }
    Log::Warning("preferences: " + file.string() + " is broken (" + reason + "); moved it to " +
                 aside.string() + " and started from defaults");
}

bool fitsInt32(const Json& value) {
    if (value.is_number_unsigned()) {
        return value.get<uint64_t>() <= uint64_t{std::numeric_limits<int32_t>::max()};
    }
    if (value.is_number_integer()) {
        const int64_t v = value.get<int64_t>();
        return v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max();
    }
    return false;
}

bool isJsonText(const std::string& key) {
    try {
        (void)Json(key).dump();
        return true;
    } catch (const Json::type_error&) {
        return false;
    }
}

}  // namespace

PreferenceStore::PreferenceStore(fs::path file, Clock now) : file_(std::move(file)), now_(std::move(now)) { load(); }

void PreferenceStore::load() {
    removeLeftoverTemps(file_);

    std::error_code ec;
    const fs::file_status status = fs::status(file_, ec);
    if (status.type() == fs::file_type::not_found) return;
    if (ec || status.type() != fs::file_type::regular) {
        Log::Error("preferences: " + file_.string() + " is not a readable file; starting from defaults");
        return;
    }

    std::ifstream in(file_, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in) {
        Log::Error("preferences: cannot read " + file_.string() + "; starting from defaults");
        return;
    }

    const Json json = Json::parse(text.str(), nullptr, /*allow_exceptions=*/false);
    if (json.is_discarded() || !json.is_object()) {
        moveAside(file_, utcStamp(now_()), json.is_discarded() ? "not valid JSON" : "not a JSON object");
        return;
    }
    for (const auto& [key, value] : json.items()) {
        if (fitsInt32(value)) {
            values_[key] = static_cast<int32_t>(value.get<int64_t>());
            continue;
        }
        Log::Warning("preferences: " + file_.string() + ": value of \"" + key +
                     "\" is not a 32-bit integer, so it reads as absent; the file is copied aside "
                     "before it is next written");
        // The next write drops this value, so the player's original is kept first.
        unusableOriginal_ = text.str();
    }
}

bool PreferenceStore::keepUnusableOriginal() {
    if (!unusableOriginal_) return true;
    const fs::path aside = asideName(file_, utcStamp(now_()));
    const std::string failure = writeAtomically(aside, *unusableOriginal_);
    if (!failure.empty()) {
        Log::Error("preferences: not saved, since the original of " + file_.string() +
                   " cannot be kept aside: " + failure);
        return false;
    }
    Log::Info("preferences: kept the original of " + file_.string() + " as " + aside.string());
    unusableOriginal_.reset();
    return true;
}

int32_t PreferenceStore::GetInt(const std::string& key) const {
    auto it = values_.find(key);
    return it == values_.end() ? 0 : it->second;
}

bool PreferenceStore::HasKey(const std::string& key) const { return values_.contains(key); }

void PreferenceStore::SetInt(const std::string& key, int32_t value) {
    auto [it, added] = values_.try_emplace(key, value);
    if (!added && it->second == value && !unsaved_) return;
    it->second = value;
    if (added && !isJsonText(key)) {
        sessionOnly_.insert(key);
        Log::Error("preferences: key is not valid UTF-8 text, so it is kept for this session only");
    }
    if (sessionOnly_.contains(key) && !unsaved_) return;
    save();
}

void PreferenceStore::save() {
    if (!keepUnusableOriginal()) {
        unsaved_ = true;
        return;
    }
    Json json = Json::object();
    for (const auto& [key, value] : values_) {
        if (!sessionOnly_.contains(key)) json[key] = value;
    }
    const std::string failure = writeAtomically(file_, json.dump(2) + "\n");
    unsaved_ = !failure.empty();
    if (unsaved_) Log::Error("preferences: not saved: " + failure);
}

namespace {
PreferenceStore*& routed() {
    static PreferenceStore* store = nullptr;
    return store;
}
std::map<std::string, int32_t>& inMemory() {
    static std::map<std::string, int32_t> values;
    return values;
}
}  // namespace

int32_t PlayerPrefs::GetInt(const std::string& key) {
    if (PreferenceStore* store = routed()) return store->GetInt(key);
    auto it = inMemory().find(key);
    return it == inMemory().end() ? 0 : it->second;
}

void PlayerPrefs::SetInt(const std::string& key, int32_t value) {
    if (PreferenceStore* store = routed()) return store->SetInt(key, value);
    inMemory()[key] = value;
}

bool PlayerPrefs::HasKey(const std::string& key) {
    if (PreferenceStore* store = routed()) return store->HasKey(key);
    return inMemory().contains(key);
}

void PlayerPrefs::Use(PreferenceStore* store) {
    routed() = store;
    if (!store) inMemory().clear();
}

PreferenceStore* PlayerPrefs::current() { return routed(); }

fs::path DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "nextstop";
    std::string home;
    if (const char* env = std::getenv("HOME"); env && *env) {
        home = env;
    } else if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) {
        home = pw->pw_dir;
    }
    return fs::path(home) / ".local" / "share" / "nextstop";
}

}  // namespace nextstop
