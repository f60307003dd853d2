/*
 * Fills one GL array texture from the painted pictures and tells callers which layer a material
 * name means. init() and laid() both number layers by position in textureNames(), so a layer found
 * by name matches the picture uploaded there. laid() needs no GL context; the other methods act on
 * texture_, where 0 means no texture.
 */
#include "desktop/TextureArray.h"

#include <string_view>
#include <unordered_map>

#include "desktop/TextureLibrary.h"
#include "platform/Log.h"

namespace nextstop {

void TextureArray::release() {
    if (texture_) glDeleteTextures(1, &texture_);
    // Zero makes ready() false and a repeated call harmless.
    texture_ = 0;
}

bool TextureArray::init(int size, std::string& error) {
    const std::vector<std::string>& names = textureNames();
    // An empty library counts as success, yet ready() stays false.
    if (names.empty()) return true;
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D_ARRAY, texture_);
    glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_RGBA8, size, size, static_cast<GLsizei>(names.size()), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, nullptr);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    for (size_t i = 0; i < names.size(); ++i) {
        TexturePicture picture = paintTexture(names[i], size);
        // paintTexture() returns an empty picture for a size it refuses, such as 100, and the
        // upload below would read past a short buffer.
        if (picture.size != size || picture.rgba.size() != static_cast<size_t>(size) * size * 4) {
            error = "the texture \"" + names[i] + "\" was not painted " + std::to_string(size) + " across";
            glBindTexture(GL_TEXTURE_2D_ARRAY, 0);
            return false;
        }
        glTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, 0, 0, static_cast<GLint>(i), size, size, 1, GL_RGBA, GL_UNSIGNED_BYTE,
                        picture.rgba.data());
    }
    // Must follow the loop, since the smaller levels are computed from the uploaded layers.
    glGenerateMipmap(GL_TEXTURE_2D_ARRAY);
    // The nearer of two mip levels, not a blend of both: half the texels fetched, and with
    // pictures this calm the step between levels hardly shows.
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glBindTexture(GL_TEXTURE_2D_ARRAY, 0);
    return true;
}

TextureArray::Laid TextureArray::laid(const std::string& name) {
    if (name.empty()) return {};
    // Asked for every textured object every frame: the names are looked up once.
    static const std::unordered_map<std::string_view, Laid> byName = [] {
        // The keys view strings owned by the static list in textureNames(), so they stay valid.
        std::unordered_map<std::string_view, Laid> m;
        const std::vector<std::string>& names = textureNames();
        for (size_t i = 0; i < names.size(); ++i) {
            const std::string& n = names[i];
            // With the present list "water" gives {5, 2} and "facade.brick" {9, 1}.
            float how = n.rfind("facade.", 0) == 0 ? 1.f : n == "water" ? 2.f : 0.f;
            m.emplace(n, Laid{static_cast<float>(i), how});
        }
        return m;
    }();
    auto at = byName.find(name);
    if (at == byName.end()) {
        Log::ErrorOnce("Material: no texture called \"" + name + "\"; drawn plain");
        return {};
    }
    return at->second;
}

void TextureArray::bind(GLint unit) const {
    glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
    glBindTexture(GL_TEXTURE_2D_ARRAY, texture_);
    // Leaves unit 0 active, so later texture calls that choose no unit act there.
    glActiveTexture(GL_TEXTURE0);
}

}  // namespace nextstop
