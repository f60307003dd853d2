/*
 * Reads a layout, draws its plan and uploads it once, keeping the texture and the plan's place in
 * it for later calls.
 */
#include "desktop/LevelMapPicture.h"

#include <string>

#include <epoxy/gl.h>

#include "content/LevelLayout.h"
#include "content/LevelMap.h"
#include "desktop/PictureTexture.h"
#include "platform/Log.h"

namespace nextstop {

LevelMapPicture::~LevelMapPicture() {
    if (texture_) glDeleteTextures(1, &texture_);
}

unsigned LevelMapPicture::texture() {
    if (tried_) return texture_;
    // Set before the read, so a failed layout is not read again for each frame.
    tried_ = true;
    LevelLayout layout;
    std::string error;
    if (!readLevelLayoutFile(layoutFile_, layout, error)) {
        Log::Warning("the career card goes without its map: " + error);
        return 0;
    }
    // Two stems strip both endings: "town.layout.json" becomes "town".
    const LevelMap map(layout, layoutFile_.stem().stem().string());
    const MapImage image = map.draw();
    const auto [topLeft, bottomRight] = map.plan();
    const auto w = static_cast<float>(image.width), h = static_cast<float>(image.height);
    // Pixels become fractions of the image: a plan starting at 100 in a width of 400 gives u0 =
    // 0.25.
    u0 = static_cast<float>(topLeft.x) / w;
    v0 = static_cast<float>(topLeft.y) / h;
    u1 = static_cast<float>(bottomRight.x) / w;
    v1 = static_cast<float>(bottomRight.y) / h;
    aspect_ = static_cast<float>((bottomRight.x - topLeft.x) / (bottomRight.y - topLeft.y));
    texture_ = uploadPictureTexture(image.width, image.height, image.rgba.data());
    return texture_;
}

}  // namespace nextstop
