#pragma once
// Network reachability on Linux, read from the kernel's routing table: a route on any
// interface but loopback means a local network is there.

#include "platform/Services.h"

#include <filesystem>
#include <string_view>

namespace nextstop {

class NetworkProbe final : public Network {
public:
    explicit NetworkProbe(std::filesystem::path routeTable = "/proc/net/route");
    // An unreadable table counts as no network.
    NetworkReachability reachability() const override;
    // Text in the /proc/net/route layout: a header, then "Iface Destination Gateway Flags …".
    static NetworkReachability fromRouteTable(std::string_view text);

private:
    std::filesystem::path routeTable_;
};

}  // namespace nextstop
