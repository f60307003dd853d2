#include "desktop/UiPainter.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <epoxy/gl.h>
#include <imgui.h>
#include <stb_image.h>

#include "desktop/FontAtlas.h"
#include "desktop/GameFolders.h"
#include "desktop/PictureTexture.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "platform/UiStrokes.h"
#include "platform/UiTree.h"
#include "platform/World.h"

namespace nextstop {

namespace {

constexpr float kTau = 2.f * std::numbers::pi_v<float>;

// Shapes are made in the element's own unturned pixels, origin at its top left, then clipped
// by the fill, then turned and placed. Polygons are convex and clockwise on screen, as
// ImGui's anti-aliased fill wants; the ring and spokes are strokes so they have no seams.
struct Vertex {
    Vector2 p;
    Vector2 uv;
};
using Polygon = std::vector<Vertex>;
struct Stroke {
    std::vector<Vector2> points;
    bool closed = false;
    float thickness = 1;
};
struct Outline {
    std::vector<Polygon> polygons;
    std::vector<Stroke> strokes;
};

// Inside where a*x + b*y + c >= 0.
struct HalfPlane {
    float a, b, c;
    float at(Vector2 p) const { return a * p.x + b * p.y + c; }
};
using Region = std::vector<HalfPlane>;  // convex: inside every plane

Vertex mix(const Vertex& u, const Vertex& v, float t) {
    return {u.p + (v.p - u.p) * t, u.uv + (v.uv - u.uv) * t};
}

Polygon clip(const Polygon& poly, const HalfPlane& h) {
    Polygon out;
    for (size_t i = 0; i < poly.size(); ++i) {
        const Vertex& a = poly[i];
        const Vertex& b = poly[(i + 1) % poly.size()];
        const float da = h.at(a.p), db = h.at(b.p);
        if (da >= 0) out.push_back(a);
        if ((da >= 0) != (db >= 0)) out.push_back(mix(a, b, da / (da - db)));
    }
    return out;
}

Polygon clip(Polygon poly, const Region& region) {
    for (const HalfPlane& h : region) {
        poly = clip(poly, h);
        if (poly.size() < 3) return {};
    }
    return poly;
}

// Near-coincident points make zero-length segments, whose ends ImGui cannot orient.
void pushDistinct(std::vector<Vector2>& path, Vector2 p) {
    if (path.empty() || std::fabs(path.back().x - p.x) + std::fabs(path.back().y - p.y) > 1e-3f) path.push_back(p);
}

// The pieces of a stroke inside a convex region, as open polylines.
std::vector<std::vector<Vector2>> clip(const Stroke& stroke, const Region& region) {
    auto inside = [&](Vector2 p) {
        return std::all_of(region.begin(), region.end(), [&](const HalfPlane& h) { return h.at(p) >= 0; });
    };
    std::vector<Vector2> path = stroke.points;
    if (stroke.closed) {
        // Start at a point outside so no piece wraps around the start.
        auto out = std::find_if_not(path.begin(), path.end(), inside);
        if (out != path.end()) std::rotate(path.begin(), out, path.end());
        path.push_back(path.front());
    }
    std::vector<std::vector<Vector2>> pieces;
    bool open = false;  // the last piece ends where the next segment starts
    for (size_t i = 0; i + 1 < path.size(); ++i) {
        const Vector2 a = path[i], b = path[i + 1];
        float t0 = 0, t1 = 1;
        bool gone = false;
        for (const HalfPlane& h : region) {
            const float da = h.at(a), db = h.at(b);
            if (da < 0 && db < 0) gone = true;
            else if (da < 0) t0 = std::max(t0, da / (da - db));
            else if (db < 0) t1 = std::min(t1, da / (da - db));
        }
        if (gone || t0 > t1) {
            open = false;
            continue;
        }
        if (!open || t0 > 0) pieces.push_back({a + (b - a) * t0});
        pushDistinct(pieces.back(), a + (b - a) * t1);
        open = t1 >= 1;
    }
    std::erase_if(pieces, [](const auto& piece) { return piece.size() < 2; });
    return pieces;
}

float cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

// Clockwise from the top, on screen (y down).
Vector2 direction(float angle) { return {std::sin(angle), -std::cos(angle)}; }

float angleAbout(Vector2 c, Vector2 p) {
    const float a = std::atan2(p.x - c.x, c.y - p.y);
    return a < 0 ? a + kTau : a;
}

// Points whose angle about `c` lies in [from, to], for a span of at most half a turn.
Region wedge(Vector2 c, float from, float to) {
    const Vector2 d0 = direction(from), d1 = direction(to);
    // cross(d0, p - c) >= 0 and cross(p - c, d1) >= 0
    return {HalfPlane{-d0.y, d0.x, d0.y * c.x - d0.x * c.y}, HalfPlane{d1.y, -d1.x, -d1.y * c.x + d1.x * c.y}};
}

// Whether a convex loop, clockwise on screen, holds `c`.
bool surrounds(const Polygon& loop, Vector2 c) {
    for (size_t i = 0; i < loop.size(); ++i)
        if (cross(loop[(i + 1) % loop.size()].p - loop[i].p, c - loop[i].p) < 0) return false;
    return true;
}

// Where the ray from `c` at `angle` leaves a convex loop around `c`.
Vertex leaves(const Polygon& loop, Vector2 c, float angle) {
    const Vector2 d = direction(angle);
    for (size_t i = 0; i < loop.size(); ++i) {
        const Vertex& a = loop[i];
        const Vertex& b = loop[(i + 1) % loop.size()];
        const Vector2 e = b.p - a.p;
        const float denominator = cross(d, e);
        if (std::fabs(denominator) < 1e-9f) continue;
        const float t = cross(a.p - c, e) / denominator, s = cross(a.p - c, d) / denominator;
        if (t >= 0 && s >= 0 && s <= 1) return mix(a, b, s);
    }
    return {c, {}};
}

// The part of a convex loop around `c` from the top clockwise to `end`, as one path from
// the top to `end`. One piece rather than a union of wedges: pieces would show seams.
Polygon radialPath(const Polygon& loop, Vector2 c, float end) {
    Polygon between;
    for (const Vertex& v : loop)
        if (const float a = angleAbout(c, v.p); a > 0 && a < end) between.push_back(v);
    std::sort(between.begin(), between.end(),
              [&](const Vertex& u, const Vertex& v) { return angleAbout(c, u.p) < angleAbout(c, v.p); });
    Polygon path{leaves(loop, c, 0)};
    auto add = [&](const Vertex& v) {
        if (std::fabs(v.p.x - path.back().p.x) + std::fabs(v.p.y - path.back().p.y) > 1e-3f) path.push_back(v);
    };
    for (const Vertex& v : between) add(v);
    add(leaves(loop, c, end));
    return path;
}

Vertex at(Vector2 p, float w, float h) { return {p, {p.x / w, p.y / h}}; }

// What an image's fill leaves of each part of its outline.
class FillCut {
public:
    FillCut(const Image& image, float w, float h) : w_(w), h_(h), centre_{w * 0.5f, h * 0.5f} {
        const float f = image.fillAmount;
        const bool horizontal = image.fillMethod == "horizontal", radial = image.fillMethod == "radial";
        if (!horizontal && !radial) {
            if (image.fillMethod != "none" && !image.fillMethod.empty())
                Log::ErrorOnce("Image on \"" + image.gameObject().name + "\": unknown fillMethod \"" +
                               image.fillMethod + "\" (none, horizontal, radial); drawn whole");
            kind_ = Kind::Whole;
        } else if (f <= 0) {
            kind_ = Kind::Nothing;
        } else if (f >= 1) {
            kind_ = Kind::Whole;
        } else if (horizontal) {
            kind_ = Kind::Horizontal;
            regions_ = {Region{HalfPlane{-1, 0, f * w}}};
        } else {
            kind_ = Kind::Radial;
            end_ = f * kTau;
            // For parts away from the centre: half turns at most, each a convex wedge.
            if (f <= 0.5f) regions_ = {wedge(centre_, 0, end_)};
            else regions_ = {wedge(centre_, 0, kTau * 0.5f), wedge(centre_, kTau * 0.5f, end_)};
        }
    }

    std::vector<Polygon> polygons(const Polygon& poly) const {
        if (kind_ == Kind::Whole) return {poly};
        if (kind_ == Kind::Radial && surrounds(poly, centre_)) {
            // The centre first: ImGui fans from the first point, and the centre sees it all.
            Polygon pie{at(centre_, w_, h_)};
            for (const Vertex& v : radialPath(poly, centre_, end_)) pie.push_back(v);
            return {pie};
        }
        std::vector<Polygon> pieces;
        for (const Region& region : regions_)
            if (Polygon piece = clip(poly, region); !piece.empty()) pieces.push_back(std::move(piece));
        return pieces;
    }

    // Each with whether it is still a closed loop.
    std::vector<std::pair<std::vector<Vector2>, bool>> strokes(const Stroke& stroke) const {
        if (kind_ == Kind::Whole) return {{stroke.points, stroke.closed}};
        if (kind_ == Kind::Radial && stroke.closed) {
            Polygon loop;
            for (Vector2 p : stroke.points) loop.push_back({p, {}});
            if (surrounds(loop, centre_)) {
                std::vector<Vector2> arc;
                for (const Vertex& v : radialPath(loop, centre_, end_)) arc.push_back(v.p);
                return {{arc, false}};
            }
        }
        std::vector<std::pair<std::vector<Vector2>, bool>> pieces;
        for (const Region& region : regions_)
            for (auto& piece : clip(stroke, region)) pieces.emplace_back(std::move(piece), false);
        return pieces;
    }

private:
    enum class Kind { Whole, Nothing, Horizontal, Radial };
    Kind kind_ = Kind::Whole;
    float w_, h_;
    Vector2 centre_;
    float end_ = 0;
    std::vector<Region> regions_;  // what is kept; none at all for Nothing
};

Polygon quad(Vector2 lo, Vector2 hi, float w, float h) {
    return {at(lo, w, h), at({hi.x, lo.y}, w, h), at(hi, w, h), at({lo.x, hi.y}, w, h)};
}

std::vector<Vector2> ellipsePath(Vector2 c, float rx, float ry, int segments) {
    std::vector<Vector2> path;
    for (int i = 0; i < segments; ++i) {
        const Vector2 d = direction(kTau * static_cast<float>(i) / static_cast<float>(segments));
        path.push_back({c.x + d.x * rx, c.y + d.y * ry});
    }
    return path;
}

Polygon ellipse(Vector2 c, float rx, float ry, int segments, float w, float h) {
    Polygon poly;
    for (Vector2 p : ellipsePath(c, rx, ry, segments)) poly.push_back(at(p, w, h));
    return poly;
}

enum class Look { Plain, Picture, Circle, Ring, Wheel, Arrow };

Look lookOf(const std::string& sprite) {
    if (sprite.empty()) return Look::Plain;
    if (sprite == "circle") return Look::Circle;
    if (sprite == "ring") return Look::Ring;
    if (sprite == "wheel") return Look::Wheel;
    if (sprite == "arrow") return Look::Arrow;
    return Look::Picture;
}

// `segments` follows the size on screen so small gauges stay cheap and large ones round.
Outline outlineOf(Look look, float w, float h, int segments) {
    const Vector2 c{w * 0.5f, h * 0.5f};
    const float m = std::min(w, h);
    Outline o;
    switch (look) {
    case Look::Plain:
    case Look::Picture:
        o.polygons.push_back(quad({0, 0}, {w, h}, w, h));
        break;
    case Look::Circle:
        o.polygons.push_back(ellipse(c, w * 0.5f, h * 0.5f, segments, w, h));
        break;
    case Look::Ring: {
        const float t = 0.16f * m;
        o.strokes.push_back({ellipsePath(c, (w - t) * 0.5f, (h - t) * 0.5f, segments), true, t});
        break;
    }
    case Look::Wheel: {
        const float t = 0.13f * m, rx = (w - t) * 0.5f, ry = (h - t) * 0.5f;
        o.strokes.push_back({ellipsePath(c, rx, ry, segments), true, t});
        for (float quarter : {1.f, 2.f, 3.f}) {  // right, bottom, left
            const Vector2 d = direction(quarter * kTau * 0.25f);
            o.strokes.push_back({{c, {c.x + d.x * rx, c.y + d.y * ry}}, false, 0.09f * m});
        }
        o.polygons.push_back(ellipse(c, 0.15f * m, 0.15f * m, segments, w, h));
        break;
    }
    case Look::Arrow:
        // The shaft runs a little into the head: an exact joint would show a hairline.
        o.polygons.push_back(quad({0.05f * w, 0.38f * h}, {0.6f * w, 0.62f * h}, w, h));
        o.polygons.push_back({at({0.55f * w, 0.1f * h}, w, h), at({0.95f * w, 0.5f * h}, w, h),
                              at({0.55f * w, 0.9f * h}, w, h)});
        break;
    }
    return o;
}

// From the element's own pixels to window pixels: turned about the pivot, then placed.
struct Placement {
    Rect rect;
    Vector2 pivot;
    float cos = 1, sin = 0;
    const CanvasTransform* canvas;

    ImVec2 operator()(Vector2 local) const {
        const Vector2 d = local - pivot;
        const Vector2 turned{d.x * cos + d.y * sin, -d.x * sin + d.y * cos};
        const Vector2 w = canvas->toWindow({rect.x + pivot.x + turned.x, rect.y + pivot.y + turned.y});
        return {w.x, w.y};
    }
};

ImU32 toImColor(Color c) { return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a)); }

Color tinted(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

void fillPolygon(ImDrawList& dl, const Polygon& poly, const Placement& place, ImU32 color) {
    std::vector<ImVec2> points;
    for (const Vertex& v : poly) points.push_back(place(v.p));
    dl.AddConvexPolyFilled(points.data(), static_cast<int>(points.size()), color);
}

void texturePolygon(ImDrawList& dl, const Polygon& poly, const Placement& place, ImU32 color) {
    const int n = static_cast<int>(poly.size());
    dl.PrimReserve((n - 2) * 3, n);
    const auto base = static_cast<ImDrawIdx>(dl._VtxCurrentIdx);
    for (const Vertex& v : poly) dl.PrimWriteVtx(place(v.p), ImVec2(v.uv.x, v.uv.y), color);
    for (int i = 1; i + 1 < n; ++i) {
        dl.PrimWriteIdx(base);
        dl.PrimWriteIdx(static_cast<ImDrawIdx>(base + i));
        dl.PrimWriteIdx(static_cast<ImDrawIdx>(base + i + 1));
    }
}

size_t utf8Length(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 1;
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// The text's lines as drawn: its own line breaks, then word wrap at `wrapWidth` (window
// pixels); a word wider than the line breaks between characters, as Chinese text must.
std::vector<std::string_view> wrapLines(const ImFont& font, float size, std::string_view text, float wrapWidth) {
    std::vector<std::string_view> lines;
    const float scale = size / font.FontSize;
    const char* s = text.data();
    const char* end = s + text.size();
    while (true) {
        const char* paragraphEnd = std::find(s, end, '\n');
        if (s == paragraphEnd) lines.emplace_back();
        while (s < paragraphEnd) {
            const char* e = font.CalcWordWrapPositionA(scale, s, paragraphEnd, wrapWidth);
            if (e <= s)
                e = s + std::min<size_t>(utf8Length(static_cast<unsigned char>(*s)), paragraphEnd - s);
            const char* last = e;
            while (last > s && isBlank(last[-1])) --last;
            lines.emplace_back(s, static_cast<size_t>(last - s));
            s = e;
            while (s < paragraphEnd && isBlank(*s)) ++s;
        }
        if (paragraphEnd == end) break;
        s = paragraphEnd + 1;
    }
    return lines;
}

// A text's lines as last laid out, and what they were laid out for: wrapping and measuring
// every text each frame showed among the interface's own costs.
struct TextLayout {
    std::string text, alignment;
    float size = 0, width = 0, height = 0;
    const ImFont* font = nullptr;
    uint64_t fontBuild = 0;
    struct Line {
        size_t begin, length;
        float x;  // from the box's left
    };
    std::vector<Line> lines;
    float top = 0;  // of the first line, from the box's top
    uint64_t drawn = 0;  // the last frame that drew it

    bool holds(const Text& t, float s, float w, float h, const ImFont* f, uint64_t build) const {
        return font == f && fontBuild == build && size == s && width == w && height == h && text == t.text &&
               alignment == t.alignment;
    }

    void layOut(const Text& t, float s, float w, float h, const ImFont& f, uint64_t build) {
        text = t.text;
        alignment = t.alignment;
        size = s, width = w, height = h;
        font = &f;
        fontBuild = build;
        lines.clear();
        for (std::string_view line : wrapLines(f, size, text, width > 0 ? width : FLT_MAX)) {
            float x = 0;
            if (alignment != "left") {
                const float lineWidth = f.CalcTextSizeA(size, FLT_MAX, 0, line.data(), line.data() + line.size()).x;
                x = alignment == "right" ? width - lineWidth : (width - lineWidth) * 0.5f;
            }
            lines.push_back({static_cast<size_t>(line.data() - text.data()), line.size(), x});
        }
        top = (height - size * static_cast<float>(lines.size())) * 0.5f;
    }
};

void drawText(ImDrawList& dl, const Text& text, const Rect& rect, const CanvasTransform& canvas,
              const FontAtlas& fonts, TextLayout& layout) {
    const float size = static_cast<float>(text.fontSize) * canvas.scale;
    if (text.text.empty() || size <= 0) return;
    ImFont* font = fonts.fontFor(size);
    if (!font) font = ImGui::GetFont();
    const Vector2 topLeft = canvas.toWindow({rect.x, rect.y});
    const float width = rect.width * canvas.scale, height = rect.height * canvas.scale;
    if (!layout.holds(text, size, width, height, font, fonts.builds()))
        layout.layOut(text, size, width, height, *font, fonts.builds());
    const ImU32 color = toImColor(text.color);
    float y = topLeft.y + layout.top;
    for (const TextLayout::Line& line : layout.lines) {
        const char* b = layout.text.data() + line.begin;
        const char* e = b + line.length;
        const float x = topLeft.x + line.x;
        // Whole pixels keep the glyphs as sharp as the atlas made them.
        if (b != e) dl.AddText(font, size, ImVec2(std::round(x), std::round(y)), color, b, e);
        y += size;
    }
}

// An element's strokes in its rectangle, nothing outside it: a map's roads run on past its edge.
void drawStrokes(ImDrawList& dl, UiStrokes& strokes, const Rect& rect, const CanvasTransform& canvas) {
    strokes.refresh();
    const bool unit = strokes.space == "unit";
    const float sx = unit ? rect.width : 1.f, sy = unit ? rect.height : 1.f;
    const float size = sx * canvas.scale;  // widths and radii: pixels, or fractions of the width
    auto place = [&](Vector2 p) {
        const Vector2 w = canvas.toWindow({rect.x + p.x * sx, rect.y + p.y * sy});
        return ImVec2(w.x, w.y);
    };
    const Vector2 lo = canvas.toWindow({rect.x, rect.y});
    const Vector2 hi = canvas.toWindow({rect.x + rect.width, rect.y + rect.height});
    dl.PushClipRect(ImVec2(lo.x, lo.y), ImVec2(hi.x, hi.y), true);
    if (strokes.backdrop.a > 0) dl.AddRectFilled(ImVec2(lo.x, lo.y), ImVec2(hi.x, hi.y), toImColor(strokes.backdrop));
    std::vector<ImVec2> points;
    for (const UiPolyline& line : strokes.lines) {
        points.clear();
        for (Vector2 p : line.points) {
            const ImVec2 w = place(p);
            // Coincident points make zero-length segments, whose ends ImGui cannot orient.
            if (points.empty() || std::fabs(points.back().x - w.x) + std::fabs(points.back().y - w.y) > 1e-3f)
                points.push_back(w);
        }
        if (points.size() < 2) continue;
        dl.AddPolyline(points.data(), static_cast<int>(points.size()), toImColor(line.color),
                       line.closed ? ImDrawFlags_Closed : ImDrawFlags_None, line.width * size);
    }
    for (const UiTriangle& t : strokes.triangles) {
        ImVec2 a = place(t.a), b = place(t.b), c = place(t.c);
        // Clockwise on screen, as the anti-aliased fill wants.
        if ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x) < 0) std::swap(b, c);
        dl.AddTriangleFilled(a, b, c, toImColor(t.color));
    }
    for (const UiDot& dot : strokes.dots) {
        const float r = dot.radius * size;
        dl.AddCircleFilled(place(dot.at), r, toImColor(dot.color), std::clamp(static_cast<int>(r * 1.5f), 8, 32));
    }
    dl.PopClipRect();
}

}  // namespace

struct UiPainter::Sprites {
    std::filesystem::path dir;
    std::unordered_map<std::string, GLuint> textures;  // 0: the file could not be loaded

    ~Sprites() {
        for (auto& [name, texture] : textures)
            if (texture) glDeleteTextures(1, &texture);
    }

    GLuint texture(const std::string& name) {
        auto [it, fresh] = textures.try_emplace(name, 0);
        if (!fresh) return it->second;
        const std::filesystem::path file = dir / (name.ends_with(".png") ? name : name + ".png");
        int w = 0, h = 0, channels = 0;
        stbi_uc* pixels = stbi_load(file.c_str(), &w, &h, &channels, 4);
        if (!pixels) {
            Log::Warning("sprite \"" + name + "\": cannot load " + file.string() + " (" + stbi_failure_reason() +
                         "); drawn as a plain rectangle");
            return 0;
        }
        it->second = uploadPictureTexture(w, h, pixels);
        stbi_image_free(pixels);
        return it->second;
    }
};

// Each text's layout, kept while its text is drawn; those of texts gone are let go.
struct UiPainter::TextLayouts {
    std::unordered_map<const Text*, TextLayout> byText;
    uint64_t frame = 0;

    void forgetUndrawn(size_t drawn) {
        if (byText.size() > 2 * drawn + 64)
            std::erase_if(byText, [&](const auto& entry) { return entry.second.drawn != frame; });
    }
};

UiPainter::UiPainter(FontAtlas& fonts, std::filesystem::path spritesDir)
    : fonts_(fonts), sprites_(std::make_unique<Sprites>()), layouts_(std::make_unique<TextLayouts>()) {
    sprites_->dir = spritesDir.empty() ? GameFolders::ofThisGame().assets / "sprites" : std::move(spritesDir);
}

UiPainter::~UiPainter() = default;

void UiPainter::draw(const World& world, const CanvasTransform& canvas) {
    ImDrawList& dl = *ImGui::GetBackgroundDrawList();
    ++layouts_->frame;
    size_t texts = 0;
    for (RectTransform* element : uiDrawOrder(world)) {
        const GameObject& o = element->gameObject();
        const Rect rect = element->screenRect();
        const auto* image = o.GetComponent<Image>();
        const auto* button = o.GetComponent<Button>();

        if (image && rect.width > 0 && rect.height > 0) {
            Color color = image->color;
            if (button) color = tinted(color, button->currentColor());
            Look look = lookOf(image->sprite);
            GLuint texture = look == Look::Picture ? sprites_->texture(image->sprite) : 0;
            if (look == Look::Picture && !texture) look = Look::Plain;

            const float radius = std::max(rect.width, rect.height) * 0.5f * canvas.scale;
            const int segments = std::clamp(static_cast<int>(radius * 0.75f), 24, 128);
            const Outline outline = outlineOf(look, rect.width, rect.height, segments);
            const float angle = o.localRotation().eulerAngles().z * Mathf::Deg2Rad;
            const RectTransform& rt = *element;
            const Placement place{rect, {rt.pivot.x * rect.width, rt.pivot.y * rect.height}, std::cos(angle),
                                  std::sin(angle), &canvas};
            const ImU32 col = toImColor(color);

            const FillCut cut(*image, rect.width, rect.height);
            if (texture) dl.PushTextureID(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(texture)));
            for (const Polygon& poly : outline.polygons)
                for (const Polygon& piece : cut.polygons(poly)) {
                    if (texture) texturePolygon(dl, piece, place, col);
                    else fillPolygon(dl, piece, place, col);
                }
            for (const Stroke& stroke : outline.strokes)
                for (const auto& [path, closed] : cut.strokes(stroke)) {
                    std::vector<ImVec2> points;
                    for (Vector2 p : path) points.push_back(place(p));
                    dl.AddPolyline(points.data(), static_cast<int>(points.size()), col,
                                   closed ? ImDrawFlags_Closed : ImDrawFlags_None, stroke.thickness * canvas.scale);
                }
            if (texture) dl.PopTextureID();
        } else if (button && !image) {
            const Vector2 lo = canvas.toWindow({rect.x, rect.y});
            const Vector2 hi = canvas.toWindow({rect.x + rect.width, rect.y + rect.height});
            const float rounding = std::min(12.f * canvas.scale, (hi.y - lo.y) * 0.5f);
            dl.AddRectFilled(ImVec2(lo.x, lo.y), ImVec2(hi.x, hi.y), toImColor(button->currentColor()), rounding);
        }

        if (auto* strokes = o.GetComponent<UiStrokes>(); strokes && rect.width > 0 && rect.height > 0)
            drawStrokes(dl, *strokes, rect, canvas);
        if (const auto* text = o.GetComponent<Text>()) {
            TextLayout& layout = layouts_->byText[text];
            layout.drawn = layouts_->frame;
            ++texts;
            drawText(dl, *text, rect, canvas, fonts_, layout);
        }
    }
    layouts_->forgetUndrawn(texts);
}

}  // namespace nextstop
