/*
 * Runs a text script of one-line commands against a World: loading scenes, advancing frames,
 * reading and writing values by expression, and checking what the game did. run feeds numbered
 * lines to execute, which splits a line, finds its command in a table and calls the handler.
 * Handlers refuse bad input by throwing, and execute turns that into BadLine with a diagnostic; a
 * failed check returns ExpectFailed instead. Scene loads are only requested by a handler, so their
 * failures are noticed afterwards by comparing the world's failure count before and after the
 * line. The first outcome other than Continue ends the run and decides the exit code.
 */
#include "console/Console.h"

#include <algorithm>
#include <cmath>
#include <istream>
#include <ostream>
#include <sstream>

#include "console/ConsoleError.h"
#include "console/LineSplitter.h"
#include "console/MemberLookup.h"
#include "console/RuntimeValues.h"
#include "console/ValueFormat.h"
#include "console/ValueMatch.h"
#include "platform/Button.h"
#include "platform/Input.h"
#include "platform/JsonFile.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/Services.h"
#include "platform/World.h"
#include "vehicle/Autopilot.h"

namespace nextstop {

namespace {
// Reads one word as JSON or throws. A syntax fault gets a wording of its own, since the usual
// cause is a text typed without quotes; a limit fault keeps the reason the parser gave.
Json valueOf(const std::string& word) {
    Json value;
    std::string why;
    switch (parseJson(word, value, why)) {
        case JsonFault::None: return value;
        case JsonFault::Syntax: why = "not JSON (texts need quotes)"; break;
        case JsonFault::Limit: break;
    }
    throw ConsoleError("bad value " + shortText(word) + ": " + why);
}

// A bare word, or a quoted text when it holds spaces: scene names, keys, tags.
std::string nameOf(const std::string& word) {
    // Only a leading quote sends the word through the JSON reader, so Fixture and "Fixture" give
    // the same name, and a bare 12 stays the text 12.
    if (word.empty() || word.front() != '"') return word;
    Json j = valueOf(word);
    if (!j.is_string()) throw ConsoleError("bad name " + shortText(word));
    return j.get<std::string>();
}

// More frames than any script waits for, and few enough to count in a double exactly.
constexpr double kMaxFrames = 1e12;
// Frame rates a frame time (a float) holds without running to zero or infinity.
constexpr double kMinFps = 1e-3;
constexpr double kMaxFps = 1e6;

// The word must be a JSON number: 1e3 and 0.5 are accepted, a quoted "5" is refused. The command
// is passed in only to name it in the message.
double numberOf(const std::string& word, const char* command) {
    Json j;
    std::string why;
    if (parseJson(word, j, why) != JsonFault::None || !j.is_number())
        throw ConsoleError(std::string(command) + " needs a number, got " + shortText(word));
    return j.get<double>();
}

// Accepts any spelling of a whole number, so 3, 3.0 and 3e0 all give 3, while 2.5 and -1 are
// refused. The upper bound is checked before the cast, because casting a double too large for long
// long is undefined.
long long wholeNumberOf(const std::string& word, const char* command) {
    double d = numberOf(word, command);
    if (d < 0 || std::floor(d) != d || d > kMaxFrames)
        throw ConsoleError(std::string(command) + " needs a whole number from 0 to 1000000000000, got " +
                           shortText(word));
    return static_cast<long long>(d);
}

// Finds the concrete recording service R behind the interface the world holds. Another
// implementation, or an empty pointer, makes the cast give null, so the command ends as a bad line
// instead of using the wrong type. The reference is borrowed: the world's services keep ownership.
template <class R, class S>
R& recorder(const std::unique_ptr<S>& service, const char* what) {
    auto* r = dynamic_cast<R*>(service.get());
    if (!r) throw ConsoleError(std::string(what) + " are not recorded in this build");
    return *r;
}

std::string choices(const char* a, const char* b, const char* c) {
    return std::string(a) + ", " + b + " or " + c;
}
}  // namespace

Console::Console(World& world, std::ostream& out, std::string script)
    : world_(world), out_(out), script_(std::move(script)), navigator_(world) {
    // Done before any line can run, since expressions find their types by name.
    RuntimeValues::registerAll();
}

// Exit codes tell a game that failed (1: an expect or a load the game asked for) from a script
// that is wrong (2). Reaching quit counts as success.
int Console::exitCode(Outcome o) {
    switch (o) {
        case Outcome::ExpectFailed:
        case Outcome::LoadFailed: return 1;
        case Outcome::BadLine: return 2;
        default: return 0;
    }
}

int Console::run() {
    std::istringstream in(script_);
    return run(in);
}

// Every line is counted from 1, blank ones included, so a number in a diagnostic matches the
// script as an editor shows it. Input that runs out without a failure returns 0.
int Console::run(std::istream& in) {
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        Outcome o = execute(line, ++number);
        if (o != Outcome::Continue) return exitCode(o);
    }
    return 0;
}

const std::vector<Console::Command>& Console::commands() {
    // Built once, on first use. The two numbers are the fewest and most words allowed after the
    // command name, and execute checks them before calling the handler, so a handler may read a[0]
    // up to its minimum without looking. A wider range leaves the handler to check the rest, as
    // expect does for three words.
    static const std::vector<Command> table = {
        {"load", 1, 1, "load NAME", &Console::load},
        {"frames", 1, 1, "frames N", &Console::frames},
        {"run", 1, 1, "run SECONDS", &Console::runFor},
        {"fps", 1, 1, "fps N", &Console::fps},
        {"call", 1, 1, "call Class.method or Class.method(\"text\")", &Console::call},
        {"press", 1, 1, "press NAME", &Console::press},
        {"get", 1, 1, "get EXPR", &Console::get},
        {"set", 2, 2, "set EXPR VALUE", &Console::set},
        {"expect", 2, 4, "expect EXPR VALUE [within TOLERANCE]", &Console::expect},
        {"pref", 1, 2, "pref KEY or pref KEY N", &Console::pref},
        {"key", 2, 2, "key NAME down|up", &Console::key},
        {"net", 1, 1, "net none|local|carrier", &Console::net},
        {"video", 1, 1, "video watched|skipped|none", &Console::video},
        {"events", 0, 1, "events or events [\"game_start\", ...]", &Console::events},
        {"ads", 0, 1, "ads or ads [\"interstitial\", ...]", &Console::ads},
        {"log", 0, 0, "log", &Console::log},
        {"opened", 0, 1, "opened or opened [\"https://...\", ...]", &Console::opened},
        {"find", 1, 1, "find TAG", &Console::find},
        {"autoplay", 1, 1, "autoplay on|off", &Console::autoplay},
        {"quit", 0, 0, "quit", &Console::quit},
    };
    return table;
}

Console::Outcome Console::execute(std::string_view line, int lineNumber) {
    line_ = lineNumber;
    // Taken before the handler runs, so that only failures from this line's own frames are noticed
    // below.
    const uint64_t failures = world_.loadFailureCount();
    Outcome outcome = Outcome::Continue;
    try {
        Words words = LineSplitter::split(line);
        // A line without words is no command; it leaves the outcome and the last diagnostic alone.
        if (words.empty()) return Outcome::Continue;
        auto it = std::find_if(commands().begin(), commands().end(),
                               [&](const Command& c) { return words[0] == c.name; });
        if (it == commands().end()) throw ConsoleError("unknown command \"" + shortText(words[0]) + "\"");
        Words args(words.begin() + 1, words.end());
        if (args.size() < it->minArgs || args.size() > it->maxArgs)
            throw ConsoleError(std::string(args.size() < it->minArgs ? "missing argument" : "too many words") +
                               ", expected: " + it->usage);
        outcome = (this->*it->handler)(args);
    } catch (const std::exception& e) {
        // ConsoleError and anything the world threw at us: either way the line is not done.
        diagnostic_ = "line " + std::to_string(lineNumber) + ": " + e.what();
        outcome = Outcome::BadLine;
    }
    // Looked at only when the line itself went well: a bad line or failed expect keeps its own
    // diagnostic instead of having it replaced by the load's.
    if (outcome == Outcome::Continue && world_.loadFailureCount() != failures) outcome = loadFailed(lineNumber);
    out_.flush();
    return outcome;
}

// A scene that could not be loaded during this line's frames: the script's own `load` is a
// bad line of its own; one the game asked for ends the run as a failure of the game.
Console::Outcome Console::loadFailed(int lineNumber) {
    const World::LoadFailure& failure = world_.lastLoadFailure();
    const bool asked = !loadScene_.empty() && failure.scene == loadScene_ && world_.sceneLoads() == loadsAtLoad_;
    diagnostic_ = "line " + std::to_string(asked ? loadLine_ : lineNumber) + ": " + failure.reason;
    // One load command answers for one failure at most. This must come after the diagnostic and
    // asked have been worked out.
    loadScene_.clear();
    return asked ? Outcome::BadLine : Outcome::LoadFailed;
}

// A load that fails partway does not stop the loop; execute looks at the failure count once the
// remaining frames have run. An exception from a frame does end it, and the line becomes a bad
// line.
void Console::advance(long long frames) {
    for (long long i = 0; i < frames; ++i) world_.Frame(frameTime_);
}

// --- the world and time ----------------------------------------------------------------------

Console::Outcome Console::load(const Words& a) {
    // The name must be in the world's list and available before anything is requested, so a
    // refused load changes neither the world nor the fields loadFailed relies on.
    std::string name = nameOf(a[0]);
    const auto& scenes = world_.sceneList();
    if (std::find(scenes.begin(), scenes.end(), name) == scenes.end())
        throw ConsoleError("no scene named \"" + name + "\"");
    if (!world_.sceneAvailable(name)) throw ConsoleError("scene \"" + name + "\" is coming soon");
    world_.requestLoad(name);
    // Remembered for loadFailed: the load may fail during a later line, and the name, this line's
    // number and the load count tell it whom to blame.
    loadScene_ = name;
    loadLine_ = line_;
    loadsAtLoad_ = world_.sceneLoads();
    return Outcome::Continue;
}

Console::Outcome Console::frames(const Words& a) {
    advance(wholeNumberOf(a[0], "frames"));
    return Outcome::Continue;
}

Console::Outcome Console::runFor(const Words& a) {
    double seconds = numberOf(a[0], "run");
    if (seconds < 0) throw ConsoleError("run needs 0 seconds or more, got " + shortText(a[0]));
    // Whole frames: the first count whose unscaled time reaches `seconds`, float noise aside.
    const double frames = std::ceil(seconds / frameTime_ - 1e-4);
    // Guards the cast below; a huge time such as 1e300 is stopped here too, even if the division
    // gave infinity.
    if (frames > kMaxFrames)
        throw ConsoleError("run needs a time of at most 1000000000000 frames, got " + shortText(a[0]));
    advance(static_cast<long long>(frames));
    return Outcome::Continue;
}

Console::Outcome Console::fps(const Words& a) {
    double n = numberOf(a[0], "fps");
    if (n <= 0) throw ConsoleError("fps needs a number above 0, got " + shortText(a[0]));
    if (n < kMinFps || n > kMaxFps)
        throw ConsoleError("fps needs 0.001 to 1000000 frames a second, got " + shortText(a[0]));
    // Applies to frames advanced from now on: after fps 50 each lasts 0.02 s. The float lies
    // slightly below 0.02, so run 1 divides to about 50.000001; the small amount runFor subtracts
    // before rounding up keeps that at 50 frames instead of 51.
    frameTime_ = static_cast<float>(1.0 / n);
    return Outcome::Continue;
}

// --- values ---------------------------------------------------------------------------------

Console::Outcome Console::call(const Words& a) {
    Expression e = Expression::parse(a[0]);
    // Class.method names a method up front, so a misspelt one says so.
    if (!e.objectRoot && e.steps.size() == 1 && !e.steps[0].isIndex)
        if (const TypeInfo* t = TypeRegistry::find(e.root); t && !t->method(e.steps[0].member) &&
                                                            !MemberLookup::of(*t, e.steps[0].member))
            throw ConsoleError("unknown method: " + e.root + " has no method \"" + e.steps[0].member + "\"");
    // Located only after the check above, so a misspelt method is reported as such even when no
    // object of the class can be found.
    Place p = navigator_.locate(e);
    p.call(world_, e.argument);
    return Outcome::Continue;
}

Console::Outcome Console::press(const Words& a) {
    std::string name = nameOf(a[0]);
    // Object names may be written as they appear in expressions, with a leading @; only one is
    // removed, so @Play and Play look up the same object.
    if (!name.empty() && name.front() == '@') name.erase(0, 1);
    GameObject* o = navigator_.lookup().find(name);
    if (!o) throw ConsoleError("no object named \"" + name + "\"");
    auto* button = o->GetComponent<Button>();
    if (!button) throw ConsoleError("\"" + name + "\" has no Button");
    // As a player would: a hidden button cannot be touched.
    if (o->activeInHierarchy()) world_.call(*button, "press", [button] { button->press(); });
    return Outcome::Continue;
}

Console::Outcome Console::get(const Words& a) {
    Expression e = Expression::parse(a[0]);
    // Read before writing anything: a bad name must not leave half a line behind.
    std::string shown = ValueFormat::format(navigator_.locate(e).read());
    out_ << e.text << " = " << shown << '\n';
    return Outcome::Continue;
}

Console::Outcome Console::set(const Words& a) {
    Expression e = Expression::parse(a[0]);
    // The place is found before the value is read, so with both wrong the message is about the
    // expression.
    Place p = navigator_.locate(e);
    Json value = valueOf(a[1]);
    try {
        p.write(value, navigator_.lookup());
    } catch (const FieldError& error) {
        // Rethrown to put the expression in the message; the field error alone speaks only of the
        // value.
        throw ConsoleError("bad value for " + e.text + ": " + error.what());
    }
    return Outcome::Continue;
}

Console::Outcome Console::expect(const Words& a) {
    Expression e = Expression::parse(a[0]);
    Place p = navigator_.locate(e);
    Json wanted = valueOf(a[1]);
    std::optional<double> tolerance;
    if (a.size() > 2) {
        // The command table lets three words through, as in expect X 1 within, so the missing
        // tolerance is caught here.
        if (a.size() != 4 || a[2] != "within") throw ConsoleError("expect takes \"within TOLERANCE\" after its value");
        tolerance = numberOf(a[3], "within");
        if (!(*tolerance >= 0)) throw ConsoleError("within needs a tolerance of 0 or more, got " + shortText(a[3]));
    }
    // Read after every argument has been checked, so a mistyped expect is a bad line and never a
    // failed one.
    Value actual = p.read();
    if (ValueMatch::matches(actual, wanted, tolerance)) return Outcome::Continue;
    diagnostic_ = "expect failed at line " + std::to_string(line_) + ": " + e.text + " = " +
                  ValueFormat::format(actual) + ", wanted " + a[1] + (tolerance ? " within " + shortText(a[3]) : "");
    // Returned and not thrown: execute would turn an exception into BadLine, and the exit code
    // would be 2 instead of 1.
    return Outcome::ExpectFailed;
}

Console::Outcome Console::pref(const Words& a) {
    std::string key = nameOf(a[0]);
    if (a.size() == 1) {
        out_ << "pref " << key << " = " << PlayerPrefs::GetInt(key) << '\n';
        return Outcome::Continue;
    }
    Json value = valueOf(a[1]);
    int32_t n = 0;
    try {
        // Goes through the codec for int32_t fields, so a preference value is judged by the same
        // rules as set on such a field. Nothing is stored unless it succeeds.
        FieldCodec<int32_t>::read(n, value, navigator_.lookup());
    } catch (const FieldError& error) {
        throw ConsoleError("bad value for pref " + key + ": " + error.what());
    }
    PlayerPrefs::SetInt(key, n);
    return Outcome::Continue;
}

// --- the player and the outside world -------------------------------------------------------

Console::Outcome Console::key(const Words& a) {
    auto k = keyFromName(a[0]);
    if (!k) throw ConsoleError("unknown key \"" + shortText(a[0]) + "\"");
    if (a[1] != "down" && a[1] != "up") throw ConsoleError("key needs down or up, got " + shortText(a[1]));
    // Down and up are separate lines, so a script can advance frames between them.
    world_.input().setKey(*k, a[1] == "down");
    return Outcome::Continue;
}

Console::Outcome Console::net(const Words& a) {
    auto& network = recorder<FixedNetwork>(world_.services().network, "network conditions");
    if (a[0] == "none") network.value = NetworkReachability::NotReachable;
    else if (a[0] == "local") network.value = NetworkReachability::ReachableViaLocalAreaNetwork;
    else if (a[0] == "carrier") network.value = NetworkReachability::ReachableViaCarrierDataNetwork;
    else throw ConsoleError("net needs " + choices("none", "local", "carrier") + ", got " + shortText(a[0]));
    return Outcome::Continue;
}

Console::Outcome Console::video(const Words& a) {
    auto& ads = recorder<RecordingAds>(world_.services().ads, "adverts");
    if (a[0] == "watched") ads.videoOutcome = VideoOutcome::Watched;
    else if (a[0] == "skipped") ads.videoOutcome = VideoOutcome::Skipped;
    else if (a[0] == "none") ads.videoOutcome = VideoOutcome::NoneReady;
    else throw ConsoleError("video needs " + choices("watched", "skipped", "none") + ", got " + shortText(a[0]));
    return Outcome::Continue;
}

// Takes what a recorder holds since the last look and prints it one a line after `word`, or,
// given a list, checks it against the list in order the way `expect` checks a value.
Console::Outcome Console::recorded(const char* command, const char* word, const Words& a,
                                   const std::function<std::vector<std::string>()>& take) {
    Json wanted;
    if (!a.empty()) {
        // Checked before taking, so a mistyped list leaves the entries for the next look.
        wanted = valueOf(a[0]);
        if (!wanted.is_array())
            throw ConsoleError(std::string(command) + " needs a list of texts, got " + shortText(a[0]));
        // Checks each entry so that the message can point at the bad one: events ["a", 3] is
        // refused naming [1].
        for (size_t i = 0; i < wanted.size(); ++i)
            if (!wanted[i].is_string())
                throw ConsoleError(std::string(command) + " needs a list of texts, but [" + std::to_string(i) +
                                   "] is " + shortJson(wanted[i]));
    }
    std::vector<std::string> entries = take();
    if (a.empty()) {
        for (auto& e : entries) out_ << word << ' ' << e << '\n';
        return Outcome::Continue;
    }
    // An empty take becomes an empty array, so events [] passes exactly when nothing was recorded.
    // The comparison is exact: order, repeats and length all count.
    Json actual = entries;
    if (actual == wanted) return Outcome::Continue;
    diagnostic_ = "expect failed at line " + std::to_string(line_) + ": " + command + " = " +
                  ValueFormat::format(actual) + ", wanted " + a[0];
    return Outcome::ExpectFailed;
}

Console::Outcome Console::events(const Words& a) {
    // The recorder is looked up inside the callback, so a mistyped list is reported before a build
    // without a recorder is.
    return recorded("events", "event", a, [this] {
        std::vector<std::string> entries;
        // An event with an argument becomes one text with a space between, so a name level with
        // argument 3 is listed as "level 3".
        for (auto& e : recorder<RecordingAnalytics>(world_.services().analytics, "analytics events").take())
            entries.push_back(e.name + (e.argument.empty() ? "" : " " + e.argument));
        return entries;
    });
}

Console::Outcome Console::ads(const Words& a) {
    return recorded("ads", "ad", a, [this] {
        std::vector<std::string> entries;
        for (AdRequest r : recorder<RecordingAds>(world_.services().ads, "adverts").take())
            entries.push_back(adRequestName(r));
        return entries;
    });
}

Console::Outcome Console::log(const Words&) {
    for (auto& line : Log::Take()) out_ << "log " << line << '\n';
    return Outcome::Continue;
}

Console::Outcome Console::opened(const Words& a) {
    return recorded("opened", "open", a, [this] {
        return recorder<RecordingBrowser>(world_.services().browser, "opened addresses").take();
    });
}

Console::Outcome Console::find(const Words& a) {
    std::string tag = nameOf(a[0]);
    // Starts as an array, so a tag that no object carries prints as an empty list and not as null.
    Json names = Json::array();
    // Objects already marked for destruction are left out even if the world still returns them.
    for (GameObject* o : world_.FindGameObjectsWithTag(tag))
        if (!o->destroyPending()) names.push_back(o->name);
    out_ << "find " << tag << " = " << ValueFormat::format(names) << '\n';
    return Outcome::Continue;
}

Console::Outcome Console::autoplay(const Words& a) {
    if (a[0] != "on" && a[0] != "off") throw ConsoleError("autoplay needs on or off, got " + shortText(a[0]));
    Autopilot::engage(world_, a[0] == "on");
    return Outcome::Continue;
}

// Any outcome but Continue stops run, so the lines after quit are not read.
Console::Outcome Console::quit(const Words&) { return Outcome::Quit; }

}  // namespace nextstop
