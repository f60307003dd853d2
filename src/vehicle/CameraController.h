#pragma once
// The camera button's ring of views: keeps exactly one of the designer's cameras on and steps
// to the next one on each press.

#include <cstdint>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Camera.h"
#include "platform/Reflection.h"

namespace nextstop {

class CameraController : public Behaviour {
public:
    std::vector<Ref<Camera>> cameras;  // the views in button order; at least one
    int32_t currentCameraIndex = 0;    // the view whose object is active

    void Awake() override;

    void Change();

    static void describe(Describe<CameraController>& d);
};

}  // namespace nextstop
