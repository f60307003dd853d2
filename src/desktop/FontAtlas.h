#pragma once
// The interface's font: a CJK-capable TrueType font from the system's fonts, so English and
// Chinese texts draw alike. The glyph atlas holds only the characters the game's texts use
// (plus printable ASCII), at a body size and a title size in window pixels; a text with
// characters the atlas lacks asks for a rebuild before the next frame. Building from the
// game's own strings keeps a build at tens of milliseconds instead of the whole CJK range.

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <imgui.h>

namespace nextstop {

class Text;
class World;

// The first usable font of: the setting "fontFile", WenQuanYi Micro Hei, WenQuanYi Zen Hei,
// Noto Sans CJK (with its face number for Simplified Chinese), read and checked (FontCheck.h).
// Empty when none is. A "fontFile" naming no file or no usable font, and a system font that
// is broken, are logged and passed over.
struct FontChoice {
    std::filesystem::path file;
    int faceNumber = 0;
    std::vector<unsigned char> data;  // the file; the atlas borrows it
};
FontChoice findCjkFont();

// The Unicode code points of UTF-8 text; malformed bytes are skipped.
std::vector<char32_t> codePoints(std::string_view utf8);

class FontAtlas {
public:
    static constexpr float kBodyPixels = 28.f;
    static constexpr float kTitlePixels = 56.f;

    // Loads the font and builds the atlas for printable ASCII and every text of the text table. False with a message naming
    // the fonts looked for when none is installed and usable.
    // Needs a current ImGui context; outside a frame. When the ImGui OpenGL3 backend is
    // initialised the GPU texture is made too, otherwise the backend makes it on its first frame.
    bool init(std::string& error);

    // Adds the characters of every Text in the world, on active and inactive objects alike,
    // so a panel that opens later has its glyphs; returns true when some were new. A text
    // is read again only once it has changed.
    bool collect(const World& world);
    bool collect(std::string_view utf8);
    // Rebuilds the atlas (and its GPU texture) if characters were added since the last build;
    // once the GPU has the texture, frees the pixels it was made from.
    // Outside a frame only (before ImGui::NewFrame): ImGui locks the atlas during a frame,
    // and a call then waits for the next one.
    void rebuildIfNeeded();

    // The font for a text of `pixels` height on screen: the title font from 1.5 times the body
    // size on, so large titles are drawn scaled down (crisp) rather than scaled up (blurred).
    // Null before init().
    ImFont* fontFor(float pixels) const;
    // Atlas builds so far: each may move every glyph, so what was measured before is stale.
    uint64_t builds() const { return builds_; }

private:
    bool rebuild(std::string& error);
    bool build(std::string& error);
    // The atlas's glyphs into the backend's font texture, one channel.
    void upload(unsigned texture);

    FontChoice choice_;
    std::set<char32_t> glyphs_;
    ImVector<ImWchar> ranges_;  // the atlas reads these while it builds
    bool dirty_ = true;
    uint64_t builds_ = 0;
    std::unordered_map<const Text*, std::string> collected_;  // each text as last collected
    ImFont* body_ = nullptr;
    ImFont* title_ = nullptr;
};

}  // namespace nextstop
