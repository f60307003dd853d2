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
// n when `scene` is exactly one of the fifteen level names; nothing for any other scene.
std::optional<int> levelNumberOf(std::string_view scene);

}  // namespace nextstop
