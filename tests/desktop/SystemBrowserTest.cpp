/*
 * Runs SystemBrowser against a small shell script that stands in for the system's opener, then
 * checks what reaches the script, what is refused and when its finished processes are collected.
 * The script appends its arguments to one file and afterwards its pid to another, so a new line in
 * the second file tells a test that the first is complete. Tests poll those files and the process
 * state instead of sleeping for a fixed time. The log is shared by the whole process, so the
 * fixture resets it around each test.
 */
#include "desktop/SystemBrowser.h"

#include "platform/Log.h"

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace nextstop {
namespace {

namespace fs = std::filesystem;

// A file that does not exist yet gives an empty list, so runs can be counted before the helper has
// written anything.
std::vector<std::string> linesOf(const fs::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Waits for a helper to get somewhere; a generous bound only guards against a hung test.
template <class Done>
bool eventually(Done done) {
    // The condition is tried before the clock is read, so one that already holds returns without
    // sleeping.
    auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
        if (std::chrono::steady_clock::now() > giveUp) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

bool hasExited(pid_t pid) {
    siginfo_t info{};
    // WNOWAIT: look without reaping, so the browser's own reaping is what the test sees.
    if (waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) != 0) return false;
    // With WNOHANG the call also succeeds while the child is still running. si_pid then stays
    // zero, so only a match with the pid means it has exited.
    return info.si_pid == pid;
}

// Only a failure with ECHILD counts as gone. A running child gives 0 and a finished one gives its
// pid, and both read as still ours.
bool isStillOurChild(pid_t pid) {
    int status = 0;
    return !(waitpid(pid, &status, WNOHANG) < 0 && errno == ECHILD);
}

class SystemBrowserTest : public testing::Test {
protected:
    void SetUp() override {
        Log::Reset();
        // The pid in the name keeps test processes running side by side out of each other's
        // directories.
        dir = fs::temp_directory_path() / ("nextstop-browser-" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        // Stands in for xdg-open: each argument on its own line, then its pid once done.
        helper = dir / "fake-open";
        // The temporary stream closes at the end of this statement, so the script is whole before
        // it is run. The quoted "$@" keeps an argument with spaces on one line, and $$ is the pid
        // of the shell running the script.
        std::ofstream(helper) << "#!/bin/sh\n"
                              << "for a in \"$@\"; do printf '%s\\n' \"$a\" >> '" << args().string() << "'; done\n"
                              << "echo $$ >> '" << done().string() << "'\n";
        // Without the execute bit the helper could not be started.
        fs::permissions(helper, fs::perms::owner_all);
    }
    void TearDown() override {
        fs::remove_all(dir);
        Log::Reset();
    }
    fs::path args() const { return dir / "args"; }
    fs::path done() const { return dir / "done"; }

    // Opens `address` and waits for the helper to finish; returns its pid.
    pid_t openAndWait(SystemBrowser& browser, const std::string& address) {
        // The file grows over a test, so the wait is for one line more than before: with two
        // earlier runs it ends at the third line.
        auto runs = linesOf(done()).size();
        browser.open(address);
        pid_t pid = 0;
        bool finished = eventually([&] { return linesOf(done()).size() > runs; });
        EXPECT_TRUE(finished) << "helper never ran for " << address;
        if (!finished) return 0;
        pid = std::stoi(linesOf(done()).back());
        // The script writes its pid while it is still running, so its exit has to be awaited
        // separately before a test looks at reaping.
        EXPECT_TRUE(eventually([&] { return hasExited(pid); }));
        return pid;
    }

    fs::path dir, helper;
};

TEST_F(SystemBrowserTest, HandsTheAddressOverAsExactlyOneArgument) {
    // This file would appear if a shell ever acted on one of the addresses below.
    const std::string x = (dir / "x").string();
    const std::vector<std::string> addresses = {
        "https://example.com/",
        "http://example.com/a page with spaces",
        "https://example.com/?q=1;touch " + x,
        "https://example.com/$(touch " + x + ")",
        "https://example.com/`touch " + x + "`",
        "https://example.com/'single' \"double\" | touch " + x,
        "https://example.com/$HOME*?",
    };
    SystemBrowser browser(helper.string());
    for (const auto& address : addresses) openAndWait(browser, address);

    // Waiting for each helper in turn keeps the lines in the order of the calls. An address split
    // into two arguments would add a line and break the match.
    EXPECT_EQ(linesOf(args()), addresses);
    EXPECT_FALSE(fs::exists(dir / "x"));
    EXPECT_TRUE(Log::Take().empty());
}

TEST_F(SystemBrowserTest, RefusesAnythingButWebAddresses) {
    SystemBrowser browser(helper.string());
    const std::vector<std::string> refused = {
        "file:///etc/passwd", "javascript:alert(1)", "", "ftp://example.com/",
        " https://example.com/", "httpx://example.com/", "-https://example.com/", "data:text/html,hi",
    };
    for (const auto& address : refused) browser.open(address);
    auto log = Log::Take();
    ASSERT_EQ(log.size(), refused.size());
    for (std::size_t i = 0; i < refused.size(); ++i)
        EXPECT_EQ(log[i], "warning: refused to open a non-web address: " + refused[i]);

    // One accepted address afterwards: if a refused one had started the helper, it shows here.
    openAndWait(browser, "https://example.com/after");
    EXPECT_EQ(linesOf(args()), std::vector<std::string>{"https://example.com/after"});
    EXPECT_EQ(linesOf(done()).size(), 1u);
}

TEST_F(SystemBrowserTest, ReapsFinishedHelpersOnTheNextCall) {
    SystemBrowser browser(helper.string());
    pid_t first = openAndWait(browser, "https://example.com/1");
    ASSERT_GT(first, 0);
    EXPECT_TRUE(isStillOurChild(first));  // a zombie until someone reaps it

    browser.open("https://example.com/2");
    EXPECT_FALSE(isStillOurChild(first));

    ASSERT_TRUE(eventually([&] { return linesOf(done()).size() == 2; }));
    pid_t second = std::stoi(linesOf(done()).back());
    ASSERT_TRUE(eventually([&] { return hasExited(second); }));
    browser.open("not a web address");  // a refused call reaps too
    EXPECT_FALSE(isStillOurChild(second));
}

TEST_F(SystemBrowserTest, ReapsFinishedHelpersWhenDestroyed) {
    // Declared outside the block so that the pid outlives the browser. openAndWait has already
    // seen the helper exit when the destructor runs.
    pid_t pid = 0;
    {
        SystemBrowser browser(helper.string());
        pid = openAndWait(browser, "https://example.com/");
        ASSERT_GT(pid, 0);
    }
    EXPECT_FALSE(isStillOurChild(pid));
}

TEST_F(SystemBrowserTest, LogsAHelperThatCannotStart) {
    // Covers both a full path to a missing file and a bare command name.
    for (std::string command : {(dir / "missing-helper").string(), std::string("nextstop-no-such-command")}) {
        SystemBrowser browser(command);
        EXPECT_NO_THROW(browser.open("https://example.com/"));
        auto log = Log::Take();
        ASSERT_EQ(log.size(), 1u) << command;
        // rfind from position 0 matches only at the start, so the reason that follows the command
        // may vary.
        EXPECT_EQ(log[0].rfind("error: could not start " + command, 0), 0u) << log[0];
    }
}

}  // namespace
}  // namespace nextstop
