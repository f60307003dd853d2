/*
 * Checks a preference store that keeps integers by key in a JSON file, and the static facade in
 * front of it. The fixture gives each test a fresh folder and an emptied log; a typical test
 * plants a file, opens a store on it, writes a value, then compares the folder listing, the raw
 * file text and the log lines. A second store opened on the same path stands for a restart, since
 * it can know just what reached the disk. The last test starts a separate writer process over and
 * over, kills it after a random delay and checks that the file still holds a complete value.
 */
#include "platform/PlayerPrefs.h"

#include "platform/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <regex>
#include <sstream>
#include <thread>

namespace nextstop {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// Reads the whole file as raw bytes. A missing file gives an empty string, the same as an empty
// one, so tests that care about the difference also look at the folder listing.
std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Truncates or creates the file. The stream is a temporary, so it is flushed and closed before the
// function returns and a store opened next sees the full text.
void writeText(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Directory iteration has no fixed order, so the names are sorted to make them comparable with a
// literal list. Sorting also puts "prefs.json" ahead of "prefs.json.broken-...", which tests rely
// on when they take names[0] and names[1].
std::vector<std::string> namesIn(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class PreferenceStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::Reset();
        PlayerPrefs::Use(nullptr);
        // The process id keeps test processes running side by side apart, and the counter
        // separates the tests within one process.
        static int counter = 0;
        dir_ = fs::path(::testing::TempDir()) /
               ("nextstop-prefs-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        // The facade holds a plain pointer to a store that may be a local of the test body,
        // already destroyed by now. Resetting it keeps the next test from reaching through it.
        PlayerPrefs::Use(nullptr);
        Log::Reset();
        // The error_code overload reports a failed removal through ec instead of throwing out of
        // TearDown.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    fs::path file() const { return dir_ / "prefs.json"; }

    fs::path dir_;
};

TEST_F(PreferenceStoreTest, ValuesSurviveARestart) {
    // None of the parent folders exist, so the store has to create the whole chain before its
    // first save can succeed.
    const fs::path nested = dir_ / "not" / "yet" / "prefs.json";
    {
        PreferenceStore store(nested);
        store.SetInt("score", 12);
        store.SetInt("Score", -7);  // keys are case-sensitive
        store.SetInt("max", INT32_MAX);
        store.SetInt("min", INT32_MIN);
        store.SetInt("zero", 0);
        store.SetInt("", 3);
        store.SetInt("score", 40);  // overwrite
    }
    // A new store shares no memory with the first, so whatever it returns was read back from disk.
    PreferenceStore again(nested);
    EXPECT_EQ(again.GetInt("score"), 40);
    EXPECT_EQ(again.GetInt("Score"), -7);
    EXPECT_EQ(again.GetInt("max"), INT32_MAX);
    EXPECT_EQ(again.GetInt("min"), INT32_MIN);
    EXPECT_TRUE(again.HasKey("zero"));
    EXPECT_EQ(again.GetInt(""), 3);
    EXPECT_FALSE(again.HasKey("SCORE"));
    // Comparing parsed JSON ignores spacing and key order, yet still fails on an extra, missing or
    // wrongly typed entry.
    EXPECT_EQ(Json::parse(readText(nested)),
              Json({{"score", 40}, {"Score", -7}, {"max", INT32_MAX}, {"min", INT32_MIN}, {"zero", 0}, {"", 3}}));
    // The saves must also clean up after themselves: a temp file left beside the preferences would
    // show up in this list.
    EXPECT_EQ(namesIn(nested.parent_path()), std::vector<std::string>{"prefs.json"});
    EXPECT_TRUE(Log::Take().empty());
}

TEST_F(PreferenceStoreTest, AbsentKeyReadsZeroAndMissingFileIsQuietlyEmpty) {
    PreferenceStore store(file());
    // GetInt returns 0 both for an absent key and for a stored 0, so HasKey is what tells them
    // apart. The check after it also proves that reading a key does not create it.
    EXPECT_EQ(store.GetInt("score"), 0);
    EXPECT_FALSE(store.HasKey("score"));
    store.SetInt("other", 0);
    EXPECT_TRUE(store.HasKey("other"));
    EXPECT_FALSE(store.HasKey("score"));
    EXPECT_TRUE(Log::Take().empty());
}

TEST_F(PreferenceStoreTest, AcceptsAHandWrittenFileAtTheLimits) {
    writeText(file(), "{\"max\":2147483647,\n  \"min\" : -2147483648, \"zero\": 0}");
    PreferenceStore store(file());
    EXPECT_EQ(store.GetInt("max"), INT32_MAX);
    EXPECT_EQ(store.GetInt("min"), INT32_MIN);
    EXPECT_TRUE(store.HasKey("zero"));
    // Saving is the moment a file with unusable values gets copied aside, so the listing is
    // checked after a write: both int32 limits must count as usable and cause no copy.
    store.SetInt("zero", 1);
    EXPECT_EQ(namesIn(dir_), std::vector<std::string>{"prefs.json"});
    EXPECT_TRUE(Log::Take().empty());
}

// Covers text that does not parse as well as valid JSON whose top level is not an object. Both are
// treated as a broken file as a whole, unlike a single bad value inside an object.
TEST_F(PreferenceStoreTest, BrokenFileIsMovedAsideReportedAndReplacedOnNextWrite) {
    const struct {
        const char* name;
        const char* text;
    } cases[] = {
        {"bad json", "{\"a\": 1,"},
        {"empty file", ""},
        {"array", "[1, 2]"},
        {"bare number", "5"},
        {"string at the top", "\"{}\""},
    };
    // Matches names such as prefs.json.broken-20240102T030405Z, with an optional number like -2 at
    // the end for when the plain name is taken. regex_match needs the whole name to fit, so stray
    // text before or after fails.
    const std::regex asideName(R"(prefs\.json\.broken-\d{8}T\d{6}Z(-\d+)?)");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // c is a reference into the array, so the pointer difference is the case's index. It gives
        // every case its own folder, and files set aside by one cannot be counted in another.
        const fs::path dir = dir_ / std::to_string(&c - cases);
        fs::create_directories(dir);
        const fs::path path = dir / "prefs.json";
        writeText(path, c.text);

        PreferenceStore store(path);
        EXPECT_FALSE(store.HasKey("a"));
        EXPECT_FALSE(store.HasKey("good"));

        const std::vector<std::string> names = namesIn(dir);
        // One entry means the broken file was moved and not copied: prefs.json itself is gone
        // until the next write. ASSERT is used because names[0] is read right after.
        ASSERT_EQ(names.size(), 1u);
        EXPECT_TRUE(std::regex_match(names[0], asideName)) << names[0];
        const fs::path aside = dir / names[0];
        EXPECT_EQ(readText(aside), c.text);

        // Take also empties the log, so the check at the end of the loop body sees just what the
        // later write and reopening logged.
        const std::vector<std::string> lines = Log::Take();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_TRUE(lines[0].starts_with("warning: ")) << lines[0];
        EXPECT_NE(lines[0].find(path.string()), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find(aside.string()), std::string::npos) << lines[0];

        store.SetInt("a", 7);
        EXPECT_EQ(Json::parse(readText(path)), Json({{"a", 7}}));
        EXPECT_EQ(PreferenceStore(path).GetInt("a"), 7);
        // The save that creates the new prefs.json must leave the file kept aside byte for byte as
        // it was.
        EXPECT_EQ(readText(aside), c.text);
        EXPECT_TRUE(Log::Take().empty());
    }
}

TEST_F(PreferenceStoreTest, UnusableValueReadsAsAbsentKeepsTheOtherKeysAndIsCopiedAsideOnce) {
    // None of these is an integer within int32. 1.0 is refused because the JSON parser types it as
    // floating point despite its whole value, and 2147483648 and -2147483649 each lie one step
    // outside the range.
    const char* cases[] = {"12.7", "1.0", "\"800\"", "null", "[1]", "{\"b\": 1}",
                           "2147483648", "-2147483649", "true"};
    const std::regex asideName(R"(prefs\.json\.broken-\d{8}T\d{6}Z(-\d+)?)");
    for (const auto& bad : cases) {
        SCOPED_TRACE(bad);
        const fs::path dir = dir_ / std::to_string(&bad - cases);
        fs::create_directories(dir);
        const fs::path path = dir / "prefs.json";
        // Spacing the game would never write, so only a byte-for-byte copy matches.
        const std::string original = std::string("{\"purchase1\":1,\n\t\"score\" :  ") + bad + " , \"Lock2\": 1}";
        writeText(path, original);

        PreferenceStore store(path);
        EXPECT_EQ(store.GetInt("purchase1"), 1);
        EXPECT_EQ(store.GetInt("Lock2"), 1);
        EXPECT_EQ(store.GetInt("score"), 0);
        EXPECT_FALSE(store.HasKey("score"));
        std::vector<std::string> lines = Log::Take();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_TRUE(lines[0].starts_with("warning: ")) << lines[0];
        EXPECT_NE(lines[0].find(path.string()), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find("\"score\""), std::string::npos) << lines[0];
        // Reading alone changes nothing on disk, so restarts without a write pile up no copies.
        EXPECT_EQ(namesIn(dir), std::vector<std::string>{"prefs.json"});
        EXPECT_EQ(readText(path), original);

        // The first write would drop the unusable value from prefs.json, so this is when the
        // original must be copied aside. The copy is made even though the write gives that same
        // key a good value.
        store.SetInt("score", 5);
        std::vector<std::string> names = namesIn(dir);
        ASSERT_EQ(names.size(), 2u);
        ASSERT_EQ(names[0], "prefs.json");
        EXPECT_TRUE(std::regex_match(names[1], asideName)) << names[1];
        const fs::path aside = dir / names[1];
        EXPECT_EQ(readText(aside), original);
        EXPECT_EQ(Json::parse(readText(path)), Json({{"purchase1", 1}, {"Lock2", 1}, {"score", 5}}));
        lines = Log::Take();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(aside.string()), std::string::npos) << lines[0];

        // After the first save the file holds usable values alone, so neither another write by
        // this store nor one by a freshly opened store has a reason for a second copy.
        store.SetInt("Lock3", 1);
        PreferenceStore again(path);
        again.SetInt("Lock4", 1);
        EXPECT_EQ(namesIn(dir), names);
        EXPECT_EQ(readText(aside), original);
        EXPECT_EQ(again.GetInt("score"), 5);
        EXPECT_EQ(again.GetInt("purchase1"), 1);
        EXPECT_TRUE(Log::Take().empty());
    }
}

// The file disappears after the store has read it, so the copy kept aside can come just from the
// text the store still holds in memory.
TEST_F(PreferenceStoreTest, FailedAsideCopyIsLoggedAndRetriedFromTheFileAsRead) {
    const fs::path folder = dir_ / "data";
    const fs::path path = folder / "prefs.json";
    const std::string original = "{\"purchase1\": 1, \"score\": 12.7}";
    fs::create_directories(folder);
    writeText(path, original);
    PreferenceStore store(path);
    // Throws away the warning about the unusable score, so the next Take holds just what the
    // failed save logs.
    Log::Take();

    fs::remove_all(folder);
    // A regular file now has the folder's name, so the folder cannot be created and the save has
    // to fail.
    writeText(folder, "a file where the folder should be");
    store.SetInt("Lock2", 1);
    const std::vector<std::string> lines = Log::Take();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].starts_with("error: ")) << lines[0];

    // Once the folder can be made, the same value must still reach the disk, original first.
    fs::remove(folder);
    // The value equals the one already in memory. A store that skipped unchanged values without
    // remembering the failed save would write nothing here.
    store.SetInt("Lock2", 1);
    const std::vector<std::string> names = namesIn(folder);
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(readText(folder / names[1]), original);
    EXPECT_EQ(Json::parse(readText(path)), Json({{"purchase1", 1}, {"Lock2", 1}}));
}

// Both stores normally open within the same second, so their time stamps can be equal and the
// second file then needs a different name. The contents are compared instead of the names, which
// depend on the clock.
TEST_F(PreferenceStoreTest, SecondBrokenFileDoesNotOverwriteTheFirst) {
    writeText(file(), "first");
    PreferenceStore one(file());
    writeText(file(), "second");
    PreferenceStore two(file());

    std::vector<std::string> contents;
    for (const auto& name : namesIn(dir_)) contents.push_back(readText(dir_ / name));
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(Log::Take().size(), 2u);
}

TEST_F(PreferenceStoreTest, LeftoverTempFileFromACrashIsIgnoredAndRemoved) {
    writeText(file(), "{\"lives\": 3}");
    writeText(dir_ / "prefs.json.tmp.999999", "{\"lives\": 9");  // cut short by a crash
    writeText(dir_ / "notes.txt", "keep me");

    PreferenceStore store(file());
    EXPECT_EQ(store.GetInt("lives"), 3);
    EXPECT_TRUE(Log::Take().empty());
    // Opening and reading were enough to remove the temp file, as nothing has been written. The
    // unrelated notes.txt must survive, so the cleanup has to go by name and not sweep the folder.
    EXPECT_EQ(namesIn(dir_), (std::vector<std::string>{"notes.txt", "prefs.json"}));
}

// --- files next to the preferences ---------------------------------------------------------

const std::chrono::system_clock::time_point kStampTime = std::chrono::system_clock::from_time_t(1704164645);
// The UTC spelling of kStampTime: 1704164645 is 97445 seconds after the start of 1 January 2024,
// which is one day, 3 hours, 4 minutes and 5 seconds. The two must change together, or the
// expected aside names no longer match.
const std::string kStamp = "20240102T030405Z";
// Passed to a store as its clock, so the name of a file kept aside is known in advance.
std::chrono::system_clock::time_point stampTime() { return kStampTime; }

// The temp name a store in this process uses for the given file. It contains the process id, so it
// is right just for stores living in the test process itself.
fs::path tempName(const fs::path& file) { return file.string() + ".tmp." + std::to_string(::getpid()); }

// Warnings are allowed, since keeping a file aside logs one; just lines at error level count.
bool noErrors(const std::vector<std::string>& lines) {
    return std::none_of(lines.begin(), lines.end(), [](const std::string& l) { return l.starts_with("error: "); });
}

// A save goes through a temp file whose name can be predicted. If a symbolic link already has that
// name, opening it for writing would change or create the link's target, so the link itself has to
// be replaced.
TEST_F(PreferenceStoreTest, ALinkPlantedAtTheTempNameIsReplacedNotFollowed) {
    const struct {
        const char* name;
        bool unusableValue;  // the save first keeps the original aside
        bool dangling;
    } cases[] = {
        {"link to a file", false, false},
        {"dangling link", false, true},
        {"link to a file, original kept aside", true, false},
        {"dangling link, original kept aside", true, true},
    };
    const std::string original = "{\"score\": 1.5, \"Lock2\": 1}";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path dir = dir_ / std::to_string(&c - cases);
        const fs::path path = dir / "prefs.json", victim = dir_ / ("victim-" + std::to_string(&c - cases));
        fs::create_directories(dir);
        if (c.unusableValue) writeText(path, original);
        // The store is opened before the link is made, because opening can clear leftover temp
        // files and the link must still be there when the save begins.
        PreferenceStore store(path, stampTime);
        Log::Take();
        if (!c.dangling) writeText(victim, "not yours");
        fs::create_symlink(victim, tempName(path));

        store.SetInt("score", 5);
        // symlink_status does not follow links, so this proves that nothing at all was created at
        // the target. In the other cases the target exists and must keep its text.
        if (c.dangling) EXPECT_FALSE(fs::exists(fs::symlink_status(victim)));
        else EXPECT_EQ(readText(victim), "not yours");
        // Renaming the link into place would turn prefs.json into a link, and reading through it
        // would still give the right JSON, so this needs its own check.
        EXPECT_FALSE(fs::is_symlink(path));
        EXPECT_EQ(Json::parse(readText(path))["score"], 5);
        std::vector<std::string> expected{"prefs.json"};
        if (c.unusableValue) {
            expected.push_back("prefs.json.broken-" + kStamp);
            EXPECT_EQ(readText(dir / expected.back()), original);
        }
        EXPECT_EQ(namesIn(dir), expected);
        EXPECT_TRUE(noErrors(Log::Take()));
    }
}

TEST_F(PreferenceStoreTest, WrittenFilesAreTheOwnersOnlyUnderAnyUmask) {
    // With ordinary creation modes these masks would give 0644, 0600 and 0664, while the test
    // expects 0600 throughout. The folder names and traces show the mask in decimal: 18, 63 and 2.
    for (const mode_t mask : {mode_t{022}, mode_t{077}, mode_t{002}}) {
        SCOPED_TRACE("umask " + std::to_string(mask));
        const fs::path dir = dir_ / std::to_string(mask);
        const fs::path path = dir / "prefs.json";
        fs::create_directories(dir);
        writeText(path, "{\"score\": 1.5}");
        // The umask belongs to the whole process, so it is changed just around the save and put
        // back before anything else creates files.
        const mode_t before = ::umask(mask);
        // One statement covers both files: opening finds the unusable 1.5, and SetInt then copies
        // the original aside and writes the new prefs.json.
        PreferenceStore(path, stampTime).SetInt("score", 5);
        ::umask(before);
        for (const fs::path& file : {path, dir / ("prefs.json.broken-" + kStamp)})
            EXPECT_EQ(fs::status(file).permissions() & fs::perms::mask, fs::perms::owner_read | fs::perms::owner_write)
                << file;
    }
}

TEST_F(PreferenceStoreTest, AsideFilesAlreadyKeptAreNeverOverwritten) {
    const struct {
        const char* name;
        const char* text;
    } cases[] = {{"broken file", "{not json"}, {"unusable value", "{\"score\": 1.5, \"Lock2\": 1}"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path dir = dir_ / std::to_string(&c - cases);
        const fs::path path = dir / "prefs.json";
        fs::create_directories(dir);
        std::map<std::string, std::string> kept;
        // Fills the plain name and the suffixes -2 to -999, the first name having no number. The
        // store must find a name beyond these 999 without touching one of them.
        for (int n = 1; n <= 999; ++n) {
            const std::string name = "prefs.json.broken-" + kStamp + (n == 1 ? "" : "-" + std::to_string(n));
            kept[name] = "kept " + std::to_string(n);
            writeText(dir / name, kept[name]);
        }
        writeText(path, c.text);

        // The broken file is set aside while the store opens and the unusable value when SetInt
        // saves. Doing both in one line lets the same checks serve the two cases.
        PreferenceStore(path, stampTime).SetInt("Lock3", 1);
        std::vector<std::string> added;
        for (const std::string& name : namesIn(dir)) {
            if (kept.contains(name)) EXPECT_EQ(readText(dir / name), kept[name]) << name;
            else if (name != "prefs.json") added.push_back(name);
        }
        // What the extra name looks like is left open; it just has to be a single new file holding
        // the original text and be named in the log.
        ASSERT_EQ(added.size(), 1u);
        EXPECT_EQ(readText(dir / added[0]), c.text);
        const std::vector<std::string> lines = Log::Take();
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                                [&](const std::string& l) { return l.find((dir / added[0]).string()) != std::string::npos; }));
        EXPECT_TRUE(noErrors(lines));
    }
}

TEST_F(PreferenceStoreTest, BrokenFileThatCannotBeMovedAsideIsLeftAndNeverWrittenOver) {
    // As long as a name may be, so no aside name fits beside it while its temp name still does.
    const fs::path path = dir_ / std::string(240, 'p');
    writeText(path, "{not json");
    PreferenceStore store(path, stampTime);
    std::vector<std::string> lines = Log::Take();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].starts_with("error: ")) << lines[0];
    EXPECT_NE(lines[0].find("cannot be moved aside"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(path.string()), std::string::npos) << lines[0];
    EXPECT_FALSE(store.HasKey("not json"));

    // Since the broken file is still in place, saving would destroy its content. The store
    // therefore keeps the value in memory, logs an error and leaves the disk alone.
    store.SetInt("score", 5);
    EXPECT_EQ(store.GetInt("score"), 5);
    EXPECT_EQ(readText(path), "{not json");
    lines = Log::Take();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].starts_with("error: ")) << lines[0];
    // Shows that the refused save left no temp file behind either.
    EXPECT_EQ(namesIn(dir_), std::vector<std::string>{path.filename().string()});
}

TEST_F(PreferenceStoreTest, FailedWriteIsLoggedKeepsTheValueAndIsRetried) {
    const fs::path blocker = dir_ / "blocker";
    writeText(blocker, "a file where the folder should be");
    // The parent of this path is a regular file, so the store can neither read the preferences nor
    // create their folder. Opening it logs nothing; the single error below belongs to the save.
    const fs::path path = blocker / "prefs.json";

    PreferenceStore store(path);
    store.SetInt("level", 5);
    EXPECT_EQ(store.GetInt("level"), 5);
    const std::vector<std::string> lines = Log::Take();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].starts_with("error: ")) << lines[0];

    // Once the folder can be made, setting the same value again must still reach the disk.
    fs::remove(blocker);
    store.SetInt("level", 5);
    EXPECT_EQ(Json::parse(readText(path)), Json({{"level", 5}}));
    EXPECT_TRUE(Log::Take().empty());
}

// JSON text has to be UTF-8, so such a key cannot be written. It must not block the others: "ok"
// still reaches the file, and two saves with the bad key in memory log one error between them.
TEST_F(PreferenceStoreTest, KeyThatIsNotUtf8IsKeptForTheSessionOnly) {
    PreferenceStore store(file());
    store.SetInt("\xff\xfe", 1);
    store.SetInt("ok", 2);
    EXPECT_EQ(store.GetInt("\xff\xfe"), 1);
    EXPECT_EQ(Json::parse(readText(file())), Json({{"ok", 2}}));
    const std::vector<std::string> lines = Log::Take();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].starts_with("error: ")) << lines[0];
}

TEST_F(PreferenceStoreTest, FacadeUsesTheStoreOrAnInMemoryFallback) {
    ASSERT_EQ(PlayerPrefs::current(), nullptr);
    PlayerPrefs::SetInt("coins", 4);
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 4);
    EXPECT_TRUE(PlayerPrefs::HasKey("coins"));
    EXPECT_TRUE(namesIn(dir_).empty());
    // Passing nullptr again also empties the in-memory fallback, which is how the fixture keeps
    // values from leaking between tests.
    PlayerPrefs::Use(nullptr);
    EXPECT_FALSE(PlayerPrefs::HasKey("coins"));
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 0);

    writeText(file(), "{\"coins\": 11}");
    PreferenceStore store(file());
    PlayerPrefs::Use(&store);
    EXPECT_EQ(PlayerPrefs::current(), &store);
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 11);
    PlayerPrefs::SetInt("stars", 2);
    EXPECT_TRUE(store.HasKey("stars"));
    // A separate store reads the file afresh, so this proves the facade's write went through to
    // disk and not just into the store's memory.
    EXPECT_EQ(PreferenceStore(file()).GetInt("stars"), 2);
}

TEST(DefaultDataDirTest, FollowsXdgDataHomeThenHome) {
    // Copies the value into a string, because the pointer from getenv may stop being valid once
    // setenv changes the variable. An unset variable becomes nullopt, so restore can unset it
    // again.
    const auto saved = [](const char* name) -> std::optional<std::string> {
        const char* v = std::getenv(name);
        return v ? std::optional<std::string>(v) : std::nullopt;
    };
    const auto restore = [](const char* name, const std::optional<std::string>& v) {
        if (v) ::setenv(name, v->c_str(), 1);
        else ::unsetenv(name);
    };
    const std::optional<std::string> xdg = saved("XDG_DATA_HOME"), home = saved("HOME");

    const struct {
        const char* xdg;  // nullptr: unset
        fs::path expected;
    } cases[] = {
        {"/data/xdg", "/data/xdg/nextstop"},
        {"", "/home/player/.local/share/nextstop"},
        {nullptr, "/home/player/.local/share/nextstop"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xdg ? c.xdg : "(unset)");
        ::setenv("HOME", "/home/player", 1);
        if (c.xdg) ::setenv("XDG_DATA_HOME", c.xdg, 1);
        else ::unsetenv("XDG_DATA_HOME");
        EXPECT_EQ(DefaultDataDir(), c.expected);
    }
    restore("XDG_DATA_HOME", xdg);
    restore("HOME", home);
}

// --- Killing a writer at random moments ---

struct Writer {
    // Stays -1 when the pipe or the fork failed, which the test checks before it signals or waits
    // for the process.
    pid_t pid = -1;
    int progress = -1;  // read end: the values the writer has started writing
};

Writer spawnWriter(const fs::path& file) {
    int fds[2];
    // Close-on-exec on both ends keeps the read end out of the writer. The child clears the flag
    // on its write end alone, whose number it receives as its second argument.
    if (::pipe2(fds, O_CLOEXEC) != 0) return {};
    const std::string exe = NEXTSTOP_PREFS_WRITER;
    // The argument strings and argv are built before the fork, so the child has nothing left to
    // allocate and makes just system calls before exec.
    std::string fileArg = file.string(), fdArg = std::to_string(fds[1]);
    char* argv[] = {const_cast<char*>(exe.c_str()), fileArg.data(), fdArg.data(), nullptr};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::fcntl(fds[1], F_SETFD, 0);  // the writer keeps this end across exec
        ::execv(exe.c_str(), argv);
        ::_exit(127);
    }
    ::close(fds[1]);
    if (pid < 0) {
        ::close(fds[0]);
        return {};
    }
    // By now the parent has closed its copy of the write end. Otherwise the pipe would stay open
    // after the writer's death and drainProgress would wait forever for the end of input.
    return {pid, fds[0]};
}

// Waits until the writer says it is about to write, so that a slow start (a loaded or
// instrumented machine) never uses up the random delay before the first write.
std::string awaitFirstWrite(int fd) {
    std::string bytes;
    char buf[sizeof(int32_t)];
    while (bytes.size() < sizeof(int32_t)) {
        // Asks for no more than the bytes missing from the first value, so later values stay in
        // the pipe for drainProgress. End of input, as when the writer could not start, returns a
        // short string and does not hang.
        const ssize_t n = ::read(fd, buf, sizeof(int32_t) - bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        bytes.append(buf, static_cast<size_t>(n));
    }
    return bytes;
}

// Reads to the end of the pipe and closes it, starting from bytes already taken by
// awaitFirstWrite. Those must be passed in, or the sequence would lack its first value.
std::vector<int32_t> drainProgress(int fd, std::string bytes = {}) {
    char buf[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        bytes.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    // The division drops an incomplete value at the end: 10 bytes give two values and the last 2
    // bytes are ignored.
    std::vector<int32_t> values(bytes.size() / sizeof(int32_t));
    if (!values.empty()) std::memcpy(values.data(), bytes.data(), values.size() * sizeof(int32_t));
    return values;
}

// The file must be whole: a JSON object holding just "n".
::testing::AssertionResult readN(const fs::path& file, int32_t& n) {
    // With exceptions turned off, text that does not parse gives a discarded value, so a damaged
    // file becomes a readable test failure.
    const Json json = Json::parse(readText(file), nullptr, false);
    if (json.is_discarded()) return ::testing::AssertionFailure() << "not JSON: " << readText(file);
    if (!json.is_object() || json.size() != 1 || !json.contains("n") || !json["n"].is_number_integer()) {
        return ::testing::AssertionFailure() << "unexpected content: " << json.dump();
    }
    n = json["n"].get<int32_t>();
    return ::testing::AssertionSuccess();
}

TEST_F(PreferenceStoreTest, KilledWriterLeavesTheLastOrPreviousValue) {
    PreferenceStore(file()).SetInt("n", 0);

    const unsigned seed = std::random_device{}();
    // Puts the seed into failure messages so the same delays can be drawn again, though process
    // timing still varies between runs.
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> delayUs(0, 20000);

    int32_t before = 0;
    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const Writer writer = spawnWriter(file());
        ASSERT_GT(writer.pid, 0) << std::strerror(errno);
        const std::string first = awaitFirstWrite(writer.progress);
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
        ::kill(writer.pid, SIGKILL);
        int status = 0;
        // Waiting for the writer to be gone comes before reading the file and the pipe: no write
        // can still be under way, and its end of the pipe is closed.
        ASSERT_EQ(::waitpid(writer.pid, &status, 0), writer.pid);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "writer ended by itself, status " << status;

        // It resumes from the file and counts up by one.
        const std::vector<int32_t> started = drainProgress(writer.progress, first);
        for (size_t i = 0; i < started.size(); ++i) {
            ASSERT_EQ(started[i], before + 1 + static_cast<int32_t>(i));
        }

        // The one write that may have been cut short is the last one started.
        int32_t now = 0;
        ASSERT_TRUE(readN(file(), now));
        const int32_t last = started.empty() ? before : started.back();
        if (started.empty()) {
            EXPECT_EQ(now, before);
        } else {
            // Values are announced before they are written. If the file held 10 and 11, 12, 13
            // were announced, it must now hold 13 or 12, depending on whether the last write
            // finished.
            EXPECT_TRUE(now == last || now == last - 1) << "file " << now << ", last started " << last;
        }
        before = now;
    }
    // Guards against an empty success: if each writer died before finishing a write, the file
    // would stay at 0 and the checks in the loop would still pass.
    EXPECT_GT(before, 0) << "the writer never finished a write";

    PreferenceStore store(file());
    EXPECT_EQ(store.GetInt("n"), before);
    EXPECT_TRUE(Log::Take().empty());
    // Killed writers may leave temp files under their own process ids. Opening the store above has
    // to clear them without logging.
    EXPECT_EQ(namesIn(dir_), std::vector<std::string>{"prefs.json"});
}

}  // namespace
}  // namespace nextstop
