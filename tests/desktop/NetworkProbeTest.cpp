/*
 * Checks how a routing table in the Linux format is turned into a reachability, first from text
 * alone and then from a file. The table cases call the static fromRouteTable() and touch no disk.
 * The file tests write a table into a temporary folder and ask a NetworkProbe for it, one of them
 * with a clock it moves by hand to see when the file is read again.
 */
#include "desktop/NetworkProbe.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace nextstop {
namespace {

namespace fs = std::filesystem;
using R = NetworkReachability;

const std::string header =
    "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";
// This route is up, yet loopback alone must not count as a network.
const std::string loRoute = "lo\t0000007F\t00000000\t0001\t0\t0\t0\t000000FF\t0\t0\t0\n";
const std::string ethDefault = "eth0\t00000000\t0100A8C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n";

// The text in what serves as the failure message and, once cleaned, as the test's name.
struct RouteCase {
    const char* what;
    std::string table;
    R expected;
};

class NetworkProbeTable : public testing::TestWithParam<RouteCase> {};

TEST_P(NetworkProbeTable, ReadsReachabilityFromRoutes) {
    EXPECT_EQ(NetworkProbe::fromRouteTable(GetParam().table), GetParam().expected) << GetParam().what;
}

// Flags is the fourth column, in hex, and its lowest bit means up: 0003 has it, 0002 and 0200 do
// not. The whole field must be hex, since 01zz read only as far as its digits would give 1 and
// pass for up.
INSTANTIATE_TEST_SUITE_P(
    NetworkProbe, NetworkProbeTable,
    testing::Values(
        RouteCase{"empty", "", R::NotReachable},
        RouteCase{"header only", header, R::NotReachable},
        RouteCase{"only loopback", header + loRoute, R::NotReachable},
        RouteCase{"eth0 up", header + loRoute + ethDefault, R::ReachableViaLocalAreaNetwork},
        RouteCase{"wireless up, no trailing newline",
                  header + "wlp2s0\t0000A8C0\t00000000\t0001\t0\t0\t600\t00FFFFFF",
                  R::ReachableViaLocalAreaNetwork},
        RouteCase{"flags without up", header + "eth0\t00000000\t0100A8C0\t0002\t0\t0\t0\t0\t0\t0\t0\n",
                  R::NotReachable},
        RouteCase{"reject route flags", header + "eth0\t00000000\t00000000\t0200\t0\t0\t0\t0\t0\t0\t0\n",
                  R::NotReachable},
        RouteCase{"too few columns", header + "eth0\t00000000\t0001\n", R::NotReachable},
        RouteCase{"flags not hex", header + "eth0\t00000000\t00000000\tzz01\t0\n", R::NotReachable},
        RouteCase{"flags half hex", header + "eth0\t00000000\t00000000\t01zz\t0\n", R::NotReachable},
        RouteCase{"blank and garbage lines, then a route",
                  header + "\n   \n\x01\x02 garbage\n" + ethDefault, R::ReachableViaLocalAreaNetwork},
        RouteCase{"spaces instead of tabs, no header",
                  "  enp0s3   00000000   0202000A   0003   0 0 0\n", R::ReachableViaLocalAreaNetwork},
        RouteCase{"crlf line ends", header + "eth0\t00000000\t00000000\t0001\r\n",
                  R::ReachableViaLocalAreaNetwork},
        RouteCase{"an interface merely named like loopback",
                  header + "lo0\t00000000\t00000000\t0001\t0\n", R::ReachableViaLocalAreaNetwork}),
    [](const testing::TestParamInfo<RouteCase>& info) {
        std::string name;
        // Turns "eth0 up" into "eth0_up", as test names allow no spaces. The cast is needed
        // because isalnum is undefined for negative char values.
        for (char c : std::string(info.param.what)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

class NetworkProbeFile : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test runs going on at the same time out of each other's folder.
        dir = fs::temp_directory_path() / ("nextstop-route-" + std::to_string(getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_F(NetworkProbeFile, ReadsTheTableFromItsFile) {
    fs::path table = dir / "route";
    // The unnamed stream closes at the end of the statement, so the text is in the file before the
    // probe reads it.
    std::ofstream(table) << header << loRoute;
    EXPECT_EQ(NetworkProbe(table).reachability(), R::NotReachable);

    std::ofstream(table, std::ios::app) << ethDefault;
    // A new probe holds no earlier reading, so the added route shows at once.
    EXPECT_EQ(NetworkProbe(table).reachability(), R::ReachableViaLocalAreaNetwork);
}

// Asked every frame, the probe still reads the table only a few times a second.
TEST_F(NetworkProbeFile, ReadsTheTableAgainOnlyOnceTheLastReadingIsStale) {
    fs::path table = dir / "route";
    std::ofstream(table) << header << loRoute;
    auto now = std::chrono::steady_clock::time_point{};
    // The clock captures now by reference, so adding to now moves the probe's time without any
    // waiting.
    NetworkProbe probe(table, [&] { return now; });
    EXPECT_EQ(probe.reachability(), R::NotReachable);
    std::ofstream(table, std::ios::app) << ethDefault;
    now += NetworkProbe::kFreshFor - std::chrono::milliseconds(1);
    EXPECT_EQ(probe.reachability(), R::NotReachable) << "read again within the same quarter second";
    // The reading is now exactly kFreshFor old, which already counts as stale; one millisecond
    // earlier it did not.
    now += std::chrono::milliseconds(1);
    EXPECT_EQ(probe.reachability(), R::ReachableViaLocalAreaNetwork);
}

TEST_F(NetworkProbeFile, UnreadableTableIsNotReachable) {
    EXPECT_EQ(NetworkProbe(dir / "missing").reachability(), R::NotReachable);
    // A folder exists but cannot be read as a table, which is a different failure from a missing
    // file.
    EXPECT_EQ(NetworkProbe(dir).reachability(), R::NotReachable);
}

}  // namespace
}  // namespace nextstop
