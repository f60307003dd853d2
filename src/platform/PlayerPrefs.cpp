#include "platform/PlayerPrefs.h"

#include "platform/Log.h"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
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

std::string errnoText(const std::string& what, const fs::path& path) {
    return what + " " + path.string() + ": " + std::strerror(errno);
}

// Writes `text` to a new temp file beside `file` and syncs it to disk. Returns what went
// wrong, or an empty string with `temp` set.
std::string writeTemp(const fs::path& file, const std::string& text, fs::path& temp) {
    const fs::path dir = folderOf(file);
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) return "cannot create folder " + dir.string() + ": " + ec.message();

    temp = dir / (tempPrefix(file) + std::to_string(::getpid()));
    // Whatever holds the name already (the file of a killed run that had our pid, or a link
    // planted there) is removed, never opened, and the file made anew without following links.
    if (::unlink(temp.c_str()) != 0 && errno != ENOENT) return errnoText("cannot remove", temp);
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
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
    // The data must be on disk before a rename gives it the real name, or a power cut could
    // leave a renamed but empty file.
    if (failure.empty() && ::fsync(fd) != 0) failure = errnoText("cannot sync", temp);
    if (::close(fd) != 0 && failure.empty()) failure = errnoText("cannot close", temp);
    if (!failure.empty()) ::unlink(temp.c_str());
    return failure;
}

// A rename lives in the folder; syncing it makes the new name survive a power cut.
std::string syncFolder(const fs::path& dir) {
    int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0) return errnoText("cannot open folder", dir);
    std::string failure;
    if (::fsync(dirFd) != 0) failure = errnoText("cannot sync folder", dir);
    ::close(dirFd);
    return failure;
}

// Moves `from` to `base`, else to `base-2`, `base-3`, …: the first name nothing holds, so a
// file kept under one of them is never replaced. Returns what went wrong, or an empty string
// with `placed` set.
std::string moveToFreeName(const fs::path& from, const std::string& base, fs::path& placed) {
    for (uint64_t n = 1;; ++n) {
        placed = n == 1 ? base : base + "-" + std::to_string(n);
        if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, placed.c_str(), RENAME_NOREPLACE) == 0) return {};
        if (errno != EEXIST) return errnoText("cannot move " + from.string() + " to", placed);
    }
}

// Writes `text` beside `file` under the first free name from `base` (see moveToFreeName),
// synced like a save.
std::string writeAside(const fs::path& file, const std::string& base, const std::string& text, fs::path& placed) {
    fs::path temp;
    if (std::string failure = writeTemp(file, text, temp); !failure.empty()) return failure;
    if (std::string failure = moveToFreeName(temp, base, placed); !failure.empty()) {
        ::unlink(temp.c_str());
        return failure;
    }
    return syncFolder(folderOf(file));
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

std::string writeAtomically(const fs::path& target, const std::string& text) {
    fs::path temp;
    if (std::string failure = writeTemp(target, text, temp); !failure.empty()) return failure;
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        const std::string failure = errnoText("cannot replace", target);
        ::unlink(temp.c_str());
        return failure;
    }
    return syncFolder(folderOf(target));
}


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
        broken_ = json.is_discarded() ? "not valid JSON" : "not a JSON object";
        moveBrokenAside();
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

std::string PreferenceStore::asideBase() const { return file_.string() + ".broken-" + utcStamp(now_()); }

// A broken file is moved out of the way rather than deleted, so a player's progress can still
// be recovered by hand; until it has moved, nothing is written over it.
bool PreferenceStore::moveBrokenAside() {
    if (!broken_) return true;
    fs::path aside;
    if (const std::string failure = moveToFreeName(file_, asideBase(), aside); !failure.empty()) {
        Log::Error("preferences: " + file_.string() + " is broken (" + *broken_ + ") and cannot be moved aside (" +
                   failure + "); starting from defaults, and saving nothing over it");
        return false;
    }
    Log::Warning("preferences: " + file_.string() + " is broken (" + *broken_ + "); moved it to " + aside.string() +
                 " and started from defaults");
    broken_.reset();
    return true;
}

bool PreferenceStore::keepUnusableOriginal() {
    if (!unusableOriginal_) return true;
    fs::path aside;
    if (const std::string failure = writeAside(file_, asideBase(), *unusableOriginal_, aside); !failure.empty()) {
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
    if (!moveBrokenAside() || !keepUnusableOriginal()) {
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
