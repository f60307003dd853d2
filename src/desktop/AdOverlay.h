#pragma once
// Draws the house ads through ImGui over everything else, on the reference canvas: the small
// banner as a strip along the bottom edge, the large banner as a box near the top centre, the
// interstitial and the video covering the screen, each cover with a close button in its top
// right corner and the video with its progress bar.

#include "desktop/CanvasTransform.h"
#include "desktop/HouseAds.h"
#include "platform/Math.h"

namespace nextstop {

struct AdOverlay {
    static void draw(const HouseAds& ads, const CanvasTransform& canvas);
    // Where the close button of a cover is, reference-canvas pixels.
    static Rect closeButton();
    // A pointer released at `canvasPoint` while a cover is up: presses the close button if
    // it is there. True when a cover was up, i.e. the release belonged to the ad.
    static bool release(HouseAds& ads, Vector2 canvasPoint);
};

}  // namespace nextstop
