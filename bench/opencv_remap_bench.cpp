// OpenCV's remap of the same gathers as the renderer's views, the yardstick of every figure:
// absolute 16-bit source coordinates, nearest neighbour, black outside, one thread.  Built
// into each benchmark program, so that it runs interleaved with the others.

#include <benchmark/benchmark.h>

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include "bench/bench_sources.h"
#include "lens/source_offset_map.h"

using bench::Indexed8Source;
using bench::Rgb888Source;
using bench::Row;

namespace {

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

}  // namespace
