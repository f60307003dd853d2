#include "desktop/FontAtlas.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

#include <epoxy/gl.h>
#include <imgui_impl_opengl3.h>
#include <stb_truetype.h>

#include "desktop/FontCheck.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "frontend/TextTable.h"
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

// Larger than any CJK font: a bigger file is refused before it is read into memory.
constexpr off_t kMaxFontBytes = off_t{64} << 20;

// The whole of `file`, or false with `why` set.
bool readFontFile(const std::filesystem::path& file, std::vector<unsigned char>& data, std::string& why) {
    why.clear();
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        why = std::string("cannot be read: ") + std::strerror(errno);
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        why = "not a regular file";
    } else if (st.st_size > kMaxFontBytes) {
        why = std::to_string(st.st_size >> 20) + " MiB, more than the " + std::to_string(kMaxFontBytes >> 20) +
              " MiB a font may have";
    } else {
        data.resize(static_cast<size_t>(st.st_size));
        size_t got = 0;
        while (got < data.size()) {
            const ssize_t n = ::read(fd, data.data() + got, data.size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) why = std::string("cannot be read: ") + std::strerror(errno);
            if (n <= 0) break;
            got += static_cast<size_t>(n);
        }
        data.resize(got);  // a file cut while being read is checked as it was read
    }
    ::close(fd);
    return why.empty();
}

// Reads face `face` of `file` into `out` if it is safe and usable; otherwise says why not.
// The font library reads whatever offsets a file holds, so it sees only checked data.
bool loadFont(const std::filesystem::path& file, int face, FontChoice& out, std::string& why) {
    std::vector<unsigned char> data;
    if (!readFontFile(file, data, why)) return false;
    if (why = fontProblem(data, face); !why.empty()) return false;
    stbtt_fontinfo info;
    const int offset = stbtt_GetFontOffsetForIndex(data.data(), face);
    if (offset < 0 || !stbtt_InitFont(&info, data.data(), offset)) {
        why = "not a font the font library can load";
        return false;
    }
    if (stbtt_FindGlyphIndex(&info, U'中') == 0)
        Log::Warning(file.string() + " has no Chinese characters; Chinese texts will show as '?'");
    out = {file, face, std::move(data)};
    return true;
}

constexpr ImWchar kMaxCodePoint = IM_UNICODE_CODEPOINT_MAX;

bool openGlBackend() {
    const char* name = ImGui::GetIO().BackendRendererName;
    return name && std::strcmp(name, "imgui_impl_opengl3") == 0;
}

}  // namespace

FontChoice findCjkFont() {
    FontChoice choice;
    std::string why;
    if (std::string setting = Settings::text("fontFile"); !setting.empty()) {
        if (!isFile(setting))
            Log::Warning("setting \"fontFile\": no file " + setting + "; using a system font");
        else if (loadFont(setting, 0, choice, why))
            return choice;
        else
            Log::Warning("setting \"fontFile\": " + setting + ": " + why + "; using a system font");
    }
    for (const Candidate& c : kSystemFonts) {
        if (!isFile(c.file)) continue;
        if (loadFont(c.file, c.faceNumber, choice, why)) return choice;
        Log::Warning(std::string(c.file) + ": " + why + "; passed over");
    }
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
    if (choice_.data.empty()) {
        error = "no usable font for Chinese text found; looked for " + lookedFor() +
                " (install fonts-wqy-microhei or set \"fontFile\")";
        return false;
    }
    for (char32_t c = 0x20; c < 0x7F; ++c) glyphs_.insert(c);
    // Our own texts in both languages: a language chosen later, or a text drawn outside the
    // scene (the ads, the notices), then needs no rebuild.
    TextTable::forEachText([this](const std::string& text) { collect(text); });
    return rebuild(error);
}

bool FontAtlas::collect(const World& world) {
    // Decoding every text of the world into the glyph set each frame was the font's largest
    // cost; a text is compared with what was collected of it instead. An entry outliving its
    // text is harmless: its glyphs are in the set, whichever text comes to hold the address.
    bool added = false;
    const std::vector<Text*> texts = world.FindObjectsOfType<Text>();
    for (const Text* text : texts) {
        std::string& seen = collected_[text];
        if (seen == text->text) continue;
        added |= collect(text->text);
        seen = text->text;
    }
    if (collected_.size() > 2 * texts.size() + 64) {
        std::unordered_map<const Text*, std::string> kept;
        for (const Text* text : texts)
            if (auto it = collected_.find(text); it != collected_.end()) kept.emplace(text, std::move(it->second));
        collected_ = std::move(kept);
    }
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
    ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
    if (atlas.Locked) return;
    std::string error;
    if (dirty_ && !choice_.data.empty() && !rebuild(error)) Log::Error(error);
    // Once the backend holds the texture, the atlas's pixels it was made from are dead weight:
    // in alpha and again in RGBA, 10 MiB with the Chinese glyphs. A rebuild draws them again.
    if (atlas.TexID && (atlas.TexPixelsAlpha8 || atlas.TexPixelsRGBA32)) atlas.ClearTexData();
}

bool FontAtlas::rebuild(std::string& error) {
    ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
    // The OpenGL backend makes its font texture with its other objects, in RGBA from the atlas
    // as it finds it: made here, before our glyphs, that is ImGui's own small font, and ours
    // then go into the same texture in one channel, a quarter of the memory.
    const bool ours = openGlBackend();
    if (ours && !atlas.TexID) ImGui_ImplOpenGL3_CreateDeviceObjects();
    // Building forgets the texture's id, so ask before.
    const auto texture = static_cast<GLuint>(reinterpret_cast<intptr_t>(atlas.TexID));
    const bool built = build(error);
    if (ours && texture) upload(texture);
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
    void* data = choice_.data.data();
    const int size = static_cast<int>(choice_.data.size());
    body_ = atlas.AddFontFromMemoryTTF(data, size, kBodyPixels, &config, ranges_.Data);
    title_ = atlas.AddFontFromMemoryTTF(data, size, kTitlePixels, &config, ranges_.Data);
    dirty_ = false;
    ++builds_;
    if (body_ && title_ && atlas.Build()) {
        // The glyphs are drawn: the atlas's copy of the font for each size (5 MiB each with
        // the Chinese glyphs) would stay beside ours until the next build.
        atlas.ClearInputData();
        return true;
    }

    // ImGui cannot start a frame without a built atlas: fall back to its own font.
    error = choice_.file.string() + ": the glyph atlas could not be built; texts use ImGui's default font";
    atlas.Clear();
    body_ = atlas.AddFontDefault();
    title_ = nullptr;
    atlas.Build();
    return false;
}

void FontAtlas::upload(unsigned texture) {
    ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    atlas.GetTexDataAsAlpha8(&pixels, &width, &height);
    GLint bound = 0, alignment = 0, rowLength = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    glGetIntegerv(GL_UNPACK_ROW_LENGTH, &rowLength);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, pixels);
    // Read as white with the glyph's coverage for alpha, as the backend's RGBA would be.
    const GLint swizzle[] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
    glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, rowLength);
    atlas.SetTexID(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(texture)));
}

}  // namespace nextstop
