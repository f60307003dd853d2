#pragma once
// Career levels play in scenes named "Level1" ... "Level15"; the front end is "TruckSelection".

#include <optional>
#include <string>
#include <string_view>

namespace nextstop {

inline constexpr int kLevelCount = 15;
inline constexpr const char* kFrontEndScene = "TruckSelection";

// "Level" followed by n in decimal, no leading zero.
std::string levelSceneName(int n);
// Where the next-level button leads when "OpenedLevel" holds `opened`: the level after it,
// and the front end after the last one.
std::string sceneAfterLevel(int opened);
// n when `scene` is exactly one of the fifteen level names; nothing for any other scene.
std::optional<int> levelNumberOf(std::string_view scene);

}  // namespace nextstop
