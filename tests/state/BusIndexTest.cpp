// The saved bus index as the levels read it: a stored value that names none of the three buses
// plays with bus 0, is logged once a run and is never rewritten.

#include "state/BusIndex.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/PlayerPrefs.h"

namespace nextstop {
namespace {

struct Saved {
    int stored;
    int bus;
    bool logged;
};

class BusIndex : public ::testing::TestWithParam<Saved> {
protected:
    BusIndex() {
        PlayerPrefs::Use(nullptr);
        Log::Reset();
    }
    ~BusIndex() override { PlayerPrefs::Use(nullptr); }
};

TEST_P(BusIndex, NamesABusAndLogsAnyOtherValueOnce) {
    const Saved& c = GetParam();
    PlayerPrefs::SetInt("CarColor", c.stored);
    EXPECT_EQ(chosenBusIndex(), c.bus);
    EXPECT_EQ(chosenBusIndex(), c.bus) << "every reader gets the same answer";
    const std::vector<std::string> log = Log::Take();
    ASSERT_EQ(log.size(), c.logged ? 1u : 0u);
    if (c.logged) {
        EXPECT_NE(log[0].find("CarColor " + std::to_string(c.stored)), std::string::npos) << log[0];
    }
    EXPECT_EQ(PlayerPrefs::GetInt("CarColor"), c.stored);
}

INSTANTIATE_TEST_SUITE_P(Stored, BusIndex,
                         ::testing::Values(Saved{-1, 0, true}, Saved{0, 0, false}, Saved{1, 1, false},
                                           Saved{2, 2, false}, Saved{3, 0, true}, Saved{INT_MAX, 0, true},
                                           Saved{INT_MIN, 0, true}),
                         [](const auto& info) {
                             const int v = info.param.stored;
                             return (v < 0 ? "Minus" + std::to_string(-static_cast<long long>(v))
                                           : std::to_string(v));
                         });

// Each value that names no bus is its own cause, told once.
TEST(BusIndexLog, TellsEachStrayValueOnce) {
    PlayerPrefs::Use(nullptr);
    Log::Reset();
    for (int stored : {7, 7, -1, 7, -1}) {
        PlayerPrefs::SetInt("CarColor", stored);
        chosenBusIndex();
    }
    EXPECT_EQ(Log::Take().size(), 2u);
    PlayerPrefs::Use(nullptr);
}

}  // namespace
}  // namespace nextstop
