#pragma once
// Player preferences: 32-bit integers by text key, kept in one small JSON file (prefs.json in
// the data directory). Every change rewrites the file atomically, so a crash at any instant
// leaves either the last write or the one before it, never a half-written file.
// Not thread-safe: the game touches preferences from its main thread only.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>

namespace nextstop {

class PreferenceStore {
public:
    // Reads `file` if present. A file that cannot be trusted (not JSON, or not an object) is
    // moved aside to `<file>.broken-<UTC time>` (or the first free `-2`, `-3`, … after it), a
    // warning is logged and the store starts empty; if it cannot be moved, that is logged as
    // an error and it stays as it is, never written over, with each write trying the move
    // again. A value that is not a 32-bit integer reads as absent and is logged; the other
    // keys are kept, and the file as read is copied to such an aside file before the first
    // write replaces it. An aside file never replaces one kept before. Files are written for
    // the owner alone. `now` gives the time that names aside files; tests fix it.
    using Clock = std::function<std::chrono::system_clock::time_point()>;
    explicit PreferenceStore(std::filesystem::path file, Clock now = std::chrono::system_clock::now);

    // 0 when absent.
    int32_t GetInt(const std::string& key) const;
    // Writes the whole file through at once when the value changes. A failed write is
    // logged as an error; the value stays in memory and the next SetInt tries again.
    void SetInt(const std::string& key, int32_t value);
    bool HasKey(const std::string& key) const;
    const std::filesystem::path& file() const { return file_; }

private:
    void load();
    void save();
    std::string asideBase() const;
    // Each false when the broken file or the copy is not aside yet, so the file must not be
    // replaced.
    bool moveBrokenAside();
    bool keepUnusableOriginal();

    std::filesystem::path file_;
    Clock now_;
    std::map<std::string, int32_t> values_;
    // Keys that JSON cannot hold (not valid UTF-8): readable this session, never written.
    std::set<std::string> sessionOnly_;
    // The last write failed, so the file is behind memory even if a value is unchanged.
    bool unsaved_ = false;
    // The file as read when it held unusable values; copied aside once, before the next write.
    std::optional<std::string> unusableOriginal_;
    // Why the file found at start is broken, while it still lies where the file goes.
    std::optional<std::string> broken_;
};

// Static facade used by game code: PlayerPrefs::GetInt("score") and so on.
class PlayerPrefs {
public:
    static int32_t GetInt(const std::string& key);
    static void SetInt(const std::string& key, int32_t value);
    static bool HasKey(const std::string& key);
    // Routes calls to `store` (not owned). nullptr falls back to an in-memory store, which
    // each Use(nullptr) clears, so tests start from nothing.
    static void Use(PreferenceStore* store);
    static PreferenceStore* current();
};

// Replaces `target` with `text` so that a crash leaves the old file or the new one: a temp
// file beside it, synced, renamed over it, the folder synced. "" on success, else what went
// wrong.
std::string writeAtomically(const std::filesystem::path& target, const std::string& text);

// $XDG_DATA_HOME/nextstop when XDG_DATA_HOME is set and non-empty, else
// $HOME/.local/share/nextstop.
std::filesystem::path DefaultDataDir();

}  // namespace nextstop
