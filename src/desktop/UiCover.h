#pragma once
// Whether the interface hides the whole window under one opaque element (a loading screen),
// so the 3D scene beneath need not be drawn: a software rasteriser otherwise fills every
// pixel of it twice a frame. Only what UiPainter is sure to paint solid counts: a plain Image
// (no picture, no drawn shape), wholly filled, unturned, its colour (times its Button's tint)
// fully opaque, reaching far enough past each edge that the edge's smoothing stays outside.

namespace nextstop {

class World;
struct CanvasTransform;

// `canvas` is for the window's size in screen units (width, height); `pixelsPerUnit` is how
// many drawable pixels a screen unit has (2 on a high-DPI screen).
bool uiCoversWindow(const World& world, const CanvasTransform& canvas, float width, float height,
                    float pixelsPerUnit);

}  // namespace nextstop
