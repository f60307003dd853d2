// Painting the textures, as the renderer does once at start before the first picture: every
// name at the size of high quality (256) and of low (128), on the one thread that paints them.
// All of them at 256 should take well under 50 ms; one by one, to see which painter is slow.

#include <benchmark/benchmark.h>

#include <string>

#include "desktop/TextureLibrary.h"

using namespace nextstop;

namespace {

void BM_PaintTextures(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    for (auto _ : state)
        for (const std::string& name : textureNames()) benchmark::DoNotOptimize(paintTexture(name, size).rgba.data());
}
BENCHMARK(BM_PaintTextures)->Arg(128)->Arg(256)->Unit(benchmark::kMillisecond);

void BM_PaintTexture(benchmark::State& state) {
    const std::string& name = textureNames()[static_cast<size_t>(state.range(0))];
    state.SetLabel(name);
    for (auto _ : state) benchmark::DoNotOptimize(paintTexture(name, 256).rgba.data());
}
BENCHMARK(BM_PaintTexture)->DenseRange(0, static_cast<int>(textureNames().size()) - 1)->Unit(benchmark::kMillisecond);

}  // namespace
