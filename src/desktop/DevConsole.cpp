/*
 * Runs typed console lines against the world and shows their results in an ImGui panel. Drawing
 * takes a line from the input box and submits it; the console prints into a shared stream, which
 * is split into scroll-back lines. The panel draws that scroll-back before the input, so a line's
 * result appears on the next frame.
 */
#include "desktop/DevConsole.h"

#include <cfloat>

#include <imgui.h>
#include <imgui_stdlib.h>

namespace nextstop {

namespace {

// The key that opens the console also arrives as a typed character.
int dropBackquote(ImGuiInputTextCallbackData* data) { return data->EventChar == '`' ? 1 : 0; }

}  // namespace

// The console prints into `out_`, which must be declared before `console_` so that it is
// constructed first.
DevConsole::DevConsole(World& world) : console_(world, out_) {}

void DevConsole::submit(const std::string& line) {
    lines_.push_back("> " + line);
    // Emptied first, or the previous line's output would be listed again; `clear()` also resets
    // the end-of-stream and error flags.
    out_.str("");
    out_.clear();
    const Console::Outcome outcome = console_.execute(line, ++lineNumber_);
    std::istringstream printed(out_.str());
    for (std::string text; std::getline(printed, text);) lines_.push_back(text);
    if (outcome == Console::Outcome::Quit) quit_ = true;
    else if (outcome != Console::Outcome::Continue) lines_.push_back(console_.diagnostic());
    // Drops the oldest lines: with 1003 held, the first 3 go.
    if (lines_.size() > kMaxLines) lines_.erase(lines_.begin(), lines_.end() - static_cast<std::ptrdiff_t>(kMaxLines));
    scrollToBottom_ = true;
}

void DevConsole::draw() {
    if (!open_) return;
    const ImGuiIO& io = ImGui::GetIO();
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(ImVec2(io.DisplaySize.x, io.DisplaySize.y / 3));
    ImGui::SetNextWindowBgAlpha(0.85f);
    constexpr ImGuiWindowFlags flags = ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize |
                                       ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoCollapse |
                                       ImGuiWindowFlags_NoSavedSettings;
    ImGui::Begin("Developer console", nullptr, flags);
    // The interface's body font is large; a console wants many lines in its third.
    ImGui::SetWindowFontScale(18.f / ImGui::GetFont()->FontSize);

    ImGui::BeginChild("scroll-back", ImVec2(0, -ImGui::GetFrameHeightWithSpacing()), false,
                      ImGuiWindowFlags_HorizontalScrollbar);
    for (const std::string& line : lines_) ImGui::TextUnformatted(line.c_str(), line.c_str() + line.size());
    // Done once per submitted line, so the player can scroll back up afterwards.
    if (scrollToBottom_) ImGui::SetScrollHereY(1.f);
    scrollToBottom_ = false;
    ImGui::EndChild();

    ImGui::SetNextItemWidth(-FLT_MIN);
    constexpr ImGuiInputTextFlags inputFlags = ImGuiInputTextFlags_EnterReturnsTrue | ImGuiInputTextFlags_CallbackCharFilter;
    if (ImGui::InputText("##line", &input_, inputFlags, dropBackquote)) {
        submit(input_);
        input_.clear();
    }
    // Enter deactivates the input; -1 refocuses the item just drawn.
    if (!ImGui::IsItemActive()) ImGui::SetKeyboardFocusHere(-1);
    ImGui::End();
}

}  // namespace nextstop
