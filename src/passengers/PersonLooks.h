#pragma once
// What the people of the game wear: four looks, each a set of colours and a cut. The
// drawing code builds each look's models by code (src/desktop/models/PeopleModels.cpp);
// the level builder dresses a figure by naming them. A figure is a body and four limbs;
// a passenger seen through a bus's windows is one seated model.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace nextstop {

enum class HairStyle { Short, Long, Bun };

struct PersonLook {
    const char* name;
    float skin[3], hair[3];
    float top[3];     // coat, jacket or jumper, sleeves included
    float bottom[3];  // trousers at the hips, or the skirt
    float thighs[3], legs[3];  // below the hem: trouser legs, or tights and bare shins
    float shoes[3];
    HairStyle hairStyle;
    float hem;   // how far below the hips a coat or a skirt reaches; 0 for none
    bool coat;   // the hem is the top's, not the bottom's
    bool hood;
    bool shortSleeves;
};

inline constexpr size_t kPersonLookCount = 4;
const std::array<PersonLook, kPersonLookCount>& personLooks();

enum class PersonPart { Body, Arm, Leg, Seated };
// The mesh a look's part is drawn with: "person.<look>.<part>".
std::string personMesh(std::string_view look, PersonPart part);

}  // namespace nextstop
