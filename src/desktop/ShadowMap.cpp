/*
 * Renders the scene's depth from the sun into a texture that other shaders then compare against.
 * init() makes the GL objects and must come before fit(), which divides by the map's size. fit()
 * works out the matrices, begin() uploads one of them, and the casters are drawn between begin()
 * and end(). Receivers then use bind() together with lookup().
 */
#include "desktop/ShadowMap.h"

#include <cmath>

#include "desktop/SceneShaders.h"

namespace nextstop {

namespace {

// The model matrix takes four attribute slots, one a column, starting at kModel (3). The #version
// line is put in front by linkProgram.
constexpr const char* kCasterVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
uniform mat4 uViewProjection;
void main() { gl_Position = uViewProjection * mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0); }
)";

// Empty because only depth is wanted, and the rasteriser writes that itself.
constexpr const char* kCasterFragment = R"(
void main() {}
)";

// Metres along the sun's way either side of the square: tall houses and a low dusk sun's
// long shadows stay in the map.
constexpr float kDepth = 200;

}  // namespace

// Names go back to 0, so a second call, or one after a half-finished init(), deletes nothing
// twice.
void ShadowMap::release() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (texture_) glDeleteTextures(1, &texture_);
    if (program_) glDeleteProgram(program_);
    framebuffer_ = texture_ = program_ = 0;
}

// Starts by releasing, so it can be called again for another size.
bool ShadowMap::init(int size, std::string& error) {
    release();
    size_ = size;
    program_ = linkProgram("", kCasterVertex, kCasterFragment, error);
    if (!program_) return false;
    viewProjection_ = glGetUniformLocation(program_, "uViewProjection");
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    // Linear with a comparison: each lookup blends four texels' verdicts.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Lookups return the outcome of the comparison, not the depth: lit where the receiver's depth
    // is at most the stored one. The shader has to read it through a shadow sampler.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    // Outside the square nothing is known to shade: the farthest depth, so all is lit.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
    const float far[] = {1, 1, 1, 1};
    glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, far);
    glBindTexture(GL_TEXTURE_2D, 0);
    // The target bound by the caller may not be framebuffer 0, so it is remembered and put back.
    GLint previous = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previous);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
    // There is no colour attachment; a draw or read buffer still naming one could make the
    // framebuffer incomplete.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        error = "the shadow map's framebuffer is incomplete (" + std::to_string(status) + ")";
        release();
        return false;
    }
    return true;
}

// Builds axes with `f` along the light and `r`, `u` across it, then moves the square's centre to a
// whole number of texels along `r` and `u`. With halfWidth 40 and 2048 texels, a texel is 80 /
// 2048, about 0.039 m, and the centre moves in steps of that.
void ShadowMap::fit(Vector3 eye, Vector3 forward, Vector3 toLight, float halfWidth) {
    Vector3 f = -toLight.normalized();  // the way the light goes
    // With the light nearly vertical, the cross product with the y axis would shrink to nothing,
    // so z serves instead.
    Vector3 reference = std::fabs(f.y) > 0.99f ? Vector3{0, 0, 1} : Vector3{0, 1, 0};
    Vector3 r = Vector3::Cross(reference, f).normalized();
    Vector3 u = Vector3::Cross(f, r);
    Vector3 ahead{forward.x, 0, forward.z};
    // A camera looking straight up or down has no way on the level; the square is then centred on
    // the eye.
    ahead = ahead.magnitude() > 1e-3f ? ahead.normalized() : Vector3{};
    Vector3 centre = eye + ahead * halfWidth;
    texelMetres_ = 2 * halfWidth / static_cast<float>(size_);
    auto snap = [&](float v) { return std::round(v / texelMetres_) * texelMetres_; };
    // Only the two axes across the light are snapped: sliding along `f` does not move a point to
    // another texel.
    Vector3 origin = r * snap(Vector3::Dot(r, centre)) + u * snap(Vector3::Dot(u, centre)) + f * Vector3::Dot(f, centre);
    Mat4 frame = axesFrame(r, u, f, origin);
    Mat4 ortho{};
    ortho[0] = ortho[5] = 1 / halfWidth;
    // Depth runs from -1 at kDepth towards the sun to 1 at kDepth beyond the centre. A point 100 m
    // down the light gets 0.5 here, and 0.75 in lookup_ after the halving and shift below.
    ortho[10] = 1 / kDepth;
    ortho[15] = 1;
    clip_ = multiply(ortho, frame);
    Mat4 toUnit{};
    toUnit[0] = toUnit[5] = toUnit[10] = 0.5f;
    toUnit[12] = toUnit[13] = toUnit[14] = 0.5f;
    toUnit[15] = 1;
    lookup_ = multiply(toUnit, clip_);
}

// Saves one framebuffer and viewport, so every begin() needs its end() before the next.
void ShadowMap::begin() {
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previousFramebuffer_);
    glGetIntegerv(GL_VIEWPORT, previousViewport_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, size_, size_);
    glClear(GL_DEPTH_BUFFER_BIT);
    // Both faces cast, so open parts of a model do; pushed back a little, so a lit face does
    // not shade itself.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 4.f);
    glUseProgram(program_);
    glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, clip_.data());
}

// Culling is switched on whatever it was before, and the caster program stays in use: the next
// draw has to choose its own.
void ShadowMap::end() {
    glDisable(GL_POLYGON_OFFSET_FILL);
    glEnable(GL_CULL_FACE);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previousFramebuffer_));
    glViewport(previousViewport_[0], previousViewport_[1], previousViewport_[2], previousViewport_[3]);
}

// Unit 0 is made active again, so later texture binds that name no unit do not replace the map.
void ShadowMap::bind(GLint unit) const {
    glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
    glBindTexture(GL_TEXTURE_2D, texture_);
    glActiveTexture(GL_TEXTURE0);
}

}  // namespace nextstop
