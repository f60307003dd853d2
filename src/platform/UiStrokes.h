#pragma once
// Vector drawing inside an element's rectangle: polylines with a width, filled dots and filled
// triangles, each in its own colour, clipped to the rectangle. Coordinates are the element's
// own: pixels from its top left (space "pixels") or 0..1 across and down it (space "unit");
// widths and radii are pixels, or fractions of the rectangle's width.
//
// Strokes catch no taps, unlike an Image: a backdrop drawn here lets a panel stand over the
// screen without ever coming between a finger and a control.
//
// The strokes are asked for when the element is drawn: a source that fills them then costs a
// run that draws nothing (headless play) nothing at all.

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Reflection.h"

namespace nextstop {

struct UiPolyline {
    std::vector<Vector2> points;
    float width = 2;
    Color color = Color::white();
    bool closed = false;
};

struct UiDot {
    Vector2 at;
    float radius = 3;
    Color color = Color::white();
};

struct UiTriangle {
    Vector2 a, b, c;
    Color color = Color::white();
};

class UiStrokes;

// What fills an element's strokes just before they are drawn.
class UiStrokeSource {
public:
    virtual void fillStrokes(UiStrokes& strokes) = 0;

protected:
    ~UiStrokeSource() = default;
};

class UiStrokes final : public Component {
public:
    std::string space = "pixels";  // pixels, or unit (0..1 over the rectangle)
    Color backdrop = Color::clear();  // filling the whole rectangle, under the strokes

    std::vector<UiPolyline> lines;
    std::vector<UiDot> dots;
    std::vector<UiTriangle> triangles;

    // Set by the source on the same object while it is enabled; nothing refills a null one.
    UiStrokeSource* source = nullptr;

    void clear();
    // The source's strokes for this frame, when there is one.
    void refresh();
    // A new, empty polyline at the back of `lines`.
    UiPolyline& addLine(float width, Color color);

    static void describe(Describe<UiStrokes>& d);
};

}  // namespace nextstop
