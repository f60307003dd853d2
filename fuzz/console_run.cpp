// Console lines run one by one on a small world (the console's fixture scenes), as the
// developer console and headless scripts run them. A bad line or a failed expect stops the
// run with a message, as the console promises; a crash or an exception past the console is a
// fault. The world's clock is kept to a few thousand frames an input: a script asking for a
// trillion frames is obeyed by the game, and is not what is looked for here.

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "FuzzGame.h"
#include "console/Console.h"
#include "console/ConsoleError.h"
#include "console/LineSplitter.h"
#include "console/ProbeBehaviour.h"
#include "content/SceneLibrary.h"
#include "platform/Reflection.h"
#include "platform/World.h"

using namespace nextstop;

namespace {

constexpr double kFrameBudget = 3000;

const SceneLibrary& fixtureScenes() {
    static const SceneLibrary library = [] {
        registerAllClasses();
        TypeRegistry::add<ProbeBehaviour>("ProbeBehaviour");
        SceneLibrary l;
        std::string error;
        if (!l.open(std::filesystem::path(NEXTSTOP_FIXTURES_DIR) / "scenes", error))
            fuzz::broken("the console's fixture scenes do not open: " + error);
        return l;
    }();
    return library;
}

// The frames `frames N` or `run S` would advance; 0 for any other line.
double framesAsked(std::string_view line, float frameTime) {
    std::vector<std::string> words;
    try {
        words = LineSplitter::split(line);
    } catch (const ConsoleError&) {
        return 0;
    }
    if (words.size() != 2 || (words[0] != "frames" && words[0] != "run")) return 0;
    const nlohmann::json n = nlohmann::json::parse(words[1], nullptr, false);
    if (!n.is_number()) return 0;
    return words[0] == "frames" ? n.get<double>() : n.get<double>() / frameTime;
}

bool startsWith(const std::string& text, const std::string& lead) { return text.rfind(lead, 0) == 0; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const SceneLibrary& scenes = fixtureScenes();
    fuzz::freshRun();
    World world;
    scenes.install(world);
    std::string error;
    if (!world.loadNow("Fixture", &error)) fuzz::broken("the fixture scene does not load: " + error);

    std::ostringstream out;
    Console console(world, out);
    std::string_view text = fuzz::textOf(data, size);
    double frames = 0;
    for (int number = 1; !text.empty(); ++number) {
        const size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        const double asked = framesAsked(line, console.frameTime());
        if (!(asked <= kFrameBudget - frames)) continue;
        frames += std::max(asked, 0.0);

        const Console::Outcome outcome = console.execute(line, number);
        const std::string& why = console.diagnostic();
        const std::string at = std::to_string(number);
        if (outcome == Console::Outcome::BadLine && !startsWith(why, "line " + at + ": "))
            fuzz::broken("a bad line " + at + " reported as \"" + why + "\"");
        if (outcome == Console::Outcome::ExpectFailed && !startsWith(why, "expect failed at line " + at + ": "))
            fuzz::broken("a failed expect at line " + at + " reported as \"" + why + "\"");
        if (outcome != Console::Outcome::Continue) break;
    }
    return 0;
}
