#pragma once
// A line (or a few) of interface text, drawn in the game's font at a size in canvas pixels.

#include <cstdint>
#include <string>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Reflection.h"

namespace nextstop {

class Text final : public Component {
public:
    std::string text;
    int32_t fontSize = 24;
    Color color = Color::white();
    std::string alignment = "left";  // left, center, right within the element's rectangle

    static void describe(Describe<Text>& d);
};

}  // namespace nextstop
