#pragma once
// Names in game files (scenes, prefabs, sprites) become paths inside one folder. A plain name
// can only mean a file directly inside it: nothing empty, no separators, no dot first (so
// neither ".." nor hidden files), no NUL that would cut the path short.

#include <string_view>

namespace nextstop {

inline bool isPlainName(std::string_view name) {
    if (name.empty() || name.front() == '.') return false;
    return name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

}  // namespace nextstop
