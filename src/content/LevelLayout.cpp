/*
 * Turns a layout's JSON document into a LevelLayout, or into one message naming the file and the
 * entry at fault. Small checked readers for objects, numbers, flags, points and places are
 * combined into a reader for each section, and they report a problem by throwing, which
 * parseLevelLayout turns into its false result. The road comes first because places along it are
 * stored in metres and need its curve's length; the destination has to be known before the stops
 * and the finish are checked. One running count of places is passed through the list readers so
 * that they share a single limit. The road's own geometry, taken along its straight segments, is
 * computed here too.
 */
#include "content/LevelLayout.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <numbers>
#include <stdexcept>

#include "content/RoadCurve.h"
#include "content/StopCheck.h"
#include "platform/JsonFile.h"

namespace nextstop {

namespace {

using Json = nlohmann::json;

// Degrees in one radian: multiply a std::atan2 result by it.
constexpr double kDegrees = 180.0 / std::numbers::pi;

// Brings an angle into the range above -180 up to and including 180. fmod keeps the sign of its
// input, so both ends need a correction: 340 becomes -20, -340 becomes 20, and -180 becomes 180.
double wrapDegrees(double d) {
    d = std::fmod(d, 360.0);
    if (d > 180) d -= 360;
    if (d <= -180) d += 360;
    return d;
}

// A type of its own, so that parseLevelLayout catches the refusals raised here and nothing else;
// an exception of another type, such as a failed allocation, passes through to the caller.
struct LayoutError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Being noreturn lets callers use a value straight after their check, and lets a function such as
// place end in a call to it without a return. An empty entry stands for the document's top level
// and adds no prefix.
[[noreturn]] void fail(const std::string& entry, const std::string& message) {
    throw LayoutError(entry.empty() ? message : entry + ": " + message);
}

std::string quoted(const std::string& s) { return "\"" + s + "\""; }

// Refuses the first key outside the list and names the allowed ones in the message. A key added to
// the format has to be added to the matching call as well, or layouts using it are refused.
void allowOnly(const Json& object, const std::string& entry, std::initializer_list<const char*> keys) {
    for (const auto& item : object.items()) {
        const std::string& key = item.key();
        if (std::none_of(keys.begin(), keys.end(), [&](const char* k) { return key == k; })) {
            std::string known;
            for (const char* k : keys) known += std::string(known.empty() ? "" : ", ") + k;
            fail(entry, "unknown key " + quoted(key) + " (" + known + ")");
        }
    }
}

// Builds the path shown in messages: "road" and "width" give "road.width", while an empty entry
// gives the bare key.
std::string join(const std::string& entry, const std::string& key) { return entry.empty() ? key : entry + "." + key; }

// Hands back the same reference it was given, so the check can wrap an argument in place.
const Json& objectAt(const Json& value, const std::string& entry) {
    if (!value.is_object()) fail(entry, "expected an object, got " + shortJson(value));
    return value;
}

// Points into the given object, so the result lives only as long as the document does. With
// required set it throws instead of returning null, which is why callers dereference such a result
// without a test; with required unset they must test it.
const Json* member(const Json& object, const std::string& entry, const char* key, bool required) {
    auto it = object.find(key);
    if (it != object.end()) return &*it;
    if (required) fail(entry, "missing " + quoted(key));
    return nullptr;
}

double number(const Json& value, const std::string& entry) {
    if (!value.is_number()) fail(entry, "expected a number, got " + shortJson(value));
    return value.get<double>();
}

// The fallback covers an absent key only. A key that is there with another type, null or 1 for
// instance, is refused rather than replaced by the fallback.
bool flag(const Json& object, const std::string& entry, const char* key, bool fallback) {
    const Json* value = member(object, entry, key, false);
    if (!value) return fallback;
    if (!value->is_boolean()) fail(join(entry, key), "expected true or false, got " + shortJson(*value));
    return value->get<bool>();
}

// Both ends of the range are allowed. A number written with a fraction part, such as 60.0, is
// stored as floating point and refused even though its value is whole. The limit high must be at
// least 0 and below the int64_t maximum, because it is cast to unsigned and has 1 added below.
int64_t integer(const Json& value, const std::string& entry, int64_t low, int64_t high) {
    const std::string range = std::to_string(low) + ".." + std::to_string(high);
    if (!value.is_number_integer()) fail(entry, "expected a whole number " + range + ", got " + shortJson(value));
    // An unsigned value may be too large for int64_t: 18446744073709551615 would convert to -1.
    // Anything above high is therefore replaced by high + 1, which the range check below refuses,
    // while the message still prints the value as it was written.
    const int64_t n = value.is_number_unsigned() && value.get<uint64_t>() > static_cast<uint64_t>(high)
                          ? high + 1
                          : value.get<int64_t>();
    if (n < low || n > high) fail(entry, "expected a whole number " + range + ", got " + shortJson(value));
    return n;
}

// Drops the fraction, for limits and distances in messages.
std::string whole(double n) { return std::to_string(static_cast<int64_t>(n)); }

// The text in shape only words the message, since the same check serves positions and sizes.
// Ranges are left to the caller.
LevelPoint pair(const Json& value, const std::string& entry, const char* shape) {
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number())
        fail(entry, std::string("expected ") + shape + ", got " + shortJson(value));
    return {value[0].get<double>(), value[1].get<double>()};
}

// [x, z] within the world's extent.
LevelPoint inWorld(const Json& value, const std::string& entry) {
    // The limit itself is inside: x = 20000 passes and x = 20000.5 is refused.
    const LevelPoint p = pair(value, entry, "[x, z]");
    if (std::abs(p.x) > kMaxWorldExtent || std::abs(p.z) > kMaxWorldExtent)
        fail(entry, shortJson(value) + " is outside the world, which ends " + whole(kMaxWorldExtent) +
                        " m from the origin along x and z");
    return p;
}

void readCountdown(const Json& value, LevelLayout& out) {
    const Json& c = objectAt(value, "countdown");
    allowOnly(c, "countdown", {"minutes", "seconds"});
    // The whole number is range-checked before the cast, so narrowing to int32_t cannot change it.
    out.minutes = static_cast<int32_t>(integer(*member(c, "countdown", "minutes", true), "countdown.minutes", 0, 999));
    out.seconds = static_cast<int32_t>(integer(*member(c, "countdown", "seconds", true), "countdown.seconds", 1, 60));
}

// [x, z], or {"at": [x, z], "height": metres, "radius": metres} for a point that climbs or
// rounds its bend more widely or tightly than the road's radius.
void readRoadPoint(const Json& value, const std::string& entry, LevelRoad& road) {
    // Zeros stay for a plain [x, z] point and for keys left out: ground level, and a radius of 0
    // that means the road's own.
    double height = 0, radius = 0;
    LevelPoint at;
    if (value.is_object()) {
        allowOnly(value, entry, {"at", "height", "radius"});
        at = inWorld(*member(value, entry, "at", true), join(entry, "at"));
        if (const Json* h = member(value, entry, "height", false)) height = number(*h, join(entry, "height"));
        if (const Json* r = member(value, entry, "radius", false)) {
            radius = number(*r, join(entry, "radius"));
            // Since 0 is the mark for the road's radius, a written 0 is refused instead of
            // silently taking that meaning.
            if (!(radius > 0)) fail(join(entry, "radius"), "expected more than 0, got " + shortJson(*r));
        }
    } else {
        if (!value.is_array()) fail(entry, "expected [x, z] or {\"at\": [x, z], ...}, got " + shortJson(value));
        at = inWorld(value, entry);
    }
    // The three lists grow together, so index i means the same point in each of them. Pushing to
    // one without the others would shift the heights or radii onto the wrong points.
    road.points.push_back(at);
    road.heights.push_back(height);
    road.radii.push_back(radius);
}

// Serves the main road and the extra streets alike, with entry telling them apart in messages.
// Points are appended, so the road passed in must start without any.
void readRoad(const Json& value, const std::string& entry, LevelRoad& road) {
    const Json& r = objectAt(value, entry);
    allowOnly(r, entry, {"width", "points", "closed", "radius"});
    road.width = number(*member(r, entry, "width", true), join(entry, "width"));
    // Indexing the const object with "width" relies on the key being there, which the required
    // lookup above has settled.
    if (!(road.width > 0)) fail(join(entry, "width"), "expected more than 0, got " + shortJson(r["width"]));
    if (road.width > kMaxRoadWidth)
        fail(join(entry, "width"),
             shortJson(r["width"]) + " m, wider than the " + whole(kMaxRoadWidth) + " m a road may be");
    road.closed = flag(r, entry, "closed", false);
    if (const Json* radius = member(r, entry, "radius", false)) {
        road.radius = number(*radius, join(entry, "radius"));
        if (!(road.radius > 0)) fail(join(entry, "radius"), "expected more than 0, got " + shortJson(*radius));
    }
    const Json& points = *member(r, entry, "points", true);
    const std::string pointsEntry = join(entry, "points");
    if (!points.is_array()) fail(pointsEntry, "expected a list of [x, z], got " + shortJson(points));
    // Checked before a point is read, so an oversized list costs no parsing.
    if (points.size() > kMaxRoadPoints)
        fail(pointsEntry, std::to_string(points.size()) + " points, more than the " + std::to_string(kMaxRoadPoints) +
                              " a road may have");
    for (size_t i = 0; i < points.size(); ++i) readRoadPoint(points[i], pointsEntry + "[" + std::to_string(i) + "]", road);
    // A closed road needs three points to enclose anything; an open one needs two for a single
    // segment. This check must stay ahead of length(), because segmentCount() on an open road
    // without points would wrap below zero to a huge count.
    const size_t least = road.closed ? 3 : 2;
    if (road.points.size() < least)
        fail(pointsEntry, "a" + std::string(road.closed ? " closed" : "") + " road needs at least " +
                              std::to_string(least) + " points, got " + std::to_string(road.points.size()));
    // Measured along the straight lines between the points, without the rounding of the bends.
    if (road.length() > kMaxRoadLength)
        fail(pointsEntry, "the road is " + shortJson(road.length()) + " m long, longer than the " +
                              whole(kMaxRoadLength) + " m a road may be");
    // Receives the entry's name and returns a full message, so it is thrown as it stands; going
    // through fail would put the entry in front of it.
    if (const std::string problem = roadCurveProblem(road, entry); !problem.empty()) throw LayoutError(problem);
}

// {"at": fraction} or {"distance": metres}, as a distance along the road.
double place(const Json& p, const std::string& entry, double length) {
    const Json* at = member(p, entry, "at", false);
    const Json* distance = member(p, entry, "distance", false);
    if (at && distance) fail(entry, "give \"at\" or \"distance\", not both");
    if (at) {
        const double f = number(*at, join(entry, "at"));
        if (f < 0 || f > 1) fail(join(entry, "at"), "expected a fraction 0..1 of the road, got " + shortJson(*at));
        return f * length;
    }
    if (distance) {
        const double d = number(*distance, join(entry, "distance"));
        if (d < 0 || d > length)
            fail(join(entry, "distance"), "expected 0.." + std::to_string(static_cast<int64_t>(length)) +
                                              " metres along the road, got " + shortJson(*distance));
        return d;
    }
    fail(entry, "missing \"at\" or \"distance\"");
}

void readStart(const Json& value, double length, LevelLayout& out) {
    const Json& s = objectAt(value, "start");
    allowOnly(s, "start", {"at", "distance", "point", "heading"});
    const Json* point = member(s, "start", "point", false);
    if (!point) {
        // Looked for first, so that a heading beside a place on the road is refused rather than
        // ignored.
        if (member(s, "start", "heading", false)) fail("start.heading", "only with \"point\"; on the road the road sets it");
        out.start.onRoad = true;
        out.start.distance = place(s, "start", length);
        return;
    }
    if (member(s, "start", "at", false) || member(s, "start", "distance", false))
        fail("start", "give a place on the road or \"point\", not both");
    out.start.onRoad = false;
    out.start.point = inWorld(*point, "start.point");
    // Required here, since a free point has no road to take a direction from.
    out.start.heading = number(*member(s, "start", "heading", true), "start.heading");
}

const Json& list(const Json& value, const std::string& entry) {
    if (!value.is_array()) fail(entry, "expected a list, got " + shortJson(value));
    return value;
}

// A list of places, counted with those before it against the layout's limit before any is read.
const Json& placeList(const Json& value, const std::string& entry, size_t& counted) {
    const Json& items = list(value, entry);
    // The whole list is added to the running count first. With 1500 checkpoints already counted, a
    // list of 600 stops brings it to 2100 and is refused under "stops", so the entry named depends
    // on the order in which parseLevelLayout reads the lists.
    counted += items.size();
    if (counted > kMaxPlaces)
        fail(entry, "brings the layout's places to " + std::to_string(counted) + ", more than the " +
                        std::to_string(kMaxPlaces) + " a layout may have (checkpoints, stops, arrows, horn, rewind, "
                        "walkers, gate, traffic and stones together)");
    return items;
}

void readFailZones(const Json& value, LevelLayout& out) {
    const Json& items = list(value, "failZones");
    // Zones have this limit of their own and do not add to the shared count of places.
    if (items.size() > kMaxFailZones)
        fail("failZones", std::to_string(items.size()) + " zones, more than the " + std::to_string(kMaxFailZones) +
                              " a layout may have");
    for (size_t i = 0; i < items.size(); ++i) {
        const std::string entry = "failZones[" + std::to_string(i) + "]";
        const Json& z = objectAt(items[i], entry);
        allowOnly(z, entry, {"center", "size", "water"});
        LevelFailZone zone;
        zone.center = inWorld(*member(z, entry, "center", true), entry + ".center");
        const LevelPoint size = pair(*member(z, entry, "size", true), entry + ".size", "[width, depth]");
        if (!(size.x > 0 && size.z > 0)) fail(entry + ".size", "expected sizes above 0, got " + shortJson(z["size"]));
        // The centre being inside is not enough: a zone centred at x = 19990 and 30 m wide would
        // reach 20005, so half the size is added on each axis.
        if (std::abs(zone.center.x) + size.x / 2 > kMaxWorldExtent ||
            std::abs(zone.center.z) + size.z / 2 > kMaxWorldExtent)
            fail(entry, "reaches outside the world, which ends " + whole(kMaxWorldExtent) +
                            " m from the origin along x and z");
        zone.width = size.x;
        zone.depth = size.z;
        zone.water = flag(z, entry, "water", true);
        out.failZones.push_back(zone);
    }
}

// A list of {"at"|"distance"} places, as distances along the road.
std::vector<double> places(const Json& value, const std::string& key, double length, size_t& counted) {
    const Json& items = placeList(value, key, counted);
    std::vector<double> out;
    for (size_t i = 0; i < items.size(); ++i) {
        const std::string entry = key + "[" + std::to_string(i) + "]";
        const Json& c = objectAt(items[i], entry);
        allowOnly(c, entry, {"at", "distance"});
        out.push_back(place(c, entry, length));
    }
    return out;
}

// Before each bend a driver must slow for, far enough out to read the arrow and brake.
std::vector<double> arrowsAtBends(const RoadCurve& curve) {
    constexpr double kBeforeBend = 40;
    std::vector<double> out;
    // The sign of a turn tells its direction, so its size is compared and left and right bends are
    // treated alike.
    for (const RoadBend& bend : curve.bends())
        if (std::abs(bend.turn) >= kGentleBend) {
            double at = bend.begin - kBeforeBend;
            // On a loop the arrow for a bend near the start belongs near the end: a bend beginning
            // at 25 m on a 1000 m loop gives -15, which becomes 985. An open road has nothing
            // before its start, so there the arrow is held at 0.
            if (curve.closed() && at < 0) at += curve.length();
            out.push_back(std::max(0.0, at));
        }
    // Wrapping can put the first bend's arrow last along the road, so the order of the bends is
    // not enough.
    std::sort(out.begin(), out.end());
    return out;
}

// Compares exactly, with case counting. The list of names grows while searching and is used only
// when nothing matches, which is also where a value that is not a string ends up. The array's
// length is deduced, so a new row in a table is picked up without further change.
template <class Enum, size_t N>
Enum named(const Json& value, const std::string& entry, const std::pair<const char*, Enum> (&names)[N]) {
    std::string known;
    for (const auto& [name, e] : names) {
        if (value.is_string() && value.get<std::string>() == name) return e;
        known += std::string(known.empty() ? "" : ", ") + quoted(name);
    }
    fail(entry, "expected one of " + known + ", got " + shortJson(value));
}

// The spellings a layout may use, in the order a message lists them.
const std::pair<const char*, RoadsideTheme> kThemes[] = {
    {"town", RoadsideTheme::Town},       {"downtown", RoadsideTheme::Downtown},
    {"suburb", RoadsideTheme::Suburb},   {"countryside", RoadsideTheme::Countryside},
    {"industrial", RoadsideTheme::Industrial}, {"harbour", RoadsideTheme::Harbour}};
const std::pair<const char*, TimeOfDay> kTimes[] = {
    {"day", TimeOfDay::Day}, {"dusk", TimeOfDay::Dusk}, {"night", TimeOfDay::Night}};
const std::pair<const char*, StopKind> kStopKinds[] = {{"kerb", StopKind::Kerb}, {"bay", StopKind::Bay}};
// The numbers are those LevelSideStreet stores in side.
const std::pair<const char*, int> kSides[] = {{"right", 1}, {"left", -1}, {"both", 0}};

void readStretches(const Json& value, double length, LevelScenery& scenery) {
    const Json& items = list(value, "scenery.stretches");
    // Below the smallest possible place, so a first stretch at 0 m passes the check for rising
    // starts.
    double last = -1;
    for (size_t i = 0; i < items.size(); ++i) {
        const std::string entry = "scenery.stretches[" + std::to_string(i) + "]";
        const Json& t = objectAt(items[i], entry);
        allowOnly(t, entry, {"at", "distance", "theme"});
        ThemeStretch stretch;
        stretch.from = place(t, entry, length);
        // Starts must strictly rise. LevelScenery::themeAt depends on it, since it takes the last
        // stretch that has begun; two stretches at the same place would leave the first without
        // any length.
        if (stretch.from <= last) fail(entry, "starts before or where the stretch before it starts");
        last = stretch.from;
        stretch.theme = named(*member(t, entry, "theme", true), join(entry, "theme"), kThemes);
        scenery.stretches.push_back(stretch);
    }
}

void readStops(const Json& value, double length, size_t& counted, LevelLayout& out) {
    const Json& items = placeList(value, "stops", counted);
    for (size_t i = 0; i < items.size(); ++i) {
        const std::string entry = "stops[" + std::to_string(i) + "]";
        const Json& c = objectAt(items[i], entry);
        allowOnly(c, entry, {"at", "distance", "kind"});
        out.stops.push_back(place(c, entry, length));
        const Json* kind = member(c, entry, "kind", false);
        // One kind is pushed for each stop, the default included, so that stops and stopKinds keep
        // matching indexes.
        out.stopKinds.push_back(kind ? named(*kind, join(entry, "kind"), kStopKinds) : StopKind::Kerb);
    }
}

void readBridges(const Json& value, double length, size_t& counted, LevelLayout& out) {
    const Json& items = placeList(value, "bridges", counted);
    for (size_t i = 0; i < items.size(); ++i) {
        const std::string entry = "bridges[" + std::to_string(i) + "]";
        const Json& b = objectAt(items[i], entry);
        allowOnly(b, entry, {"from", "to"});
        LevelBridge bridge;
        bridge.from = place(objectAt(*member(b, entry, "from", true), join(entry, "from")), join(entry, "from"), length);
        bridge.to = place(objectAt(*member(b, entry, "to", true), join(entry, "to")), join(entry, "to"), length);
        // Both ends are distances from 0 to the road's length and must rise, so on a closed road
        // one bridge cannot run across the point where the distances start again.
        if (bridge.to <= bridge.from) fail(join(entry, "to"), "expected a place further along than \"from\"");
        out.bridges.push_back(bridge);
    }
}

void readSideStreets(const Json& value, double length, size_t& counted, LevelLayout& out) {
    const Json& items = placeList(value, "sideStreets", counted);
    for (size_t i = 0; i < items.size(); ++i) {
        const std::string entry = "sideStreets[" + std::to_string(i) + "]";
        const Json& c = objectAt(items[i], entry);
        allowOnly(c, entry, {"at", "distance", "side", "length", "width"});
        LevelSideStreet street;
        street.at = place(c, entry, length);
        // Side, length and width keep the defaults of LevelSideStreet when their keys are absent;
        // the range checks apply to written values only.
        if (const Json* side = member(c, entry, "side", false)) street.side = named(*side, join(entry, "side"), kSides);
        if (const Json* l = member(c, entry, "length", false)) {
            street.length = number(*l, join(entry, "length"));
            if (street.length < 10 || street.length > 200)
                fail(join(entry, "length"), "expected 10..200 metres, got " + shortJson(*l));
        }
        if (const Json* w = member(c, entry, "width", false)) {
            street.width = number(*w, join(entry, "width"));
            if (street.width < 4 || street.width > kMaxRoadWidth)
                fail(join(entry, "width"), "expected 4.." + whole(kMaxRoadWidth) + " metres, got " + shortJson(*w));
        }
        out.sideStreets.push_back(street);
    }
}

void readStreets(const Json& value, LevelLayout& out) {
    const Json& items = list(value, "streets");
    // Starts from the main road, so all roads share one limit on top of readRoad's check of each
    // by itself. A main road of 30000 m with streets of 15000 m and 6000 m comes to 51000 m and is
    // refused at the second street.
    double total = out.road.length();
    for (size_t i = 0; i < items.size(); ++i) {
        LevelStreet street;
        readRoad(items[i], "streets[" + std::to_string(i) + "]", street.road);
        total += street.road.length();
        if (total > kMaxRoadLength)
            fail("streets[" + std::to_string(i) + "]", "brings the roads to " + shortJson(total) +
                                                           " m, more than the " + whole(kMaxRoadLength) +
                                                           " m a layout may have");
        out.streets.push_back(std::move(street));
    }
}

void readScenery(const Json& value, double length, LevelScenery& scenery) {
    const Json& s = objectAt(value, "scenery");
    allowOnly(s, "scenery", {"houses", "trees", "seed", "theme", "stretches"});
    if (const Json* t = member(s, "scenery", "theme", false)) scenery.theme = named(*t, "scenery.theme", kThemes);
    if (const Json* t = member(s, "scenery", "stretches", false)) readStretches(*t, length, scenery);
    // These default to true here but to false in LevelScenery: an empty "scenery" object brings
    // houses and trees, while leaving the key out brings neither.
    scenery.houses = flag(s, "scenery", "houses", true);
    scenery.trees = flag(s, "scenery", "trees", true);
    // The upper limit is the largest uint32_t, so the cast keeps the seed as written.
    if (const Json* seed = member(s, "scenery", "seed", false))
        scenery.seed = static_cast<uint32_t>(integer(*seed, "scenery.seed", 0, UINT32_MAX));
}

}  // namespace

double LevelRoad::segmentLength(size_t i) const {
    const LevelPoint a = segmentStart(i), b = segmentEnd(i);
    return std::hypot(b.x - a.x, b.z - a.z);
}

// The x difference goes first into atan2, which makes 0 point along +z and 90 along +x. The result
// lies within -180 to 180.
double LevelRoad::segmentHeading(size_t i) const {
    const LevelPoint a = segmentStart(i), b = segmentEnd(i);
    return std::atan2(b.x - a.x, b.z - a.z) * kDegrees;
}

double LevelRoad::length() const {
    double total = 0;
    for (size_t i = 0; i < segmentCount(); ++i) total += segmentLength(i);
    return total;
}

// The next index wraps, so a closed road's last segment turns into its first. Segments shorter
// than a micrometre have no usable direction and count as no turn. Headings are subtracted and
// then wrapped: from 170 to -170 is -340, which comes out as a turn of 20.
double LevelRoad::turnAtEnd(size_t segment) const {
    if (!closed && segment + 1 >= segmentCount()) return 0;
    const size_t next = (segment + 1) % segmentCount();
    if (segmentLength(segment) < 1e-6 || segmentLength(next) < 1e-6) return 0;
    return wrapDegrees(segmentHeading(next) - segmentHeading(segment));
}

// Goes through all stretches and keeps the last that starts at or before the distance, which is
// right because they are stored in rising order. Before the first stretch the scenery's own theme
// holds.
RoadsideTheme LevelScenery::themeAt(double distance) const {
    RoadsideTheme t = theme;
    for (const ThemeStretch& s : stretches)
        if (s.from <= distance) t = s.theme;
    return t;
}

// The finish gate: driven through once the passengers are off, so on an open road it lies
// beyond the terminus, where a bus reaches it only after the delivery.
void readFinish(const Json& f, const RoadCurve& curve, LevelLayout& layout) {
    const Json& o = objectAt(f, "finish");
    allowOnly(o, "finish", {"at", "distance", "anytime"});
    layout.hasFinish = true;
    layout.finish = place(o, "finish", curve.length());
    layout.finishAnytime = flag(o, "finish", "anytime", false);
    // Needs the destination to have been read already. A finish at the very same distance is
    // refused too. A closed road is exempt, since the bus comes round again to places before the
    // terminus.
    if (!curve.closed() && layout.hasDestination && layout.finish <= layout.destination)
        fail("finish", whole(layout.finish) + " m along the road, not beyond the terminus at " +
                           whole(layout.destination) + " m: a bus would finish before its passengers are off");
}

bool parseLevelLayout(const std::string& label, const Json& doc, LevelLayout& out, std::string& error) {
    // Filled on the side and moved to out at the end, so a refused document leaves the caller's
    // layout as it was.
    LevelLayout layout;
    try {
        const Json& d = objectAt(doc, "");
        allowOnly(d, "", {"layout", "countdown", "time", "road", "streets", "start", "scenery", "checkpoints", "failZones",
                           "music", "stops", "destination", "finish", "bridges", "sideStreets", "arrows", "horn", "rewind",
                           "walkers", "gate", "traffic", "stones", "fps"});
        const Json* version = member(d, "", "layout", true);
        if (*version != 1) fail("layout", "expected 1 (the only version there is), got " + shortJson(*version));
        readCountdown(*member(d, "", "countdown", true), layout);
        if (const Json* t = member(d, "", "time", false)) layout.time = named(*t, "time", kTimes);
        readRoad(*member(d, "", "road", true), "road", layout.road);
        // Built once readRoad has accepted the road. Its length, and not the sum of the straight
        // segments, is what fractions and distances are measured against from here on.
        const RoadCurve curve(layout.road);
        const double length = curve.length();
        if (const Json* s = member(d, "", "streets", false)) readStreets(*s, layout);
        size_t counted = 0;
        readStart(*member(d, "", "start", true), length, layout);
        if (const Json* s = member(d, "", "scenery", false)) readScenery(*s, length, layout.scenery);
        if (const Json* c = member(d, "", "checkpoints", false))
            layout.checkpoints = places(*c, "checkpoints", length, counted);
        if (const Json* f = member(d, "", "failZones", false)) readFailZones(*f, layout);
        layout.music = flag(d, "", "music", true);
        if (const Json* s = member(d, "", "stops", false)) readStops(*s, length, counted, layout);
        if (const Json* b = member(d, "", "bridges", false)) readBridges(*b, length, counted, layout);
        if (const Json* s = member(d, "", "sideStreets", false)) readSideStreets(*s, length, counted, layout);
        if (const Json* t = member(d, "", "destination", false)) {
            const Json& o = objectAt(*t, "destination");
            allowOnly(o, "destination", {"at", "distance"});
            layout.hasDestination = true;
            layout.destination = place(o, "destination", length);
        }
        // Has to follow the stops and the destination and come before the finish. The message is
        // complete already, so it is thrown without an entry in front.
        if (const std::string problem = stopProblem(layout, curve); !problem.empty()) throw LayoutError(problem);
        if (const Json* f = member(d, "", "finish", false)) readFinish(*f, curve, layout);
        if (const Json* a = member(d, "", "arrows", false)) {
            // True works the places out from the bends, and these do not add to the count of
            // places; false leaves the list empty, as does leaving the key out.
            if (a->is_boolean()) {
                if (a->get<bool>()) layout.arrows = arrowsAtBends(curve);
            } else {
                if (!a->is_array()) fail("arrows", "expected true, false or a list of places, got " + shortJson(*a));
                layout.arrows = places(*a, "arrows", length, counted);
            }
        }
        if (const Json* h = member(d, "", "horn", false)) layout.horns = places(*h, "horn", length, counted);
        if (const Json* r = member(d, "", "rewind", false)) layout.rewinds = places(*r, "rewind", length, counted);
        // Pairs each key with the list it fills, as these four are read in the same way. Another
        // event of this kind needs a pair here and its key in the allowed list above.
        for (auto [key, into] : {std::pair{"walkers", &layout.walkers}, std::pair{"gate", &layout.gates},
                                 std::pair{"traffic", &layout.traffic}, std::pair{"stones", &layout.stones}})
            if (const Json* w = member(d, "", key, false)) *into = places(*w, key, length, counted);
        layout.fps = flag(d, "", "fps", false);
    } catch (const LayoutError& e) {
        error = label + ": " + e.what();
        return false;
    }
    out = std::move(layout);
    return true;
}

bool readLevelLayoutFile(const std::filesystem::path& file, LevelLayout& out, std::string& error) {
    // Only the last part of the path, so messages do not show the folders.
    const std::string label = file.filename().string();
    Json doc;
    std::string why;
    if (!readJsonFile(file, doc, why)) {
        error = label + ": " + why;
        return false;
    }
    return parseLevelLayout(label, doc, out, error);
}

}  // namespace nextstop
