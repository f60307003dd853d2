#include "frontend/ComingSoon.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/World.h"

namespace nextstop {

// Lists of unequal length are a designer's slip: the pairs there are still worth marking.
void ComingSoon::Start() {
    if (scenes.size() != badges.size())
        Log::Warning("ComingSoon on \"" + gameObject().name + "\": " + std::to_string(scenes.size()) + " scenes but " +
                     std::to_string(badges.size()) + " badges");
    for (size_t i = 0; i < std::min(scenes.size(), badges.size()); ++i)
        badges[i]->SetActive(!SceneManager::sceneAvailable(scenes[i]));
}

// A second tap gives the notice its full time again.
void ComingSoon::Tapped() {
    message->SetActive(true);
    CancelInvoke("hideMessage");
    Invoke("hideMessage", kMessageSeconds);
}

void ComingSoon::hideMessage() { message->SetActive(false); }

void ComingSoon::describe(Describe<ComingSoon>& d) {
    d.base<Behaviour>();
    d.field("scenes", &ComingSoon::scenes);
    d.field("badges", &ComingSoon::badges);
    d.field("message", &ComingSoon::message);
    d.method("Tapped", &ComingSoon::Tapped);
    d.method("hideMessage", &ComingSoon::hideMessage);
}

}  // namespace nextstop
