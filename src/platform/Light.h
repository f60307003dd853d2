#pragma once
// The sun of a scene: one directional light shining along its object's forward axis, and the
// ambient light that fills the shadows. The first enabled light active in the scene is used;
// a scene without one is lit from above at noon.

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Reflection.h"

namespace nextstop {

class Light final : public Component {
public:
    Color color = Color::white();
    float intensity = 1.f;
    Color ambientColor{0.35f, 0.37f, 0.42f, 1};
    EnabledFlag enabled{this};

    // The light the current world is drawn with, or nullptr.
    static const Light* current();

    static void describe(Describe<Light>& d);
};

}  // namespace nextstop
