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
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Light.h"
#include "platform/Log.h"
#include "platform/MeshRenderer.h"
#include "platform/World.h"

namespace nextstop {

namespace {

// Column-major, as GL reads it.
using Mat4 = std::array<float, 16>;

Mat4 multiply(const Mat4& a, const Mat4& b) {
    Mat4 m{};
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) sum += a[k * 4 + r] * b[c * 4 + k];
            m[c * 4 + r] = sum;
        }
    return m;
}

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

// Below this many pixels of radius on screen, a round shape goes one level coarser.
constexpr float kDetailPixels[] = {80, 32, 12};

constexpr GLuint kPosition = 0, kNormal = 1, kUv = 2, kModel = 3, kColor = 7, kEmission = 8, kPaint = 9;

// Both stages are compiled plain, and with FLAT defined for the plane and with FLAT and ROAD
// for the painted strip, those two each with and without LAMPS_PER_FRAGMENT. Lighting is per
// vertex: a software rasteriser pays for every value a vertex hands on, and diffuse light over
// these shapes' few large faces looks the same either way. Only the lamps on flat shapes are
// summed per fragment: a plane or a road strip is one quad up to hundreds of metres long,
// whose corners no lamp reaches. That needs no smooth value beyond the world position the fog
// hands on already, but a loop over the frame's lamps, even run no times, tripled the software
// rasteriser's work on a daytime level: the lamps are left out of frames without one, and
// otherwise all LAMPS are summed, unused ones black, in a loop the compiler can unroll.
constexpr const char* kLampLight = R"(
uniform vec4 uLampPlace[LAMPS];  // position, 1 / range squared
uniform vec3 uLampColor[LAMPS];  // colour times intensity
uniform vec4 uLampBeam[LAMPS];   // the way a spot shines, the cosine of its cone's edge; -2 all round

vec3 lampLight(vec3 n, vec3 p) {
    vec3 sum = vec3(0.0);
    for (int i = 0; i < LAMPS; ++i) {
        vec3 d = uLampPlace[i].xyz - p;
        float d2 = dot(d, d);
        float fade = clamp(1.0 - d2 * uLampPlace[i].w, 0.0, 1.0);
        vec3 l = d * inversesqrt(max(d2, 1e-6));
        float edge = uLampBeam[i].w;
        float beam = smoothstep(edge, mix(edge, 1.0, 0.25), dot(-l, uLampBeam[i].xyz));
        // Wrapped a little round the shape, so a road lit at a grazing angle by headlights
        // still reads.
        float facing = clamp((dot(n, l) + 0.5) / 1.5, 0.0, 1.0);
        sum += uLampColor[i] * (fade * fade * beam * facing);
    }
    return sum;
}
)";

constexpr const char* kVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec4 aColor;
layout(location = 8) in vec3 aEmission;
layout(location = 9) in vec4 aPaint;

uniform mat4 uViewProjection;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;

out vec3 vWorld;
flat out float vAlpha;
#ifdef FLAT
flat out vec3 vShade;  // the sun's and the ambient light, the same all over a flat shape
flat out vec3 vNormal;
flat out vec3 vAlbedo;
flat out vec3 vEmission;
#ifdef ROAD
out vec2 vUv;
flat out float vLength;
#endif
#else
out vec3 vLit;
#endif

void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    // Rotation times scale: dividing by the squared scale before applying it gives the
    // inverse transpose, so normals stay perpendicular on stretched shapes.
    vec3 scale2 = max(vec3(dot(aModel0.xyz, aModel0.xyz), dot(aModel1.xyz, aModel1.xyz),
                           dot(aModel2.xyz, aModel2.xyz)), vec3(1e-12));
    vec3 n = normalize(mat3(model) * (aNormal / scale2));
    vec3 shade = uAmbient + uLightColor * max(dot(n, uToLight), 0.0);
    vec3 albedo = aPaint.rgb * mix(vec3(1.0), aColor.rgb, aPaint.a);
    vWorld = world.xyz;
    vAlpha = aColor.a;
#ifdef FLAT
    vShade = shade;
    vNormal = n;
    vAlbedo = albedo;
    vEmission = aEmission;
#ifdef ROAD
    vUv = aUv;
    vLength = sqrt(scale2.z);
#endif
#else
    vLit = albedo * (shade + lampLight(n, world.xyz)) + aEmission;
#endif
    gl_Position = uViewProjection * world;
}
)";

constexpr const char* kFragmentShader = R"(
in vec3 vWorld;
flat in float vAlpha;
#ifdef FLAT
flat in vec3 vShade;
flat in vec3 vNormal;
flat in vec3 vAlbedo;
flat in vec3 vEmission;
#ifdef ROAD
in vec2 vUv;
flat in float vLength;
#endif
#else
in vec3 vLit;
#endif

uniform vec3 uCamera;
uniform vec3 uFogColor;
uniform vec2 uFog;  // start, 1 / (end - start); 0 there without fog

out vec4 fragColor;

#ifdef ROAD
const vec3 kPaint = vec3(0.92, 0.92, 0.88);
const float kLineHalf = 0.006;    // of the width
const float kEdgeInset = 0.03;    // of the width, to the edge lines' middle
const float kDashPeriod = 9.0;    // metres: 3 painted, 6 bare
const float kDashLength = 3.0;

float band(float distance, float halfWidth) {
    float aa = fwidth(distance);
    return 1.0 - smoothstep(halfWidth - aa, halfWidth + aa, distance);
}

vec3 painted() {
    float across = vUv.x;
    float metres = vUv.y * vLength;
    float inDash = fract(metres / kDashPeriod) * kDashPeriod;
    float aa = fwidth(metres);
    float dash = smoothstep(-aa, aa, inDash) * (1.0 - smoothstep(kDashLength - aa, kDashLength + aa, inDash));
    float centre = band(abs(across - 0.5), kLineHalf) * dash;
    float edge = band(abs(min(across, 1.0 - across) - kEdgeInset), kLineHalf);
    return mix(vAlbedo, kPaint, max(centre, edge));
}
#endif

void main() {
#ifdef LAMPS_PER_FRAGMENT
    vec3 shade = vShade + lampLight(vNormal, vWorld);
#elif defined(FLAT)
    vec3 shade = vShade;
#endif
#ifdef ROAD
    vec3 lit = painted() * shade + vEmission;
#elif defined(FLAT)
    vec3 lit = vAlbedo * shade + vEmission;
#else
    vec3 lit = vLit;
#endif
    float fog = clamp((distance(vWorld, uCamera) - uFog.x) * uFog.y, 0.0, 1.0);
    fragColor = vec4(mix(lit, uFogColor, fog), vAlpha);
}
)";

GLuint compile(GLenum type, const std::string& source, std::string& error) {
    GLuint shader = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        std::string log(static_cast<size_t>(std::max(length, 1)), '\0');
        glGetShaderInfoLog(shader, length, nullptr, log.data());
        error = std::string(type == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                " shader does not compile: " + log.c_str();
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

GLuint link(const std::string& defines, std::string& error) {
    std::string prelude = "#version 330 core\n#define LAMPS " + std::to_string(SceneRenderer::kMaxLamps) + "\n" + defines + kLampLight;
    GLuint vs = compile(GL_VERTEX_SHADER, prelude + kVertexShader, error);
    if (!vs) return 0;
    GLuint fs = compile(GL_FRAGMENT_SHADER, prelude + kFragmentShader, error);
    if (!fs) {
        glDeleteShader(vs);
        return 0;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        std::string log(static_cast<size_t>(std::max(length, 1)), '\0');
        glGetProgramInfoLog(program, length, nullptr, log.data());
        error = std::string("shaders do not link: ") + log.c_str();
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

struct Program {
    GLuint id = 0;
    GLint viewProjection = -1, camera = -1, toLight = -1, lightColor = -1, ambient = -1, fogColor = -1,
          fog = -1, lampPlace = -1, lampColor = -1, lampBeam = -1;

    void locate() {
        viewProjection = glGetUniformLocation(id, "uViewProjection");
        camera = glGetUniformLocation(id, "uCamera");
        toLight = glGetUniformLocation(id, "uToLight");
        lightColor = glGetUniformLocation(id, "uLightColor");
        ambient = glGetUniformLocation(id, "uAmbient");
        fogColor = glGetUniformLocation(id, "uFogColor");
        fog = glGetUniformLocation(id, "uFog");
        lampPlace = glGetUniformLocation(id, "uLampPlace");
        lampColor = glGetUniformLocation(id, "uLampColor");
        lampBeam = glGetUniformLocation(id, "uLampBeam");
    }
};

// What the shaders need of a frame, shared by both programs.
struct FrameUniforms {
    static constexpr size_t kLamps = SceneRenderer::kMaxLamps;
    Mat4 viewProjection;
    Vector3 camera, toLight, lightColor, ambient, fogColor;
    float fogStart = 0, fogScale = 0;
    size_t lampCount = 0;  // the rest of the arrays stay black
    std::array<float, 4 * kLamps> lampPlace{};
    std::array<float, 3 * kLamps> lampColor{};
    std::array<float, 4 * kLamps> lampBeam{};

    void addLamp(const Light& l) {
        size_t i = lampCount++;
        Vector3 p = l.gameObject().position();
        Vector3 c = Vector3{l.color.r, l.color.g, l.color.b} * l.intensity;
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

struct SceneRenderer::Gl {
    struct Mesh {
        GLuint vao = 0, vertices = 0, indices = 0;
        GLsizei indexCount = 0;
        float radius = 0;  // of the bounding sphere around the origin, at scale 1
        Vector3 extent;    // half the size of the bounding box around the origin, at scale 1
    };
    // One shape at one level of detail, and what is drawn with it this frame.
    struct Batch {
        size_t kind;  // in meshKinds()
        Mesh mesh;
        std::vector<Instance> opaque, ground, blended;
        size_t opaqueFirst = 0, groundFirst = 0, blendedFirst = 0;  // runs in the instance buffer
    };

    SDL_GLContext context = nullptr;
    Program lit, flat, road, flatLamps, roadLamps;
    std::vector<Batch> batches;          // by mesh, then finest level first
    std::vector<size_t> firstBatch;      // by mesh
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
            glDeleteVertexArrays(1, &b.mesh.vao);
            glDeleteBuffers(1, &b.mesh.vertices);
            glDeleteBuffers(1, &b.mesh.indices);
        }
        glDeleteBuffers(1, &instanceBuffer);
        for (const Program* p : {&lit, &flat, &road, &flatLamps, &roadLamps}) glDeleteProgram(p->id);
    }

    static Mesh uploadMesh(const MeshData& data) {
        Mesh m;
        for (const MeshVertex& v : data.vertices) {
            m.radius = std::max(m.radius, v.position.magnitude());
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
        for (GLuint a = kModel; a <= kEmission; ++a) {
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
    }

    static void setUniforms(const Program& p, const FrameUniforms& u) {
        glUseProgram(p.id);
        glUniformMatrix4fv(p.viewProjection, 1, GL_FALSE, u.viewProjection.data());
        auto vec3 = [](GLint at, Vector3 v) { glUniform3f(at, v.x, v.y, v.z); };
        vec3(p.camera, u.camera);
        vec3(p.toLight, u.toLight);
        vec3(p.lightColor, u.lightColor);
        vec3(p.ambient, u.ambient);
        vec3(p.fogColor, u.fogColor);
        glUniform2f(p.fog, u.fogStart, u.fogScale);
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
    const std::pair<Program*, const char*> programs[] = {
        {&gl->lit, ""},
        {&gl->flat, "#define FLAT\n"},
        {&gl->road, "#define FLAT\n#define ROAD\n"},
        {&gl->flatLamps, "#define FLAT\n#define LAMPS_PER_FRAGMENT\n"},
        {&gl->roadLamps, "#define FLAT\n#define ROAD\n#define LAMPS_PER_FRAGMENT\n"}};
    for (auto [program, defines] : programs) {
        program->id = link(defines, error);
        if (!program->id) return false;
        program->locate();
    }
    const std::vector<MeshKind>& kinds = meshKinds();
    for (size_t k = 0; k < kinds.size(); ++k) {
        gl->firstBatch.push_back(gl->batches.size());
        for (int level = 0; level < std::max(kinds[k].levels, 1); ++level)
            gl->batches.push_back({k, Gl::uploadMesh(kinds[k].build(level)), {}, {}, {}});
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
    stats_ = {};
    startFrame(width, height);
    Color sky = camera->backgroundColor;
    glClearColor(sky.r, sky.g, sky.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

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
        Instance instance{{x.x, x.y, x.z, 0, y.x, y.y, y.z, 0, z.x, z.y, z.z, 0, p.x, p.y, p.z, 1},
                          {color.r, color.g, color.b, color.a},
                          {glow.r, glow.g, glow.b},
                          distance};
        Gl::Batch& batch = gl.batches[first + level];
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

    if (const Light* light = Light::sun(world)) {
        Vector3 toLight = -light->gameObject().forward().normalized();
        frame.toLight = toLight;
        frame.lightColor = Vector3{light->color.r, light->color.g, light->color.b} * light->intensity;
        frame.ambient = {light->ambientColor.r, light->ambientColor.g, light->ambientColor.b};
    } else {
        // High, a little behind and to the left of a camera looking along +z.
        frame.toLight = -Vector3{0.35f, -1.f, 0.5f}.normalized();
        frame.lightColor = Vector3::one();
        frame.ambient = {0.35f, 0.37f, 0.42f};  // a Light's own default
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
    if (gl.upload.empty()) return;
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

    const bool lampsLit = frame.lampCount > 0;
    const Program& flat = lampsLit ? gl.flatLamps : gl.flat;
    const Program& road = lampsLit ? gl.roadLamps : gl.road;
    Gl::setUniforms(road, frame);
    Gl::setUniforms(flat, frame);
    Gl::setUniforms(gl.lit, frame);
    auto drawRun = [&](const Gl::Batch& b, const std::vector<Instance>& run, size_t first) {
        if (run.empty()) return;
        const MeshKind& kind = meshKinds()[b.kind];
        glUseProgram(kind.road ? road.id : kind.flat ? flat.id : gl.lit.id);
        gl.pointInstances(b.mesh, first);
        glDrawElementsInstanced(GL_TRIANGLES, b.mesh.indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(run.size()));
        ++stats_.drawCalls;
        stats_.instances += static_cast<int32_t>(run.size());
        stats_.triangles += static_cast<int32_t>(run.size()) * b.mesh.indexCount / 3;
    };
    for (const Gl::Batch& b : gl.batches) drawRun(b, b.opaque, b.opaqueFirst);
    for (const Gl::Batch* b : gl.groundOrder) drawRun(*b, b->ground, b->groundFirst);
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
