/*
 * Draws the sky as a single triangle whose fragments each turn their view ray into a colour.
 * init() builds the same shader twice, with and without CLOUDS, and paints the noise the clouds
 * are read from. draw() picks a program by the view, sends it the look's colours and leaves depth
 * writes on and the test at GL_LESS. Sun and ambient light arrive linear and are converted here
 * first, while horizon and zenith are passed on as they are.
 */
#include "desktop/SkyDome.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "desktop/SceneShaders.h"
#include "desktop/textures/PaintKit.h"

namespace nextstop {

namespace {

// The corners of a triangle covering the screen, from the vertex's number: no buffer.
constexpr const char* kSkyVertex = R"(
uniform vec3 uForward;
uniform vec3 uRight;  // times the tangent of half the field of view across
uniform vec3 uUp;     // and up
out vec3 vRay;
void main() {
    vec2 corner = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vRay = uForward + corner.x * uRight + corner.y * uUp;
    gl_Position = vec4(corner, 1.0, 1.0);
}
)";

// Colours here are as shown (sRGB): the horizon must be the fog's colour to the bit.
constexpr const char* kSkyFragment = R"(
in vec3 vRay;
uniform vec3 uToLight;
uniform vec3 uHorizon;
uniform vec3 uZenith;
uniform vec3 uDisc;      // the sun's or moon's disc
uniform vec2 uDiscSize;  // cosines of the disc's outer and inner edge
uniform vec3 uHaze;      // the glow round the sun
uniform vec3 uCloudLit;
uniform vec3 uCloudShade;
uniform float uTime;
uniform float uNight;
uniform sampler2D uCloudNoise;  // two octaves of noise, tiling, eight cells across
out vec4 fragColor;

float hash(vec2 p) {
    p = fract(p * vec2(0.1031, 0.1030));
    p += dot(p, p.yx + 33.33);
    return fract((p.x + p.y) * p.x);
}

void main() {
    vec3 d = normalize(vRay);
    float up = max(d.y, 0.0);
    float t = min(up * 1.6, 1.0);
    vec3 sky = mix(uHorizon, uZenith, t * (2.0 - t));
    // Nothing but the horizon's colour right at the horizon, where the fog meets it.
    float above = smoothstep(0.0, 0.08, d.y);
    float toSun = dot(d, uToLight);
    sky = mix(sky, uHaze, pow(max(toSun, 0.0), 8.0) * 0.45 * above * (1.0 - uNight));
    sky = mix(sky, uDisc, smoothstep(uDiscSize.x, uDiscSize.y, toSun) * above);
#ifdef CLOUDS
    if (uNight > 0.5 && up > 0.05) {
        vec3 cell = floor(d * 240.0);
        float star = hash(cell.xy + cell.z * 17.0);
        sky += vec3(smoothstep(0.9965, 1.0, star) * 0.5 * smoothstep(0.05, 0.3, up));
    }
    // A layer of cloud overhead, thinning towards the horizon, drifting. The noise is a
    // picture made once: one lookup cost a third of what working it out here did.
    vec2 uv = d.xz / (d.y + 0.12) * 1.4 + uTime * vec2(0.004, 0.0015);
    float n = texture(uCloudNoise, uv * 0.125).r;
    float cover = smoothstep(0.52, 0.8, n) * above;
    sky = mix(sky, mix(uCloudShade, uCloudLit, smoothstep(0.52, 0.95, n)), cover * 0.85);
#endif
    fragColor = vec4(sky, 1.0);
}
)";

// The sky's shader mixes colours already as shown and has no tone step of its own, so linear light
// goes through the curve here, channel by channel.
Vector3 display(Vector3 linear, float exposure) {
    return {toDisplay(linear.x, exposure), toDisplay(linear.y, exposure), toDisplay(linear.z, exposure)};
}

}  // namespace

// Names are zeroed as they go, so calling it again, or after init() failed part way, is harmless.
void SkyDome::release() {
    for (Program* p : {&plain_, &clouded_}) {
        if (p->id) glDeleteProgram(p->id);
        p->id = 0;
    }
    if (noise_) glDeleteTextures(1, &noise_);
    noise_ = 0;
    if (vao_) glDeleteVertexArrays(1, &vao_);
    vao_ = 0;
}

// Uniforms a variant does not use, such as uTime without CLOUDS, get location -1. GL ignores
// writes to -1, so draw() can set the same list for both programs.
bool SkyDome::build(Program& p, const std::string& defines, std::string& error) {
    p.id = linkProgram(defines, kSkyVertex, kSkyFragment, error);
    if (!p.id) return false;
    auto at = [&](const char* name) { return glGetUniformLocation(p.id, name); };
    p.forward = at("uForward");
    p.right = at("uRight");
    p.up = at("uUp");
    p.toLight = at("uToLight");
    p.horizon = at("uHorizon");
    p.zenith = at("uZenith");
    p.disc = at("uDisc");
    p.discSize = at("uDiscSize");
    p.haze = at("uHaze");
    p.cloudLit = at("uCloudLit");
    p.cloudShade = at("uCloudShade");
    p.time = at("uTime");
    p.night = at("uNight");
    return true;
}

bool SkyDome::init(std::string& error) {
    if (!build(plain_, "", error) || !build(clouded_, "#define CLOUDS\n", error)) return false;
    // The triangle has no attributes, but a core profile still refuses to draw without a vertex
    // array bound.
    glGenVertexArrays(1, &vao_);
    constexpr int kSize = 128;
    // The painters' tiling noise, coarse and fine, in one channel.
    const paint::Field coarse = paint::noise(kSize, 8, 8, 0x9e3779b9u);
    const paint::Field fine = paint::noise(kSize, 16, 16, 0x85ebca6bu);
    std::vector<uint8_t> texels(kSize * kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // The weights add up to 1, so the sum stays within one byte: coarse at full and fine
            // at 0 gives 0.65, stored as 166.
            float n = (coarse.at(x, y) * 0.65f + fine.at(x, y) * 0.35f) / paint::kFull;
            texels[static_cast<size_t>(y * kSize + x)] = static_cast<uint8_t>(std::lround(n * 255));
        }
    glGenTextures(1, &noise_);
    glBindTexture(GL_TEXTURE_2D, noise_);
    // Rows are tightly packed bytes. At 128 across the default of 4 would fit too, but a size not
    // divisible by four would be read skewed.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kSize, kSize, 0, GL_RED, GL_UNSIGNED_BYTE, texels.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // Towards the horizon the cloud coordinates crowd together, and the smaller levels keep the
    // noise from shimmering there.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // The drift carries the coordinates past 1 as time goes on, so the picture has to repeat, and
    // its noise tiles to match.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glBindTexture(GL_TEXTURE_2D, 0);
    // glUniform writes to the program in use. The value stays with the program, so setting it once
    // is enough.
    glUseProgram(clouded_.id);
    glUniform1i(glGetUniformLocation(clouded_.id, "uCloudNoise"), kNoiseUnit);
    glUseProgram(0);
    return true;
}

void SkyDome::draw(const SceneLook& look, const View& view) {
    const Program& p = view.clouds ? clouded_ : plain_;
    glUseProgram(p.id);
    auto vec3 = [](GLint at, Vector3 v) { glUniform3f(at, v.x, v.y, v.z); };
    vec3(p.forward, view.forward);
    // Scaled so that a corner coordinate of 1, the screen's edge, gives the ray at the edge of the
    // view. The triangle reaches out to 3, and interpolation gives the right ray in between.
    vec3(p.right, view.right * view.tanHalfWidth);
    vec3(p.up, view.up * view.tanHalfHeight);
    vec3(p.toLight, look.toLight);
    vec3(p.horizon, look.horizon);
    vec3(p.zenith, look.zenith);
    vec3(p.disc, display(look.disc, look.exposure));
    // The moon a little larger than the sun, as it looks.
    float radius = (look.moon ? 1.6f : 1.2f) * 0.017453f;
    // Cosines fall as angles grow, so the outer edge has the smaller value and goes first, as
    // smoothstep needs. For the sun the radius is about 0.0209 rad; the disc fades in from 0.0241
    // (cosine 0.99971) to 0.0178 (0.99984).
    glUniform2f(p.discSize, std::cos(radius * 1.15f), std::cos(radius * 0.85f));
    vec3(p.haze, display(look.sun * 1.4f, look.exposure));
    // Clouds lit by the sun from above and the sky around; their undersides by the sky alone.
    Vector3 lit = look.sun * std::max(look.toLight.y, 0.15f) * 0.9f + look.skyAmbient;
    // The floor of 0.15 keeps some direct light on the clouds when the light is low: at a height
    // of 0.05 the sun counts 0.15 * 0.9 = 0.135, not 0.045.
    vec3(p.cloudLit, display(lit, look.exposure));
    vec3(p.cloudShade, display(look.skyAmbient * 0.9f + look.groundAmbient * 0.3f, look.exposure));
    glUniform1f(p.time, view.time);
    glUniform1f(p.night, look.moon ? 1.f : 0.f);
    // The plain program has no noise sampler, so the unit is left alone for it.
    if (view.clouds) {
        glActiveTexture(GL_TEXTURE0 + kNoiseUnit);
        glBindTexture(GL_TEXTURE_2D, noise_);
        glActiveTexture(GL_TEXTURE0);
    }
    // The triangle lies at depth 1, the same as a depth buffer cleared to the default. GL_LESS
    // would reject it even where nothing was drawn, hence GL_LEQUAL.
    glDepthMask(GL_FALSE);
    glDepthFunc(GL_LEQUAL);
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    // Set to fixed values, not to what the caller had: code drawing after the sky gets GL_LESS and
    // depth writes on.
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
}

}  // namespace nextstop
