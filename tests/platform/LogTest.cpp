/*
 * Checks that the log echoes warnings and errors to a stream at once, keeps info lines out of the
 * echo unless asked, and still keeps its lines for Take. The log's state is static, so the fixture
 * resets it around its tests and swaps the echo stream.
 */
#include "platform/Log.h"

#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace nextstop {
namespace {

// The echo is listened to here instead of standard error.
class LogEcho : public ::testing::Test {
protected:
    void SetUp() override {
        Log::Reset();
        Log::EchoTo(echoed);
    }
    void TearDown() override {
        // The stream must be handed back here, because echoed is destroyed with the fixture and
        // the log would go on writing to it.
        Log::EchoTo(std::cerr);
        Log::EchoInfo(false);
        Log::Reset();
    }
    std::ostringstream echoed;
};

TEST_F(LogEcho, WarningsAndErrorsAreEchoedAsTheyHappenAndStillKept) {
    Log::Info("random seed 1");
    Log::Warning("prefs.json is broken");
    EXPECT_EQ(echoed.str(), "nextstop: warning: prefs.json is broken\n") << "at once, info left out";
    Log::ErrorOnce("cannot load scene \"Level1\"");
    // The repeated text adds neither a second echo nor a second kept line.
    Log::ErrorOnce("cannot load scene \"Level1\"");
    EXPECT_EQ(echoed.str(), "nextstop: warning: prefs.json is broken\nnextstop: error: cannot load scene \"Level1\"\n");
    EXPECT_EQ(Log::Take(), (std::vector<std::string>{"random seed 1", "warning: prefs.json is broken",
                                                     "error: cannot load scene \"Level1\""}));
}

TEST_F(LogEcho, InfoLinesAreEchoedWhenAskedFor) {
    Log::EchoInfo(true);
    Log::Info("random seed 1");
    EXPECT_EQ(echoed.str(), "nextstop: random seed 1\n");
}

}  // namespace
}  // namespace nextstop
