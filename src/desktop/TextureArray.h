#pragma once
// Every picture of the texture library in one sRGB GL_TEXTURE_2D_ARRAY, a layer each in the
// order of textureNames(), mipmapped once at start. Trilinear at most: anisotropic filtering
// stalls a software rasteriser. Needs a current GL context.

#include <epoxy/gl.h>

#include <string>

namespace nextstop {

class TextureArray {
public:
    TextureArray() = default;
    TextureArray(const TextureArray&) = delete;
    TextureArray& operator=(const TextureArray&) = delete;

    // Paints and uploads every picture `size` texels across; false with the reason.
    bool init(int size, std::string& error);
    bool ready() const { return texture_ != 0; }
    // How the named picture is laid: its layer (-1 for "" and, logged once, for a name the
    // library does not have) and 0 plain, 1 a facade's storeys, 2 drifting water.
    struct Laid {
        float layer = -1, how = 0;
    };
    static Laid laid(const std::string& name);
    void bind(GLint unit) const;
    // Deletes the texture; the owner calls it while its context is current.
    void release();

private:
    GLuint texture_ = 0;
};

}  // namespace nextstop
