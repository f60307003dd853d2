#include "hud/StopPointer.h"

#include <cmath>

#include "hud/Instruments.h"
#include "platform/Camera.h"
#include "platform/RectTransform.h"
#include "platform/World.h"

namespace nextstop {

namespace {
constexpr float kAboveGround = 2.f;  // aimed at the shelter's roof, not its foot
}  // namespace

StopPointer::Seen StopPointer::seen(const Camera& camera, Vector3 world) {
    const Vector3 local = camera.gameObject().InverseTransformPoint(world);
    const float f = 1.f / std::tan(Mathf::Clamp(camera.fieldOfView, 1.f, 179.f) * Mathf::Deg2Rad * 0.5f);
    // The canvas takes the window's shape, so its sides are the picture's.
    const Vector2 canvas = World::current().canvasSize();
    const float aspect = canvas.x / canvas.y;
    Seen s;
    s.behind = local.z <= camera.nearClip;
    // Behind the camera the direction across still holds; straight behind reads as down.
    const float depth = s.behind ? 1.f : local.z;
    s.at = {local.x * f / aspect / depth, local.y * f / depth};
    if (s.behind && std::fabs(s.at.x) + std::fabs(s.at.y) < 1e-4f) s.at = {0, -1};
    return s;
}

UiStrokes* StopPointer::markerStrokes() const { return marker ? marker->GetComponent<UiStrokes>() : nullptr; }

void StopPointer::OnEnable() {
    if (UiStrokes* strokes = markerStrokes()) strokes->source = this;
}
void StopPointer::OnDisable() {
    if (UiStrokes* strokes = markerStrokes()) strokes->source = nullptr;
}

// An arrow in the marker's unit square, turned to `angle`: a head and a shaft, each on a
// dark rim so it reads over sky and asphalt alike.
void StopPointer::fillStrokes(UiStrokes& strokes) {
    strokes.clear();
    const float a = angle * Mathf::Deg2Rad, c = std::cos(a), s = std::sin(a);
    auto turned = [&](float x, float y) { return Vector2{0.5f + x * c + y * s, 0.5f - x * s + y * c}; };
    const Color rim{0.05f, 0.06f, 0.08f, 0.9f}, fill{0.3f, 0.65f, 1.f, 1};
    strokes.addLine(0.26f, rim).points = {turned(-0.46f, 0), turned(0.05f, 0)};
    strokes.addLine(0.16f, fill).points = {turned(-0.42f, 0), turned(0.05f, 0)};
    strokes.triangles.push_back({turned(0.5f, 0), turned(-0.04f, 0.4f), turned(-0.04f, -0.4f), rim});
    strokes.triangles.push_back({turned(0.4f, 0), turned(0.02f, 0.3f), turned(0.02f, -0.3f), fill});
}

Vector3 StopPointer::aim() const {
    const RoutePath* route = progress->route.get();
    if (!route || progress->toGoal <= kNear) return progress->goalAt();
    return route->pointAt(progress->along + kLead);
}

void StopPointer::Update() {
    if (!marker) return;
    const Camera* camera = Camera::current();
    const bool wanted = progress && camera && progress->goal() != RouteProgress::Goal::None && progress->bus();
    Seen s;
    if (wanted) s = seen(*camera, aim() + Vector3{0, kAboveGround, 0});
    const bool show = wanted && !s.onScreen();
    if (marker->activeSelf() != show) marker->SetActive(show);
    if (!show) return;
    // Onto the ellipse, in the way's direction from the screen's centre.
    const float way = std::atan2(s.at.y, s.at.x);
    const Vector2 half = World::current().canvasSize() * 0.5f;
    if (auto* rt = marker->GetComponent<RectTransform>())
        rt->anchoredPosition = {half.x + std::cos(way) * kAcross * half.x, half.y - std::sin(way) * kDown * half.y};
    angle = way * Mathf::Rad2Deg;
    shown_.show(distanceText.get(), std::lround(progress->toGoal / 10.f),
                [&] { return Instruments::distance(progress->toGoal); });
}

void StopPointer::describe(Describe<StopPointer>& d) {
    d.base<Behaviour>();
    d.field("progress", &StopPointer::progress);
    d.field("marker", &StopPointer::marker);
    d.field("distanceText", &StopPointer::distanceText);
}

}  // namespace nextstop
