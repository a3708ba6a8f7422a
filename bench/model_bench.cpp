// Speed of the lens model at run time: one model row at focal length 3.7, and the smooth view
// of sample picture 2 from it with the lens at (300, 300).

#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "bench/bench_sources.h"
#include "lens/lens_rows.h"
#include "lens/lens_view_renderer.h"
#include "lens/model_row.h"
#include "lens/model_row_grid.h"
#include "lens/smooth_view.h"
#include "lens/view_renderer.h"
#include "resources/carried_table.h"

using namespace lens;

namespace {

constexpr double kFocalLength = 3.7;

void BM_ModelRow(benchmark::State& state) {
    for (auto _ : state) {
        lens::optics::ModelRow row =
            lens::optics::ComputeModelRow(kFocalLength, lens::optics::CurrentLoopLens());
        benchmark::DoNotOptimize(row);
    }
}
BENCHMARK(BM_ModelRow)->Unit(benchmark::kMillisecond);

// A row between the grid's focal lengths, interpolated, once the grid is filled.
void BM_ModelRowFromGrid(benchmark::State& state) {
    const lens::optics::ModelRowGrid grid(lens::optics::CurrentLoopLens());
    grid.WaitUntilReady();
    for (auto _ : state) {
        lens::optics::ModelRow row = *grid.RowIfReady(kFocalLength + 0.05);
        benchmark::DoNotOptimize(row);
    }
}
BENCHMARK(BM_ModelRowFromGrid)->Unit(benchmark::kMicrosecond);

// What a frame of a slider drag computes, without the window: the rounded row of the next
// tenth from the filled grid, its map, and the view of sample picture 1 through it; back and
// forth over the whole scale.
void BM_SliderFrameWithoutWindow(benchmark::State& state) {
    const lens::optics::LensModel model = lens::optics::CurrentLoopLens();
    const auto grid = std::make_shared<const lens::optics::ModelRowGrid>(model);
    const lens::LensRows rows(
        model,
        std::make_shared<const lens::TLensTable>(lens::LensTableFromBytes(CarriedLensTableBytes())),
        grid);
    grid->WaitUntilReady();
    const bench::Indexed8Source source;
    lens::ResultBuffer result;
    lens::ViewRenderer renderer;
    lens::ViewDescription view{{source.view(), nullptr, 1}};
    int i = 0;
    for (auto _ : state) {
        const int step = i++ % 180;
        view.focalLength = (step <= 90 ? 10 + step : 190 - step) / 10.0;
        renderer.Render(view, rows, result.view());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_SliderFrameWithoutWindow)->Unit(benchmark::kMillisecond);

// The smooth view of sample picture 2 with the lens at (300, 300): the mipmap of the picture
// built and the view rendered, as for a view of a new picture or the command line.
void BM_RenderSmooth(benchmark::State& state) {
    const bench::Sample2Source source;
    const lens::optics::ModelRow row =
        lens::optics::ComputeModelRow(kFocalLength, lens::optics::CurrentLoopLens());
    lens::ResultBuffer result;
    lens::SmoothViewRenderer renderer;
    for (auto _ : state) {
        renderer.Render(row, source.view(), 300, 300, result.view());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_RenderSmooth)->Unit(benchmark::kMillisecond);

// The same view with the picture's mipmap kept, as while the lens is dragged.
void BM_RenderSmoothKept(benchmark::State& state) {
    const bench::Sample2Source source;
    const lens::optics::ModelRow row =
        lens::optics::ComputeModelRow(kFocalLength, lens::optics::CurrentLoopLens());
    lens::ResultBuffer result;
    lens::SmoothViewRenderer renderer;
    renderer.Render(row, source.view(), 300, 300, result.view());
    for (auto _ : state) {
        renderer.RenderKeptSource(row, 300, 300, result.view());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_RenderSmoothKept)->Unit(benchmark::kMillisecond);

}  // namespace
