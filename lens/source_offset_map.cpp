#include "lens/source_offset_map.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace lens {

namespace {

struct WideOffset {
    std::int32_t dx = 0;
    std::int32_t dy = 0;
};

// Rounds value to the nearest integer, unless it lies within margin of halfway between two
// integers.  |value| < 2^31.  No library call: this runs for every pixel of a map.
std::optional<std::int32_t> RoundUnlessNearHalfway(double value, double margin) {
    const auto truncated = static_cast<std::int64_t>(value);
    const std::int64_t below = truncated > value ? truncated - 1 : truncated;
    const double fraction = value - static_cast<double>(below);
    if (std::abs(fraction - 0.5) <= margin) return std::nullopt;
    return static_cast<std::int32_t>(below + (fraction > 0.5 ? 1 : 0));
}

// The literal form without an arctangent, sine or cosine: with w = u + 0.001 and
// rho = |(w, v)|, sigma * cos(theta) = w / rho and sigma * sin(theta) = v / rho, so the offset
// is ((A v - B w) / rho, (A w + B v) / rho).  The two forms differ by less than 1e-14 per unit of
// |A| + |B|, so they round alike except where the offset lies within that distance of halfway
// between two integers; those few pixels take LiteralSourcePoint itself.
WideOffset OffsetAt(int x, int y, TLensEntry entry, double inverseRho, const TLensRow& row) {
    const double a = entry.Radial;
    const double b = entry.Tangential;
    const double w = (kViewCentre - x) + 0.001;
    const double v = kViewCentre - y;
    const double offsetX = (a * v - b * w) * inverseRho;
    const double offsetY = (a * w + b * v) * inverseRho;

    const double size = std::abs(a) + std::abs(b);
    // Beyond this the offsets may leave the 32-bit range, where the literal form is undefined.
    constexpr double kLargestLiteralSize = 1 << 30;
    if (size >= kLargestLiteralSize) return {RoundHalfEven(offsetX), RoundHalfEven(offsetY)};
    const double margin = 1e-9 * (1 + size);
    const auto dx = RoundUnlessNearHalfway(offsetX, margin);
    const auto dy = RoundUnlessNearHalfway(offsetY, margin);
    if (dx && dy) return {*dx, *dy};
    const PixelPoint p = LiteralSourcePoint(x, y, row, 0, 0);
    return {p.x, p.y};
}

// The rounded distance of (x, y) from the view centre, as ViewRadius gives it: u^2 + v^2 is an
// integer below 2^19, whose root is never within 1e-4 of halfway between two integers, so the
// double root rounds as the extended one does, and adding a half and truncating rounds alike.
int FastViewRadius(int u, int v) {
    return static_cast<int>(std::sqrt(static_cast<double>(u * u + v * v)) + 0.5);
}

// One output row in three passes of independent pixels, which the processor overlaps far
// better than one long chain of dependent steps a pixel.
void BuildRow(int y, const TLensRow& row, std::array<WideOffset, kViewSize>& offsets) {
    std::array<int, kViewSize> radius;
    std::array<double, kViewSize> inverseRho;
    const int v = kViewCentre - y;
    for (int x = 1; x < kViewSize; ++x) radius[x] = FastViewRadius(kViewCentre - x, v);
    for (int x = 1; x < kViewSize; ++x) {
        const double w = (kViewCentre - x) + 0.001;
        inverseRho[x] = 1 / std::sqrt(w * w + double(v) * v);
    }
    for (int x = 1; x < kViewSize; ++x)
        offsets[x] =
            radius[x] == 0 ? WideOffset{} : OffsetAt(x, y, row[radius[x]], inverseRho[x], row);
}

// The offset of one pixel, as BuildRow finds it.
WideOffset OffsetOfPixel(int x, int y, const TLensRow& row) {
    const int v = kViewCentre - y;
    const int radius = FastViewRadius(kViewCentre - x, v);
    if (radius == 0) return {};
    const double w = (kViewCentre - x) + 0.001;
    return OffsetAt(x, y, row[radius], 1 / std::sqrt(w * w + double(v) * v), row);
}

#if defined(__x86_64__)
// RoundUnlessNearHalfway of four values; lanes near halfway are added to unsettled.
__attribute__((target("avx2"))) __m128i RoundFour(__m256d value, __m256d margin,
                                                  __m256d& unsettled) {
    const __m256d half = _mm256_set1_pd(0.5);
    const __m256d below = _mm256_floor_pd(value);
    const __m256d fraction = _mm256_sub_pd(value, below);
    const __m256d distance = _mm256_andnot_pd(_mm256_set1_pd(-0.0), _mm256_sub_pd(fraction, half));
    unsettled = _mm256_or_pd(unsettled, _mm256_cmp_pd(distance, margin, _CMP_LE_OQ));
    const __m256d up = _mm256_and_pd(_mm256_cmp_pd(fraction, half, _CMP_GT_OQ), _mm256_set1_pd(1));
    return _mm256_cvttpd_epi32(_mm256_add_pd(below, up));
}

// BuildRow four pixels at a time, with the same operations in the same order, so the same
// doubles.  Lanes whose offsets lie near halfway, or whose entries are huge, go pixel by pixel.
__attribute__((target("avx2"))) void BuildRowAvx2(int y, const TLensRow& row,
                                                  std::array<WideOffset, kViewSize>& offsets) {
    const int v = kViewCentre - y;
    const __m256d vd = _mm256_set1_pd(v);
    const __m256d vv = _mm256_mul_pd(vd, vd);
    const __m256d half = _mm256_set1_pd(0.5), one = _mm256_set1_pd(1);
    const __m256d sign = _mm256_set1_pd(-0.0);
    int x = 1;
    for (; x + 4 <= kViewSize; x += 4) {
        const __m128i u =
            _mm_sub_epi32(_mm_set1_epi32(kViewCentre - x), _mm_setr_epi32(0, 1, 2, 3));
        const __m128i d = _mm_add_epi32(_mm_mullo_epi32(u, u), _mm_set1_epi32(v * v));
        alignas(16) std::int32_t radius[4];
        _mm_store_si128(
            reinterpret_cast<__m128i*>(radius),
            _mm256_cvttpd_epi32(_mm256_add_pd(_mm256_sqrt_pd(_mm256_cvtepi32_pd(d)), half)));
        const __m256d w = _mm256_add_pd(_mm256_cvtepi32_pd(u), _mm256_set1_pd(0.001));
        const __m256d inverseRho =
            _mm256_div_pd(one, _mm256_sqrt_pd(_mm256_add_pd(_mm256_mul_pd(w, w), vv)));
        alignas(32) double as[4], bs[4];
        for (int k = 0; k < 4; ++k) {
            const TLensEntry entry = radius[k] == 0 ? TLensEntry{} : row[radius[k]];
            as[k] = entry.Radial;
            bs[k] = entry.Tangential;
        }
        const __m256d a = _mm256_load_pd(as), b = _mm256_load_pd(bs);
        const __m256d offsetX =
            _mm256_mul_pd(_mm256_sub_pd(_mm256_mul_pd(a, vd), _mm256_mul_pd(b, w)), inverseRho);
        const __m256d offsetY =
            _mm256_mul_pd(_mm256_add_pd(_mm256_mul_pd(a, w), _mm256_mul_pd(b, vd)), inverseRho);
        const __m256d size = _mm256_add_pd(_mm256_andnot_pd(sign, a), _mm256_andnot_pd(sign, b));
        const __m256d margin = _mm256_mul_pd(_mm256_set1_pd(1e-9), _mm256_add_pd(one, size));
        __m256d unsettled = _mm256_cmp_pd(size, _mm256_set1_pd(1 << 30), _CMP_GE_OQ);
        alignas(16) std::int32_t dx[4], dy[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(dx), RoundFour(offsetX, margin, unsettled));
        _mm_store_si128(reinterpret_cast<__m128i*>(dy), RoundFour(offsetY, margin, unsettled));
        const int unsettledLanes = _mm256_movemask_pd(unsettled);
        for (int k = 0; k < 4; ++k)
            offsets[x + k] =
                unsettledLanes >> k & 1 ? OffsetOfPixel(x + k, y, row) : WideOffset{dx[k], dy[k]};
    }
    for (; x < kViewSize; ++x) offsets[x] = OffsetOfPixel(x, y, row);
}
#endif

bool FitsInt16(std::int32_t value) {
    return value >= std::numeric_limits<std::int16_t>::min() &&
           value <= std::numeric_limits<std::int16_t>::max();
}

OffsetBounds BoundsOf(const SourceOffset* begin, const SourceOffset* end) {
    OffsetBounds bounds{begin->dx, begin->dx, begin->dy, begin->dy};
    for (const SourceOffset* p = begin; p != end; ++p) {
        bounds.leastDx = std::min(bounds.leastDx, p->dx);
        bounds.greatestDx = std::max(bounds.greatestDx, p->dx);
        bounds.leastDy = std::min(bounds.leastDy, p->dy);
        bounds.greatestDy = std::max(bounds.greatestDy, p->dy);
    }
    return bounds;
}

OffsetBounds Union(const OffsetBounds& a, const OffsetBounds& b) {
    return {std::min(a.leastDx, b.leastDx), std::max(a.greatestDx, b.greatestDx),
            std::min(a.leastDy, b.leastDy), std::max(a.greatestDy, b.greatestDy)};
}

}  // namespace

SourceOffsetMap BuildSourceOffsetMap(const TLensRow& row, Instructions instructions) {
    SourceOffsetMap map;
    std::array<WideOffset, kViewSize> wide{};
    [[maybe_unused]] const bool avx2 = instructions >= Instructions::Avx2;
    for (int y = 1; y < kViewSize; ++y) {
#if defined(__x86_64__)
        if (avx2)
            BuildRowAvx2(y, row, wide);
        else
#endif
            BuildRow(y, row, wide);
        SourceOffset* out = &map.offsets_[y * kViewSize];
        for (int x = 1; x < kViewSize; ++x) {
            if (!FitsInt16(wide[x].dx) || !FitsInt16(wide[x].dy)) {
                map.complete_ = false;
                return map;
            }
            out[x] = {static_cast<std::int16_t>(wide[x].dx), static_cast<std::int16_t>(wide[x].dy)};
        }
        OffsetBounds rowBounds = BoundsOf(out + RunBegin(0), out + RunEnd(0));
        for (int run = 0; run < SourceOffsetMap::kRunsPerRow; ++run) {
            const OffsetBounds bounds = BoundsOf(out + RunBegin(run), out + RunEnd(run));
            map.bounds_[y * SourceOffsetMap::kRunsPerRow + run] = bounds;
            rowBounds = Union(rowBounds, bounds);
        }
        map.rowBounds_[y] = rowBounds;
    }
    return map;
}

}  // namespace lens
