// Speed of the coloured view of an energy spread at focal length 3.7, 10 kV and 5 %: the three
// channel rows from the filled grid and the view of them in one pass, as a slider frame makes
// them, and one view from rows whose maps the renderer keeps, with the lens moving as in live
// mode.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "lens/lens_rows.h"
#include "lens/view_renderer.h"
#include "resources/carried_table.h"

namespace {

constexpr double kFocalLength = 3.7, kVolts = 10e3, kSpread = 0.05;

// A picture of varied bytes, and the rows of the carried table and a filled grid.
struct ColouredSetup {
    std::vector<std::uint8_t> bytes =
        std::vector<std::uint8_t>(lens::kViewSize * lens::kViewSize * 3);
    lens::optics::LensModel model = lens::optics::CurrentLoopLens();
    std::shared_ptr<const lens::optics::ModelRowGrid> grid =
        std::make_shared<const lens::optics::ModelRowGrid>(model);
    lens::LensRows rows{
        model,
        std::make_shared<const lens::TLensTable>(lens::LensTableFromBytes(CarriedLensTableBytes())),
        grid};
    ColouredSetup() {
        for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 7);
        grid->WaitUntilReady();
    }
    lens::ViewDescription View(double focalLength, int lensX) const {
        return {{{bytes.data(), lens::kViewSize, lens::kViewSize, lens::kViewSize * 3,
                  lens::SourceFormat::Rgb888},
                 nullptr,
                 1},
                lensX,
                300,
                focalLength,
                kVolts,
                kSpread,
                false};
    }
};

// A new focal length every view: three rows, the view in one pass.
void BM_ColouredViewOfANewFocalLength(benchmark::State& state) {
    const ColouredSetup setup;
    lens::ViewRenderer renderer;
    lens::ResultBuffer result;
    int step = 0;
    for (auto _ : state) {
        renderer.Render(setup.View(kFocalLength + 0.1 * (step++ % 20), 300), setup.rows,
                        result.view());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ColouredViewOfANewFocalLength)->Unit(benchmark::kMillisecond);

void BM_RenderColoured(benchmark::State& state) {
    const ColouredSetup setup;
    lens::ViewRenderer renderer;
    lens::ResultBuffer result;
    int step = 0;
    for (auto _ : state) {
        renderer.Render(setup.View(kFocalLength, 250 + step % 100), setup.rows, result.view());
        benchmark::ClobberMemory();
        ++step;
    }
}
BENCHMARK(BM_RenderColoured)->Unit(benchmark::kMicrosecond);

}  // namespace
