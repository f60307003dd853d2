#include "desktop/TextureLibrary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "desktop/textures/Painters.h"

namespace nextstop {
namespace {

int channel(const TexturePicture& p, int x, int y, int c) {
    return p.rgba[(static_cast<size_t>(y) * p.size + x) * 4 + c];
}

// The mean difference, over every row and channel, between each column and the next (or with
// `down`, each row and the next), for every pair in turn; the last is the pair across the edge.
std::vector<double> steps(const TexturePicture& p, bool down) {
    std::vector<double> out(p.size, 0);
    for (int i = 0; i < p.size; ++i) {
        const int j = (i + 1) % p.size;
        for (int k = 0; k < p.size; ++k)
            for (int c = 0; c < 3; ++c)
                out[i] += std::abs(down ? channel(p, k, i, c) - channel(p, k, j, c)
                                        : channel(p, i, k, c) - channel(p, j, k, c));
        out[i] /= 3.0 * p.size;
    }
    return out;
}

struct Mean {
    double r = 0, g = 0, b = 0;
    double luminance() const { return 0.2126 * r + 0.7152 * g + 0.0722 * b; }
    double distance(const Mean& o) const {
        return std::sqrt((r - o.r) * (r - o.r) + (g - o.g) * (g - o.g) + (b - o.b) * (b - o.b));
    }
};

// The mean colour of a region given in shares of the picture.
Mean meanOf(const TexturePicture& p, float x0, float y0, float x1, float y1) {
    Mean m;
    long count = 0;
    for (int y = static_cast<int>(y0 * p.size); y < static_cast<int>(y1 * p.size); ++y)
        for (int x = static_cast<int>(x0 * p.size); x < static_cast<int>(x1 * p.size); ++x, ++count) {
            m.r += channel(p, x, y, 0);
            m.g += channel(p, x, y, 1);
            m.b += channel(p, x, y, 2);
        }
    m.r /= count, m.g /= count, m.b /= count;
    return m;
}

TEST(TextureLibrary, thePainterIsTheSameEveryTime) {
    for (const std::string& name : textureNames()) {
        SCOPED_TRACE(name);
        EXPECT_EQ(paintTexture(name, 64).rgba, paintTexture(name, 64).rgba);
    }
}

TEST(TextureLibrary, namesAreDistinctPictures) {
    const auto& names = textureNames();
    for (size_t i = 0; i < names.size(); ++i)
        for (size_t j = i + 1; j < names.size(); ++j)
            EXPECT_NE(paintTexture(names[i], 32).rgba, paintTexture(names[j], 32).rgba) << names[i] << " " << names[j];
}

// Every picture is opaque, not flat, and runs on over its edges as smoothly as it runs
// between neighbouring pixels inside, at the sizes each quality level asks for.
TEST(TextureLibrary, everyPictureTilesWithoutSeams) {
    for (int size : {16, 128, 256})
        for (const std::string& name : textureNames()) {
            SCOPED_TRACE(name + " at " + std::to_string(size));
            const TexturePicture p = paintTexture(name, size);
            ASSERT_EQ(p.size, size);
            ASSERT_EQ(p.rgba.size(), static_cast<size_t>(size) * size * 4);
            bool opaque = true;
            for (size_t i = 3; i < p.rgba.size(); i += 4) opaque = opaque && p.rgba[i] == 255;
            EXPECT_TRUE(opaque);
            // Across the edge no sharper a change than the sharpest inside: a joint or a frame
            // may fall on the edge, a break in the pattern may not.
            for (bool down : {false, true}) {
                const std::vector<double> d = steps(p, down);
                const double edge = d.back(), inside = *std::max_element(d.begin(), d.end() - 1);
                EXPECT_GT(inside, 0.5) << "a flat picture";
                EXPECT_LE(edge, 1.1 * inside + 1) << (down ? "top and bottom edges" : "left and right edges");
            }
        }
}

TEST(TextureLibrary, unknownNamesAndBadSizesPaintNothing) {
    const struct {
        const char* name;
        int size;
    } cases[] = {{"no.such", 64}, {"", 64}, {"Asphalt", 64}, {"facade", 64}, {"asphalt", 0},
                 {"asphalt", 8}, {"asphalt", 15}, {"asphalt", 100}, {"asphalt", -64}, {"facade.shop", 48}};
    for (const auto& c : cases) {
        const TexturePicture p = paintTexture(c.name, c.size);
        EXPECT_EQ(p.size, 0) << c.name << " " << c.size;
        EXPECT_TRUE(p.rgba.empty()) << c.name << " " << c.size;
    }
}

// A facade's openings are where its layout puts them: dark glass in both storeys and a door in
// the ground storey that stands out from the wall along the top of the picture.
TEST(TextureLibrary, facadesShowTheirWindowsAndDoor) {
    for (const char* name : {"facade.brick", "facade.plaster", "facade.shop"})
        for (int size : {128, 256}) {
            SCOPED_TRACE(std::string(name) + " at " + std::to_string(size));
            const TexturePicture p = paintTexture(name, size);
            const Mean wall = meanOf(p, 0, 0, 1, 0.02f);
            bool upperWindow = false, groundWindow = false, door = false;
            for (const paint::Opening& o : paint::facadeLayout(name).openings) {
                SCOPED_TRACE("opening at " + std::to_string(o.x0) + ", " + std::to_string(o.y0));
                // The lower middle of a pane or panel: clear of frames, bars and sills.
                const float w = o.x1 - o.x0, h = o.y1 - o.y0;
                const Mean inside = meanOf(p, o.x0 + w * 0.55f, o.y0 + h * 0.7f, o.x0 + w * 0.9f, o.y0 + h * 0.9f);
                if (o.door) {
                    EXPECT_GE(o.y0, 0.5f) << "a door above the ground storey";
                    EXPECT_GT(inside.distance(wall), 50);
                } else {
                    EXPECT_LT(inside.luminance(), std::min(90.0, 0.6 * wall.luminance()));
                }
                (o.door ? door : o.y1 <= 0.5f ? upperWindow : groundWindow) = true;
            }
            EXPECT_TRUE(upperWindow);
            EXPECT_TRUE(groundWindow);
            EXPECT_TRUE(door);
        }
    EXPECT_TRUE(paint::facadeLayout("brick").openings.empty());
}

// A misspelt texture in the catalogue would lay no picture and say nothing.
TEST(TextureLibrary, theShippedMaterialsNamePaintedPictures) {
    std::ifstream in(std::filesystem::path(NEXTSTOP_ASSETS_DIR) / "scenes" / "catalog.json");
    const nlohmann::json catalog = nlohmann::json::parse(in);
    const auto& names = textureNames();
    for (const auto& [material, entry] : catalog.at("materials").items()) {
        if (!entry.contains("texture")) continue;
        EXPECT_NE(std::find(names.begin(), names.end(), entry["texture"].get<std::string>()), names.end()) << material;
    }
}

}  // namespace
}  // namespace nextstop
