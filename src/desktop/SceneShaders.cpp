/*
 * Builds the GL programs that shade the scene's shapes from GLSL text held here.
 * SceneProgram::build joins the shared lamp and tone functions to the two stage sources,
 * linkProgram puts the version line and the defines in front and links, and compile handles one
 * stage at a time. The defines pick the variant: ROAD compiles only together with FLAT, SHADOWS
 * also needs SHADOW_TAPS, and LAMPS_PER_FRAGMENT matters only under FLAT. Failure travels back as
 * a program name of 0 with the reason in the error string. Each of these functions needs a current
 * GL context.
 */
#include "desktop/SceneShaders.h"

#include <algorithm>

#include "desktop/SceneRenderer.h"

namespace nextstop {

// A film's shoulder: straight up to the knee, so the colours materials were picked with
// come out as they were, then rolling off towards white, so a white face in full sun and
// sky light keeps its shading instead of clipping. Colours are decoded by squaring and
// encoded by a square root, a gamma of 2 both ways: near sRGB's curve, and a pow or an exp
// per channel of every fragment cost a software rasteriser more than the rest of its light.
const char* const kToneGlsl = R"(
uniform float uExposure;
const float kKnee = 0.5;
vec3 toDisplay(vec3 linear) {
    vec3 x = max(linear * uExposure, vec3(0.0));
    vec3 over = max(x - kKnee, vec3(0.0)) / (1.0 - kKnee);
    vec3 t = min(x, vec3(kKnee)) + (1.0 - kKnee) * over / (1.0 + over);
    return sqrt(t);
}
)";

namespace {

// Lighting is per vertex, and summed in linear light: a software rasteriser pays for every
// value a vertex hands on, and diffuse light over these shapes' few large faces looks the
// same either way. The sun's part is handed on apart from the rest, so the fragment can
// take the shadow off it. The flat shapes are lit per fragment where it matters: a plane
// or a road strip is one quad up to hundreds of metres long, whose corners no lamp reaches.
// A loop over the frame's lamps, even run no times, tripled the software rasteriser's work
// on a daytime level: the lamps are left out of frames without one, and otherwise all
// LAMPS are summed, unused ones black, in a loop the compiler can unroll.
constexpr const char* kLampLight = R"(
uniform vec4 uLampPlace[LAMPS];  // position, 1 / range squared
uniform vec3 uLampColor[LAMPS];  // linear colour times intensity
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
layout(location = 10) in vec3 aTexture;  // layer (-1 none), 1 / tile, 1 facade, 2 water

uniform mat4 uViewProjection;
uniform vec3 uToLight;
uniform vec3 uSun;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform mat4 uShadowMatrix;
uniform float uMeshBottom;  // the mesh's lowest y at scale 1: where a facade's storeys start

out vec3 vWorld;
flat out float vAlpha;
#ifdef SHADOWS
out vec3 vShadow;
#endif
#ifdef TEXTURES
out vec2 vTexUv;
flat out vec2 vTexture;  // layer (-1 none), how it is laid
#endif
#ifdef FLAT
flat out vec3 vAmbient;
flat out vec3 vSunLight;
flat out vec3 vNormal;
flat out vec3 vAlbedo;
flat out vec3 vEmission;  // as shown: added after the tone curve
#ifdef ROAD
out vec2 vUv;
flat out float vLength;
#endif
#else
out vec3 vBase;
#ifdef SHADOWS
out vec3 vSunLit;
#endif
flat out vec3 vEmission;
#endif

void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    // Rotation times scale: dividing by the squared scale before applying it gives the
    // inverse transpose, so normals stay perpendicular on stretched shapes.
    vec3 scale2 = max(vec3(dot(aModel0.xyz, aModel0.xyz), dot(aModel1.xyz, aModel1.xyz),
                           dot(aModel2.xyz, aModel2.xyz)), vec3(1e-12));
    vec3 n = normalize(mat3(model) * (aNormal / scale2));
    vec3 ambient = mix(uGroundAmbient, uSkyAmbient, 0.5 + 0.5 * n.y);
    vec3 sun = uSun * max(dot(n, uToLight), 0.0);
    vec3 albedo = aPaint.rgb * mix(vec3(1.0), aColor.rgb, aPaint.a);
    albedo *= albedo;
    vWorld = world.xyz;
    vAlpha = aColor.a;
#ifdef SHADOWS
    vShadow = (uShadowMatrix * world).xyz;
#endif
#ifdef TEXTURES
    // In metres on the plane across the face's main axis, one copy a tile.
    vec3 p = aPosition * sqrt(scale2);
    vec3 axis = abs(aNormal);
    bool top = axis.y > max(axis.x, axis.z);
    vec2 across = top ? p.xz : vec2(axis.x > axis.z ? p.z : p.x, -p.y);
    vTexture = vec2(aTexture.x, aTexture.z);
    if (aTexture.z == 1.0) {
        // Storeys counted up from the foot of the mesh; walls only.
        across.y = p.y - uMeshBottom * sqrt(scale2.y);
        if (top) vTexture.x = -1.0;
    }
    vTexUv = across * aTexture.y;
#endif
#ifdef FLAT
    vAmbient = ambient;
    vSunLight = sun;
    vNormal = n;
    vAlbedo = albedo;
    vEmission = aEmission;
#ifdef ROAD
    vUv = aUv;
    vLength = sqrt(scale2.z);
#endif
#else
    vBase = albedo * (ambient + lampLight(n, world.xyz));
    // Without shadows the sun's part need not be handed on apart: one value less to the
    // rasteriser.
#ifdef SHADOWS
    vSunLit = albedo * sun;
#else
    vBase += albedo * sun;
#endif
    vEmission = aEmission;
#endif
    gl_Position = uViewProjection * world;
}
)";

constexpr const char* kFragmentShader = R"(
in vec3 vWorld;
flat in float vAlpha;
#ifdef SHADOWS
in vec3 vShadow;
#endif
#ifdef TEXTURES
in vec2 vTexUv;
flat in vec2 vTexture;
#endif
#ifdef FLAT
flat in vec3 vAmbient;
flat in vec3 vSunLight;
flat in vec3 vNormal;
flat in vec3 vAlbedo;
flat in vec3 vEmission;
#ifdef ROAD
in vec2 vUv;
flat in float vLength;
#endif
#else
in vec3 vBase;
#ifdef SHADOWS
in vec3 vSunLit;
#else
const vec3 vSunLit = vec3(0.0);
#endif
flat in vec3 vEmission;
#endif

uniform vec3 uCamera;
uniform vec3 uFogColor;  // sRGB, as the sky shows it at the horizon
uniform vec2 uFog;       // start, 1 / (end - start); 0 there without fog
uniform float uTime;     // seconds, for the water's drift

out vec4 fragColor;

#ifdef SHADOWS
uniform sampler2DShadow uShadowMap;
uniform vec2 uShadowTexel;  // one texel of the map in its coordinates

// Each lookup compares four texels and blends them; more lookups, a wider soft edge.
// Beyond the map's border every lookup is lit.
float sunShadow() {
#if SHADOW_TAPS == 1
    return texture(uShadowMap, vShadow);
#else
    vec2 o = uShadowTexel * 0.75;
    return 0.25 * (texture(uShadowMap, vShadow + vec3(-o.x, -o.y, 0.0)) +
                   texture(uShadowMap, vShadow + vec3(o.x, -o.y, 0.0)) +
                   texture(uShadowMap, vShadow + vec3(-o.x, o.y, 0.0)) +
                   texture(uShadowMap, vShadow + vec3(o.x, o.y, 0.0)));
#endif
}
#else
float sunShadow() { return 1.0; }
#endif

#ifdef TEXTURES
// sRGB bytes read as they are and decoded here like the colours, by squaring: a software
// rasteriser decodes an sRGB texture per texel fetched, eight of them a filtered lookup.
uniform sampler2DArray uTextures;

vec3 encodedTexel() {
    // One lookup whatever the laying: a software rasteriser runs every side of a branch, so
    // a lookup per laying would be paid by every textured fragment.
    vec2 uv = vTexUv;
    vec2 along = uv;
    vec2 scale = vec2(1.0);
    if (vTexture.y == 1.0) {
        // The picture's lower half is the ground storey, its upper half every storey above;
        // the picture's top row comes first. The gradients are the unbroken coordinates',
        // so the storey lines take no coarse mip.
        float storey = floor(uv.y);
        float f = uv.y - storey;
        along = vec2(uv.x, storey < 1.0 ? 1.0 - 0.5 * f : 0.5 - 0.5 * f);
        scale = vec2(1.0, -0.5);
    } else if (vTexture.y == 2.0) {
        // Water drifts.
        along = uv + uTime * vec2(0.031, 0.017);
    }
    vec3 c = textureGrad(uTextures, vec3(along, max(vTexture.x, 0.0)), dFdx(uv) * scale, dFdy(uv) * scale).rgb;
    return vTexture.x < 0.0 ? vec3(1.0) : c;
}

vec3 texel() {
    vec3 c = encodedTexel();
    return c * c;
}
#else
vec3 texel() { return vec3(1.0); }
#endif

#ifdef ROAD
const vec3 kPaint = vec3(0.83, 0.83, 0.76);  // linear
const float kLineHalf = 0.006;    // of the width
const float kEdgeInset = 0.03;    // of the width, to the edge lines' middle
const float kDashPeriod = 9.0;    // metres: 3 painted, 6 bare
const float kDashLength = 3.0;

float band(float distance, float halfWidth) {
    float aa = fwidth(distance);
    return 1.0 - smoothstep(halfWidth - aa, halfWidth + aa, distance);
}

vec3 painted(vec3 surface) {
    float across = vUv.x;
    float metres = vUv.y * vLength;
    float inDash = fract(metres / kDashPeriod) * kDashPeriod;
    float aa = fwidth(metres);
    float dash = smoothstep(-aa, aa, inDash) * (1.0 - smoothstep(kDashLength - aa, kDashLength + aa, inDash));
    float centre = band(abs(across - 0.5), kLineHalf) * dash;
    float edge = band(abs(min(across, 1.0 - across) - kEdgeInset), kLineHalf);
    return mix(surface, kPaint, max(centre, edge));
}
#endif

void main() {
#ifdef FLAT
    vec3 shade = vAmbient + vSunLight * sunShadow();
#ifdef LAMPS_PER_FRAGMENT
    shade += lampLight(vNormal, vWorld);
#endif
#ifdef ROAD
    vec3 lit = painted(vAlbedo * texel()) * shade;
#else
    vec3 lit = vAlbedo * texel() * shade;
#endif
#else
    vec3 lit = (vBase + vSunLit * sunShadow()) * texel();
#endif
    // The glow is added as it is shown, after the curve: a lit window or a lamp's globe
    // keeps the brightness it was given, by day and by night.
    vec3 shown = min(toDisplay(lit) + vEmission, vec3(1.0));
    float fog = clamp((distance(vWorld, uCamera) - uFog.x) * uFog.y, 0.0, 1.0);
    fragColor = vec4(mix(shown, uFogColor, fog), vAlpha);
}
)";

// Returns a shader the caller must delete, or 0 with the stage and the driver's log in error.
// After a 0 there is nothing left to release. On success error is left as it was.
GLuint compile(GLenum type, const std::string& source, std::string& error) {
    GLuint shader = glCreateShader(type);
    const char* text = source.c_str();
    // A null length array makes GL read up to the terminating zero. GL copies the text during the
    // call, so source need not outlive it.
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // The reported length counts the terminating zero and is 0 when there is no log. At least
        // one character is kept, so an empty log still reads as an empty string; reading through
        // c_str() below then drops the terminator from the message.
        std::string log(static_cast<size_t>(std::max(length, 1)), '\0');
        glGetShaderInfoLog(shader, length, nullptr, log.data());
        error = std::string(type == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                " shader does not compile: " + log.c_str();
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

// Both stages get the same defines, which keeps the outputs of one and the inputs of the other in
// step. The caller owns the returned program; 0 means a stage or the link failed, with the reason
// in error and every GL object made here deleted.
GLuint linkProgram(const std::string& defines, const char* vertex, const char* fragment, std::string& error) {
    // GLSL accepts only comments and white space ahead of the version directive, so it comes
    // before the defines. Each define needs its own line, and the last must be ended by a newline
    // here or at the start of the stage source.
    std::string prelude = "#version 330 core\n" + defines;
    GLuint vs = compile(GL_VERTEX_SHADER, prelude + vertex, error);
    if (!vs) return 0;
    GLuint fs = compile(GL_FRAGMENT_SHADER, prelude + fragment, error);
    if (!fs) {
        // The vertex shader already exists at this point and no program holds it yet, so it has to
        // be deleted by hand.
        glDeleteShader(vs);
        return 0;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Deleting an attached shader only marks it: GL keeps it until the program lets go of it. From
    // here on, deleting the program is enough to free all three, on the failure path below as
    // well.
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

// Links one variant and looks up its uniforms. On failure id is 0 and the locations keep their
// former values, so they mean something only after a true return. The id is overwritten without
// deleting what it named, so a program built earlier has to be released first.
bool SceneProgram::build(const std::string& defines, std::string& error) {
    // The lamp count comes from the renderer's constant, here "#define LAMPS 8", so the shader's
    // arrays and loop follow it when it changes. The newline keeps the caller's first define on a
    // line of its own.
    std::string all = "#define LAMPS " + std::to_string(SceneRenderer::kMaxLamps) + "\n" + defines;
    std::string vertex = std::string(kLampLight) + kVertexShader;
    // GLSL needs a function declared before its use, so the lamp and tone functions go ahead of
    // the main that calls them. The lamp text is in both stages because the rounded variant sums
    // lamps per vertex and the flat one may do so per fragment.
    std::string fragment = std::string(kLampLight) + kToneGlsl + kFragmentShader;
    id = linkProgram(all, vertex.c_str(), fragment.c_str(), error);
    if (!id) return false;
    // A uniform this variant does not use yields -1, and GL silently ignores values set at -1.
    // Callers can therefore set the same uniforms whichever defines were chosen. For the lamp
    // arrays the plain name gives the location of element 0.
    auto at = [&](const char* name) { return glGetUniformLocation(id, name); };
    viewProjection = at("uViewProjection");
    camera = at("uCamera");
    toLight = at("uToLight");
    sun = at("uSun");
    skyAmbient = at("uSkyAmbient");
    groundAmbient = at("uGroundAmbient");
    exposure = at("uExposure");
    fogColor = at("uFogColor");
    fog = at("uFog");
    lampPlace = at("uLampPlace");
    lampColor = at("uLampColor");
    lampBeam = at("uLampBeam");
    shadowMatrix = at("uShadowMatrix");
    time = at("uTime");
    meshBottom = at("uMeshBottom");
    // glUniform calls act on the program in use, so it must be bound before the samplers are set.
    // The values stay with the program, so once after linking is enough.
    glUseProgram(id);
    // Samplers start out on unit 0, and GL refuses to draw when two of different types share a
    // unit. The shadow map and the texture array therefore each need their own.
    glUniform1i(at("uShadowMap"), kShadowUnit);
    glUniform1i(at("uTextures"), kTextureUnit);
    shadowTexel = at("uShadowTexel");
    // Leaves no program in use, whatever was bound before the call, so a caller must bind its own
    // again before drawing.
    glUseProgram(0);
    return true;
}

// Needs the GL context the program was made in. Clearing id makes a second call do nothing and
// leaves the object ready for another build; the uniform locations stay stale until then.
void SceneProgram::release() {
    if (id) glDeleteProgram(id);
    id = 0;
}

}  // namespace nextstop
