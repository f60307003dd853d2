#pragma once
// The sky behind the scene: a gradient from the horizon's colour (the camera's background,
// which the fog fades into) to a deeper zenith, the sun's disc and haze where the sun Light
// says, or the moon and a few stars at night, and soft drifting clouds. One triangle over the
// screen at the far plane, drawn after the opaque scene with the depth test, so it costs only
// the pixels nothing else covers. Needs a current GL context.

#include <epoxy/gl.h>

#include <string>

#include "desktop/SceneLook.h"

namespace nextstop {

class SkyDome {
public:
    SkyDome() = default;
    SkyDome(const SkyDome&) = delete;
    SkyDome& operator=(const SkyDome&) = delete;

    bool init(std::string& error);

    // The camera's way and its half field of view as tangents; `time` moves the clouds.
    struct View {
        Vector3 forward, right, up;
        float tanHalfWidth = 1, tanHalfHeight = 1;
        float time = 0;
        bool clouds = true;  // and the stars at night
    };
    // Over the depth already drawn, leaving the depth as it is.
    void draw(const SceneLook& look, const View& view);
    // Deletes the GL objects; the owner calls it while their context is current.
    void release();

private:
    struct Program {
        GLuint id = 0;
        GLint forward = -1, right = -1, up = -1, toLight = -1, horizon = -1, zenith = -1, disc = -1,
              discSize = -1, haze = -1, cloudLit = -1, cloudShade = -1, time = -1, night = -1;
    };
    bool build(Program& p, const std::string& defines, std::string& error);

    Program plain_, clouded_;
    GLuint vao_ = 0;
    GLuint noise_ = 0;  // the clouds' noise
};

}  // namespace nextstop
