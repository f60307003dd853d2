#pragma once
// The in-game developer console: the console language of headless scripts, typed into a
// panel that the backquote key opens and closes. Lines run against the live world at once;
// `frames` and `run` advance it as in a script. Each line typed shows as "> line", then what
// it printed, then its message when it was a bad line, a failed expect or a scene that could
// not be loaded during it; those end neither the console nor the game, only `quit` asks the
// game to end. The scroll-back keeps the latest kMaxLines lines.

#include <sstream>
#include <string>
#include <vector>

#include "console/Console.h"

namespace nextstop {

class World;

class DevConsole {
public:
    static constexpr size_t kMaxLines = 1000;

    explicit DevConsole(World& world);

    bool open() const { return open_; }
    void toggle() { open_ = !open_; }
    // Runs one line; what it printed (or its error) joins the scroll-back.
    void submit(const std::string& line);
    const std::vector<std::string>& lines() const { return lines_; }
    // True once a line ran `quit`.
    bool quitAsked() const { return quit_; }

    // The panel along the top third of the window, between ImGui::NewFrame and
    // ImGui::Render; nothing when closed. Enter runs the line; the input keeps the focus.
    void draw();

private:
    std::ostringstream out_;
    Console console_;
    std::vector<std::string> lines_;
    std::string input_;
    int lineNumber_ = 0;
    bool open_ = false;
    bool quit_ = false;
    bool scrollToBottom_ = false;
};

}  // namespace nextstop
