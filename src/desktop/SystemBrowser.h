#pragma once
// Opens web addresses in the user's browser through a helper command (xdg-open by default).
// The address goes to the command as one argument, never through a shell.

#include "platform/Services.h"

#include <string>
#include <sys/types.h>
#include <vector>

namespace nextstop {

class SystemBrowser final : public Browser {
public:
    explicit SystemBrowser(std::string command = "xdg-open");
    ~SystemBrowser() override;
    SystemBrowser(const SystemBrowser&) = delete;
    SystemBrowser& operator=(const SystemBrowser&) = delete;

    // Only http:// and https:// addresses; anything else is refused with a warning.
    // Returns at once; the helper is reaped on a later call or on destruction.
    void open(const std::string& address) override;

private:
    void reapFinished();

    std::string command_;
    std::vector<pid_t> running_;
};

}  // namespace nextstop
