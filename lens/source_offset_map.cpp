/*
 * Fills a SourceOffsetMap row by row. Each row's offsets are first computed as 32-bit pairs,
 * either by an AVX2 or SIMD128 vector loop or by OffsetsOfRow. They are then narrowed to 16 bits
 * while the extremes of each 32-column run and of the whole row are gathered. A row with an offset
 * beyond 16 bits stops its band and marks the map incomplete. RowBands may split the rows into
 * bands. Each band writes only its own rows and its own flag, and bandDone follows each band that
 * succeeds.
 */
#include "lens/source_offset_map.h"

#include <algorithm>
#include <array>
#include <limits>

#include "lens/offset_arithmetic.h"
#include "lens/offsets_avx2.h"

#if defined(__x86_64__)
#include <immintrin.h>
#elif defined(__wasm_simd128__)
#include <wasm_simd128.h>
#endif

namespace lens {

namespace {

#if defined(__x86_64__)

// The offsets of output row y eight pixels at a time; the last eight overlap the eight before.
__attribute__((target("avx2"))) void BuildRowAvx2(int y, const TLensRow& row,
                                                  const FloatEntries& entries,
                                                  const ViewGeometry& geometry,
                                                  std::array<WideOffset, kViewSize>& offsets) {
    // Groups of eight start at columns 1, 9, ..., 585. The last group is pulled back to 592
    // instead of 593, so it ends at column 599 and computes column 592 a second time.
    for (int column = 1; column < kViewSize; column += 8) {
        const int x = std::min(column, kViewSize - 8);
        __m256i dx, dy;
        avx2::OffsetsOfEight(avx2::EightPixelsAt(geometry, x, y), row, entries, dx, dy);
        // The unpacks interleave within each 128-bit half: low holds pixels 0, 1, 4 and 5 as dx,
        // dy pairs, and high holds pixels 2, 3, 6 and 7. The permutes then put pixels 0..3 and
        // 4..7 in order.
        const __m256i low = _mm256_unpacklo_epi32(dx, dy), high = _mm256_unpackhi_epi32(dx, dy);
        auto* out = reinterpret_cast<__m256i*>(&offsets[x]);
        _mm256_storeu_si256(out, _mm256_permute2x128_si256(low, high, 0x20));
        _mm256_storeu_si256(out + 1, _mm256_permute2x128_si256(low, high, 0x31));
    }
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
        // packs_epi32 narrows with saturation per 128-bit half, giving the packed low four numbers
        // twice, then the packed high four twice, as 64-bit pieces. Permute 0x08 takes pieces 0
        // and 2, which are the four pixels' dx, dy in order.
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
    // These are the columns after the last whole group of four. Their stores narrow by plain
    // conversion rather than saturation.
    for (; x < end; ++x) {
        lowX = std::min(lowX, wide[x].dx), highX = std::max(highX, wide[x].dx);
        lowY = std::min(lowY, wide[x].dy), highY = std::max(highY, wide[x].dy);
        out[x] = {static_cast<std::int16_t>(wide[x].dx), static_cast<std::int16_t>(wide[x].dy)};
    }
    constexpr std::int32_t kLeast = std::numeric_limits<std::int16_t>::min();
    constexpr std::int32_t kGreatest = std::numeric_limits<std::int16_t>::max();
    // The test uses the 32-bit extremes, so offsets clamped or wrapped in out never pass as
    // fitting. On false, bounds is left unwritten.
    if (lowX < kLeast || lowY < kLeast || highX > kGreatest || highY > kGreatest) return false;
    bounds = {static_cast<std::int16_t>(lowX), static_cast<std::int16_t>(highX),
              static_cast<std::int16_t>(lowY), static_cast<std::int16_t>(highY)};
    return true;
}

// Declared here because StoreRowAvx2 uses it before its definition below.
OffsetBounds Union(const OffsetBounds& a, const OffsetBounds& b);

// The row's offsets as 16-bit pairs with the bounds of its runs and of the whole row; false
// where one does not fit 16 bits.
__attribute__((target("avx2"))) bool StoreRowAvx2(const std::array<WideOffset, kViewSize>& wide,
                                                  SourceOffset* out, OffsetBounds* runBounds,
                                                  OffsetBounds& rowBounds) {
    // Gives up at the first run that does not fit; neither rowBounds nor the later runs are then
    // written.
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
    // Rounding is floor plus a fraction in [0, 1). For example, 2.7 gives 2 and 0.7, which rounds
    // up to 3; -1.3 gives -2 and 0.7, which rounds to -1.
    const v128_t below = wasm_f32x4_floor(value);
    const v128_t fraction = wasm_f32x4_sub(value, below);  // exact
    const v128_t distance = wasm_f32x4_abs(wasm_f32x4_sub(fraction, half));
    // A lane whose fraction lies within margin of 0.5 is flagged, and the caller recomputes it
    // with OffsetOfPixel. An exact half rounds down here but is always flagged, since its distance
    // is 0.
    unsettled = wasm_v128_or(unsettled, wasm_f32x4_le(distance, margin));
    // The comparison mask, all ones where true, ANDed with the bits of 1.0f leaves either 1.0f or
    // 0.0f.
    const v128_t up = wasm_v128_and(wasm_f32x4_gt(fraction, half), wasm_f32x4_splat(1));
    return wasm_i32x4_trunc_sat_f32x4(wasm_f32x4_add(below, up));
}

// BuildRowAvx2 four pixels at a time, with the same single-precision steps and margins.
void BuildRowSimd128(int y, const TLensRow& row, const FloatEntries& entries,
                     const ViewGeometry& geometry, std::array<WideOffset, kViewSize>& offsets) {
    // q is the row's vertical distance from the view centre. p below is each pixel's horizontal
    // distance less 0.001, the same shift the per-pixel direction uses.
    const v128_t q = wasm_f32x4_splat(static_cast<float>(y - kViewCentre));
    const v128_t shift = wasm_f32x4_splat(0.001f);
    const v128_t one = wasm_f32x4_splat(1);
    const v128_t lanes = wasm_i32x4_make(0, 1, 2, 3);
    const std::int32_t* radiusRow = geometry.radiusRow(y);
    const float* inverseRhoRow = geometry.inverseRhoRow(y);
    for (int column = 1; column < kViewSize; column += 4) {
        const int x = std::min(column, kViewSize - 4);
        const v128_t p = wasm_f32x4_sub(
            wasm_f32x4_convert_i32x4(wasm_i32x4_add(wasm_i32x4_splat(x - kViewCentre), lanes)),
            shift);
        const std::int32_t* r = radiusRow + x;
        const v128_t inverseRho = wasm_v128_load(inverseRhoRow + x);
        const v128_t a = wasm_f32x4_make(entries.radial(r[0]), entries.radial(r[1]),
                                         entries.radial(r[2]), entries.radial(r[3]));
        const v128_t b = wasm_f32x4_make(entries.tangential(r[0]), entries.tangential(r[1]),
                                         entries.tangential(r[2]), entries.tangential(r[3]));
        // When inverseRho is 1 / |(p, q)|, this is A (cos phi, sin phi) + B (sin phi, -cos phi),
        // because cos phi = p / rho and sin phi = q / rho.
        const v128_t offsetX =
            wasm_f32x4_mul(wasm_f32x4_add(wasm_f32x4_mul(a, p), wasm_f32x4_mul(b, q)), inverseRho);
        const v128_t offsetY =
            wasm_f32x4_mul(wasm_f32x4_sub(wasm_f32x4_mul(a, q), wasm_f32x4_mul(b, p)), inverseRho);
        const v128_t size = wasm_f32x4_add(wasm_f32x4_abs(a), wasm_f32x4_abs(b));
        // The margin grows with |a| + |b|, as a float's absolute rounding error grows with its
        // size. At or above kLargestFloatSize, a lane is flagged whatever its fraction.
        const v128_t margin =
            wasm_f32x4_mul(wasm_f32x4_splat(kFloatMargin), wasm_f32x4_add(one, size));
        v128_t unsettled = wasm_f32x4_ge(size, wasm_f32x4_splat(kLargestFloatSize));
        const v128_t dx = RoundFour(offsetX, margin, unsettled);
        const v128_t dy = RoundFour(offsetY, margin, unsettled);
        wasm_v128_store(&offsets[x], wasm_i32x4_shuffle(dx, dy, 0, 4, 1, 5));
        wasm_v128_store(&offsets[x + 2], wasm_i32x4_shuffle(dx, dy, 2, 6, 3, 7));
        const int unsettledLanes = wasm_i32x4_bitmask(unsettled);
        if (unsettledLanes == 0) continue;
        // Flagged lanes overwrite what the vector store wrote, one pixel at a time.
        for (int k = 0; k < 4; ++k)
            if (unsettledLanes >> k & 1) offsets[x + k] = OffsetOfPixel(x + k, y, row);
    }
}
#endif

// The offsets of output row y with this build's vector loop.
void BuildVectorRow(int y, const TLensRow& row, const FloatEntries& entries,
                    const ViewGeometry& geometry, std::array<WideOffset, kViewSize>& offsets) {
#if defined(__x86_64__)
    BuildRowAvx2(y, row, entries, geometry, offsets);
#elif defined(__wasm_simd128__)
    BuildRowSimd128(y, row, entries, geometry, offsets);
#endif
}

bool FitsInt16(std::int32_t value) {
    return value >= std::numeric_limits<std::int16_t>::min() &&
           value <= std::numeric_limits<std::int16_t>::max();
}

OffsetBounds BoundsOf(const SourceOffset* begin, const SourceOffset* end) {
    // The bounds are seeded with the first offset, so the range must not be empty; every run has
    // at least one column.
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

// Rows yBegin .. yEnd - 1 of the map; false where an offset does not fit 16 bits.
bool BuildMapRows(const TLensRow& row, const FloatEntries& entries, bool vector,
                  SourceOffsetMap& map, int yBegin, int yEnd) {
    std::array<WideOffset, kViewSize> wide{};
    for (int y = yBegin; y < yEnd; ++y) {
        if (vector)
            BuildVectorRow(y, row, entries, *map.geometry_, wide);
        else
            OffsetsOfRow(y, row, wide);
        SourceOffset* out = &map.offsets_[y * kViewSize];
#if defined(__x86_64__)
        // On x86-64 the AVX2 store narrows the row and takes its bounds in one pass; the scalar
        // path and other builds take the loop below.
        if (vector) {
            if (!StoreRowAvx2(wide, out, &map.bounds_[y * SourceOffsetMap::kRunsPerRow],
                              map.rowBounds_[y]))
                return false;
            continue;
        }
#endif
        for (int x = 1; x < kViewSize; ++x) {
            // Stops at the first offset beyond 16 bits, which leaves the rest of this row and the
            // band's later rows unbuilt.
            if (!FitsInt16(wide[x].dx) || !FitsInt16(wide[x].dy)) return false;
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
    return true;
}

void BuildSourceOffsetMap(const TLensRow& row, SourceOffsetMap& map, Instructions instructions,
                          RowBands* bands, const BandDone& bandDone) {
    const bool vector = HasVectorGeometry(instructions);
    // The geometry is made with the first vector build into this map and kept for later builds
    // into it.
    if (vector && !map.geometry_) map.geometry_.emplace(instructions);
    const FloatEntries entries(row);
    bool complete[2] = {true, true};  // of the lower band and the upper one
    const auto band = [&](int yBegin, int yEnd) {
        // Each band writes its own flag, chosen by whether it starts at row 1, so no two threads
        // write one bool. Without bands, the single band starts at 1 and the upper flag stays
        // true.
        bool& done = complete[yBegin == 1 ? 0 : 1];
        done = BuildMapRows(row, entries, vector, map, yBegin, yEnd);
        if (done && bandDone) bandDone(yBegin, yEnd);
    };
    if (bands)
        bands->Split(1, kViewSize, band);
    else
        band(1, kViewSize);
    map.complete_ = complete[0] && complete[1];
}

}  // namespace lens
