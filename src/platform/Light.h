#pragma once
// A light of the scene. A directional one is the sun: it shines along its object's forward
// axis and brings the ambient light that fills the shadows; the first enabled one made is the
// one used, and a scene without one is lit from above at noon. Point lights (street lamps) and
// spot lights (headlights, a cone along the object's forward axis) shine from their object's
// place and fade smoothly to nothing at their range; the renderer uses a bounded number of
// them nearest the camera.

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Reflection.h"

namespace nextstop {

class World;

enum class LightKind { Directional, Point, Spot };

// "directional", "point" or "spot" in files and on the console.
template <>
struct FieldCodec<LightKind> {
    static std::string kind() { return "light kind"; }
    static void read(LightKind& f, const Json& j, const RefResolver&);
    static Value inspect(const LightKind& f);
};

class Light final : public Component {
public:
    LightKind kind = LightKind::Directional;
    Color color = Color::white();
    float intensity = 1.f;
    Color ambientColor{0.35f, 0.37f, 0.42f, 1};  // directional only
    float range = 10;                            // metres; point and spot only
    float spotAngle = 60;                        // degrees across the cone; spot only
    // Directional only. Off indoors: under a roof the sun's shadow would fall on everything.
    bool castsShadows = true;
    EnabledFlag enabled{this};

    ~Light() override;

    // The sun `world` is drawn with, or nullptr.
    static const Light* sun(const World& world);
    // Appends the enabled point and spot lights of `world` on objects active in hierarchy.
    static void lamps(const World& world, std::vector<const Light*>& out);

    void onWorldEnter() override;
    void onWorldLeave() override;

    static void describe(Describe<Light>& d);

private:
    static std::vector<Light*>& live();
    bool live_ = false;
};

}  // namespace nextstop
