#include "hud/MiniMap.h"

#include <algorithm>
#include <cmath>

#include "passengers/STopPoints.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "vehicle/RoutePath.h"

namespace nextstop {

namespace {
constexpr float kBusDown = 0.64f;  // of the map's height: more road ahead than behind
constexpr float kMinRoadPixels = 3.f;
const Color kRoad{0.55f, 0.58f, 0.62f, 1};
const Color kRoute{0.2f, 0.85f, 1.f, 1};
const Color kStop{0.25f, 0.55f, 1.f, 1};
const Color kTerminus{0.95f, 0.3f, 0.25f, 1};
const Color kFinish{1, 1, 1, 1};
const Color kBus{1, 0.85f, 0.2f, 1};
const Color kRim{0.05f, 0.06f, 0.08f, 1};

float flat(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }
}  // namespace

void MiniMap::Awake() { strokes_ = Ref<UiStrokes>(gameObject().GetComponent<UiStrokes>()); }
void MiniMap::OnEnable() {
    if (strokes_) strokes_->source = this;
}
void MiniMap::OnDisable() {
    if (strokes_) strokes_->source = nullptr;
}

MiniMap::View MiniMap::view() const {
    View v;
    if (const auto* rt = gameObject().GetComponent<RectTransform>()) {
        const Rect r = rt->screenRect();
        v.size = {r.width, r.height};
    }
    v.centre = {v.size.x * 0.5f, v.size.y * kBusDown};
    v.scale = radius > 0 ? v.size.x * 0.5f / radius : 1.f;
    if (const GameObject* bus = progress ? progress->bus() : nullptr) {
        v.at = bus->position();
        const Vector3 f = bus->forward();
        const float length = std::hypot(f.x, f.z);
        if (length > 1e-4f) v.forward = {f.x / length, f.z / length};
    }
    return v;
}

// Ahead is up the map and right is right: x across the map along the bus's right, (fz, -fx).
Vector2 MiniMap::place(const View& v, float x, float z) {
    const float dx = x - v.at.x, dz = z - v.at.z;
    const float ahead = dx * v.forward.x + dz * v.forward.y;
    const float right = dx * v.forward.y - dz * v.forward.x;
    return {v.centre.x + right * v.scale, v.centre.y - ahead * v.scale};
}

Vector2 MiniMap::toMap(Vector3 world) const { return place(view(), world.x, world.z); }

void MiniMap::addRoads(UiStrokes& strokes, const View& v) const {
    // Past this a point is off every corner of the map; pieces are short, so a piece with
    // both ends out is out.
    const float reach = std::hypot(v.size.x, v.size.y) / v.scale;
    int32_t begin = 0;
    for (size_t i = 0; i < roadEnds.size(); ++i) {
        const int32_t end = std::min<int32_t>(roadEnds[i], static_cast<int32_t>(roads.size()));
        const float width = std::max(kMinRoadPixels, (i < roadWidths.size() ? roadWidths[i] : 8.f) * v.scale);
        UiPolyline* line = nullptr;
        for (int32_t k = begin; k < end; ++k) {
            const Vector2 p = roads[static_cast<size_t>(k)];
            const bool near = std::hypot(p.x - v.at.x, p.y - v.at.z) < reach;
            const bool nextNear = k + 1 < end && std::hypot(roads[static_cast<size_t>(k + 1)].x - v.at.x,
                                                            roads[static_cast<size_t>(k + 1)].y - v.at.z) < reach;
            if (near || nextNear) {
                if (!line) line = &strokes.addLine(width, kRoad);
                line->points.push_back(place(v, p.x, p.y));
            } else if (line) {
                line = nullptr;
            }
        }
        begin = end;
    }
}

// From the bus along the route to the goal, or to the route's end without one.
void MiniMap::addRouteAhead(UiStrokes& strokes, const View& v) {
    const RoutePath* route = progress ? progress->route.get() : nullptr;
    if (!route || route->points().size() < 2) return;
    const std::vector<Vector3>& points = route->points();
    if (routeAlong_.size() != points.size()) {
        routeAlong_.assign(points.size(), 0.f);
        for (size_t i = 1; i < points.size(); ++i) routeAlong_[i] = routeAlong_[i - 1] + flat(points[i - 1], points[i]);
    }
    const RouteProgress& p = *progress;
    const float from = p.along;
    const float ahead = p.goal() == RouteProgress::Goal::None ? route->length() - from : p.toGoal;
    const float length = route->length();
    const float reach = std::hypot(v.size.x, v.size.y) / v.scale;
    UiPolyline& line = strokes.addLine(3.f, kRoute);
    line.points.push_back(place(v, v.at.x, v.at.z));
    // Round a closed route, the points past its start count on from its length.
    const size_t n = points.size();
    const size_t first = static_cast<size_t>(std::upper_bound(routeAlong_.begin(), routeAlong_.end(), from) -
                                             routeAlong_.begin());
    for (size_t k = 0; k < n; ++k) {
        const size_t i = first + k;
        if (i >= n && !route->closed) break;
        const size_t index = i % n;
        const float at = routeAlong_[index] + (i >= n ? length : 0.f);
        if (at - from > ahead) break;
        const Vector3 q = points[index];
        if (flat(q, v.at) > reach) break;  // the rest of the way is off the map
        line.points.push_back(place(v, q.x, q.z));
    }
    if (p.goal() != RouteProgress::Goal::None && flat(p.goalAt(), v.at) < reach)
        line.points.push_back(place(v, p.goalAt().x, p.goalAt().z));
}

void MiniMap::addMarks(UiStrokes& strokes, const View& v) const {
    // Off the map, a mark waits at its rim in its direction.
    auto mark = [&](Vector3 at, float size, Color colour) {
        Vector2 m = place(v, at.x, at.z);
        const float inset = size + 2;
        m.x = std::clamp(m.x, inset, v.size.x - inset);
        m.y = std::clamp(m.y, inset, v.size.y - inset);
        strokes.dots.push_back({m, size + 1.5f, kRim});
        strokes.dots.push_back({m, size, colour});
    };
    if (progress) {
        // The terminus and the gate all the way, the stop only while it is the one served.
        if (progress->terminus && progress->stops && !progress->stops->stopPoints.empty() &&
            progress->stops->stopPoints.back())
            mark(progress->stops->stopPoints.back()->position(), 4.f, kTerminus);
        if (progress->finish) mark(progress->finishAt, 4.f, kFinish);
        if (progress->goal() == RouteProgress::Goal::Stop) mark(progress->goalAt(), 5.f, kStop);
    }
    // The bus: an arrow up from the centre.
    const Vector2 c = v.centre;
    strokes.triangles.push_back({{c.x, c.y - 9}, {c.x + 6.5f, c.y + 7}, {c.x - 6.5f, c.y + 7}, kRim});
    strokes.triangles.push_back({{c.x, c.y - 7}, {c.x + 4.5f, c.y + 5}, {c.x - 4.5f, c.y + 5}, kBus});
}

void MiniMap::fillStrokes(UiStrokes& strokes) {
    strokes.clear();
    const View v = view();
    if (v.size.x <= 0 || v.size.y <= 0) return;
    addRoads(strokes, v);
    addRouteAhead(strokes, v);
    addMarks(strokes, v);
}

void MiniMap::describe(Describe<MiniMap>& d) {
    d.base<Behaviour>();
    d.field("progress", &MiniMap::progress);
    d.field("roads", &MiniMap::roads);
    d.field("roadEnds", &MiniMap::roadEnds);
    d.field("roadWidths", &MiniMap::roadWidths);
    d.field("radius", &MiniMap::radius);
}

}  // namespace nextstop
