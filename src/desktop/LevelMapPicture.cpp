#include "desktop/LevelMapPicture.h"

#include <string>

#include <epoxy/gl.h>

#include "content/LevelLayout.h"
#include "content/LevelMap.h"
#include "platform/Log.h"

namespace nextstop {

LevelMapPicture::~LevelMapPicture() {
    if (texture_) glDeleteTextures(1, &texture_);
}

unsigned LevelMapPicture::texture() {
    if (tried_) return texture_;
    tried_ = true;
    LevelLayout layout;
    std::string error;
    if (!readLevelLayoutFile(layoutFile_, layout, error)) {
        Log::Warning("the career card goes without its map: " + error);
        return 0;
    }
    const LevelMap map(layout, layoutFile_.stem().stem().string());
    const MapImage image = map.draw();
    const auto [topLeft, bottomRight] = map.plan();
    const auto w = static_cast<float>(image.width), h = static_cast<float>(image.height);
    u0 = static_cast<float>(topLeft.x) / w;
    v0 = static_cast<float>(topLeft.y) / h;
    u1 = static_cast<float>(bottomRight.x) / w;
    v1 = static_cast<float>(bottomRight.y) / h;
    aspect_ = static_cast<float>((bottomRight.x - topLeft.x) / (bottomRight.y - topLeft.y));
    GLint previous = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    // Shown far smaller than drawn: without mipmaps the roads' edges would shimmer.
    glGenerateMipmap(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous));
    return texture_;
}

}  // namespace nextstop
