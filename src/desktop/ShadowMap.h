#pragma once
// The sun's shadow map: the depth of what is nearest the sun over a square of ground round
// what the camera sees near it, drawn from the sun's side with an orthographic projection.
// The square moves with the camera in whole texels, so a shadow's edge stays put on the
// ground as the bus drives rather than crawling. Needs a current GL context.

#include <epoxy/gl.h>

#include <string>

#include "desktop/RenderMath.h"

namespace nextstop {

class ShadowMap {
public:
    ShadowMap() = default;
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    // A square depth map `size` texels across, and the program casters are drawn with.
    bool init(int size, std::string& error);
    int size() const { return size_; }

    // Covers a square `halfWidth` metres either side of a point `halfWidth` ahead of `eye`
    // along `forward` on the level, seen from `toLight`.
    void fit(Vector3 eye, Vector3 forward, Vector3 toLight, float halfWidth);
    // World to the map's coordinates in 0..1, depth included: what a receiver looks up.
    const Mat4& lookup() const { return lookup_; }

    // Binds the map as the target with the caster program in use; casters are drawn with the
    // scene's mesh arrays (position and the instance's model matrix). end() puts back the
    // framebuffer and viewport that were bound.
    void begin();
    void end();
    void bind(GLint unit) const;
    // Deletes the GL objects; the owner calls it while their context is current.
    void release();

private:

    GLuint texture_ = 0, framebuffer_ = 0, program_ = 0;
    GLint viewProjection_ = -1;
    int size_ = 0;
    float texelMetres_ = 0;
    Mat4 clip_{};  // world to the map's clip space
    Mat4 lookup_{};
    GLint previousFramebuffer_ = 0;
    GLint previousViewport_[4] = {};
};

}  // namespace nextstop
