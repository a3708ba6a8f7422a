// Speed of the renderer: building the source offset map of one focal setting, and views through
// a kept map.  Where OpenCV is there, its remap of the same nearest-neighbour gather (one
// thread, black outside) runs beside each view for comparison.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

#include "lens/lens_view_renderer.h"
#include "resources/carried_table.h"

#ifdef MAGNETLINSE_BENCH_OPENCV
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#endif

namespace {

constexpr int kFocalIndex = 6;  // focal length 5

const lens::TLensRow& Row() {
    static const lens::TLensTable table = lens::LensTableFromBytes(CarriedLensTableBytes());
    return table[kFocalIndex];
}

// A 24-bit 600 x 600 picture with a different colour in every pixel.
struct Rgb888Source {
    std::vector<std::uint8_t> bytes =
        std::vector<std::uint8_t>(lens::kViewSize * lens::kViewSize * 3);
    Rgb888Source() {
        for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 7);
    }
    lens::SourcePixels view() const {
        return {bytes.data(), lens::kViewSize, lens::kViewSize, lens::kViewSize * 3,
                lens::SourceFormat::Rgb888};
    }
};

std::uint32_t ReadU32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | std::uint32_t(b[at + 3]) << 24;
}

// Sample picture 1, the default source: 8 bits a pixel with a palette, bottom-up.
struct Indexed8Source {
    std::vector<std::uint8_t> pixels;
    std::vector<std::uint32_t> palette = std::vector<std::uint32_t>(256, 0xff000000);
    Indexed8Source() {
        std::ifstream file(MAGNETLINSE_SAMPLE1, std::ios::binary);
        const std::vector<std::uint8_t> b{std::istreambuf_iterator<char>(file), {}};
        if (b.size() < 54 + 1024 + 360000 || ReadU32(b, 18) != 600 || b[28] != 8)
            throw std::runtime_error("sample picture 1 is not the 600 x 600 8-bit bitmap");
        const std::size_t header = 14 + ReadU32(b, 14);
        for (int i = 0; i < 256; ++i)
            palette[i] = 0xff000000 | (ReadU32(b, header + 4 * i) & 0xffffff);
        const std::size_t data = ReadU32(b, 10);
        for (int y = 599; y >= 0; --y)
            pixels.insert(pixels.end(), b.begin() + data + y * 600,
                          b.begin() + data + y * 600 + 600);
    }
    lens::SourcePixels view() const {
        return {pixels.data(), 600, 600, 600, lens::SourceFormat::Indexed8, palette.data()};
    }
};

void BM_BuildMap(benchmark::State& state) {
    for (auto _ : state) {
        lens::SourceOffsetMap map = lens::BuildSourceOffsetMap(Row());
        benchmark::DoNotOptimize(map);
    }
}
BENCHMARK(BM_BuildMap)->Unit(benchmark::kMillisecond);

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

#ifdef MAGNETLINSE_BENCH_OPENCV
// OpenCV's remap of the same gather: absolute 16-bit source coordinates, nearest neighbour,
// black outside, one thread.
template <class Source>
void RemapLoop(benchmark::State& state, int cvType, int lensX, int lensY) {
    cv::setNumThreads(1);
    const Source source;
    const lens::SourcePixels pixels = source.view();
    const cv::Mat sourceMat(pixels.height, pixels.width, cvType,
                            const_cast<std::uint8_t*>(pixels.bits), pixels.bytesPerLine);
    const lens::SourceOffsetMap map = lens::BuildSourceOffsetMap(Row());
    cv::Mat coordinates(lens::kViewSize, lens::kViewSize, CV_16SC2);
    for (int y = 0; y < lens::kViewSize; ++y)
        for (int x = 0; x < lens::kViewSize; ++x) {
            const lens::SourceOffset o = map.at(x, y);
            coordinates.at<cv::Vec2s>(y, x) = {static_cast<short>(lensX + o.dx),
                                               static_cast<short>(lensY + o.dy)};
        }
    cv::Mat result(lens::kViewSize, lens::kViewSize, cvType);
    for (auto _ : state) {
        cv::remap(sourceMat, result, coordinates, cv::noArray(), cv::INTER_NEAREST,
                  cv::BORDER_CONSTANT, cv::Scalar());
        benchmark::ClobberMemory();
    }
}

void BM_OpenCvRemap(benchmark::State& state) { RemapLoop<Rgb888Source>(state, CV_8UC3, 300, 300); }
BENCHMARK(BM_OpenCvRemap)->Unit(benchmark::kMicrosecond);

void BM_OpenCvRemap8Bit(benchmark::State& state) {
    RemapLoop<Indexed8Source>(state, CV_8UC1, 300, 300);
}
BENCHMARK(BM_OpenCvRemap8Bit)->Unit(benchmark::kMicrosecond);

void BM_OpenCvRemapCorner(benchmark::State& state) {
    RemapLoop<Rgb888Source>(state, CV_8UC3, 30, 30);
}
BENCHMARK(BM_OpenCvRemapCorner)->Unit(benchmark::kMicrosecond);
#endif

}  // namespace
