/*
 * Collects the shapes drawn in an element; refresh leaves the old ones in place unless the source
 * calls clear itself.
 */
#include "platform/UiStrokes.h"

namespace nextstop {

void UiStrokes::clear() {
    lines.clear();
    dots.clear();
    triangles.clear();
}

void UiStrokes::refresh() {
    if (source) source->fillStrokes(*this);
}

// The reference holds only until `lines` next grows, since a vector may move its elements.
UiPolyline& UiStrokes::addLine(float width, Color color) {
    lines.emplace_back();
    UiPolyline& line = lines.back();
    line.width = width;
    line.color = color;
    return line;
}

void UiStrokes::describe(Describe<UiStrokes>& d) {
    d.field("space", &UiStrokes::space);
    d.field("backdrop", &UiStrokes::backdrop);
}

}  // namespace nextstop
