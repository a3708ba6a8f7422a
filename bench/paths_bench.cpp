// Speed of what the electron-path window computes for one focal length, off its thread: the
// paths and the model row, and (once a window) the field lines.

#include <benchmark/benchmark.h>

#include "lens/lens_paths.h"

namespace {

void BM_LensPaths(benchmark::State& state) {
    const lens::optics::LensModel model = lens::optics::CurrentLoopLens();
    for (auto _ : state) {
        lens::optics::LensPaths paths = lens::optics::ComputeLensPaths(3.7, model);
        benchmark::DoNotOptimize(paths);
    }
}
BENCHMARK(BM_LensPaths)->Unit(benchmark::kMillisecond);

void BM_FieldLines(benchmark::State& state) {
    const lens::optics::LensModel model = lens::optics::CurrentLoopLens();
    for (auto _ : state) {
        auto segments =
            lens::optics::FieldLineSegments(*model.field, {0.3, 0.5, 0.66, 0.79, 0.9}, 4, 1.8);
        benchmark::DoNotOptimize(segments);
    }
}
BENCHMARK(BM_FieldLines)->Unit(benchmark::kMillisecond);

}  // namespace
