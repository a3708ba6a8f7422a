// Speed of the renderer: building the source offset map of one focal setting, and views through
// a kept map.  OpenCV's remap runs beside them (opencv_remap_bench.cpp).

#include <benchmark/benchmark.h>

#include "bench/bench_sources.h"
#include "lens/lens_view_renderer.h"

using bench::Indexed8Source;
using bench::Rgb888Source;
using bench::Row;

namespace {

// The map of one focal setting, built into the memory of the last one as the renderer builds
// it; the first map built into new memory also makes what every map shares.
void BM_BuildMap(benchmark::State& state) {
    lens::SourceOffsetMap map = lens::BuildSourceOffsetMap(Row());
    for (auto _ : state) {
        lens::BuildSourceOffsetMap(Row(), map);
        benchmark::DoNotOptimize(map);
    }
}
BENCHMARK(BM_BuildMap)->Unit(benchmark::kMillisecond);

void BM_BuildFirstMap(benchmark::State& state) {
    for (auto _ : state) {
        lens::SourceOffsetMap map = lens::BuildSourceOffsetMap(Row());
        benchmark::DoNotOptimize(map);
    }
}
BENCHMARK(BM_BuildFirstMap)->Unit(benchmark::kMillisecond);

template <class Source>
void RenderLoop(benchmark::State& state, int lensX, int lensY,
                lens::Instructions instructions = lens::AvailableInstructions()) {
    const Source source;
    lens::ResultBuffer result;
    lens::LensViewRenderer renderer(instructions);
    renderer.Render(source.view(), Row(), lensX, lensY, result.view());  // builds the map
    for (auto _ : state) {
        renderer.Render(source.view(), Row(), lensX, lensY, result.view());
        benchmark::ClobberMemory();
    }
}

// 24-bit source, lens centred: every source point inside.
void BM_Render(benchmark::State& state) { RenderLoop<Rgb888Source>(state, 300, 300); }
BENCHMARK(BM_Render)->Unit(benchmark::kMicrosecond);

// The default source picture.
void BM_Render8Bit(benchmark::State& state) { RenderLoop<Indexed8Source>(state, 300, 300); }
BENCHMARK(BM_Render8Bit)->Unit(benchmark::kMicrosecond);

// Lens near a corner: most source points fall outside.
void BM_RenderCorner(benchmark::State& state) { RenderLoop<Rgb888Source>(state, 30, 30); }
BENCHMARK(BM_RenderCorner)->Unit(benchmark::kMicrosecond);

// The centred views at each level of vector instructions the processor has: 0 none, 1 AVX2,
// 2 AVX-512 VBMI.
template <class Source>
void RenderAtLevel(benchmark::State& state) {
    const auto level = static_cast<lens::Instructions>(state.range(0));
    if (level > lens::AvailableInstructions()) {
        state.SkipWithError("the processor lacks these instructions");
        return;
    }
    RenderLoop<Source>(state, 300, 300, level);
}
void BM_RenderAtLevel(benchmark::State& state) { RenderAtLevel<Rgb888Source>(state); }
BENCHMARK(BM_RenderAtLevel)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);
void BM_Render8BitAtLevel(benchmark::State& state) { RenderAtLevel<Indexed8Source>(state); }
BENCHMARK(BM_Render8BitAtLevel)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

void BM_RenderLiteral(benchmark::State& state) {
    const Rgb888Source source;
    lens::ResultBuffer result;
    for (auto _ : state) {
        lens::RenderLensViewLiteral(source.view(), Row(), 300, 300, result.view());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_RenderLiteral)->Unit(benchmark::kMillisecond);

}  // namespace
