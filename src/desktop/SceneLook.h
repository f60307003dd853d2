#pragma once
// The light a frame is drawn with, worked out from what the world has: its sun Light (way,
// colour, intensity, ambient) and the camera's background, the sky's colour at the horizon.
// Colours of the scene are sRGB; what this gives in `linear` is light to be summed before the
// tone curve. Pure arithmetic, so the hour's look can be checked without a GPU.

#include "platform/Math.h"

namespace nextstop {

class Light;

struct SceneLook {
    Vector3 toLight;        // unit, towards the sun (or the moon)
    Vector3 sun;            // linear light of the sun on a face turned to it
    Vector3 skyAmbient;     // linear light from above, blue with the sky's colour
    Vector3 groundAmbient;  // linear light bounced up from the ground, warmer and dimmer
    Vector3 horizon;        // sRGB: the sky at the horizon, which the fog fades into
    Vector3 zenith;         // sRGB: the sky straight up
    Vector3 disc;           // linear light of the sun's or moon's disc in the sky
    float exposure = 1;     // scales the light before the tone curve
    bool moon = false;      // a night sky: a pale moon and no sunlit haze
};

// `sun` may be null: a sun high behind a camera looking along +z, and a Light's own ambient.
SceneLook sceneLook(const Light* sun, Color background);

// sRGB to linear, as the shaders do it: a gamma of 2.
float toLinear(float srgb);
Vector3 toLinear(Color srgb);
// The tone curve and exposure the scene is drawn with, to an sRGB value in 0..1.
float toDisplay(float linear, float exposure);

}  // namespace nextstop
