#pragma once
// The console's interpreter: one command a line, run against a world that advances only
// when a command says so, at a fixed frame time. Queries print to `out`; a failed `expect`
// or a scene the game asked for that could not be loaded (exit 1), or a bad line (exit 2),
// stops the run and leaves its message in diagnostic(). A `load` whose scene cannot be built
// is a bad line: its own, though the load is tried only at the end of a later frame.
//
//     World world;
//     Console console(world, std::cout, "frames 3\nget Time.time\n");
//     int code = console.run();

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "console/Navigator.h"

namespace nextstop {

class World;

class Console {
public:
    enum class Outcome { Continue, Quit, ExpectFailed, LoadFailed, BadLine };

    Console(World& world, std::ostream& out, std::string script = {});

    // Runs the script given at construction; 0 at its end or `quit`, 1, or 2.
    int run();
    // Runs lines as they arrive, for standard input.
    int run(std::istream& in);
    Outcome execute(std::string_view line, int lineNumber);

    const std::string& diagnostic() const { return diagnostic_; }
    float frameTime() const { return frameTime_; }
    static int exitCode(Outcome o);

private:
    using Words = std::vector<std::string>;
    using Handler = Outcome (Console::*)(const Words& args);
    struct Command {
        const char* name;
        size_t minArgs, maxArgs;
        const char* usage;
        Handler handler;
    };
    static const std::vector<Command>& commands();

    Outcome load(const Words& a);
    Outcome frames(const Words& a);
    Outcome runFor(const Words& a);
    Outcome fps(const Words& a);
    Outcome call(const Words& a);
    Outcome press(const Words& a);
    Outcome get(const Words& a);
    Outcome set(const Words& a);
    Outcome expect(const Words& a);
    Outcome pref(const Words& a);
    Outcome key(const Words& a);
    Outcome net(const Words& a);
    Outcome video(const Words& a);
    Outcome events(const Words& a);
    Outcome ads(const Words& a);
    Outcome log(const Words& a);
    Outcome opened(const Words& a);
    Outcome find(const Words& a);
    Outcome autoplay(const Words& a);
    Outcome quit(const Words& a);

    Outcome recorded(const char* command, const char* word, const Words& a,
                     const std::function<std::vector<std::string>()>& take);
    void advance(long long frames);
    Outcome loadFailed(int lineNumber);

    World& world_;
    std::ostream& out_;
    std::string script_;
    Navigator navigator_;
    float frameTime_ = 1.f / 60.f;
    int line_ = 0;
    std::string diagnostic_;
    // The scene the last `load` asked for, its line, and the world's scene count then: a
    // failure of that scene before any other loaded is the line's.
    std::string loadScene_;
    int loadLine_ = 0;
    uint64_t loadsAtLoad_ = 0;
};

}  // namespace nextstop
