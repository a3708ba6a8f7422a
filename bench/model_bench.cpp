// Speed of the lens model at run time: one model row at focal length 3.7, and one smooth view
// of a 24-bit 600 x 600 source from it with the lens at (300, 300).

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "lens/model_row.h"
#include "lens/smooth_view.h"

using namespace lens;

namespace {

constexpr double kFocalLength = 3.7;

void BM_ModelRow(benchmark::State& state) {
    for (auto _ : state) {
        lens::optics::ModelRow row = lens::optics::ComputeModelRow(kFocalLength);
        benchmark::DoNotOptimize(row);
    }
}
BENCHMARK(BM_ModelRow)->Unit(benchmark::kMillisecond);

void BM_RenderSmooth(benchmark::State& state) {
    std::vector<std::uint8_t> bytes(lens::kViewSize * lens::kViewSize * 3);
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 7);
    const lens::SourcePixels source{bytes.data(), lens::kViewSize, lens::kViewSize,
                                    lens::kViewSize * 3, lens::SourceFormat::Rgb888};
    const lens::optics::ModelRow row = lens::optics::ComputeModelRow(kFocalLength);
    lens::ResultBuffer result;
    for (auto _ : state) {
        lens::RenderSmoothView(row, source, 300, 300, result.view());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_RenderSmooth)->Unit(benchmark::kMillisecond);

}  // namespace
