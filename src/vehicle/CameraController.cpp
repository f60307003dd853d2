/*
 * Steps through a list of cameras by switching their objects on and off. Awake leaves only the
 * first one active, and Change moves on by one, wrapping after the last. currentCameraIndex links
 * the two, so it must match the active camera when Change begins.
 */
#include "vehicle/CameraController.h"

#include <string>

#include "platform/GameObject.h"
#include "platform/Log.h"

namespace nextstop {

namespace {

// A camera is switched by its object, and named by it.
GameObject& objectOf(const Ref<Camera>& camera) { return camera->gameObject(); }

void logEnabled(const Ref<Camera>& camera) {
    Log::Info("Camera with name: " + objectOf(camera).name + ", is now enabled");
}

}  // namespace

void CameraController::Awake() {
    // Every level opens on the first view, whatever the designer left switched on.
    currentCameraIndex = 0;
    for (size_t i = 1; i < cameras.size(); ++i) objectOf(cameras[i]).SetActive(false);
    if (!cameras.empty()) {
        objectOf(cameras[0]).SetActive(true);
        logEnabled(cameras[0]);
    }
}

void CameraController::Change() {
    ++currentCameraIndex;
    Log::Info("C button has been pressed. Switching to the next camera");
    // The index has already moved on, so the view being left is one below it. With three cameras,
    // a press at index 2 makes it 3, turns camera 2 off and wraps to 0.
    objectOf(cameras.at(currentCameraIndex - 1)).SetActive(false);
    if (currentCameraIndex < static_cast<int32_t>(cameras.size())) {
        objectOf(cameras.at(currentCameraIndex)).SetActive(true);
    } else {
        currentCameraIndex = 0;
        objectOf(cameras.at(0)).SetActive(true);
    }
    logEnabled(cameras.at(currentCameraIndex));
}

void CameraController::describe(Describe<CameraController>& d) {
    d.base<Behaviour>();
    d.field("cameras", &CameraController::cameras);
    d.field("currentCameraIndex", &CameraController::currentCameraIndex);
    d.method("Change", &CameraController::Change);
}

}  // namespace nextstop
