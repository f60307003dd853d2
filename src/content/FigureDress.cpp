/*
 * Picks a look by number and returns overrides that give the figure's five parts that look's
 * meshes, both arms sharing one and both legs another.
 */
#include "content/FigureDress.h"

#include "passengers/PersonLooks.h"

namespace nextstop::levelparts {

nlohmann::json figureDress(size_t look) {
    const char* name = personLooks()[look % kPersonLookCount].name;
    auto mesh = [&](PersonPart part) {
        return nlohmann::json{{"components", {{"MeshRenderer", {{"mesh", personMesh(name, part)}}}}}};
    };
    return {{"Body", mesh(PersonPart::Body)},
            {"ArmL", mesh(PersonPart::Arm)},
            {"ArmR", mesh(PersonPart::Arm)},
            {"LegL", mesh(PersonPart::Leg)},
            {"LegR", mesh(PersonPart::Leg)}};
}

}  // namespace nextstop::levelparts
