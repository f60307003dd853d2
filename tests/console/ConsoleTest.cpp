/*
 * Runs console scripts in-process against the small Fixture world and checks the exit code, the
 * printed lines, the diagnostic and the state left in the clock, the preferences and the probe.
 * The fixture's SetUp gives a test a newly loaded scene and restored statics. Its run() empties
 * the output and makes a new Console over the same world, so within a test the world's state
 * carries from one run to the next. The parameterised tests keep script and expected outcome
 * together in a case struct, whose PrintTo shows the script or a short label when a case fails.
 */
#include "console/Console.h"

#include <ostream>

#include <gtest/gtest.h>

#include "platform/Input.h"
#include "platform/Services.h"
#include "platform/Time.h"
#include "ConsoleScene.h"

namespace nextstop::consoletest {
namespace {

using ConsoleCommands = ConsoleFixture;

TEST_F(ConsoleCommands, QueriesPrintExactlyTheirLines) {
    // Recorded before the script starts, so `events` has an entry that no script line made, and it
    // must come first.
    GameAnalytics::get().GameStart();
    // `events` stands twice but its entries are printed once: looking at the list uses it up. The
    // comment, the blank line, the calls and the setting form of `pref` add no output, and the two
    // spaces inside the quoted text must survive.
    ASSERT_EQ(run("get ProbeBehaviour.label   # a comment\n"
                  "\n"
                  "get @Cube.position\n"
                  "get ProbeBehaviour.target\n"
                  "pref Score 7\n"
                  "pref Score\n"
                  "pref Missing\n"
                  "call ProbeBehaviour.Event\n"
                  "events\n"
                  "events\n"
                  "call ProbeBehaviour.Ad\n"
                  "ads\n"
                  "call ProbeBehaviour.Say(\"hello  there\")\n"
                  "log\n"
                  "call ProbeBehaviour.Open\n"
                  "opened\n"
                  "find Crate\n"
                  "find Nothing\n"),
              0)
        << console->diagnostic();
    // Hidden carries the Crate tag too, but its parent Panel is inactive, so `find Crate` lists
    // just Cube and Spare. A preference that was never set reads as 0, and a tag nobody has gives
    // an empty list, not an error.
    EXPECT_EQ(out.str(),
              "ProbeBehaviour.label = \"first\"\n"
              "@Cube.position = [1, 2, 3]\n"
              "ProbeBehaviour.target = {\"name\":\"Cube\",\"activeInHierarchy\":true}\n"
              "pref Score = 7\n"
              "pref Missing = 0\n"
              "event game_start\n"
              "event level_start 3\n"
              "ad rewarded_video\n"
              "log hello  there\n"
              "open https://example.org/x\n"
              "find Crate = [\"Cube\", \"Spare\"]\n"
              "find Nothing = []\n");
    // Asks the store itself, so the value is known to have gone beyond the console's own echo.
    EXPECT_EQ(PlayerPrefs::GetInt("Score"), 7);
}

struct ClockCase {
    const char* script;
    // Serves both as the clock's frame count and as the number of updates the probe must have
    // seen.
    long long frames;
    double unscaledSeconds;
    friend void PrintTo(const ClockCase& c, std::ostream* os) { *os << c.script; }
};

class ConsoleClock : public ConsoleFixture, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(ConsoleClock, AdvancesWholeFramesAtTheFrameTime) {
    ASSERT_EQ(run(GetParam().script), 0) << console->diagnostic();
    EXPECT_EQ(Time::frameCount, GetParam().frames);
    // The clock is a sum of frame times such as 1/60, which floating point cannot hold exactly,
    // hence the tolerance.
    EXPECT_NEAR(Time::unscaledTime, GetParam().unscaledSeconds, 1e-5);
    EXPECT_EQ(probe().frames, GetParam().frames) << "one Update a frame";
}

// `run` rounds up to whole frames: at 10 frames a second 0.25 s is 2.5 frames, so 3 run and 0.3 s
// pass. A change of `fps` applies from there on: 2/30 + 2/60 = 0.1 s. Without an `fps` line the
// rate is 60. The paused case still counts 30 frames, because unscaled time and updates go on at
// time scale 0.
INSTANTIATE_TEST_SUITE_P(
    Scripts, ConsoleClock,
    ::testing::Values(ClockCase{"frames 0", 0, 0}, ClockCase{"frames 3", 3, 3.0 / 60},
                      ClockCase{"run 1", 60, 1}, ClockCase{"run 0", 0, 0}, ClockCase{"fps 10\nrun 1", 10, 1},
                      ClockCase{"fps 10\nrun 0.25", 3, 0.3}, ClockCase{"fps 30\nframes 2\nfps 60\nframes 2", 4, 0.1},
                      ClockCase{"call ProbeBehaviour.Pause\nrun 0.5", 30, 0.5}));

TEST_F(ConsoleCommands, TimeScaleHoldsScaledClockAndWaits) {
    // The two paused seconds would be more than enough to end the wait if they counted. After
    // Resume the count is still 0 at 0.9 s and is 10 by 1.1 s, so the wait runs on scaled time
    // alone and the pause neither shortens nor cancels it.
    ASSERT_EQ(run("call ProbeBehaviour.Wait\n"
                  "call ProbeBehaviour.Pause\n"
                  "run 2\n"
                  "expect Time.time 0\n"
                  "expect ProbeBehaviour.count 0\n"
                  "call ProbeBehaviour.Resume\n"
                  "run 0.9\n"
                  "expect ProbeBehaviour.count 0\n"
                  "run 0.2\n"
                  "expect ProbeBehaviour.count 10\n"),
              0)
        << console->diagnostic();
}

TEST_F(ConsoleCommands, LoadAppliesAtTheEndOfTheNextFrame) {
    // `load` only asks for the scene: the old one still answers until a frame has run. Index 1 is
    // the place of Second in the list the fixture gives the world.
    ASSERT_EQ(run("load Second\n"
                  "expect Scene.name \"Fixture\"\n"
                  "frames 1\n"
                  "expect Scene.name \"Second\"\n"
                  "expect Scene.index 1\n"
                  "expect ProbeBehaviour.label \"in second\"\n"),
              0)
        << console->diagnostic();
}

TEST_F(ConsoleCommands, AHandlerThatLoadsRunsToItsEnd) {
    // The 99 is read from the Fixture's probe, which is still there after the call that asked for
    // the load. One frame later the same name finds the probe of Second, a new object whose count
    // is 0.
    ASSERT_EQ(run("call ProbeBehaviour.LoadSecond\n"
                  "expect ProbeBehaviour.count 99\n"
                  "expect Scene.name \"Fixture\"\n"
                  "frames 1\n"
                  "expect Scene.name \"Second\"\n"
                  "expect ProbeBehaviour.count 0\n"),
              0)
        << console->diagnostic();
}

struct PressCase {
    const char* script;
    // 1 when the press did nothing or bumped the count; PauseButton is what takes it to 0.
    float timeScale;
    int count;
    friend void PrintTo(const PressCase& c, std::ostream* os) { *os << c.script; }
};

class ConsolePress : public ConsoleFixture, public ::testing::WithParamInterface<PressCase> {};

TEST_P(ConsolePress, PressesOnlyWhatAPlayerCouldTouch) {
    // A press on a button that cannot be touched is no error: the script goes on and exits 0, and
    // the unchanged state shows that nothing happened. Pressing a missing object, or one with no
    // Button, is a bad line instead.
    ASSERT_EQ(run(GetParam().script), 0) << console->diagnostic();
    EXPECT_EQ(Time::timeScale, GetParam().timeScale);
    EXPECT_EQ(probe().count, GetParam().count);
}

// The locked and the hidden button both lead to Bump. Each is pressed once as built, leaving the
// count at 0, and once after a `set` removes its obstacle, giving 1. For HiddenButton the obstacle
// is its inactive parent. The path form finds the same PauseButton as the bare name.
INSTANTIATE_TEST_SUITE_P(Buttons, ConsolePress,
                         ::testing::Values(PressCase{"press PauseButton", 0, 0},
                                           PressCase{"press Canvas/PauseButton", 0, 0},
                                           PressCase{"press LockedButton", 1, 0},
                                           PressCase{"set @LockedButton.interactable true\npress LockedButton", 1, 1},
                                           PressCase{"press HiddenButton", 1, 0},
                                           PressCase{"set @Panel.active true\npress HiddenButton", 1, 1}));

struct VideoCase {
    const char* outcome;
    int countAfterAFrame;
    friend void PrintTo(const VideoCase& c, std::ostream* os) { *os << c.outcome; }
};

class ConsoleVideo : public ConsoleFixture, public ::testing::WithParamInterface<VideoCase> {};

TEST_P(ConsoleVideo, DecidesHowRewardedVideosEnd) {
    // The count must still be 0 right after the call, since the outcome reaches the probe during
    // the next frame and not inside the request.
    ASSERT_EQ(run(std::string("video ") + GetParam().outcome +
                  "\ncall ProbeBehaviour.Ad\nexpect ProbeBehaviour.count 0\nframes 1\nads\n"),
              0)
        << console->diagnostic();
    EXPECT_EQ(probe().count, GetParam().countAfterAFrame);
    EXPECT_EQ(out.str(), "ad rewarded_video\n") << "the request is made whatever comes of it";
}

// Only a video watched to its end pays the 100; a skipped one and one that was not to be had both
// leave the count alone.
INSTANTIATE_TEST_SUITE_P(Outcomes, ConsoleVideo,
                         ::testing::Values(VideoCase{"watched", 100}, VideoCase{"skipped", 0}, VideoCase{"none", 0}));

struct NetCase {
    const char* word;
    NetworkReachability reachability;
    friend void PrintTo(const NetCase& c, std::ostream* os) { *os << c.word; }
};

class ConsoleNet : public ConsoleFixture, public ::testing::WithParamInterface<NetCase> {};

TEST_P(ConsoleNet, SetsReachability) {
    ASSERT_EQ(run(std::string("net ") + GetParam().word), 0) << console->diagnostic();
    EXPECT_EQ(Application::internetReachability(), GetParam().reachability);
}

// These three words are the whole choice; another, such as wifi, is a bad line, as ConsoleBadLine
// shows.
INSTANTIATE_TEST_SUITE_P(Words, ConsoleNet,
                         ::testing::Values(NetCase{"none", NetworkReachability::NotReachable},
                                           NetCase{"carrier", NetworkReachability::ReachableViaCarrierDataNetwork},
                                           NetCase{"local", NetworkReachability::ReachableViaLocalAreaNetwork}));

TEST_F(ConsoleCommands, KeysAreHeldUntilReleased) {
    // The key line takes effect with the frame after it, so a frame has to run before the input
    // can be asked.
    ASSERT_EQ(run("key escape down\nframes 1"), 0) << console->diagnostic();
    EXPECT_TRUE(Input::GetKeyDown(Key::Escape));
    // This run makes a new Console, yet the key is still held: its state lives in the input, not
    // in the console. GetKeyDown was true for the one frame of the press, GetKey stays true until
    // the key is let up.
    ASSERT_EQ(run("frames 1"), 0);
    EXPECT_TRUE(Input::GetKey(Key::Escape));
    EXPECT_FALSE(Input::GetKeyDown(Key::Escape));
    ASSERT_EQ(run("key escape up\nframes 1"), 0);
    EXPECT_TRUE(Input::GetKeyUp(Key::Escape));
    EXPECT_FALSE(Input::GetKey(Key::Escape));
}

TEST_F(ConsoleCommands, SetThenExpectRoundTrips) {
    // The index after # counts from 0, so ProbeBehaviour#1 is the probe on Probe2. A reference is
    // set by a path and may be checked by name or by just some of its fields. Numbers compare with
    // a small tolerance, so 2.00001 matches 2, and an object that does not exist equals null.
    ASSERT_EQ(run("set ProbeBehaviour.level 4\n"
                  "expect ProbeBehaviour.level 4\n"
                  "set ProbeBehaviour.flag true\n"
                  "expect ProbeBehaviour.flag true\n"
                  "set ProbeBehaviour#1.target \"@Panel/Hidden\"\n"
                  "expect ProbeBehaviour#1.target \"Hidden\"\n"
                  "expect ProbeBehaviour#1.target {\"activeInHierarchy\": false}\n"
                  "set @Title.text \"两站\"\n"
                  "expect @Title.text \"两站\"\n"
                  "set Audio.paused true\n"
                  "expect Audio.paused true\n"
                  "expect @Nobody null\n"
                  "expect @Cube.position [1, 2.00001, 3]\n"),
              0)
        << console->diagnostic();
    // Reads the static member directly: the value written by name must have landed in the class
    // itself.
    EXPECT_EQ(ProbeBehaviour::level, 4);
}

TEST_F(ConsoleCommands, QuitEndsTheScriptAtOnce) {
    // Both lines after `quit` would show if they ran: the frame count would reach 6, and the
    // expect would fail because the time scale is 1.
    EXPECT_EQ(run("frames 1\nquit\nframes 5\nexpect Time.timeScale 3\n"), 0);
    EXPECT_EQ(Time::frameCount, 1);
}

struct ExpectCase {
    const char* line;
    const char* message;
    friend void PrintTo(const ExpectCase& c, std::ostream* os) { *os << c.line; }
};

class ConsoleExpectFails : public ConsoleFixture, public ::testing::WithParamInterface<ExpectCase> {};

TEST_P(ConsoleExpectFails, ExitsOneWithActualAndWanted) {
    EXPECT_EQ(run(std::string("frames 1\n\n") + GetParam().line + "\nframes 1\n"), 1);
    EXPECT_EQ(console->diagnostic(), GetParam().message);
    EXPECT_EQ(Time::frameCount, 1) << "nothing after the failed expect runs";
}

// Values are compared without conversion: false is not 0, and texts differ by case. The message
// repeats the wanted value as it was typed, [1,2,4], beside the actual one in the console's own
// form, [1, 2, 3]. One frame at the default rate is 1/60 s, printed as 0.0166667. A list check
// that fails, as with `opened`, gives the same kind of message as an expect.
INSTANTIATE_TEST_SUITE_P(
    Differences, ConsoleExpectFails,
    ::testing::Values(
        ExpectCase{"expect ProbeBehaviour.count 3", "expect failed at line 3: ProbeBehaviour.count = 0, wanted 3"},
        ExpectCase{"expect @Cube.position [1,2,4]", "expect failed at line 3: @Cube.position = [1, 2, 3], wanted [1,2,4]"},
        ExpectCase{"expect ProbeBehaviour.target null",
                   "expect failed at line 3: ProbeBehaviour.target = {\"name\":\"Cube\",\"activeInHierarchy\":true}, "
                   "wanted null"},
        ExpectCase{"expect Time.unscaledTime 1", "expect failed at line 3: Time.unscaledTime = 0.0166667, wanted 1"},
        ExpectCase{"expect ProbeBehaviour.label \"First\"",
                   "expect failed at line 3: ProbeBehaviour.label = \"first\", wanted \"First\""},
        ExpectCase{"expect ProbeBehaviour.flag 0", "expect failed at line 3: ProbeBehaviour.flag = false, wanted 0"},
        ExpectCase{"expect Pref.score 800", "expect failed at line 3: Pref.score = 0, wanted 800"},
        ExpectCase{"opened [\"https://example.org/x\"]",
                   "expect failed at line 3: opened = [], wanted [\"https://example.org/x\"]"}));

TEST_F(ConsoleCommands, SavedKeysAreRuntimeValues) {
    // The two ways to a saved value are tried in both directions: score is set as Pref.score and
    // read with `pref`, Lock15 is set with `pref` and read as Pref.Lock15. CarColor was not set
    // and reads 0. Pref knows a fixed set of names, so Pref.xyz is refused, whereas `pref Missing`
    // is not.
    ASSERT_EQ(run("set Pref.score 800\n"
                  "expect Pref.score 800\n"
                  "pref score\n"
                  "pref Lock15 1\n"
                  "expect Pref.Lock15 1\n"
                  "get Pref.Lock15\n"
                  "get Pref.CarColor\n"),
              0)
        << console->diagnostic();
    EXPECT_EQ(out.str(), "pref score = 800\nPref.Lock15 = 1\nPref.CarColor = 0\n");
    EXPECT_EQ(PlayerPrefs::GetInt("score"), 800);
}

struct ListCase {
    const char* script;
    int exit;
    const char* diagnostic;  // empty when the check holds
    friend void PrintTo(const ListCase& c, std::ostream* os) { *os << c.script; }
};

class ConsoleListChecks : public ConsoleFixture, public ::testing::WithParamInterface<ListCase> {};

TEST_P(ConsoleListChecks, CompareWhatWasRecordedInOrder) {
    // Puts one event on the list before any script line, so `events []` as a first line must fail.
    GameAnalytics::get().GameStart();
    EXPECT_EQ(run(GetParam().script), GetParam().exit);
    EXPECT_EQ(console->diagnostic(), GetParam().diagnostic);
    EXPECT_EQ(out.str(), "") << "the checking form prints nothing";
}

// A check uses up the entries as printing does: after `events ["game_start"]` holds, `events []`
// holds too. Order and number both matter: the same two events the other way round fail, and so
// does one ad where two are wanted.
INSTANTIATE_TEST_SUITE_P(
    Lists, ConsoleListChecks,
    ::testing::Values(
        ListCase{"events [\"game_start\"]", 0, ""},
        ListCase{"call ProbeBehaviour.Event\nevents [\"game_start\", \"level_start 3\"]", 0, ""},
        ListCase{"events [\"game_start\"]\nevents []", 0, ""},
        ListCase{"call ProbeBehaviour.Event\nevents [\"level_start 3\", \"game_start\"]", 1,
                 "expect failed at line 2: events = [\"game_start\", \"level_start 3\"], "
                 "wanted [\"level_start 3\", \"game_start\"]"},
        ListCase{"events []", 1, "expect failed at line 1: events = [\"game_start\"], wanted []"},
        ListCase{"ads []", 0, ""},
        ListCase{"call ProbeBehaviour.Ad\ncall ProbeBehaviour.Ad\nads [\"rewarded_video\", \"rewarded_video\"]", 0, ""},
        ListCase{"call ProbeBehaviour.Ad\nads [\"rewarded_video\", \"rewarded_video\"]", 1,
                 "expect failed at line 2: ads = [\"rewarded_video\"], wanted [\"rewarded_video\", \"rewarded_video\"]"},
        ListCase{"call ProbeBehaviour.Open\nopened [\"https://example.org/x\"]", 0, ""},
        ListCase{"call ProbeBehaviour.Open\nopened [\"https://example.org/y\"]", 1,
                 "expect failed at line 2: opened = [\"https://example.org/x\"], wanted [\"https://example.org/y\"]"}));

TEST_F(ConsoleCommands, AMistypedListLeavesTheEntriesForTheNextLook) {
    GameAnalytics::get().GameStart();
    // One Console takes both lines through execute, because run() would stop at the first.
    Console c(world, out);
    // game_start without quotes is no valid value, so the line is refused before the list is used
    // up. The next line can then still find the event.
    EXPECT_EQ(c.execute("events [game_start]", 1), Console::Outcome::BadLine);
    EXPECT_EQ(c.execute("events [\"game_start\"]", 2), Console::Outcome::Continue) << c.diagnostic();
}

struct BadLineCase {
    const char* line;
    const char* reason;  // a part of the message after "line 3: "
    friend void PrintTo(const BadLineCase& c, std::ostream* os) { *os << c.line; }
};

class ConsoleBadLine : public ConsoleFixture, public ::testing::WithParamInterface<BadLineCase> {};

TEST_P(ConsoleBadLine, ExitsTwoNamingTheLine) {
    EXPECT_EQ(run(std::string("frames 1\n# setting up\n") + GetParam().line + "\nframes 1\n"), 2);
    const std::string& d = console->diagnostic();
    // rfind with position 0 looks at the very start alone, so this asks whether the message begins
    // with the prefix.
    EXPECT_EQ(d.rfind("line 3: ", 0), 0u) << d;
    EXPECT_NE(d.find(GetParam().reason), std::string::npos) << d;
    EXPECT_EQ(out.str(), "") << "a bad line prints nothing";
    EXPECT_EQ(Time::frameCount, 1) << "nothing after the bad line runs";
}

// The numbers are chosen at the edges where a careless conversion would slip through: 99999999999
// does not fit 32 bits, 18446744073709551615 is the largest unsigned 64-bit value and would turn
// into -1 if cut down, and 1e400 is beyond a double. `run 1e300` is a valid double but far too
// many frames, so it meets the frame limit, while `run 1e400` is not even read as a number. Later
// is in the scene list but marked unavailable, so its message differs from that for Nowhere.
INSTANTIATE_TEST_SUITE_P(
    Lines, ConsoleBadLine,
    ::testing::Values(BadLineCase{"jump 3", "unknown command \"jump\""},
                      BadLineCase{"get Nosuch.count", "unknown class \"Nosuch\""},
                      BadLineCase{"get ProbeBehaviour.nosuch", "unknown member"},
                      BadLineCase{"get @Cube.nosuch", "unknown member"},
                      BadLineCase{"call ProbeBehaviour.Nosuch", "unknown method"},
                      BadLineCase{"call ProbeBehaviour.count", "is not a method"},
                      BadLineCase{"call ProbeBehaviour.Say", "needs a text"},
                      BadLineCase{"call ProbeBehaviour.Bump(\"x\")", "takes no text"},
                      BadLineCase{"set ProbeBehaviour.count nope", "bad value nope"},
                      BadLineCase{"set ProbeBehaviour.count \"x\"", "expected a 32-bit integer"},
                      BadLineCase{"set ProbeBehaviour.count", "missing argument"},
                      BadLineCase{"get", "missing argument"},
                      BadLineCase{"frames 1 2", "too many words"},
                      BadLineCase{"events [] []", "too many words"},
                      BadLineCase{"events now", "bad value now"},
                      BadLineCase{"ads 3", "ads needs a list of texts, got 3"},
                      BadLineCase{"events {\"name\": \"game_start\"}", "events needs a list of texts"},
                      BadLineCase{"opened [\"https://example.org/x\", 1]", "[1] is 1"},
                      BadLineCase{"get Pref.xyz", "unknown member: Pref has no member \"xyz\""},
                      BadLineCase{"get Pref.Lock1", "unknown member: Pref has no member \"Lock1\""},
                      BadLineCase{"set Pref.score 1.5", "bad value for Pref.score"},
                      BadLineCase{"set Pref.Lock2 99999999999", "32-bit integer"},
                      BadLineCase{"set ProbeBehaviour.count 18446744073709551615", "32-bit integer"},
                      BadLineCase{"set ProbeBehaviour.count 1e400", "bad value 1e400: number out of range"},
                      BadLineCase{"frames x", "frames needs a number"},
                      BadLineCase{"expect Time.time 0 about 1", "within TOLERANCE"},
                      BadLineCase{"expect Time.time 0 within", "within TOLERANCE"},
                      BadLineCase{"expect Time.time 0 within -1", "0 or more"},
                      BadLineCase{"frames -1", "whole number"},
                      BadLineCase{"frames 1.5", "whole number"},
                      BadLineCase{"run -1", "0 seconds or more"},
                      BadLineCase{"run soon", "run needs a number"},
                      BadLineCase{"run 1e300", "at most 1000000000000 frames"},
                      BadLineCase{"run 1e400", "run needs a number"},
                      BadLineCase{"fps 0", "above 0"},
                      BadLineCase{"fps 1e300", "0.001 to 1000000 frames a second"},
                      BadLineCase{"fps 1e-300", "0.001 to 1000000 frames a second"},
                      BadLineCase{"key nosuch down", "unknown key \"nosuch\""},
                      BadLineCase{"key escape sideways", "down or up"},
                      BadLineCase{"net wifi", "net needs none, local or carrier"},
                      BadLineCase{"video maybe", "video needs watched, skipped or none"},
                      BadLineCase{"load Nowhere", "no scene named \"Nowhere\""},
                      BadLineCase{"load Later", "scene \"Later\" is coming soon"},
                      BadLineCase{"pref Score x", "bad value x"},
                      BadLineCase{"pref Score 1.5", "32-bit integer"},
                      BadLineCase{"pref Score 99999999999", "32-bit integer"},
                      BadLineCase{"pref Score 18446744073709551615", "32-bit integer"},
                      BadLineCase{"expect ProbeBehaviour.count", "missing argument"},
                      BadLineCase{"expect ProbeBehaviour.count [1,", "missing ']'"},
                      BadLineCase{"set ProbeBehaviour.label \"open", "unclosed quote"},
                      BadLineCase{"expect ProbeBehaviour.Bump 1", "is a method"},
                      BadLineCase{"press Nobody", "no object named \"Nobody\""},
                      BadLineCase{"press Cube", "\"Cube\" has no Button"},
                      BadLineCase{"get @Nobody.active", "@Nobody is null"},
                      BadLineCase{"get ProbeBehaviour#7.count", "no ProbeBehaviour#7"}));

// nested(2) gives [[]]: `depth` lists, one inside the other, the innermost empty.
std::string nested(size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

struct HostileLineCase {
    // Also becomes the name of the test, so it must be unique here and made of letters and digits.
    // PrintTo shows it in place of the line, which can be 200000 characters long.
    const char* title;
    std::string line;
    const char* reason;
    friend void PrintTo(const HostileLineCase& c, std::ostream* os) { *os << c.title; }
};

class ConsoleHostileLine : public ConsoleFixture, public ::testing::WithParamInterface<HostileLineCase> {};

// A value nested too deep is refused as it is read, and any value a message shows is cut
// short, so neither a crash nor a screenful comes of it.
TEST_P(ConsoleHostileLine, IsABadLineWithAShortMessage) {
    EXPECT_EQ(run(GetParam().line + "\n"), 2);
    const std::string& d = console->diagnostic();
    // The message is cut here as well, so a failure of this very rule does not flood the test's
    // output.
    EXPECT_EQ(d.rfind("line 1: ", 0), 0u) << d.substr(0, 200);
    EXPECT_NE(d.find(GetParam().reason), std::string::npos) << d.substr(0, 200);
    // Holds for the whole message, prefix and reason included, although the value in the line may
    // have 100000 characters or more.
    EXPECT_LE(d.size(), 200u);
}

// 256 levels are still read, so the Deepest cases get past the reader and fail on the type
// instead: a list is no integer, and for `events` the outer list is fine but its entry [0] is
// another list. At 100000 levels the depth itself is the reason given. The long text is a valid
// value of the wrong type, while the long bare word is no value at all.
INSTANTIATE_TEST_SUITE_P(
    Lines, ConsoleHostileLine,
    ::testing::Values(
        HostileLineCase{"setTooDeep", "set ProbeBehaviour.count " + nested(100000), "nested deeper than 256 levels"},
        HostileLineCase{"expectTooDeep", "expect ProbeBehaviour.count " + nested(100000), "nested deeper than 256 levels"},
        HostileLineCase{"eventsTooDeep", "events " + nested(100000), "nested deeper than 256 levels"},
        HostileLineCase{"setDeepest", "set ProbeBehaviour.count " + nested(256), "expected a 32-bit integer, got [[[["},
        HostileLineCase{"eventsDeepest", "events " + nested(256), "needs a list of texts, but [0] is [[[["},
        HostileLineCase{"setLongText", "set ProbeBehaviour.count \"" + std::string(100000, 'x') + "\"",
                        "expected a 32-bit integer, got \"xxxx"},
        HostileLineCase{"setLongNonsense", "set ProbeBehaviour.count " + std::string(100000, 'x'), "bad value xxxx"}),
    [](const ::testing::TestParamInfo<HostileLineCase>& info) { return std::string(info.param.title); });

TEST_F(ConsoleCommands, StandardInputRunsLineByLine) {
    std::istringstream in("frames 2\nget Time.frameCount\nexpect Time.frameCount 9\nframes 1\n");
    // Made without a script, since the lines come from the stream given to run. The fixture's own
    // run() is not used, so `console` stays empty here and the diagnostic is asked of `c`.
    Console c(world, out);
    EXPECT_EQ(c.run(in), 1);
    EXPECT_EQ(out.str(), "Time.frameCount = 2\n");
    EXPECT_EQ(c.diagnostic(), "expect failed at line 3: Time.frameCount = 2, wanted 9");
}

}  // namespace
}  // namespace nextstop::consoletest
