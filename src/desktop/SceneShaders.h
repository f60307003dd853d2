#pragma once
// The GLSL the scene is drawn with and the programs built from it. One source, compiled with
// defines for what a program does: FLAT (a plane, lit per fragment), ROAD (its painted
// lines), LAMPS_PER_FRAGMENT, SHADOWS (SHADOW_TAPS lookups of the sun's shadow map) and
// TEXTURES (a layer of the texture array laid in metres). Needs a current GL context.

#include <epoxy/gl.h>

#include <string>

namespace nextstop {

// Vertex attributes the meshes and the instance buffer feed.
inline constexpr GLuint kPosition = 0, kNormal = 1, kUv = 2, kModel = 3, kColor = 7, kEmission = 8, kPaint = 9,
                        kTexture = 10;
// Texture units.
inline constexpr GLint kShadowUnit = 1, kTextureUnit = 2, kNoiseUnit = 3;

// The filmic curve and the return to sRGB, `vec3 toDisplay(vec3 linear)`, reading uniform
// float uExposure: the last step of every fragment of the scene and of the sky.
extern const char* const kToneGlsl;

// "#version 330 core" and the defines before `source`'s stages; 0 with the reason in `error`.
GLuint linkProgram(const std::string& defines, const char* vertex, const char* fragment, std::string& error);

// One program of the scene and where its uniforms are.
struct SceneProgram {
    GLuint id = 0;
    GLint viewProjection = -1, camera = -1, toLight = -1, sun = -1, skyAmbient = -1, groundAmbient = -1,
          exposure = -1, fogColor = -1, fog = -1, lampPlace = -1, lampColor = -1, lampBeam = -1,
          shadowMatrix = -1, shadowTexel = -1, time = -1, meshBottom = -1;

    // Compiled with the scene's defines plus `defines`; false with the reason.
    bool build(const std::string& defines, std::string& error);
    void release();
};

}  // namespace nextstop
