/*
 * Gives the level one scene object that holds its looping background clips as AudioSource
 * components; clipOf turns the theme into a clip name, and build adds the night clip as a second
 * source.
 */
#include "content/AmbiencePart.h"

namespace nextstop::levelparts {

namespace {

// Under the music and the bus: heard in the pauses, never over a stop's chime.
Json bed(const char* clip, double volume) {
    return {{"type", "AudioSource"}, {"clip", clip}, {"loop", true}, {"playOnAwake", true}, {"volume", volume}};
}

}  // namespace

const char* AmbiencePart::clipOf(RoadsideTheme theme) {
    switch (theme) {
        case RoadsideTheme::Countryside: return "AmbienceCountry";
        case RoadsideTheme::Harbour: return "AmbienceHarbour";
        case RoadsideTheme::Town:
        case RoadsideTheme::Downtown:
        case RoadsideTheme::Suburb:
        case RoadsideTheme::Industrial: break;
    }
    // Reached by the four themes that break out of the switch.
    return "AmbienceTown";
}

void AmbiencePart::build() {
    Json o = object("Ambience", "Ambience");
    o["components"] = Json::array({bed(clipOf(layout_.scenery.theme), 0.25)});
    // A second component on the same object, so at night both clips loop together.
    if (layout_.time == TimeOfDay::Night) o["components"].push_back(bed("AmbienceNight", 0.2));
    add(std::move(o));
}

}  // namespace nextstop::levelparts
