#include "desktop/SceneRenderer.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "desktop/MeshLibrary.h"
#include "desktop/RenderMath.h"
#include "desktop/SceneLook.h"
#include "desktop/SceneShaders.h"
#include "desktop/ShadowMap.h"
#include "desktop/SkyDome.h"
#include "desktop/TextureArray.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Light.h"
#include "platform/Log.h"
#include "platform/MeshRenderer.h"
#include "platform/Time.h"
#include "platform/World.h"

namespace nextstop {

namespace {

// The engine looks along +z with y up and x to the right, a left-handed frame; GL's eye space
// looks along -z. Mapping forward to -z is the one mirror between the two, which also keeps
// triangles that are counterclockwise in the world counterclockwise on screen.
Mat4 viewMatrix(Vector3 eye, Quaternion rotation) {
    Vector3 r = rotation * Vector3::right(), u = rotation * Vector3::up(), f = rotation * Vector3::forward();
    return {r.x,
            u.x,
            -f.x,
            0,
            r.y,
            u.y,
            -f.y,
            0,
            r.z,
            u.z,
            -f.z,
            0,
            -Vector3::Dot(r, eye),
            -Vector3::Dot(u, eye),
            Vector3::Dot(f, eye),
            1};
}

Mat4 perspective(float fovYDegrees, float aspect, float nearClip, float farClip) {
    float f = 1.f / std::tan(fovYDegrees * Mathf::Deg2Rad * 0.5f);
    Mat4 m{};
    m[0] = f / aspect;
    m[5] = f;
    m[10] = (farClip + nearClip) / (nearClip - farClip);
    m[11] = -1;
    m[14] = 2 * farClip * nearClip / (nearClip - farClip);
    return m;
}

struct Plane {
    float x, y, z, w;
};

// Clip-space half-spaces of a view-projection matrix, normalised so a sphere test is a dot.
std::array<Plane, 6> frustumPlanes(const Mat4& m) {
    auto row = [&](int r) { return Plane{m[r], m[4 + r], m[8 + r], m[12 + r]}; };
    Plane r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    auto add = [](Plane a, Plane b, float s) {
        return Plane{a.x + s * b.x, a.y + s * b.y, a.z + s * b.z, a.w + s * b.w};
    };
    std::array<Plane, 6> planes{add(r3, r0, 1), add(r3, r0, -1), add(r3, r1, 1),
                                add(r3, r1, -1), add(r3, r2, 1), add(r3, r2, -1)};
    for (Plane& p : planes) {
        float len = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
        if (len > 0) p = {p.x / len, p.y / len, p.z / len, p.w / len};
    }
    return planes;
}

struct Instance {
    float model[16];
    float color[4];
    float emission[3];
    float texture[3];  // layer (-1 none), 1 / tile, how it is laid: 0 plain, 1 facade, 2 water
    // Its place in the drawing order, nearest first; the shaders do not read it. The distance
    // from the camera, or for the ground, how far its top lies below the eye.
    float order;
};

// Flat and under the eye: a floor, a road, a slab of pavement. Things stand on the ground and
// hide it, but from above it hides nothing of them, so it goes after everything else opaque,
// the highest first: the depth test then skips the floor under a turntable, the grass under a
// road. Thinner than this share of its width counts as flat, and narrower than a bus is a roof
// or a step rather than ground: what lies under a roof is shaded before it when it goes last.
constexpr float kGroundFlatness = 0.25f;
constexpr float kGroundHalfWidth = 2.f;  // metres

// A shadow map is used a second frame only while the camera stays this near where it was drawn.
constexpr float kShadowReuseMetres = 1.f;

// Below this many pixels of radius on screen, a round shape goes one level coarser.
constexpr float kDetailPixels[] = {80, 32, 12};

// What the shaders need of a frame, shared by both programs.
struct FrameUniforms {
    static constexpr size_t kLamps = SceneRenderer::kMaxLamps;
    Mat4 viewProjection;
    Mat4 shadow{};  // world to the shadow map's coordinates
    Vector3 camera, fogColor;
    SceneLook look;
    float time = 0;
    float fogStart = 0, fogScale = 0;
    size_t lampCount = 0;  // the rest of the arrays stay black
    std::array<float, 4 * kLamps> lampPlace{};
    std::array<float, 3 * kLamps> lampColor{};
    std::array<float, 4 * kLamps> lampBeam{};

    void addLamp(const Light& l) {
        size_t i = lampCount++;
        Vector3 p = l.gameObject().position();
        Vector3 c = toLinear(Color{l.color.r * l.intensity, l.color.g * l.intensity, l.color.b * l.intensity, 1});
        Vector3 f = l.gameObject().forward().normalized();
        // A point light is a spot whose cone takes in every way.
        float edge = -2;
        if (l.kind == LightKind::Spot) edge = std::cos(Mathf::Clamp(l.spotAngle, 1, 179) * 0.5f * Mathf::Deg2Rad);
        std::copy_n(std::array{p.x, p.y, p.z, 1 / (l.range * l.range)}.begin(), 4, &lampPlace[4 * i]);
        std::copy_n(std::array{c.x, c.y, c.z}.begin(), 3, &lampColor[3 * i]);
        std::copy_n(std::array{f.x, f.y, f.z, edge}.begin(), 4, &lampBeam[4 * i]);
    }
};

}  // namespace

QualityLook qualityLook(GraphicsQuality quality) {
    switch (quality) {
    // Per-vertex light, the sky's gradient and disc: no shadow pass, no texture reads.
    case GraphicsQuality::Low: return {0, 1, 0, 0, false};
    // A small map and one lookup: a hard-ish edge two texels wide.
    case GraphicsQuality::Medium: return {512, 1, 32, 256, true};
    case GraphicsQuality::High: break;
    }
    return {1024, 1, 45, 256, true};
}

struct SceneRenderer::Gl {
    struct Mesh {
        GLuint vao = 0, vertices = 0, indices = 0;
        GLsizei indexCount = 0;
        float radius = 0;  // of the bounding sphere around the origin, at scale 1
        Vector3 extent;    // half the size of the bounding box around the origin, at scale 1
        float bottom = 0;  // the lowest y at scale 1
    };
    // One shape at one level of detail, plain or textured, and what is drawn with it this
    // frame. Textured objects go apart: a texture's lookups in a program, even skipped by a
    // branch, tripled the software rasteriser's work on every plain fragment.
    struct Batch {
        size_t kind;  // in meshKinds()
        Mesh mesh;
        bool textured = false;
        std::vector<Instance> opaque, ground, blended;
        size_t opaqueFirst = 0, groundFirst = 0, blendedFirst = 0;  // runs in the instance buffer
    };

    // The scene's programs for one quality: plain, the flat shapes, the road, and those two
    // with the lamps summed per fragment.
    struct Programs {
        SceneProgram lit, flat, road, flatLamps, roadLamps;
        bool build(const std::string& features, std::string& error) {
            const std::pair<SceneProgram*, const char*> all[] = {
                {&lit, ""},
                {&flat, "#define FLAT\n"},
                {&road, "#define FLAT\n#define ROAD\n"},
                {&flatLamps, "#define FLAT\n#define LAMPS_PER_FRAGMENT\n"},
                {&roadLamps, "#define FLAT\n#define ROAD\n#define LAMPS_PER_FRAGMENT\n"}};
            for (auto [program, defines] : all)
                if (!program->build(features + defines, error)) return false;
            return true;
        }
        void release() {
            for (SceneProgram* p : {&lit, &flat, &road, &flatLamps, &roadLamps}) p->release();
        }
    };

    SDL_GLContext context = nullptr;
    Programs programs, texturedPrograms;
    GraphicsQuality programsQuality = GraphicsQuality::High;  // what `programs` were built for
    std::string programFeatures;                              // and with which defines
    bool programsBuilt = false, texturedBuilt = false;
    ShadowMap shadow;
    // The map drawn last frame, from the camera at `shadowEye`, is used again for one frame
    // while the camera has moved little: drawing it costs the software rasteriser a wait for
    // it to be finished before the frame can read it. The bus's shadow lags a frame.
    bool shadowReusable = false;
    Vector3 shadowEye;
    Mat4 shadowLookup{};
    SkyDome sky;
    TextureArray textures;
    std::vector<Batch> batches;          // by mesh, then finest level first
    std::vector<size_t> firstBatch;      // by mesh: its plain levels, then its textured ones
    std::vector<const Batch*> groundOrder;  // the batches with ground, highest first
    GLuint instanceBuffer = 0;
    size_t instanceCapacity = 0;  // instances the buffer's store holds
    std::vector<Instance> upload;
    std::vector<const Light*> lamps;
    std::vector<std::pair<float, const Light*>> nearLamps;  // distance from the camera

    ~Gl() {
        // Without its context the objects are gone already, and GL calls would go nowhere.
        if (!context || SDL_GL_GetCurrentContext() != context) return;
        for (Batch& b : batches) {
            if (b.textured) continue;  // the plain batch's mesh
            glDeleteVertexArrays(1, &b.mesh.vao);
            glDeleteBuffers(1, &b.mesh.vertices);
            glDeleteBuffers(1, &b.mesh.indices);
        }
        glDeleteBuffers(1, &instanceBuffer);
        programs.release();
        texturedPrograms.release();
        shadow.release();
        sky.release();
        textures.release();
    }

    // The programs, shadow map and textures `quality` draws with, made when first needed.
    bool prepare(GraphicsQuality quality, std::string& error) {
        const QualityLook q = qualityLook(quality);
        if (!programsBuilt || programsQuality != quality) {
            programs.release();
            texturedPrograms.release();
            std::string features;
            if (q.shadowMap > 0) features += "#define SHADOWS\n#define SHADOW_TAPS " + std::to_string(q.shadowTaps) + "\n";
            if (!programs.build(features, error)) return false;
            programsBuilt = true;
            texturedBuilt = false;
            programsQuality = quality;
            programFeatures = features;
        }
        if (q.shadowMap > 0 && shadow.size() != q.shadowMap) {
            if (!shadow.init(q.shadowMap, error)) return false;
            shadowReusable = false;
        }
        return true;
    }

    // The textured programs and the pictures, made the first frame that lays a texture: the
    // compiles and the painting would otherwise delay the first picture of every start.
    bool prepareTextures(GraphicsQuality quality, std::string& error) {
        const QualityLook q = qualityLook(quality);
        if (!texturedBuilt) {
            texturedPrograms.release();
            if (!texturedPrograms.build(programFeatures + "#define TEXTURES\n", error)) return false;
            texturedBuilt = true;
        }
        return textures.ready() || textures.init(q.textures, error);
    }

    static Mesh uploadMesh(const MeshData& data) {
        Mesh m;
        for (const MeshVertex& v : data.vertices) {
            m.radius = std::max(m.radius, v.position.magnitude());
            m.bottom = std::min(m.bottom, v.position.y);
            m.extent = {std::max(m.extent.x, std::fabs(v.position.x)), std::max(m.extent.y, std::fabs(v.position.y)),
                        std::max(m.extent.z, std::fabs(v.position.z))};
        }
        m.indexCount = static_cast<GLsizei>(data.indices.size());
        glGenVertexArrays(1, &m.vao);
        glGenBuffers(1, &m.vertices);
        glGenBuffers(1, &m.indices);
        glBindVertexArray(m.vao);
        glBindBuffer(GL_ARRAY_BUFFER, m.vertices);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                     data.vertices.data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indices);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint32_t)),
                     data.indices.data(), GL_STATIC_DRAW);
        auto at = [](size_t offset) { return reinterpret_cast<const void*>(offset); };
        glEnableVertexAttribArray(kPosition);
        glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), at(offsetof(MeshVertex, position)));
        glEnableVertexAttribArray(kNormal);
        glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), at(offsetof(MeshVertex, normal)));
        glEnableVertexAttribArray(kUv);
        glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), at(offsetof(MeshVertex, uv)));
        glEnableVertexAttribArray(kPaint);
        glVertexAttribPointer(kPaint, 4, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), at(offsetof(MeshVertex, paint)));
        for (GLuint a : {kModel, kModel + 1, kModel + 2, kModel + 3, kColor, kEmission, kTexture}) {
            glEnableVertexAttribArray(a);
            glVertexAttribDivisor(a, 1);
        }
        glBindVertexArray(0);
        return m;
    }

    // Points a mesh's per-instance attributes at its run in the instance buffer: GL 3.3 has
    // no base instance for draws, so the run's start goes into the pointers.
    void pointInstances(const Mesh& m, size_t first) const {
        glBindVertexArray(m.vao);
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
        size_t base = first * sizeof(Instance);
        auto at = [&](size_t offset) { return reinterpret_cast<const void*>(base + offset); };
        for (GLuint c = 0; c < 4; ++c)
            glVertexAttribPointer(kModel + c, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                                  at(offsetof(Instance, model) + c * 4 * sizeof(float)));
        glVertexAttribPointer(kColor, 4, GL_FLOAT, GL_FALSE, sizeof(Instance), at(offsetof(Instance, color)));
        glVertexAttribPointer(kEmission, 3, GL_FLOAT, GL_FALSE, sizeof(Instance), at(offsetof(Instance, emission)));
        glVertexAttribPointer(kTexture, 3, GL_FLOAT, GL_FALSE, sizeof(Instance), at(offsetof(Instance, texture)));
    }

    static void setUniforms(const SceneProgram& p, const FrameUniforms& u, const ShadowMap& shadow) {
        glUseProgram(p.id);
        glUniformMatrix4fv(p.viewProjection, 1, GL_FALSE, u.viewProjection.data());
        glUniformMatrix4fv(p.shadowMatrix, 1, GL_FALSE, u.shadow.data());
        auto vec3 = [](GLint at, Vector3 v) { glUniform3f(at, v.x, v.y, v.z); };
        vec3(p.camera, u.camera);
        vec3(p.toLight, u.look.toLight);
        vec3(p.sun, u.look.sun);
        vec3(p.skyAmbient, u.look.skyAmbient);
        vec3(p.groundAmbient, u.look.groundAmbient);
        glUniform1f(p.exposure, u.look.exposure);
        vec3(p.fogColor, u.fogColor);
        glUniform2f(p.fog, u.fogStart, u.fogScale);
        glUniform1f(p.time, u.time);
        float texel = shadow.size() > 0 ? 1.f / static_cast<float>(shadow.size()) : 0.f;
        glUniform2f(p.shadowTexel, texel, texel);
        glUniform4fv(p.lampPlace, static_cast<GLsizei>(u.kLamps), u.lampPlace.data());
        glUniform3fv(p.lampColor, static_cast<GLsizei>(u.kLamps), u.lampColor.data());
        glUniform4fv(p.lampBeam, static_cast<GLsizei>(u.kLamps), u.lampBeam.data());
    }
};

SceneRenderer::SceneRenderer() = default;
SceneRenderer::~SceneRenderer() = default;

bool SceneRenderer::init(std::string& error) {
    SDL_GLContext context = SDL_GL_GetCurrentContext();
    if (!context) {
        error = "the scene renderer needs a current OpenGL context";
        return false;
    }
    auto gl = std::make_unique<Gl>();
    gl->context = context;
    if (!gl->prepare(quality_, error) || !gl->sky.init(error)) return false;
    const std::vector<MeshKind>& kinds = meshKinds();
    for (size_t k = 0; k < kinds.size(); ++k) {
        gl->firstBatch.push_back(gl->batches.size());
        size_t levels = static_cast<size_t>(std::max(kinds[k].levels, 1));
        for (size_t level = 0; level < levels; ++level)
            gl->batches.push_back({k, Gl::uploadMesh(kinds[k].build(static_cast<int>(level))), false, {}, {}, {}});
        for (size_t level = 0; level < levels; ++level)
            gl->batches.push_back({k, gl->batches[gl->firstBatch.back() + level].mesh, true, {}, {}, {}});
    }
    glGenBuffers(1, &gl->instanceBuffer);
    if (GLenum e = glGetError(); e != GL_NO_ERROR) {
        error = "OpenGL error " + std::to_string(e) + " while uploading the shapes";
        return false;
    }
    gl_ = std::move(gl);
    return true;
}

namespace {
// The interface is drawn with its own state between frames; set everything used here.
void startFrame(int width, int height) {
    glViewport(0, 0, std::max(width, 0), std::max(height, 0));
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);
}
}  // namespace

void SceneRenderer::clear(int width, int height) {
    stats_ = {};
    startFrame(width, height);
    glClearColor(0.1f, 0.1f, 0.1f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void SceneRenderer::draw(const World& world, int width, int height) {
    Camera* camera = Camera::current();
    if (!gl_ || !camera || &camera->world() != &world || width <= 0 || height <= 0) {
        clear(width, height);
        return;
    }
    std::string error;
    if (!gl_->prepare(quality_, error)) {
        Log::ErrorOnce("SceneRenderer: " + error);
        clear(width, height);
        return;
    }
    const QualityLook looks = qualityLook(quality_);
    stats_ = {};
    startFrame(width, height);
    Color sky = camera->backgroundColor;
    // Cleared once the shadow map is drawn: a software rasteriser then need not finish one
    // target's work to start another's.
    auto clearToSky = [&] {
        glClearColor(sky.r, sky.g, sky.b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    };

    const GameObject& eye = camera->gameObject();
    float nearClip = std::max(camera->nearClip, 0.001f);
    float farClip = std::max(camera->farClip, nearClip * 1.001f);
    float fov = Mathf::Clamp(camera->fieldOfView, 1.f, 179.f);
    FrameUniforms frame;
    frame.camera = eye.position();
    frame.viewProjection = multiply(perspective(fov, static_cast<float>(width) / static_cast<float>(height),
                                                nearClip, farClip),
                                    viewMatrix(frame.camera, eye.rotation()));
    frame.fogColor = {sky.r, sky.g, sky.b};
    const Light* sun = Light::sun(world);
    frame.look = sceneLook(sun, sky);
    frame.time = static_cast<float>(Time::time);
    bool fogged = camera->fogEnd > camera->fogStart;
    if (fogged) {
        frame.fogStart = camera->fogStart;
        frame.fogScale = 1.f / (camera->fogEnd - camera->fogStart);
    }
    const std::array<Plane, 6> planes = frustumPlanes(frame.viewProjection);

    Gl& gl = *gl_;
    for (Gl::Batch& b : gl.batches) {
        b.opaque.clear();
        b.ground.clear();
        b.blended.clear();
    }
    // How many pixels a metre spans at a distance of one metre, for choosing detail.
    const float pixelsPerMetre = static_cast<float>(height) * 0.5f / std::tan(fov * Mathf::Deg2Rad * 0.5f);
    // The renderers on active objects, kept by MeshRenderer as they come and go: a walk over
    // every component of the world each frame grew with the level, not with what is drawn.
    for (const MeshRenderer* renderer : MeshRenderer::live()) {
        if (!renderer->enabled || &renderer->world() != &world) continue;
        const GameObject* object = &renderer->gameObject();
        Color color = renderer->drawColor();
        if (color.a <= 0) continue;
        bool known = true;
        size_t kind = meshKindIndex(renderer->mesh, &known);
        if (!known) Log::ErrorOnce("MeshRenderer: no mesh called \"" + renderer->mesh + "\"; drawn as a box");
        size_t first = gl.firstBatch[kind];
        Vector3 p = object->position();
        Vector3 s = object->lossyScale();
        float radius = gl.batches[first].mesh.radius * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
        bool outside = false;
        for (const Plane& pl : planes)
            if (pl.x * p.x + pl.y * p.y + pl.z * p.z + pl.w < -radius) {
                outside = true;
                break;
            }
        float distance = Vector3::Distance(p, frame.camera);
        // Wholly in the fog it would be drawn in the sky's colour over the sky.
        if (outside || (fogged && distance - radius > camera->fogEnd)) continue;

        // Coarser meshes once the silhouette's facets would be a few pixels long.
        size_t level = 0;
        size_t levels = static_cast<size_t>(std::max(meshKinds()[kind].levels, 1));
        float pixels = distance > radius ? radius * pixelsPerMetre / distance : pixelsPerMetre;
        while (level + 1 < levels && pixels < kDetailPixels[level]) ++level;

        Quaternion q = object->rotation();
        Vector3 x = q * Vector3::right() * s.x, y = q * Vector3::up() * s.y, z = q * Vector3::forward() * s.z;
        Color glow = renderer->drawEmission();
        TextureArray::Laid laid;
        if (looks.textures > 0) laid = TextureArray::laid(renderer->material.texture);
        float perTile = 1 / std::max(renderer->material.tile, 0.01f);
        Instance instance{{x.x, x.y, x.z, 0, y.x, y.y, y.z, 0, z.x, z.y, z.z, 0, p.x, p.y, p.z, 1},
                          {color.r, color.g, color.b, color.a},
                          {glow.r, glow.g, glow.b},
                          {laid.layer, perTile, laid.how},
                          distance};
        Gl::Batch& batch = gl.batches[first + level + (laid.layer >= 0 ? levels : 0)];
        if (color.a < 1) {
            batch.blended.push_back(instance);
            continue;
        }
        // Half the size of the box the shape fills in the world, upright.
        const Vector3& e = batch.mesh.extent;
        auto span = [&](float a, float b, float c) { return std::fabs(a) * e.x + std::fabs(b) * e.y + std::fabs(c) * e.z; };
        Vector3 half{span(x.x, y.x, z.x), span(x.y, y.y, z.y), span(x.z, y.z, z.z)};
        float top = p.y + half.y;
        float across = std::min(half.x, half.z);
        if (top < frame.camera.y && across >= kGroundHalfWidth && half.y < kGroundFlatness * across) {
            instance.order = frame.camera.y - top;
            batch.ground.push_back(instance);
        } else {
            batch.opaque.push_back(instance);
        }
    }

    // The lamps nearest the camera among those that reach into the view this side of the fog.
    gl.lamps.clear();
    gl.nearLamps.clear();
    Light::lamps(world, gl.lamps);
    for (const Light* l : gl.lamps) {
        if (!(l->range > 0)) continue;
        Vector3 p = l->gameObject().position();
        bool outside = false;
        for (const Plane& pl : planes)
            if (pl.x * p.x + pl.y * p.y + pl.z * p.z + pl.w < -l->range) {
                outside = true;
                break;
            }
        float distance = Vector3::Distance(p, frame.camera);
        if (outside || (fogged && distance - l->range > camera->fogEnd)) continue;
        gl.nearLamps.emplace_back(distance, l);
    }
    size_t lamps = std::min(gl.nearLamps.size(), FrameUniforms::kLamps);
    // Equal distances go to the lamp made first, so the choice does not flicker.
    std::partial_sort(gl.nearLamps.begin(), gl.nearLamps.begin() + static_cast<std::ptrdiff_t>(lamps),
                      gl.nearLamps.end(), [](const auto& a, const auto& b) {
                          return a.first != b.first ? a.first < b.first
                                                    : a.second->creationOrder() < b.second->creationOrder();
                      });
    for (size_t i = 0; i < lamps; ++i) frame.addLamp(*gl.nearLamps[i].second);

    auto drawSky = [&] {
        SkyDome::View view;
        view.forward = eye.forward();
        view.right = eye.rotation() * Vector3::right();
        view.up = eye.rotation() * Vector3::up();
        view.tanHalfHeight = std::tan(fov * Mathf::Deg2Rad * 0.5f);
        view.tanHalfWidth = view.tanHalfHeight * static_cast<float>(width) / static_cast<float>(height);
        view.time = frame.time;
        view.clouds = looks.clouds;
        gl.sky.draw(frame.look, view);
    };
    gl.upload.clear();
    gl.groundOrder.clear();
    auto nearer = [](const Instance& a, const Instance& c) { return a.order < c.order; };
    for (Gl::Batch& b : gl.batches) {
        // Near to far lets the depth test skip the hidden parts of what comes after, which
        // is most of the fill work for a software rasteriser; see-through ones go far to near.
        std::sort(b.opaque.begin(), b.opaque.end(), nearer);
        std::sort(b.ground.begin(), b.ground.end(), nearer);
        std::sort(b.blended.rbegin(), b.blended.rend(), nearer);
        b.opaqueFirst = gl.upload.size();
        gl.upload.insert(gl.upload.end(), b.opaque.begin(), b.opaque.end());
        b.groundFirst = gl.upload.size();
        gl.upload.insert(gl.upload.end(), b.ground.begin(), b.ground.end());
        b.blendedFirst = gl.upload.size();
        gl.upload.insert(gl.upload.end(), b.blended.begin(), b.blended.end());
        if (!b.ground.empty()) gl.groundOrder.push_back(&b);
    }
    // A shape's ground in one draw: the batch whose highest piece is highest goes first.
    std::stable_sort(gl.groundOrder.begin(), gl.groundOrder.end(),
                     [](const Gl::Batch* a, const Gl::Batch* c) { return a->ground.front().order < c->ground.front().order; });
    if (gl.upload.empty()) {
        clearToSky();
        drawSky();
        return;
    }
    glBindBuffer(GL_ARRAY_BUFFER, gl.instanceBuffer);
    // One store, grown when a frame needs more and otherwise rewritten in place. A fresh store
    // every frame (orphaning) made Mesa's software driver keep every old one: 400 KB a frame.
    if (gl.upload.size() > gl.instanceCapacity) {
        gl.instanceCapacity = std::max(gl.upload.size(), gl.instanceCapacity * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(gl.instanceCapacity * sizeof(Instance)), nullptr,
                     GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(gl.upload.size() * sizeof(Instance)),
                    gl.upload.data());

    // The sun's shadow map, from what is opaque and near enough to shade what the camera
    // sees near it: each batch's nearest objects, a prefix of its run. A sun at or under the
    // horizon casts none, nor one kept from casting; the lookups then fall outside the map,
    // where all is lit.
    frame.shadow = {};
    frame.shadow[12] = frame.shadow[13] = 2;
    frame.shadow[15] = 1;
    const bool sunUp = looks.shadowMap > 0 && frame.look.toLight.y > 0.02f && (!sun || sun->castsShadows);
    if (sunUp && gl.shadowReusable && Vector3::Distance(frame.camera, gl.shadowEye) < kShadowReuseMetres) {
        frame.shadow = gl.shadowLookup;
        gl.shadowReusable = false;
    } else if (sunUp) {
        gl.shadow.fit(frame.camera, eye.forward(), frame.look.toLight, looks.shadowHalfWidth);
        frame.shadow = gl.shadowLookup = gl.shadow.lookup();
        gl.shadowEye = frame.camera;
        gl.shadowReusable = true;
        const float reach = looks.shadowHalfWidth * 2.5f + 10;
        gl.shadow.begin();
        for (const Gl::Batch& b : gl.batches) {
            auto end = std::upper_bound(b.opaque.begin(), b.opaque.end(), reach,
                                        [](float d, const Instance& i) { return d < i.order; });
            auto count = static_cast<GLsizei>(end - b.opaque.begin());
            if (count == 0) continue;
            gl.pointInstances(b.mesh, b.opaqueFirst);
            glDrawElementsInstanced(GL_TRIANGLES, b.mesh.indexCount, GL_UNSIGNED_INT, nullptr, count);
            stats_.shadowCasters += count;
        }
        gl.shadow.end();
    } else {
        gl.shadowReusable = false;
    }
    clearToSky();
    if (looks.shadowMap > 0) gl.shadow.bind(kShadowUnit);
    bool textured = false;
    for (const Gl::Batch& b : gl.batches)
        textured = textured || (b.textured && (!b.opaque.empty() || !b.ground.empty() || !b.blended.empty()));
    if (textured && !gl.prepareTextures(quality_, error)) {
        Log::ErrorOnce("SceneRenderer: " + error);
        textured = false;
    }
    if (textured) gl.textures.bind(kTextureUnit);

    const bool lampsLit = frame.lampCount > 0;
    Gl::Programs* sets[] = {&gl.programs, textured ? &gl.texturedPrograms : nullptr};
    for (Gl::Programs* set : sets) {
        if (!set) continue;
        Gl::setUniforms(lampsLit ? set->roadLamps : set->road, frame, gl.shadow);
        Gl::setUniforms(lampsLit ? set->flatLamps : set->flat, frame, gl.shadow);
        Gl::setUniforms(set->lit, frame, gl.shadow);
    }
    auto drawRun = [&](const Gl::Batch& b, const std::vector<Instance>& run, size_t first) {
        if (run.empty() || (b.textured && !textured)) return;
        const MeshKind& kind = meshKinds()[b.kind];
        const Gl::Programs& set = b.textured ? gl.texturedPrograms : gl.programs;
        const SceneProgram& program = kind.road   ? (lampsLit ? set.roadLamps : set.road)
                                      : kind.flat ? (lampsLit ? set.flatLamps : set.flat)
                                                  : set.lit;
        glUseProgram(program.id);
        glUniform1f(program.meshBottom, b.mesh.bottom);
        gl.pointInstances(b.mesh, first);
        glDrawElementsInstanced(GL_TRIANGLES, b.mesh.indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(run.size()));
        ++stats_.drawCalls;
        stats_.instances += static_cast<int32_t>(run.size());
        stats_.triangles += static_cast<int32_t>(run.size()) * b.mesh.indexCount / 3;
    };
    for (const Gl::Batch& b : gl.batches) drawRun(b, b.opaque, b.opaqueFirst);
    for (const Gl::Batch* b : gl.groundOrder) drawRun(*b, b->ground, b->groundFirst);
    // The sky where nothing opaque is, under what is see-through.
    drawSky();
    // See-through objects last, over what they cover, without hiding one another.
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (const Gl::Batch& b : gl.batches) drawRun(b, b.blended, b.blendedFirst);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    glUseProgram(0);
}

}  // namespace nextstop
