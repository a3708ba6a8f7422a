// Speed of the lens model at run time: one model row at focal length 3.7, and the smooth view
// of sample picture 2 from it with the lens at (300, 300).

#include <benchmark/benchmark.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <stdexcept>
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

std::uint32_t ReadU32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | std::uint32_t(b[at + 3]) << 24;
}

// Sample picture 2, the photograph: 24 bits a pixel (blue, green, red), bottom-up, turned into
// red, green, blue top-down.
struct Sample2Source {
    std::vector<std::uint8_t> bytes;
    Sample2Source() {
        std::ifstream file(MAGNETLINSE_SAMPLE2, std::ios::binary);
        const std::vector<std::uint8_t> b{std::istreambuf_iterator<char>(file), {}};
        if (b.size() < 54 + 1080000 || ReadU32(b, 18) != 600 || b[28] != 24)
            throw std::runtime_error("sample picture 2 is not the 600 x 600 24-bit bitmap");
        const std::size_t data = ReadU32(b, 10);
        for (int y = 599; y >= 0; --y)
            for (int x = 0; x < 600; ++x) {
                const std::size_t at = data + y * 1800 + x * 3;
                bytes.insert(bytes.end(), {b[at + 2], b[at + 1], b[at]});
            }
    }
    lens::SourcePixels view() const {
        return {bytes.data(), 600, 600, 600 * 3, lens::SourceFormat::Rgb888};
    }
};

// The smooth view of sample picture 2 with the lens at (300, 300): the mipmap of the picture
// built and the view rendered, as for a view of a new picture or the command line.
void BM_RenderSmooth(benchmark::State& state) {
    const Sample2Source source;
    const lens::optics::ModelRow row = lens::optics::ComputeModelRow(kFocalLength);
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
    const Sample2Source source;
    const lens::optics::ModelRow row = lens::optics::ComputeModelRow(kFocalLength);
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
