#pragma once
// Draws the house ads through ImGui over everything else, on the canvas: each banner in the
// scene's slot for it (AdSlot), else the small one at the bottom centre and the large one
// near the top centre; the interstitial's house card and the video covering the screen, each
// with a line saying when and how it closes, and the video with its progress bar.

#include "desktop/CanvasTransform.h"
#include "desktop/HouseAds.h"
#include "platform/Math.h"

namespace nextstop {

class LevelMapPicture;
class World;

struct AdOverlay {
    // `world` is the game shown under the ads, for its banner slots; none: the default places.
    // `levelMap` is the career card's picture; none: a drawn plan of a route stands in.
    static void draw(const HouseAds& ads, const CanvasTransform& canvas, const World* world = nullptr,
                     LevelMapPicture* levelMap = nullptr);
    // Where each banner goes over `world` (or by default) on a canvas of `canvasSize`.
    static Rect smallBanner(const World* world, Vector2 canvasSize);
    static Rect largeBanner(const World* world, Vector2 canvasSize);
    // A pointer released anywhere while a cover is up closes it once it may be closed. True
    // when a cover was up, i.e. the release belonged to the ad.
    static bool release(HouseAds& ads);
};

}  // namespace nextstop
