// A level's layout read and built into its scene document, at the largest size a layout may
// have and at smaller ones, so that the growth with the road's length shows: it should double
// with the length. The budget is well under a second at the largest size.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "content/LevelBuilder.h"
#include "content/LevelLayout.h"

using namespace nextstop;
using Json = nlohmann::json;

namespace {

constexpr double kRowLength = 800;
constexpr double kRowGap = 80;  // wide enough for houses on both sides of each row

// An open road of `length` metres winding in rows east and west joined by short climbs, with
// about `points` points (at least two a row: the other points split the rows into straight
// pieces), `places` roadside places spread along it and `zones` fail zones between the rows.
Json generatedLayout(double length, int points, int places, int zones) {
    const int rows = std::max(1, static_cast<int>(std::lround((length + kRowGap) / (kRowLength + kRowGap))));
    // Cut to the centimetre, so that the pieces' sum stays within a length at the limit.
    const double row = std::floor((length - (rows - 1) * kRowGap) / rows * 100) / 100;
    const int pieces = std::max(1, points / rows - 1);
    const double top = -(rows - 1) * kRowGap / 2;
    Json line = Json::array();
    for (int r = 0; r < rows; ++r) {
        const double z = top + r * kRowGap;
        const double from = r % 2 ? row / 2 : -row / 2, step = (r % 2 ? -row : row) / pieces;
        for (int k = 0; k <= pieces; ++k) line.push_back(Json::array({from + step * k, z}));
    }
    Json failZones = Json::array();
    for (int i = 0; i < zones; ++i) {
        const double z = top + (i % std::max(1, rows - 1)) * kRowGap + kRowGap / 2;
        const double x = -row / 2 + row * std::fmod(i * 0.618034, 1.0);
        failZones.push_back({{"center", Json::array({x, z})}, {"size", Json::array({30, 30})}});
    }
    Json layout = {{"layout", 1},
                   {"countdown", {{"minutes", 999}, {"seconds", 1}}},
                   {"road", {{"width", 14}, {"points", line}}},
                   {"start", {{"distance", 10}}},
                   {"scenery", {{"houses", true}, {"trees", true}, {"seed", 1}}},
                   {"failZones", failZones},
                   {"destination", {{"at", 1}}},
                   {"arrows", true}};
    const char* lists[] = {"checkpoints", "stops", "horn", "rewind", "walkers", "gate", "traffic", "stones"};
    for (const char* key : lists) layout[key] = Json::array();
    for (int i = 0; i < places; ++i)
        layout[lists[i % std::size(lists)]].push_back({{"at", (i + 0.5) / places}});
    return layout;
}

// Arguments: the road's length in metres and its points (0: two a row, the longest straights).
// The places and fail zones grow with the length, up to the most a layout may have.
void BM_BuildLayout(benchmark::State& state) {
    const double length = static_cast<double>(state.range(0));
    const double share = length / kMaxRoadLength;
    const Json doc = generatedLayout(length, static_cast<int>(state.range(1)), static_cast<int>(kMaxPlaces * share),
                                     static_cast<int>(kMaxFailZones * share));
    size_t objects = 0;
    for (auto _ : state) {
        LevelLayout layout;
        std::string error;
        if (!parseLevelLayout("Generated.layout.json", doc, layout, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        Json scene = buildLevelScene(layout);
        // Freeing tens of thousands of small JSON values is the allocator's time, not the
        // builder's, and it grows faster than their count: it is left out.
        state.PauseTiming();
        objects = scene["objects"].size();
        scene = Json();
        state.ResumeTiming();
    }
    state.counters["points"] = static_cast<double>(doc["road"]["points"].size());
    state.counters["objects"] = static_cast<double>(objects);
}

void LayoutSizes(benchmark::internal::Benchmark* b) {
    for (int points : {0, 1})
        for (double share : {0.125, 0.25, 0.5, 1.0})
            b->Args({static_cast<int64_t>(kMaxRoadLength * share),
                     points ? static_cast<int64_t>(kMaxRoadPoints * share) : 0});
}
BENCHMARK(BM_BuildLayout)->Apply(LayoutSizes)->Unit(benchmark::kMillisecond);

}  // namespace
