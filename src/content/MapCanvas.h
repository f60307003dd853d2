#pragma once
// Drawing on an RGBA picture in pixel coordinates, with soft edges: a shape's edge pixel takes
// the part of it the shape covers, so thin lines and small symbols stay legible at any angle.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace nextstop {

struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 255;
    bool operator==(const Rgba&) const = default;
};

// Rows top to bottom, 8-bit RGBA.
struct MapImage {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    Rgba at(int x, int y) const;
};

struct Pixel {
    double x = 0, y = 0;
};

class MapCanvas {
public:
    explicit MapCanvas(MapImage& image) : image_(image) {}

    void fill(Rgba colour);
    // Blends `colour` into one pixel by `coverage` (0..1) times the colour's own alpha.
    void blend(int x, int y, Rgba colour, double coverage);
    // Axis-aligned, corners included.
    void rect(double x0, double y0, double x1, double y1, Rgba colour);
    // A line with round ends, `radius` either side of a..b; a disc when a == b.
    void capsule(Pixel a, Pixel b, double radius, Rgba colour);
    void disc(Pixel c, double radius, Rgba colour) { capsule(c, c, radius, colour); }
    void ring(Pixel c, double radius, double thickness, Rgba colour);
    // A convex polygon, its points in either turning order.
    void convex(std::span<const Pixel> points, Rgba colour);
    // Diagonal stripes `spacing` apart over a rectangle.
    void hatch(double x0, double y0, double x1, double y1, double spacing, double thickness, Rgba colour);

private:
    MapImage& image_;
};

// Text on a picture. The map is drawn without knowing the font; the desktop lends its own.
class MapLettering {
public:
    virtual ~MapLettering() = default;
    // How wide `text` runs at `pixels` height.
    virtual double width(std::string_view text, double pixels) const = 0;
    // `text` with its top-left at (x, top).
    virtual void draw(MapCanvas& canvas, double x, double top, std::string_view text, double pixels,
                      Rgba colour) const = 0;
};

}  // namespace nextstop
