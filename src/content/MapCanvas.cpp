/*
 * Draws soft-edged shapes straight into a picture's byte buffer. Each shape hands paint a bounding
 * box and a function that turns a pixel centre into a coverage, mostly from the signed distance to
 * the shape's edge plus a half. Paint clips the box to the picture and passes each result to
 * blend, which mixes the colour over what is already there, so later shapes lie on top of earlier
 * ones. The buffer has to be at its full size before a shape is drawn, and fill is what sizes it
 * here.
 */
#include "content/MapCanvas.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace nextstop {

namespace {
double clamp01(double v) { return std::clamp(v, 0.0, 1.0); }
}  // namespace

// x and y must lie inside the picture, as the index is used unchecked. In a picture 10 wide, (3,
// 2) starts at byte (2 * 10 + 3) * 4 = 92.
Rgba MapImage::at(int x, int y) const {
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

void MapCanvas::fill(Rgba colour) {
    image_.rgba.resize(static_cast<size_t>(image_.width) * static_cast<size_t>(image_.height) * 4);
    for (size_t i = 0; i < image_.rgba.size(); i += 4) {
        image_.rgba[i] = colour.r, image_.rgba[i + 1] = colour.g;
        image_.rgba[i + 2] = colour.b, image_.rgba[i + 3] = colour.a;
    }
}

void MapCanvas::blend(int x, int y, Rgba colour, double coverage) {
    if (x < 0 || y < 0 || x >= image_.width || y >= image_.height) return;
    const double k = clamp01(coverage) * colour.a / 255.0;
    if (k <= 0) return;
    uint8_t* p = image_.rgba.data() + (static_cast<size_t>(y) * static_cast<size_t>(image_.width) + static_cast<size_t>(x)) * 4;
    auto mix = [k](uint8_t under, uint8_t over) {
        // The difference is taken as int, so darkening works as well as lightening: 0 under 255 at
        // k = 0.5 gives 127.5, stored as 128.
        return static_cast<uint8_t>(std::lround(under + (over - under) * k));
    };
    p[0] = mix(p[0], colour.r), p[1] = mix(p[1], colour.g), p[2] = mix(p[2], colour.b);
    p[3] = static_cast<uint8_t>(std::lround(p[3] + (255 - p[3]) * k));
}

// Each shape visits the pixels of its bounding box, measuring every pixel's centre against it.
template <typename Coverage>
static void paint(MapImage& image, MapCanvas& canvas, double x0, double y0, double x1, double y1, Rgba colour,
                  Coverage coverage) {
    // One pixel more on each side catches soft edges that spill past the box; the clip to the
    // picture leaves an empty loop for a shape wholly outside.
    const int ix0 = std::max(0, static_cast<int>(std::floor(x0 - 1)));
    const int iy0 = std::max(0, static_cast<int>(std::floor(y0 - 1)));
    const int ix1 = std::min(image.width - 1, static_cast<int>(std::ceil(x1 + 1)));
    const int iy1 = std::min(image.height - 1, static_cast<int>(std::ceil(y1 + 1)));
    for (int y = iy0; y <= iy1; ++y)
        for (int x = ix0; x <= ix1; ++x) canvas.blend(x, y, colour, coverage(x + 0.5, y + 0.5));
}

void MapCanvas::rect(double x0, double y0, double x1, double y1, Rgba colour) {
    paint(image_, *this, x0, y0, x1, y1, colour, [&](double x, double y) {
        // With x0 = 10.25 the centre of pixel 10 is 0.25 inside, giving 0.75, which is just the
        // part of it the rectangle covers.
        return clamp01(std::min({x - x0, x1 - x, y - y0, y1 - y}) + 0.5);
    });
}

void MapCanvas::capsule(Pixel a, Pixel b, double radius, Rgba colour) {
    const double dx = b.x - a.x, dy = b.y - a.y, length2 = dx * dx + dy * dy;
    paint(image_, *this, std::min(a.x, b.x) - radius, std::min(a.y, b.y) - radius, std::max(a.x, b.x) + radius,
          std::max(a.y, b.y) + radius, colour, [&](double x, double y) {
              // t is the nearest place on a..b, held to its ends, which makes them round; equal
              // ends would divide by zero and take t = 0.
              const double t = length2 > 0 ? std::clamp(((x - a.x) * dx + (y - a.y) * dy) / length2, 0.0, 1.0) : 0;
              return clamp01(radius + 0.5 - std::hypot(x - (a.x + t * dx), y - (a.y + t * dy)));
          });
}

void MapCanvas::ring(Pixel c, double radius, double thickness, Rgba colour) {
    const double reach = radius + thickness;
    paint(image_, *this, c.x - reach, c.y - reach, c.x + reach, c.y + reach, colour, [&](double x, double y) {
        // The radius runs to the middle of the band, with half the thickness on either side.
        return clamp01(thickness / 2 + 0.5 - std::abs(std::hypot(x - c.x, y - c.y) - radius));
    });
}

void MapCanvas::convex(std::span<const Pixel> points, Rgba colour) {
    if (points.size() < 3) return;
    double x0 = points[0].x, x1 = x0, y0 = points[0].y, y1 = y0, area = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        const Pixel p = points[i], q = points[(i + 1) % points.size()];
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
        // Sums to twice the signed area, whose sign tells the turning order; points all on one
        // line give 0 and draw nothing.
        area += p.x * q.y - q.x * p.y;
    }
    if (area == 0) return;
    const double turning = area > 0 ? 1 : -1;
    paint(image_, *this, x0, y0, x1, y1, colour, [&](double x, double y) {
        double inside = INFINITY;
        for (size_t i = 0; i < points.size(); ++i) {
            const Pixel p = points[i], q = points[(i + 1) % points.size()];
            const double ex = q.x - p.x, ey = q.y - p.y, length = std::hypot(ex, ey);
            if (length == 0) continue;
            // Distance from this edge's line, made positive inside by the turning sign. The
            // smallest over the edges decides, which holds for convex outlines only.
            inside = std::min(inside, turning * (ex * (y - p.y) - ey * (x - p.x)) / length);
        }
        return clamp01(inside + 0.5);
    });
}

void MapCanvas::hatch(double x0, double y0, double x1, double y1, double spacing, double thickness, Rgba colour) {
    paint(image_, *this, x0, y0, x1, y1, colour, [&](double x, double y) {
        const double edge = clamp01(std::min({x - x0, x1 - x, y - y0, y1 - y}) + 0.5);
        // Position across the stripes, measured from the picture's origin, so neighbouring hatched
        // rectangles line up. With spacing 8, u = 7 is 1 from the next stripe's middle.
        const double u = std::fmod((x + y) / std::numbers::sqrt2 + 1e6 * spacing, spacing);
        const double off = std::min(u, spacing - u);
        return edge * clamp01(thickness / 2 + 0.5 - off);
    });
}

}  // namespace nextstop
