#include "desktop/FontAtlas.h"

#include <array>
#include <cstring>
#include <fstream>
#include <iterator>

#include <imgui_impl_opengl3.h>
#include <stb_truetype.h>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "platform/Text.h"
#include "platform/World.h"

namespace nextstop {

namespace {

struct Candidate {
    const char* file;
    int faceNumber;
};
// Noto's collection puts Japanese first; face 2 is Simplified Chinese.
constexpr std::array<Candidate, 3> kSystemFonts{{
    {"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", 0},
    {"/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc", 0},
    {"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", 2},
}};

bool isFile(const std::filesystem::path& p) {
    std::error_code ec;
    return std::filesystem::is_regular_file(p, ec);
}

std::string lookedFor() {
    std::string list;
    if (std::string setting = Settings::text("fontFile"); !setting.empty()) list = setting + " (setting \"fontFile\")";
    for (const Candidate& c : kSystemFonts) list += (list.empty() ? "" : ", ") + std::string(c.file);
    return list;
}

// ImGui asserts (and aborts) on data that is no font, so the file is checked first.
bool checkFont(std::vector<unsigned char>& data, int face, const std::filesystem::path& file, std::string& error) {
    const int offset = data.empty() ? -1 : stbtt_GetFontOffsetForIndex(data.data(), face);
    stbtt_fontinfo info;
    if (offset < 0 || !stbtt_InitFont(&info, data.data(), offset)) {
        error = file.string() + ": not a TrueType font (or it has no face " + std::to_string(face) + ")";
        return false;
    }
    if (stbtt_FindGlyphIndex(&info, U'中') == 0)
        Log::Warning(file.string() + " has no Chinese characters; Chinese texts will show as '?'");
    return true;
}

constexpr ImWchar kMaxCodePoint = IM_UNICODE_CODEPOINT_MAX;

}  // namespace

FontChoice findCjkFont() {
    if (std::string setting = Settings::text("fontFile"); !setting.empty()) {
        if (isFile(setting)) return {setting, 0};
        Log::Warning("setting \"fontFile\": no file " + setting + "; using a system font");
    }
    for (const Candidate& c : kSystemFonts)
        if (isFile(c.file)) return {c.file, c.faceNumber};
    return {};
}

std::vector<char32_t> codePoints(std::string_view s) {
    std::vector<char32_t> out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        const auto lead = static_cast<unsigned char>(s[i]);
        int extra;
        char32_t cp;
        char32_t minimum;
        if (lead < 0x80) {
            out.push_back(lead);
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1, cp = lead & 0x1F, minimum = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2, cp = lead & 0x0F, minimum = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3, cp = lead & 0x07, minimum = 0x10000;
        } else {
            ++i;  // a stray continuation byte or an impossible lead
            continue;
        }
        size_t j = 1;
        for (; j <= static_cast<size_t>(extra) && i + j < s.size(); ++j) {
            const auto b = static_cast<unsigned char>(s[i + j]);
            if ((b & 0xC0) != 0x80) break;
            cp = (cp << 6) | (b & 0x3F);
        }
        const bool complete = j == static_cast<size_t>(extra) + 1;
        const bool valid = complete && cp >= minimum && cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF);
        if (valid) {
            out.push_back(cp);
            i += j;
        } else {
            // Resynchronise on the next byte: what follows a broken lead may be good text.
            ++i;
        }
    }
    return out;
}

bool FontAtlas::init(std::string& error) {
    choice_ = findCjkFont();
    if (choice_.file.empty()) {
        error = "no font for Chinese text found; looked for " + lookedFor() +
                " (install fonts-wqy-microhei or set \"fontFile\")";
        return false;
    }
    std::ifstream in(choice_.file, std::ios::binary);
    if (!in) {
        error = choice_.file.string() + ": cannot be read";
        return false;
    }
    fontData_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (!checkFont(fontData_, choice_.faceNumber, choice_.file, error)) {
        fontData_.clear();
        return false;
    }
    for (char32_t c = 0x20; c < 0x7F; ++c) glyphs_.insert(c);
    return rebuild(error);
}

bool FontAtlas::collect(const World& world) {
    bool added = false;
    for (auto& object : world.objects())
        for (auto& component : object->components())
            if (auto* text = dynamic_cast<const Text*>(component.get())) added |= collect(text->text);
    return added;
}

bool FontAtlas::collect(std::string_view utf8) {
    bool added = false;
    for (char32_t c : codePoints(utf8)) {
        // Controls draw nothing; ImGui's 16-bit characters cannot hold the planes above.
        if (c < 0x20 || c > kMaxCodePoint) continue;
        added |= glyphs_.insert(c).second;
    }
    dirty_ |= added;
    return added;
}

void FontAtlas::rebuildIfNeeded() {
    if (!dirty_ || fontData_.empty() || ImGui::GetIO().Fonts->Locked) return;
    std::string error;
    if (!rebuild(error)) Log::Error(error);
}

bool FontAtlas::rebuild(std::string& error) {
    // Until the backend has made its texture (on its first frame) it makes it from the atlas
    // itself; a texture it already has is ours to redo. Clearing the atlas forgets the
    // texture's id, so ask before building.
    const bool uploaded = ImGui::GetIO().Fonts->TexID != nullptr;
    const bool built = build(error);
    if (uploaded) upload();
    return built;
}

ImFont* FontAtlas::fontFor(float pixels) const {
    return title_ && pixels >= kBodyPixels * 1.5f ? title_ : body_;
}

bool FontAtlas::build(std::string& error) {
    ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
    atlas.Clear();
    ImFontGlyphRangesBuilder builder;
    for (char32_t c : glyphs_) builder.AddChar(static_cast<ImWchar>(c));
    ranges_.clear();
    builder.BuildRanges(&ranges_);

    ImFontConfig config;
    config.FontDataOwnedByAtlas = false;
    config.FontNo = choice_.faceNumber;
    // CJK glyphs are dense; horizontal oversampling beyond 2 only grows the texture.
    config.OversampleH = 2;
    config.OversampleV = 1;
    void* data = fontData_.data();
    const int size = static_cast<int>(fontData_.size());
    body_ = atlas.AddFontFromMemoryTTF(data, size, kBodyPixels, &config, ranges_.Data);
    title_ = atlas.AddFontFromMemoryTTF(data, size, kTitlePixels, &config, ranges_.Data);
    dirty_ = false;
    if (body_ && title_ && atlas.Build()) return true;

    // ImGui cannot start a frame without a built atlas: fall back to its own font.
    error = choice_.file.string() + ": the glyph atlas could not be built; texts use ImGui's default font";
    atlas.Clear();
    body_ = atlas.AddFontDefault();
    title_ = nullptr;
    atlas.Build();
    return false;
}

void FontAtlas::upload() {
    const ImGuiIO& io = ImGui::GetIO();
    if (!io.BackendRendererName || std::strcmp(io.BackendRendererName, "imgui_impl_opengl3") != 0) return;
    ImGui_ImplOpenGL3_DestroyFontsTexture();
    ImGui_ImplOpenGL3_CreateFontsTexture();
}

}  // namespace nextstop
