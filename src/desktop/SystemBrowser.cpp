/*
 * Hands a web address to a helper program and returns without waiting for it. Started process ids
 * are kept in running_, and those that have ended are collected at the next open() or on
 * destruction.
 */
#include "desktop/SystemBrowser.h"

#include "platform/Log.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

extern char** environ;

namespace nextstop {

namespace {
bool isWebAddress(const std::string& address) {
    return address.starts_with("http://") || address.starts_with("https://");
}
}  // namespace

SystemBrowser::SystemBrowser(std::string command) : command_(std::move(command)) {}

// Does not wait for helpers still running, nor stop them.
SystemBrowser::~SystemBrowser() { reapFinished(); }

void SystemBrowser::open(const std::string& address) {
    reapFinished();
    if (!isWebAddress(address)) {
        Log::Warning("refused to open a non-web address: " + address);
        return;
    }
    // posix_spawnp wants mutable strings; copies keep ours untouched.
    std::string program = command_;
    std::string argument = address;
    // No shell is involved, so characters like & in the address arrive unchanged as one argument.
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    // The error comes back as the result, not through errno.
    int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (rc != 0) {
        Log::Error("could not start " + command_ + ": " + std::strerror(rc));
        return;
    }
    running_.push_back(pid);
}

// Only our own helpers: waiting on any child would steal other parts' exit statuses.
void SystemBrowser::reapFinished() {
    std::erase_if(running_, [](pid_t pid) {
        int status = 0;
        pid_t r = waitpid(pid, &status, WNOHANG);
        // A result of 0 means still running, so the id stays. Errors such as ECHILD drop it, as it
        // could never be collected; an interrupted call is tried again next time.
        return r == pid || (r < 0 && errno != EINTR);
    });
}

}  // namespace nextstop
