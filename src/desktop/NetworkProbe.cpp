/*
 * Tells whether a local network is there by looking for a route in the table that is up and not on
 * loopback. reachability() answers from a cached result and calls read() once that is too old;
 * read() loads the whole table and fromRouteTable() tests it line by line, stopping at the first
 * match.
 */
#include "desktop/NetworkProbe.h"

#include <charconv>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace nextstop {

namespace {
constexpr unsigned long routeUp = 0x1;  // RTF_UP

std::vector<std::string_view> columns(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t at = 0;
    while (true) {
        // Skipping separators first means a run of them yields no empty column, and trailing ones
        // end the loop.
        at = line.find_first_not_of(" \t\r", at);
        if (at == std::string_view::npos) break;
        std::size_t end = line.find_first_of(" \t\r", at);
        if (end == std::string_view::npos) end = line.size();
        out.push_back(line.substr(at, end - at));
        at = end;
    }
    return out;
}

// The header and broken lines fail here, since their flags are not hex.
bool isUpRoute(std::string_view line) {
    auto cols = columns(line);
    if (cols.size() < 4 || cols[0] == "lo") return false;
    unsigned long flags = 0;
    auto flagText = cols[3];
    auto [end, ec] = std::from_chars(flagText.data(), flagText.data() + flagText.size(), flags, 16);
    // The whole column must parse: in the header "Flags" the F is a hex digit, so it reads as 15
    // without an error, and only the end check rejects it.
    if (ec != std::errc{} || end != flagText.data() + flagText.size()) return false;
    return (flags & routeUp) != 0;
}
}  // namespace

NetworkProbe::NetworkProbe(std::filesystem::path routeTable, Clock clock)
    : routeTable_(std::move(routeTable)), clock_(std::move(clock)) {}

NetworkReachability NetworkProbe::reachability() const {
    const auto now = clock_();
    // A failed read is kept for this long too, as NotReachable.
    if (!readAt_ || now - *readAt_ >= kFreshFor) {
        last_ = read();
        readAt_ = now;
    }
    return last_;
}

NetworkReachability NetworkProbe::read() const {
    // Streamed rather than sized: /proc files report a length of 0.
    std::ifstream in(routeTable_);
    if (!in) return NetworkReachability::NotReachable;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return NetworkReachability::NotReachable;
    return fromRouteTable(text.str());
}

NetworkReachability NetworkProbe::fromRouteTable(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        if (isUpRoute(text.substr(at, end - at))) return NetworkReachability::ReachableViaLocalAreaNetwork;
        // Without a final newline this passes the size, which ends the loop.
        at = end + 1;
    }
    return NetworkReachability::NotReachable;
}

}  // namespace nextstop
