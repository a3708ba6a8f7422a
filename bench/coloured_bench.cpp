// Speed of the coloured view of an energy spread at focal length 3.7, 10 kV and 5 %: the three
// channel rows (two of them model rows of their own), and one view from rows whose maps the
// renderer keeps, with the lens moving as in live mode.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "lens/coloured_view.h"
#include "resources/carried_table.h"

namespace {

constexpr double kFocalLength = 3.7, kVolts = 10e3, kSpread = 0.05;

void BM_ColouredRows(benchmark::State& state) {
    const lens::TLensTable table = lens::LensTableFromBytes(CarriedLensTableBytes());
    for (auto _ : state) {
        lens::optics::ChannelRows rows =
            lens::optics::ChannelRowsAt(table, kFocalLength, kVolts, kSpread);
        benchmark::DoNotOptimize(rows);
    }
}
BENCHMARK(BM_ColouredRows)->Unit(benchmark::kMillisecond);

void BM_RenderColoured(benchmark::State& state) {
    std::vector<std::uint8_t> bytes(lens::kViewSize * lens::kViewSize * 3);
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 7);
    const lens::SourcePixels source{bytes.data(), lens::kViewSize, lens::kViewSize,
                                    lens::kViewSize * 3, lens::SourceFormat::Rgb888};
    const lens::TLensTable table = lens::LensTableFromBytes(CarriedLensTableBytes());
    const lens::optics::ChannelRows rows =
        lens::optics::ChannelRowsAt(table, kFocalLength, kVolts, kSpread);
    lens::optics::ColouredViewRenderer renderer;
    lens::ResultBuffer result;
    int step = 0;
    for (auto _ : state) {
        renderer.Render(source, rows, 250 + step % 100, 300, result.view());
        benchmark::ClobberMemory();
        ++step;
    }
}
BENCHMARK(BM_RenderColoured)->Unit(benchmark::kMicrosecond);

}  // namespace
