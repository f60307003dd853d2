#pragma once
// A fail volume: the bus driving in is frozen and the respawn offer opens, with a fill bar
// that gives way to the fail panel when it is full. All fail volumes of a level share the
// class-wide flags; each fills the bar it references.

#include "platform/Behaviour.h"
#include "platform/Image.h"
#include "platform/Reflection.h"

namespace nextstop {

class levelFail : public Behaviour {
public:
    static constexpr float kFillRate = 0.03f;  // of the bar per scaled second, per volume

    Ref<GameObject> respawnPannel;
    Ref<GameObject> levelFailPainel;
    Ref<Image> fillImage;
    bool contFail = false;  // this volume's bar-full step has not run yet

    static inline Ref<levelFail> instance;  // the fail volume created last
    static inline bool slider = false;       // the fill bar is running
    static inline bool once = false;         // the bar filled; its level-fail event is due
    static inline bool wheelGui = false;     // the on-screen steering wheel may be drawn

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;

    void callRespawn();
    void checkAnalytics();

    static void describe(Describe<levelFail>& d);
};

}  // namespace nextstop
