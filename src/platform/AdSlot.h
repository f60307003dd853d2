#pragma once
// Where the advertising banners may go on the screen shown: an empty rectangle of the
// interface that no control uses, placed by the scene's designer, one for the small banner
// and one for the large. The drawing of the ads puts each banner in the active slot of its
// kind, so a banner never lands on a button of the screen under it. A panel opened over the
// screen brings slots of its own; an empty one says it has no room, and the banner waits.

#include <optional>

#include "platform/Component.h"
#include "platform/Reflection.h"
#include "platform/RectTransform.h"

namespace nextstop {

class World;

class AdSlot final : public Component {
public:
    bool large = false;  // the large banner's slot; otherwise the small one's

    // The rectangle of the last made active slot of that kind (the panel on top), canvas
    // pixels; none when the scene shown has no such slot. An empty rectangle: no room.
    static std::optional<Rect> find(const World& world, bool large);

    static void describe(Describe<AdSlot>& d);
};

}  // namespace nextstop
