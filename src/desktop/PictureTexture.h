#pragma once
// A picture of the interface (a sprite, a level's plan) as a mipmapped texture: pictures are
// drawn smaller than they were made, and without mipmaps their fine lines would shimmer.

#include <epoxy/gl.h>

namespace nextstop {

// Uploads `rgba` (width x height, 8 bits a channel, rows packed) into a new texture and leaves
// the texture bound before it bound again. The caller owns the texture.
GLuint uploadPictureTexture(int width, int height, const unsigned char* rgba);

}  // namespace nextstop
