#pragma once
// Remembers what the bus last ran into that offers a respawn, a fail volume (off the road) or
// a walker, and titles the respawn offer after it. The buses hear every volume they enter, so
// a listener on each tells this which one it was; the fail volumes and walkers are left as
// they are.

#include "platform/Behaviour.h"
#include "platform/Reflection.h"

namespace nextstop {

enum class FailCause { None, TimeUp, OffRoad, Walker };

class FailWatch : public Behaviour {
public:
    Ref<GameObject> respawnPanel;
    Ref<GameObject> roadTitle;    // the offer's own title
    Ref<GameObject> walkerTitle;  // shown in its place after a walker

    void Start() override;
    void Update() override;

    void ranInto(FailCause cause) { offerCause_ = cause; }
    FailCause offerCause() const { return offerCause_; }

    static void describe(Describe<FailWatch>& d);

private:
    FailCause offerCause_ = FailCause::None;
};

}  // namespace nextstop
