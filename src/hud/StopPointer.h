#pragma once
// A marker near the screen's edge pointing the way to the stop being served (or the terminus,
// or the finish gate) while that way is out of sight: off the screen or behind the camera that
// draws. Beyond a short distance the way is the route a little ahead, not the straight line: a
// stop past a hairpin lies behind the bus that is driving towards it. With the way in view it
// is hidden. The arrow is drawn as strokes, which catch no taps: it
// never stands between a finger and a control.

#include "hud/RouteProgress.h"
#include "hud/ShownText.h"
#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Reflection.h"
#include "platform/Ref.h"
#include "platform/Text.h"
#include "platform/UiStrokes.h"

namespace nextstop {

class Camera;

class StopPointer : public Behaviour, public UiStrokeSource {
public:
    // Where the marker may stand: an ellipse round the screen's centre, as fractions of the
    // half-width and half-height, clear of the buttons at the sides.
    static constexpr float kAcross = 0.45f;
    static constexpr float kDown = 0.5f;
    // Nearer than this the goal itself is aimed at; beyond it the route this far ahead.
    static constexpr float kNear = 80.f;
    static constexpr float kLead = 40.f;

    Ref<RouteProgress> progress;
    Ref<GameObject> marker;  // carries the arrow's strokes; anchored at the canvas's top left
    Ref<Text> distanceText;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void fillStrokes(UiStrokes& strokes) override;

    float angle = 0;  // the arrow's direction on screen, degrees counterclockwise from right

    // Where `world` shows through `camera` on the reference canvas: x right, y up, -1..1 across
    // the screen; `behind` when it is not in front of the camera.
    struct Seen {
        Vector2 at;
        bool behind = false;
        bool onScreen() const { return !behind && at.x > -0.9f && at.x < 0.9f && at.y > -0.9f && at.y < 0.9f; }
    };
    static Seen seen(const Camera& camera, Vector3 world);
    // The point the marker leads to now.
    Vector3 aim() const;

    static void describe(Describe<StopPointer>& d);

private:
    UiStrokes* markerStrokes() const;
    ShownText shown_;
};

}  // namespace nextstop
