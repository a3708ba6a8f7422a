#pragma once
// The source offsets of eight output pixels at a time in AVX2, for the loops that build maps and
// the coloured view's one pass: the same steps in both, so that they give the same offsets.
// x86-64 only; the functions run where the processor has AVX2.

#if defined(__x86_64__)

#include <immintrin.h>

#include <cstdint>

#include "lens/offset_arithmetic.h"
#include "lens/view_geometry.h"

namespace lens::avx2 {

// Rounds eight values to the nearest integer; lanes within margin of halfway are added to
// unsettled.
__attribute__((target("avx2"))) inline __m256i RoundEight(__m256 value, __m256 margin,
                                                          __m256& unsettled) {
    const __m256 half = _mm256_set1_ps(0.5f);
    const __m256 below = _mm256_floor_ps(value);
    const __m256 fraction = _mm256_sub_ps(value, below);  // exact
    const __m256 distance = _mm256_andnot_ps(_mm256_set1_ps(-0.0f), _mm256_sub_ps(fraction, half));
    unsettled = _mm256_or_ps(unsettled, _mm256_cmp_ps(distance, margin, _CMP_LE_OQ));
    const __m256 up = _mm256_and_ps(_mm256_cmp_ps(fraction, half, _CMP_GT_OQ), _mm256_set1_ps(1));
    return _mm256_cvttps_epi32(_mm256_add_ps(below, up));
}

// The entries at the radii of eight pixels.  Eight 8-byte loads and two shuffles: faster than
// two gathers, which some processors run as long chains of steps.
__attribute__((target("avx2"))) inline void LoadEntriesOfEight(const FloatEntries& entries,
                                                               const std::int32_t* radius,
                                                               __m256& a, __m256& b) {
    const auto pair = [&](int k) {
        return _mm_load_sd(reinterpret_cast<const double*>(&entries.pairs[2 * radius[k]]));
    };
    const auto two = [&](int k) {
        return _mm_castpd_ps(_mm_loadh_pd(
            pair(k), reinterpret_cast<const double*>(&entries.pairs[2 * radius[k + 1]])));
    };
    // Lanes a0 b0 a1 b1 | a4 b4 a5 b5 and a2 b2 a3 b3 | a6 b6 a7 b7.
    const __m256 low = _mm256_set_m128(two(4), two(0));
    const __m256 high = _mm256_set_m128(two(6), two(2));
    a = _mm256_shuffle_ps(low, high, _MM_SHUFFLE(2, 0, 2, 0));
    b = _mm256_shuffle_ps(low, high, _MM_SHUFFLE(3, 1, 3, 1));
}

// What output pixels x .. x + 7 of row y (1 <= x <= 592) share whatever the row: p and q of
// the view's form of the per-pixel arithmetic (offset_arithmetic.cpp) and their geometry, in
// lanes.
struct EightPixels {
    int x, y;
    const std::int32_t* radius;
    __m256 p, q, inverseRho;
};

__attribute__((target("avx2"))) inline EightPixels EightPixelsAt(const ViewGeometry& geometry,
                                                                 int x, int y) {
    return {x,
            y,
            geometry.radiusRow(y) + x,
            _mm256_sub_ps(
                _mm256_cvtepi32_ps(_mm256_add_epi32(_mm256_set1_epi32(x - kViewCentre),
                                                    _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7))),
                _mm256_set1_ps(0.001f)),
            _mm256_set1_ps(static_cast<float>(y - kViewCentre)),
            _mm256_loadu_ps(geometry.inverseRhoRow(y) + x)};
}

// The offsets of the eight pixels for row, whose entries are given as floats too: lane k of dx
// and dy is pixel x + k's.  Each is the one OffsetOfPixel gives.
__attribute__((target("avx2"))) inline void OffsetsOfEight(const EightPixels& pixels,
                                                           const TLensRow& row,
                                                           const FloatEntries& entries, __m256i& dx,
                                                           __m256i& dy) {
    const __m256 one = _mm256_set1_ps(1);
    const __m256 sign = _mm256_set1_ps(-0.0f);
    const __m256 p = pixels.p, q = pixels.q;
    __m256 a, b;
    LoadEntriesOfEight(entries, pixels.radius, a, b);
    const __m256 offsetX =
        _mm256_mul_ps(_mm256_add_ps(_mm256_mul_ps(a, p), _mm256_mul_ps(b, q)), pixels.inverseRho);
    const __m256 offsetY =
        _mm256_mul_ps(_mm256_sub_ps(_mm256_mul_ps(a, q), _mm256_mul_ps(b, p)), pixels.inverseRho);
    const __m256 size = _mm256_add_ps(_mm256_andnot_ps(sign, a), _mm256_andnot_ps(sign, b));
    const __m256 margin = _mm256_mul_ps(_mm256_set1_ps(kFloatMargin), _mm256_add_ps(one, size));
    __m256 unsettled = _mm256_cmp_ps(size, _mm256_set1_ps(kLargestFloatSize), _CMP_GE_OQ);
    dx = RoundEight(offsetX, margin, unsettled);
    dy = RoundEight(offsetY, margin, unsettled);
    const int unsettledLanes = _mm256_movemask_ps(unsettled);
    if (unsettledLanes == 0) return;
    alignas(32) std::int32_t xs[8], ys[8];
    _mm256_store_si256(reinterpret_cast<__m256i*>(xs), dx);
    _mm256_store_si256(reinterpret_cast<__m256i*>(ys), dy);
    for (int k = 0; k < 8; ++k)
        if (unsettledLanes >> k & 1) {
            const WideOffset exact = OffsetOfPixel(pixels.x + k, pixels.y, row);
            xs[k] = exact.dx, ys[k] = exact.dy;
        }
    dx = _mm256_load_si256(reinterpret_cast<const __m256i*>(xs));
    dy = _mm256_load_si256(reinterpret_cast<const __m256i*>(ys));
}

}  // namespace lens::avx2

#endif
