#pragma once
// The minimap under the route caption: the roads round the bus, the route ahead to what the
// driver is to reach next, that stop (or the terminus, or the finish gate) and the bus itself,
// an arrow fixed at the centre pointing up while the world turns under it. The level builder
// writes the roads' centre lines; the route is the level's own.

#include <cstdint>
#include <vector>

#include "hud/RouteProgress.h"
#include "platform/Behaviour.h"
#include "platform/Math.h"
#include "platform/Reflection.h"
#include "platform/Ref.h"
#include "platform/UiStrokes.h"

namespace nextstop {

class MiniMap : public Behaviour, public UiStrokeSource {
public:
    Ref<RouteProgress> progress;
    // Every street's centre line on the ground (x, z), one after another: road i ends before
    // roadEnds[i]; roadWidths[i] is its width in metres.
    std::vector<Vector2> roads;
    std::vector<int32_t> roadEnds;
    std::vector<float> roadWidths;
    float radius = 180;  // metres from the bus to the map's side edges

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void fillStrokes(UiStrokes& strokes) override;

    // Where a point of the world lands on the map, in the element's own pixels: the bus at
    // the centre-bottom third, its heading up.
    Vector2 toMap(Vector3 world) const;

    static void describe(Describe<MiniMap>& d);

private:
    struct View {
        Vector2 size;
        Vector2 centre;
        float scale = 1;  // pixels per metre
        Vector3 at;
        Vector2 forward{0, 1};  // the bus's heading on the ground (x, z)
    };
    View view() const;
    static Vector2 place(const View& v, float x, float z);
    void addRoads(UiStrokes& strokes, const View& v) const;
    void addRouteAhead(UiStrokes& strokes, const View& v);
    void addMarks(UiStrokes& strokes, const View& v) const;

    Ref<UiStrokes> strokes_;
    std::vector<float> routeAlong_;  // metres along the route of each of its points, once
};

}  // namespace nextstop
