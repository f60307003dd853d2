#pragma once
// The bus's destination signs show the level's route number; the level builder hands it
// over. The free drive has none, and its signs show a word of their own. The signs are
// meshes by name (lit dots), so setting one costs a headless run nothing.

#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/MeshRenderer.h"
#include "platform/Reflection.h"

namespace nextstop {

class RouteSign : public Behaviour {
public:
    // Route numbers up to this one have a sign of their own; a larger one shows the word.
    static constexpr int kLargestRoute = 99;

    std::string route;  // the number as the map names it; empty on the free drive
    std::vector<Ref<MeshRenderer>> signs;

    void Start() override;

    // The mesh that shows `route`.
    static std::string meshFor(const std::string& route);

    static void describe(Describe<RouteSign>& d);
};

}  // namespace nextstop
