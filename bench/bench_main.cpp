// Speed of the renderer: building the source offset map of one focal setting, and one full
// view of a 24-bit 600 x 600 source with the lens at (300, 300) and focal length 5.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "lens/carried_table.h"
#include "lens/lens_view.h"
#include "lens/source_offset_map.h"

namespace {

constexpr int kFocalIndex = 6;  // focal length 5

const TLensTable& Table() {
    static const TLensTable table = LensTableFromBytes(CarriedLensTableBytes());
    return table;
}

// A 24-bit 600 x 600 picture with a different colour in every pixel.
struct Rgb888Source {
    std::vector<std::uint8_t> bytes = std::vector<std::uint8_t>(kViewSize * kViewSize * 3);
    Rgb888Source() {
        for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 7);
    }
    SourcePixels view() const {
        return {bytes.data(), kViewSize, kViewSize, kViewSize * 3, SourceFormat::Rgb888};
    }
};

void BM_BuildMap(benchmark::State& state) {
    for (auto _ : state) {
        SourceOffsetMap map = BuildSourceOffsetMap(Table(), kFocalIndex);
        benchmark::DoNotOptimize(map);
    }
}
BENCHMARK(BM_BuildMap)->Unit(benchmark::kMillisecond);

void BM_Render(benchmark::State& state) {
    const Rgb888Source source;
    ResultBuffer result;
    RenderLensView(source.view(), Table(), kFocalIndex, 300, 300, result.view());  // fills caches
    for (auto _ : state) {
        RenderLensView(source.view(), Table(), kFocalIndex, 300, 300, result.view());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Render)->Unit(benchmark::kMicrosecond);

void BM_RenderLiteral(benchmark::State& state) {
    const Rgb888Source source;
    ResultBuffer result;
    for (auto _ : state) {
        RenderLensViewLiteral(source.view(), Table(), kFocalIndex, 300, 300, result.view());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_RenderLiteral)->Unit(benchmark::kMillisecond);

}  // namespace
