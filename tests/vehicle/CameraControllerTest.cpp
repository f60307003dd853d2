// The camera ring: creation switches on the first view only; each press of the camera button
// steps to the next view, wrapping round, and logs the switch.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Camera.h"
#include "platform/Log.h"
#include "platform/Reflection.h"
#include "support/LevelFixture.h"
#include "support/Trace.h"
#include "vehicle/CameraController.h"

namespace nextstop::testing {
namespace {

const std::string kPressed = "C button has been pressed. Switching to the next camera";
std::string enabled(const std::string& name) { return "Camera with name: " + name + ", is now enabled"; }

class CameraRing : public LevelFixture {
protected:
    // Cameras named View0, View1...; `activeAtStart` says which the designer left on.
    CameraController& build(const std::vector<bool>& activeAtStart) {
        TypeRegistry::add<CameraController>("CameraController");
        std::vector<std::unique_ptr<GameObject>> made;
        std::vector<Camera*> cameras;
        for (size_t i = 0; i < activeAtStart.size(); ++i) {
            made.push_back(world->makeStaged("View" + std::to_string(i)));
            made.back()->SetActive(activeAtStart[i]);
            views.push_back(made.back().get());
            cameras.push_back(made.back()->AddComponent<Camera>());
        }
        made.push_back(world->makeStaged("CameraButton"));
        auto* ring = made.back()->AddComponent<CameraController>();
        for (Camera* camera : cameras) ring->cameras.push_back(camera);
        ring->currentCameraIndex = 5;  // creation must start the ring over
        world->adopt(std::move(made));
        return *ring;
    }
    void press(CameraController& ring) { TypeRegistry::find("CameraController")->method("Change")->call(ring); }
    // Names of the views switched on.
    std::vector<std::string> activeViews() {
        std::vector<std::string> out;
        for (GameObject* view : views)
            if (view->activeSelf()) out.push_back(view->name);
        return out;
    }

    std::vector<GameObject*> views;
};

using Strings = std::vector<std::string>;

TEST_F(CameraRing, CreationSwitchesOnTheFirstViewOnly) {
    // The designer left the last view on and the first off.
    CameraController& ring = build({false, true, true});
    EXPECT_EQ(ring.currentCameraIndex, 0);
    EXPECT_EQ(activeViews(), Strings{"View0"});
    EXPECT_EQ(Log::Take(), Strings{enabled("View0")});
}

TEST_F(CameraRing, PressesStepRoundTheRing) {
    CameraController& ring = build({true, false, false});
    Log::Take();
    const int expected[] = {1, 2, 0, 1};
    for (int index : expected) {
        press(ring);
        std::string name = "View" + std::to_string(index);
        EXPECT_EQ(ring.currentCameraIndex, index);
        EXPECT_EQ(activeViews(), Strings{name});
        EXPECT_EQ(Log::Take(), (Strings{kPressed, enabled(name)}));
    }
}

TEST_F(CameraRing, AOneCameraRingSwitchesTheSameViewOffAndOnAgain) {
    CameraController& ring = build({true});
    Log::Take();
    trace().clear();
    addTracer(views[0], "View0");
    for (int i = 0; i < 2; ++i) {
        press(ring);
        EXPECT_EQ(ring.currentCameraIndex, 0);
        EXPECT_EQ(activeViews(), Strings{"View0"});
        EXPECT_EQ(Log::Take(), (Strings{kPressed, enabled("View0")}));
    }
    // Off and on again at each press, not merely left on.
    EXPECT_EQ(traceOf("View0"), (Strings{"OnDisable", "OnEnable", "OnDisable", "OnEnable"}));
}

TEST_F(CameraRing, TheActiveViewIsTheOneThatDraws) {
    CameraController& ring = build({true, true});
    EXPECT_EQ(Camera::current(), views[0]->GetComponent<Camera>());
    press(ring);
    EXPECT_EQ(Camera::current(), views[1]->GetComponent<Camera>());
}

TEST_F(CameraRing, AnEmptyRingStaysQuietAtCreation) {
    CameraController& ring = build({});
    EXPECT_EQ(ring.currentCameraIndex, 0);
    EXPECT_TRUE(Log::Take().empty());
}

}  // namespace
}  // namespace nextstop::testing
