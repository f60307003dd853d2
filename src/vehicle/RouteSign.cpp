/*
 * Chooses a sign mesh by name from the route text and, when the behaviour starts, gives it to
 * those listed renderers that still resolve.
 */
#include "vehicle/RouteSign.h"

#include <algorithm>

namespace nextstop {

std::string RouteSign::meshFor(const std::string& route) {
    // The length test keeps std::stoi to one or two digits: "7" passes, while "07", "100" and ""
    // get the free sign.
    const bool number = !route.empty() && route.size() <= 2 && route[0] != '0' &&
                        std::all_of(route.begin(), route.end(), [](char c) { return c >= '0' && c <= '9'; });
    return number && std::stoi(route) <= kLargestRoute ? "bus.sign." + route : "bus.sign.free";
}

void RouteSign::Start() {
    const std::string mesh = meshFor(route);
    for (const Ref<MeshRenderer>& sign : signs)
        if (MeshRenderer* r = sign.get()) r->mesh = mesh;
}

void RouteSign::describe(Describe<RouteSign>& d) {
    d.base<Behaviour>();
    d.field("route", &RouteSign::route);
    d.field("signs", &RouteSign::signs);
}

}  // namespace nextstop
