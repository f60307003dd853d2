/*
 * Keeps one constant table of outfits and composes mesh names from a look's name and a body part.
 */
#include "passengers/PersonLooks.h"

namespace nextstop {

// Built on the first call and shared afterwards, so the returned reference stays valid while the
// program runs. Values are positional in PersonLook's field order: seven colour triples, then hair
// style, hem and three flags. Reordering the struct means reordering every row.
const std::array<PersonLook, kPersonLookCount>& personLooks() {
    // In the order of the stop's figures, red, blue, green, purple: the colours a player
    // has learnt to count them by.
    static const std::array<PersonLook, kPersonLookCount> looks{{
        {"coat", {0.93f, 0.76f, 0.64f}, {0.36f, 0.2f, 0.1f}, {0.74f, 0.14f, 0.13f}, {0.16f, 0.16f, 0.2f},
         {0.16f, 0.16f, 0.2f}, {0.16f, 0.16f, 0.2f}, {0.08f, 0.07f, 0.07f}, HairStyle::Long, 0.42f, true, false, false},
        {"jacket", {0.76f, 0.55f, 0.4f}, {0.08f, 0.07f, 0.06f}, {0.18f, 0.36f, 0.72f}, {0.24f, 0.28f, 0.38f},
         {0.24f, 0.28f, 0.38f}, {0.24f, 0.28f, 0.38f}, {0.32f, 0.19f, 0.1f}, HairStyle::Short, 0, false, false, false},
        {"hoodie", {0.88f, 0.7f, 0.56f}, {0.82f, 0.66f, 0.36f}, {0.22f, 0.56f, 0.28f}, {0.6f, 0.53f, 0.38f},
         {0.6f, 0.53f, 0.38f}, {0.6f, 0.53f, 0.38f}, {0.92f, 0.92f, 0.9f}, HairStyle::Short, 0, false, true, false},
        {"skirt", {0.45f, 0.3f, 0.21f}, {0.78f, 0.78f, 0.8f}, {0.54f, 0.3f, 0.64f}, {0.22f, 0.22f, 0.28f},
         {0.2f, 0.16f, 0.16f}, {0.4f, 0.27f, 0.2f}, {0.1f, 0.08f, 0.08f}, HairStyle::Bun, 0.36f, false, false, true},
    }};
    return looks;
}

// The look is not checked against the table. "coat" with Arm gives "person.coat.arm"; a part other
// than Body, Arm or Leg ends in "seated".
std::string personMesh(std::string_view look, PersonPart part) {
    const char* suffix = part == PersonPart::Body ? "body" : part == PersonPart::Arm ? "arm"
                         : part == PersonPart::Leg ? "leg" : "seated";
    return "person." + std::string(look) + "." + suffix;
}

}  // namespace nextstop
