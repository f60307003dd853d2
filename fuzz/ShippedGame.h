#pragma once
// The shipped game folder as the scene and layout harnesses use it: every class registered,
// the shipped settings and catalogue loaded (once per process), and the shipped prefabs.

#include <filesystem>
#include <string>

#include "content/PrefabLibrary.h"
#include "content/SceneLibrary.h"
#include "FuzzGame.h"
#include "platform/Settings.h"

namespace nextstop::fuzz {

inline const PrefabLibrary& shippedPrefabs() {
    static const PrefabLibrary prefabs = [] {
        const std::filesystem::path assets = NEXTSTOP_ASSETS_DIR;
        registerAllClasses();
        std::string error;
        SceneLibrary library;
        if (!Settings::load(assets / "settings.json", false, error) || !library.open(assets / "scenes", error))
            broken("the shipped game folder does not open: " + error);
        return PrefabLibrary(assets / "scenes" / "prefabs");
    }();
    return prefabs;
}

}  // namespace nextstop::fuzz
