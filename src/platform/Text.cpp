/*
 * Registers the text component's four fields by name for the reflection layer.
 */
#include "platform/Text.h"

namespace nextstop {

void Text::describe(Describe<Text>& d) {
    d.field("text", &Text::text);
    d.field("fontSize", &Text::fontSize);
    d.field("color", &Text::color);
    d.field("alignment", &Text::alignment);
}

}  // namespace nextstop
