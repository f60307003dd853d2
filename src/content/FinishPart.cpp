/*
 * Builds the finish across the road: two posts, a chequered banner between them, a lamp when the
 * look has its lamps lit, and a trigger volume tied to the finish panel. Where shutUntilDelivery
 * holds, the volume hangs under an inactive object, FinishOpen. deliveryShows uses the same test
 * to name what a delivery shows, so the two can't disagree about whether FinishOpen exists.
 */
#include "content/FinishPart.h"

#include <string>

namespace nextstop::levelparts {

namespace {
constexpr double kPost = 0.4;
constexpr double kBannerDepth = 0.3;
constexpr double kSquare = 1.0;  // the chequer, two rows of it
const Json kBox = {{"type", "BoxCollider"}};
}  // namespace

void FinishPart::build() {
    if (!layout_.hasFinish) return;
    const double at = layout_.finish;
    const double out = width() / 2 + kFinishPostOut;
    // The posts end level with the top of the banner's two rows.
    const double top = kFinishClearance + 2 * kSquare;
    for (int side : {-1, 1}) {
        const std::string id = side < 0 ? "FinishPostL" : "FinishPostR";
        Json post = placed(id, at, 0, side * out, top / 2);
        post["scale"] = vec(kPost, top, kPost);
        post["components"] = Json::array({mesh("box", "Railing"), kBox});
        add(post);
    }
    // Squares across the whole span between the posts, alternating by row and column.
    const int across = static_cast<int>(2 * out / kSquare);
    // The middle of the first square, which centres the row on the road: 9 squares run from -4 to
    // 4.
    const double first = -(across - 1) * kSquare / 2;
    for (int row = 0; row < 2; ++row)
        for (int i = 0; i < across; ++i) {
            const bool dark = (row + i) % 2 == 0;
            // The second row carries on the numbering, so ids stay distinct: with 9 across it has
            // 9 to 17.
            const std::string id = "FinishSquare" + std::to_string(row * across + i);
            Json square = placed(id, at, 0, first + i * kSquare, kFinishClearance + (row + 0.5) * kSquare);
            square["scale"] = vec(kSquare, kSquare, kBannerDepth);
            square["components"] =
                Json::array({coloured("box", dark ? Json::array({0.06, 0.06, 0.07, 1}) : Json::array({0.95, 0.95, 0.92, 1}))});
            add(square);
        }
    if (look().lampsLit) {
        Json lamp = placed("FinishLamp", at, 2, 0, kFinishClearance - 0.3);
        lamp["components"] = Json::array({lampLight(kStreetLamp)});
        add(lamp);
    }
    Json volume = placed("Finish", at, 0, 0, 2);
    if (shutUntilDelivery(layout_)) {
        // At the origin, unturned: the volume keeps its place in the world as its child.
        Json open = object("FinishOpen", "FinishOpen");
        // Keeps the volume below it out of play until FinishOpen is shown, which is why
        // deliveryShows returns this id.
        open["active"] = false;
        open["components"] = Json::array({{{"type", "ShowAlong"}, {"objects", Json::array({"#HUD/DeliveredNotice"})}}});
        add(open);
        volume["parent"] = "#FinishOpen";
    }
    volume["components"] =
        Json::array({{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", vec(width(), 4, 2)}},
                     {{"type", "CompleteScript"}, {"levelcomplete", "#HUD/FinishPanel"}}});
    add(volume);
}

// Without a terminus no delivery would ever open it.
bool FinishPart::shutUntilDelivery(const LevelLayout& layout) {
    return layout.hasFinish && layout.hasDestination && !layout.finishAnytime;
}

// A shut finish needs only FinishOpen named here, since its ShowAlong lists the delivered notice;
// a finish open from the start gets the notice directly.
const char* FinishPart::deliveryShows(const LevelLayout& layout) {
    if (!layout.hasFinish) return "#HUD/CompletePanel";
    return shutUntilDelivery(layout) ? "#FinishOpen" : "#HUD/DeliveredNotice";
}

}  // namespace nextstop::levelparts
