#pragma once
// A point of view. Several cameras may sit in a scene (chase view, cockpit, showroom); the
// enabled one with the greatest depth among objects active in hierarchy is the one that draws.

#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Reflection.h"

namespace nextstop {

class Camera final : public Component {
public:
    float depth = 0;
    EnabledFlag enabled{this};
    float fieldOfView = 60;  // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1};  // the sky, and the colour of the fog
    // Distance fog: none nearer than fogStart, full at fogEnd; fogEnd <= fogStart turns it off.
    float fogStart = 80;
    float fogEnd = 400;

    ~Camera() override;

    // The camera that draws in the current world, or nullptr; equal depths go to the camera
    // made first.
    static Camera* current();

    void onWorldEnter() override;
    void onWorldLeave() override;

    static void describe(Describe<Camera>& d);

private:
    static std::vector<Camera*>& live();
    bool live_ = false;
};

}  // namespace nextstop
