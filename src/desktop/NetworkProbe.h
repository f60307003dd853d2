#pragma once
// Network reachability on Linux, read from the kernel's routing table: a route on any
// interface but loopback means a local network is there. The table is read at most a few
// times a second however often the game asks; networks do not come and go faster.

#include "platform/Services.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>

namespace nextstop {

class NetworkProbe final : public Network {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    static constexpr std::chrono::milliseconds kFreshFor{250};

    explicit NetworkProbe(std::filesystem::path routeTable = "/proc/net/route",
                          Clock clock = [] { return std::chrono::steady_clock::now(); });
    // An unreadable table counts as no network.
    NetworkReachability reachability() const override;
    // Text in the /proc/net/route layout: a header, then "Iface Destination Gateway Flags …".
    static NetworkReachability fromRouteTable(std::string_view text);

private:
    NetworkReachability read() const;

    std::filesystem::path routeTable_;
    Clock clock_;
    mutable std::optional<std::chrono::steady_clock::time_point> readAt_;
    mutable NetworkReachability last_ = NetworkReachability::NotReachable;
};

}  // namespace nextstop
