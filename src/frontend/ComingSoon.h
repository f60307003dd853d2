#pragma once
// Badges over the buttons of levels and of the bonus mode whose scene is listed but not built
// yet. A badge lies over its button and takes the tap, which shows a short notice instead.

#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Reflection.h"

namespace nextstop {

class ComingSoon : public Behaviour {
public:
    static constexpr float kMessageSeconds = 2.f;

    std::vector<std::string> scenes;      // one scene name per badge
    std::vector<Ref<GameObject>> badges;  // badges[i] is shown while scenes[i] is not available
    Ref<GameObject> message;              // the notice a tap on a badge shows

    void Start() override;
    void Tapped();
    void hideMessage();

    static void describe(Describe<ComingSoon>& d);
};

}  // namespace nextstop
