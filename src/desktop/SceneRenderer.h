#pragma once
// Draws the current world's 3D scene with OpenGL 3.3: every MeshRenderer on an object active
// in hierarchy, as one of the built-in shapes scaled by its object, seen from the camera that
// draws (Camera::current()), lit by the scene's sun with light from the sky above and the
// ground below and by its lamps (the point and spot Lights, at most kMaxLamps of them), fogged
// towards the camera's background colour, which is the sky's at the horizon. Colours are sRGB;
// light is summed linearly and brought back through a tone curve (desktop/SceneLook.h). The
// sun casts shadows, materials may lay a texture, and a sky with the sun or moon and clouds
// fills what nothing covers, as far as the graphics quality spends (qualityLook). Emission is
// added after the light, so a glowing object is as bright at night as by day. Objects of one
// shape go to the GPU in one instanced draw per level of detail, so a level of a few thousand
// objects costs a handful of draw calls; objects out of view or wholly in the fog are left out
// before that. Objects with a colour alpha below 1 are blended over the rest, far to near
// within each shape.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "desktop/GraphicsQuality.h"

namespace nextstop {

class World;

struct RenderStats {
    int32_t drawCalls = 0;  // of the objects seen from the camera
    int32_t instances = 0;  // objects drawn, after those out of view or lost in fog are left out
    int32_t triangles = 0;
    int32_t shadowCasters = 0;  // objects drawn into the sun's shadow map
};

// What a graphics quality spends, every fragment of it counted on a software rasteriser.
struct QualityLook {
    int shadowMap = 0;           // texels across the sun's shadow map; 0 no shadows
    int shadowTaps = 1;          // lookups a shaded fragment makes, each blending four texels
    float shadowHalfWidth = 0;   // metres the map reaches either side of its middle
    int textures = 0;            // texels across a material's picture; 0 plain colours
    bool clouds = false;
};
QualityLook qualityLook(GraphicsQuality quality);

class SceneRenderer {
public:
    // Lamps lighting one frame: those nearest the camera whose range reaches into the view
    // this side of the fog. Each costs every vertex, and every fragment of a plane or road.
    static constexpr size_t kMaxLamps = 8;

    SceneRenderer();
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Compiles the shaders and uploads the shapes; needs a current GL context.
    bool init(std::string& error);
    // Clears to the sky and draws into a viewport of the given drawable size, into whatever
    // framebuffer is bound. Without a camera in `world` the frame is cleared to a dark grey.
    void draw(const World& world, int width, int height);
    // Clears to dark grey and draws nothing: for a frame whose interface hides the scene.
    void clear(int width, int height);
    const RenderStats& stats() const { return stats_; }
    // Takes effect from the next frame.
    void setQuality(GraphicsQuality quality) { quality_ = quality; }
    GraphicsQuality quality() const { return quality_; }

private:
    struct Gl;
    std::unique_ptr<Gl> gl_;
    RenderStats stats_;
    GraphicsQuality quality_ = GraphicsQuality::High;
};

}  // namespace nextstop
