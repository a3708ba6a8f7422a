#include "lens/source_offset_map.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>

#if defined(__x86_64__)
#include <immintrin.h>
#elif defined(__wasm_simd128__)
#include <wasm_simd128.h>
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

// The literal form without an arctangent, sine or cosine, for the arithmetic of output pixel
// (x, y) (ViewSourcePoint takes it at the reflected pixel): with u = 300 - x, v = 300 - y,
// w = u + 0.001 and rho = |(w, v)|, sigma * cos(theta) = w / rho and sigma * sin(theta) =
// v / rho, so the offset is ((A v - B w) / rho, (A w + B v) / rho).  The two forms differ by
// less than 1e-14 per unit of |A| + |B|, so they round alike except where the offset lies
// within that distance of halfway between two integers; those few pixels take
// LiteralSourcePoint itself.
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

// The offset the view shows at output pixel (x, y): the arithmetic of the reflected pixel.  Only
// the vector paths use it.
[[maybe_unused]] WideOffset OffsetOfPixel(int x, int y, const TLensRow& row) {
    const PixelPoint literal = ReflectedViewPixel(x, y);
    const int u = kViewCentre - literal.x;
    const int v = kViewCentre - literal.y;
    const int radius = FastViewRadius(u, v);
    if (radius == 0) return {};
    const double w = u + 0.001;
    return OffsetAt(literal.x, literal.y, row[radius], 1 / std::sqrt(w * w + double(v) * v), row);
}

// One output row in three passes of independent pixels, which the processor overlaps far
// better than one long chain of dependent steps a pixel.  Output row y takes the arithmetic of
// column 600 - y, its pixel x that of row 600 - x: u = y - 300 is the same for the whole row,
// v = x - 300.
void BuildRow(int y, const TLensRow& row, std::array<WideOffset, kViewSize>& offsets) {
    std::array<int, kViewSize> radius;
    std::array<double, kViewSize> inverseRho;
    const int u = y - kViewCentre;
    const double w = u + 0.001;
    for (int x = 1; x < kViewSize; ++x) radius[x] = FastViewRadius(u, x - kViewCentre);
    for (int x = 1; x < kViewSize; ++x) {
        const double v = x - kViewCentre;
        inverseRho[x] = 1 / std::sqrt(w * w + v * v);
    }
    for (int x = 1; x < kViewSize; ++x)
        offsets[x] = radius[x] == 0 ? WideOffset{}
                                    : OffsetAt(kViewSize - y, kViewSize - x, row[radius[x]],
                                               inverseRho[x], row);
}

#if defined(__x86_64__) || defined(__wasm_simd128__)
// BuildRow eight (AVX2) or four (WebAssembly SIMD) pixels at a time in single precision.  Its
// offsets lie within 4e-7 per unit of |A| + |B| of the exact ones (float roundings of w, its
// products, the difference and the inverse root, each at most 6e-8 relative); lanes within a
// margin of 2e-6 per unit of halfway, or with entries too large for that bound, go by the double
// arithmetic of OffsetOfPixel, so every offset is the one the literal form gives.
constexpr float kFloatMargin = 2e-6f;
constexpr float kLargestFloatSize = 1 << 20;

// The row's entries as floats, indexed by radius 0 .. 425 (none at 0), each radial part beside
// its tangential one: one 8-byte load fetches both.
struct FloatEntries {
    alignas(32) std::array<float, 2 * (kLensRadii + 1)> pairs{};
    explicit FloatEntries(const TLensRow& row) {
        for (int r = 1; r <= kLensRadii; ++r) {
            pairs[2 * r] = static_cast<float>(row[r].Radial);
            pairs[2 * r + 1] = static_cast<float>(row[r].Tangential);
        }
    }
    float radial(int r) const { return pairs[2 * r]; }
    float tangential(int r) const { return pairs[2 * r + 1]; }
};
#endif

#if defined(__x86_64__)

// Rounds eight values to the nearest integer; lanes within margin of halfway are added to
// unsettled.
__attribute__((target("avx2"))) __m256i RoundEight(__m256 value, __m256 margin, __m256& unsettled) {
    const __m256 half = _mm256_set1_ps(0.5f);
    const __m256 below = _mm256_floor_ps(value);
    const __m256 fraction = _mm256_sub_ps(value, below);  // exact
    const __m256 distance = _mm256_andnot_ps(_mm256_set1_ps(-0.0f), _mm256_sub_ps(fraction, half));
    unsettled = _mm256_or_ps(unsettled, _mm256_cmp_ps(distance, margin, _CMP_LE_OQ));
    const __m256 up = _mm256_and_ps(_mm256_cmp_ps(fraction, half, _CMP_GT_OQ), _mm256_set1_ps(1));
    return _mm256_cvttps_epi32(_mm256_add_ps(below, up));
}

// What the AVX2 rows take of each output pixel whatever the row: its rounded radius and the
// inverse of rho, eight pixels at a time as BuildRowAvx2 uses them.  u = y - 300 for the whole
// row, v = x - 300, as BuildRow has them.
__attribute__((target("avx2"))) void FillGeometryRowAvx2(int y, std::int32_t* radiusRow,
                                                         float* inverseRhoRow) {
    const int u = y - kViewCentre;
    const __m256 w = _mm256_set1_ps(static_cast<float>(u) + 0.001f);
    const __m256 ww = _mm256_mul_ps(w, w);
    const __m256i uu = _mm256_set1_epi32(u * u);
    const __m256 half = _mm256_set1_ps(0.5f), one = _mm256_set1_ps(1);
    const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    for (int x = 1; x + 8 <= kViewSize; x += 8) {
        const __m256i v = _mm256_add_epi32(_mm256_set1_epi32(x - kViewCentre), lanes);
        // u^2 + v^2 < 2^19 is exact in a float, and its root lies at least 2.9e-4 from halfway
        // between two integers, far more than the float root's error.
        const __m256i d = _mm256_add_epi32(_mm256_mullo_epi32(v, v), uu);
        const __m256i radius =
            _mm256_cvttps_epi32(_mm256_add_ps(_mm256_sqrt_ps(_mm256_cvtepi32_ps(d)), half));
        const __m256 vf = _mm256_cvtepi32_ps(v);
        const __m256 inverseRho =
            _mm256_div_ps(one, _mm256_sqrt_ps(_mm256_add_ps(ww, _mm256_mul_ps(vf, vf))));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(radiusRow + x), radius);
        _mm256_storeu_ps(inverseRhoRow + x, inverseRho);
    }
}

// The entries at the radii of eight pixels.  Eight 8-byte loads and two shuffles: faster than
// two gathers, which some processors run as long chains of steps.
__attribute__((target("avx2"))) inline void LoadEntriesOfEight(const FloatEntries& entries,
                                                               const std::int32_t* radius,
                                                               __m256& a, __m256& b) {
    const auto pair = [&](int k) {
        return _mm_castpd_ps(_mm_load_sd(reinterpret_cast<const double*>(&entries.pairs[2 * radius[k]])));
    };
    const auto two = [&](int k) {
        return _mm_castpd_ps(_mm_loadh_pd(_mm_castps_pd(pair(k)),
                                          reinterpret_cast<const double*>(&entries.pairs[2 * radius[k + 1]])));
    };
    // Lanes a0 b0 a1 b1 | a4 b4 a5 b5 and a2 b2 a3 b3 | a6 b6 a7 b7.
    const __m256 low = _mm256_set_m128(two(4), two(0));
    const __m256 high = _mm256_set_m128(two(6), two(2));
    a = _mm256_shuffle_ps(low, high, _MM_SHUFFLE(2, 0, 2, 0));
    b = _mm256_shuffle_ps(low, high, _MM_SHUFFLE(3, 1, 3, 1));
}

__attribute__((target("avx2"))) void BuildRowAvx2(int y, const TLensRow& row,
                                                  const FloatEntries& entries,
                                                  const std::int32_t* radiusRow,
                                                  const float* inverseRhoRow,
                                                  std::array<WideOffset, kViewSize>& offsets) {
    const int u = y - kViewCentre;
    const __m256 w = _mm256_set1_ps(static_cast<float>(u) + 0.001f);
    const __m256 one = _mm256_set1_ps(1);
    const __m256 sign = _mm256_set1_ps(-0.0f);
    const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    int x = 1;
    for (; x + 8 <= kViewSize; x += 8) {
        const __m256 vf =
            _mm256_cvtepi32_ps(_mm256_add_epi32(_mm256_set1_epi32(x - kViewCentre), lanes));
        const __m256 inverseRho = _mm256_loadu_ps(inverseRhoRow + x);
        __m256 a, b;
        LoadEntriesOfEight(entries, radiusRow + x, a, b);
        const __m256 offsetX =
            _mm256_mul_ps(_mm256_sub_ps(_mm256_mul_ps(a, vf), _mm256_mul_ps(b, w)), inverseRho);
        const __m256 offsetY =
            _mm256_mul_ps(_mm256_add_ps(_mm256_mul_ps(a, w), _mm256_mul_ps(b, vf)), inverseRho);
        const __m256 size = _mm256_add_ps(_mm256_andnot_ps(sign, a), _mm256_andnot_ps(sign, b));
        const __m256 margin = _mm256_mul_ps(_mm256_set1_ps(kFloatMargin), _mm256_add_ps(one, size));
        __m256 unsettled = _mm256_cmp_ps(size, _mm256_set1_ps(kLargestFloatSize), _CMP_GE_OQ);
        const __m256i dx = RoundEight(offsetX, margin, unsettled);
        const __m256i dy = RoundEight(offsetY, margin, unsettled);
        const __m256i low = _mm256_unpacklo_epi32(dx, dy), high = _mm256_unpackhi_epi32(dx, dy);
        auto* out = reinterpret_cast<__m256i*>(&offsets[x]);
        _mm256_storeu_si256(out, _mm256_permute2x128_si256(low, high, 0x20));
        _mm256_storeu_si256(out + 1, _mm256_permute2x128_si256(low, high, 0x31));
        const int unsettledLanes = _mm256_movemask_ps(unsettled);
        if (unsettledLanes == 0) continue;
        for (int k = 0; k < 8; ++k)
            if (unsettledLanes >> k & 1) offsets[x + k] = OffsetOfPixel(x + k, y, row);
    }
    for (; x < kViewSize; ++x) offsets[x] = OffsetOfPixel(x, y, row);
}

// The offsets of the drawn columns of one run as 16-bit pairs, and their bounds; false where
// one does not fit 16 bits.  Four pixels (eight 32-bit numbers, dx and dy in turn) at a time:
// the least and greatest of the even lanes are those of dx, of the odd lanes those of dy.
__attribute__((target("avx2"))) bool StoreRunAvx2(const WideOffset* wide, int begin, int end,
                                                  SourceOffset* out, OffsetBounds& bounds) {
    __m256i least = _mm256_set1_epi32(std::numeric_limits<std::int32_t>::max());
    __m256i greatest = _mm256_set1_epi32(std::numeric_limits<std::int32_t>::min());
    int x = begin;
    for (; x + 4 <= end; x += 4) {
        const __m256i four = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(&wide[x]));
        least = _mm256_min_epi32(least, four);
        greatest = _mm256_max_epi32(greatest, four);
        const __m256i packed = _mm256_permute4x64_epi64(_mm256_packs_epi32(four, four), 0x08);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(&out[x]), _mm256_castsi256_si128(packed));
    }
    alignas(32) std::int32_t lows[8], highs[8];
    _mm256_store_si256(reinterpret_cast<__m256i*>(lows), least);
    _mm256_store_si256(reinterpret_cast<__m256i*>(highs), greatest);
    std::int32_t lowX = lows[0], highX = highs[0], lowY = lows[1], highY = highs[1];
    for (int k = 2; k < 8; k += 2) {
        lowX = std::min(lowX, lows[k]), highX = std::max(highX, highs[k]);
        lowY = std::min(lowY, lows[k + 1]), highY = std::max(highY, highs[k + 1]);
    }
    for (; x < end; ++x) {
        lowX = std::min(lowX, wide[x].dx), highX = std::max(highX, wide[x].dx);
        lowY = std::min(lowY, wide[x].dy), highY = std::max(highY, wide[x].dy);
        out[x] = {static_cast<std::int16_t>(wide[x].dx), static_cast<std::int16_t>(wide[x].dy)};
    }
    constexpr std::int32_t kLeast = std::numeric_limits<std::int16_t>::min();
    constexpr std::int32_t kGreatest = std::numeric_limits<std::int16_t>::max();
    if (lowX < kLeast || lowY < kLeast || highX > kGreatest || highY > kGreatest) return false;
    bounds = {static_cast<std::int16_t>(lowX), static_cast<std::int16_t>(highX),
              static_cast<std::int16_t>(lowY), static_cast<std::int16_t>(highY)};
    return true;
}

OffsetBounds Union(const OffsetBounds& a, const OffsetBounds& b);

// The row's offsets as 16-bit pairs with the bounds of its runs and of the whole row; false
// where one does not fit 16 bits.
__attribute__((target("avx2"))) bool StoreRowAvx2(const std::array<WideOffset, kViewSize>& wide,
                                                  SourceOffset* out, OffsetBounds* runBounds,
                                                  OffsetBounds& rowBounds) {
    for (int run = 0; run < SourceOffsetMap::kRunsPerRow; ++run)
        if (!StoreRunAvx2(wide.data(), RunBegin(run), RunEnd(run), out, runBounds[run]))
            return false;
    rowBounds = runBounds[0];
    for (int run = 1; run < SourceOffsetMap::kRunsPerRow; ++run)
        rowBounds = Union(rowBounds, runBounds[run]);
    return true;
}
#endif

#if defined(__wasm_simd128__)
// Rounds four values to the nearest integer as RoundEight does eight.
v128_t RoundFour(v128_t value, v128_t margin, v128_t& unsettled) {
    const v128_t half = wasm_f32x4_splat(0.5f);
    const v128_t below = wasm_f32x4_floor(value);
    const v128_t fraction = wasm_f32x4_sub(value, below);  // exact
    const v128_t distance = wasm_f32x4_abs(wasm_f32x4_sub(fraction, half));
    unsettled = wasm_v128_or(unsettled, wasm_f32x4_le(distance, margin));
    const v128_t up = wasm_v128_and(wasm_f32x4_gt(fraction, half), wasm_f32x4_splat(1));
    return wasm_i32x4_trunc_sat_f32x4(wasm_f32x4_add(below, up));
}

// FillGeometryRowAvx2 four pixels at a time, with the same single-precision steps.
void FillGeometryRowSimd128(int y, std::int32_t* radiusRow, float* inverseRhoRow) {
    const int u = y - kViewCentre;
    const v128_t w = wasm_f32x4_splat(static_cast<float>(u) + 0.001f);
    const v128_t ww = wasm_f32x4_mul(w, w);
    const v128_t uu = wasm_i32x4_splat(u * u);
    const v128_t half = wasm_f32x4_splat(0.5f), one = wasm_f32x4_splat(1);
    const v128_t lanes = wasm_i32x4_make(0, 1, 2, 3);
    for (int x = 1; x + 4 <= kViewSize; x += 4) {
        const v128_t v = wasm_i32x4_add(wasm_i32x4_splat(x - kViewCentre), lanes);
        const v128_t d = wasm_i32x4_add(wasm_i32x4_mul(v, v), uu);
        const v128_t radius = wasm_i32x4_trunc_sat_f32x4(
            wasm_f32x4_add(wasm_f32x4_sqrt(wasm_f32x4_convert_i32x4(d)), half));
        const v128_t vf = wasm_f32x4_convert_i32x4(v);
        const v128_t inverseRho =
            wasm_f32x4_div(one, wasm_f32x4_sqrt(wasm_f32x4_add(ww, wasm_f32x4_mul(vf, vf))));
        wasm_v128_store(radiusRow + x, radius);
        wasm_v128_store(inverseRhoRow + x, inverseRho);
    }
}

// BuildRowAvx2 four pixels at a time, with the same single-precision steps and margins; the
// entries of the four radii are loaded one by one (WebAssembly has no gather).
void BuildRowSimd128(int y, const TLensRow& row, const FloatEntries& entries,
                     const std::int32_t* radiusRow, const float* inverseRhoRow,
                     std::array<WideOffset, kViewSize>& offsets) {
    const int u = y - kViewCentre;
    const v128_t w = wasm_f32x4_splat(static_cast<float>(u) + 0.001f);
    const v128_t one = wasm_f32x4_splat(1);
    const v128_t lanes = wasm_i32x4_make(0, 1, 2, 3);
    int x = 1;
    for (; x + 4 <= kViewSize; x += 4) {
        const v128_t vf =
            wasm_f32x4_convert_i32x4(wasm_i32x4_add(wasm_i32x4_splat(x - kViewCentre), lanes));
        const std::int32_t* r = radiusRow + x;
        const v128_t inverseRho = wasm_v128_load(inverseRhoRow + x);
        const v128_t a = wasm_f32x4_make(entries.radial(r[0]), entries.radial(r[1]),
                                         entries.radial(r[2]), entries.radial(r[3]));
        const v128_t b = wasm_f32x4_make(entries.tangential(r[0]), entries.tangential(r[1]),
                                         entries.tangential(r[2]), entries.tangential(r[3]));
        const v128_t offsetX =
            wasm_f32x4_mul(wasm_f32x4_sub(wasm_f32x4_mul(a, vf), wasm_f32x4_mul(b, w)), inverseRho);
        const v128_t offsetY =
            wasm_f32x4_mul(wasm_f32x4_add(wasm_f32x4_mul(a, w), wasm_f32x4_mul(b, vf)), inverseRho);
        const v128_t size = wasm_f32x4_add(wasm_f32x4_abs(a), wasm_f32x4_abs(b));
        const v128_t margin =
            wasm_f32x4_mul(wasm_f32x4_splat(kFloatMargin), wasm_f32x4_add(one, size));
        v128_t unsettled = wasm_f32x4_ge(size, wasm_f32x4_splat(kLargestFloatSize));
        const v128_t dx = RoundFour(offsetX, margin, unsettled);
        const v128_t dy = RoundFour(offsetY, margin, unsettled);
        wasm_v128_store(&offsets[x], wasm_i32x4_shuffle(dx, dy, 0, 4, 1, 5));
        wasm_v128_store(&offsets[x + 2], wasm_i32x4_shuffle(dx, dy, 2, 6, 3, 7));
        const int unsettledLanes = wasm_i32x4_bitmask(unsettled);
        if (unsettledLanes == 0) continue;
        for (int k = 0; k < 4; ++k)
            if (unsettledLanes >> k & 1) offsets[x + k] = OffsetOfPixel(x + k, y, row);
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
    BuildSourceOffsetMap(row, map, instructions);
    return map;
}

void BuildSourceOffsetMap(const TLensRow& row, SourceOffsetMap& map, Instructions instructions) {
    map.complete_ = true;
    std::array<WideOffset, kViewSize> wide{};
    [[maybe_unused]] const bool avx2 = instructions >= Instructions::Avx2;
#if defined(__x86_64__)
    const FloatEntries entries(row);
    if (avx2 && map.geometryRadius_.empty()) {
        map.geometryRadius_.resize(kViewSize * kViewSize);
        map.geometryInverseRho_.resize(kViewSize * kViewSize);
        for (int y = 1; y < kViewSize; ++y)
            FillGeometryRowAvx2(y, &map.geometryRadius_[y * kViewSize],
                                &map.geometryInverseRho_[y * kViewSize]);
    }
#elif defined(__wasm_simd128__)
    const bool simd128 = instructions >= Instructions::Simd128;
    const FloatEntries entries(row);
    if (simd128 && map.geometryRadius_.empty()) {
        map.geometryRadius_.resize(kViewSize * kViewSize);
        map.geometryInverseRho_.resize(kViewSize * kViewSize);
        for (int y = 1; y < kViewSize; ++y)
            FillGeometryRowSimd128(y, &map.geometryRadius_[y * kViewSize],
                                   &map.geometryInverseRho_[y * kViewSize]);
    }
#endif
    for (int y = 1; y < kViewSize; ++y) {
#if defined(__x86_64__)
        if (avx2)
            BuildRowAvx2(y, row, entries, &map.geometryRadius_[y * kViewSize],
                         &map.geometryInverseRho_[y * kViewSize], wide);
        else
#elif defined(__wasm_simd128__)
        if (simd128)
            BuildRowSimd128(y, row, entries, &map.geometryRadius_[y * kViewSize],
                            &map.geometryInverseRho_[y * kViewSize], wide);
        else
#endif
            BuildRow(y, row, wide);
        SourceOffset* out = &map.offsets_[y * kViewSize];
#if defined(__x86_64__)
        if (avx2) {
            if (!StoreRowAvx2(wide, out, &map.bounds_[y * SourceOffsetMap::kRunsPerRow],
                              map.rowBounds_[y])) {
                map.complete_ = false;
                return;
            }
            continue;
        }
#endif
        for (int x = 1; x < kViewSize; ++x) {
            if (!FitsInt16(wide[x].dx) || !FitsInt16(wide[x].dy)) {
                map.complete_ = false;
                return;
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
}

}  // namespace lens
