#pragma once
// Dresses a placed figure (the Passenger and Walker prefabs: a body and four limbs) in one
// of the looks: the overrides that name the look's models for its parts.

#include <cstddef>

#include <nlohmann/json.hpp>

namespace nextstop::levelparts {

// The look of `look` modulo the number of looks, as the "overrides" of a placed figure.
nlohmann::json figureDress(size_t look);

}  // namespace nextstop::levelparts
