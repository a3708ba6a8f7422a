/*
 * Fills the per-pixel geometry tables one row at a time, with the same single-precision vector
 * steps the vector loops use: for each pixel, the rounded distance to the view centre and one over
 * rho. The constructor picks the AVX2 or SIMD128 row filler by the build's target and the given
 * level. HasVectorGeometry lets callers check beforehand whether either exists.
 */
#include "lens/view_geometry.h"

#include <algorithm>

#if defined(__x86_64__)
#include <immintrin.h>
#elif defined(__wasm_simd128__)
#include <wasm_simd128.h>
#endif

namespace lens {

namespace {

#if defined(__x86_64__)
// Eight pixels at a time; the last eight of a row overlap the eight before them.
__attribute__((target("avx2"))) void FillRowAvx2(int y, std::int32_t* radiusRow,
                                                 float* inverseRhoRow) {
    // q is the same across the row, so q and q*q are splatted once: as a float for rho and as an
    // integer for the exact radius.
    const int q = y - kViewCentre;
    const __m256 qf = _mm256_set1_ps(static_cast<float>(q));
    const __m256 qq = _mm256_mul_ps(qf, qf);
    const __m256i qqWhole = _mm256_set1_epi32(q * q);
    const __m256 half = _mm256_set1_ps(0.5f), one = _mm256_set1_ps(1);
    const __m256 shift = _mm256_set1_ps(0.001f);
    const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    // For a 600-wide view the starts run 1, 9, .., 593; the last is clamped to 592 and rewrites
    // 592 .. 599, so no store runs past the row.
    for (int column = 1; column < kViewSize; column += 8) {
        const int x = std::min(column, kViewSize - 8);
        const __m256i k = _mm256_add_epi32(_mm256_set1_epi32(x - kViewCentre), lanes);
        // k^2 + q^2 < 2^19 is exact in a float, and its root lies at least 2.9e-4 from halfway
        // between two integers, far more than the float root's error.
        const __m256i d = _mm256_add_epi32(_mm256_mullo_epi32(k, k), qqWhole);
        // Adding 0.5 and then truncating rounds the root to the nearest integer: d = 25 gives 5.5,
        // stored as 5; d = 2 gives 1.91, stored as 1.
        const __m256i radius =
            _mm256_cvttps_epi32(_mm256_add_ps(_mm256_sqrt_ps(_mm256_cvtepi32_ps(d)), half));
        // The shift keeps p off zero, so at the centre pixel (k = 0, q = 0) rho is 0.001 and its
        // inverse is 1000, not a division by zero.
        const __m256 p = _mm256_sub_ps(_mm256_cvtepi32_ps(k), shift);
        const __m256 inverseRho =
            _mm256_div_ps(one, _mm256_sqrt_ps(_mm256_add_ps(_mm256_mul_ps(p, p), qq)));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(radiusRow + x), radius);
        _mm256_storeu_ps(inverseRhoRow + x, inverseRho);
    }
}
#elif defined(__wasm_simd128__)
// FillRowAvx2 four pixels at a time, with the same single-precision steps.
void FillRowSimd128(int y, std::int32_t* radiusRow, float* inverseRhoRow) {
    const int q = y - kViewCentre;
    const v128_t qf = wasm_f32x4_splat(static_cast<float>(q));
    const v128_t qq = wasm_f32x4_mul(qf, qf);
    const v128_t qqWhole = wasm_i32x4_splat(q * q);
    const v128_t half = wasm_f32x4_splat(0.5f), one = wasm_f32x4_splat(1);
    const v128_t shift = wasm_f32x4_splat(0.001f);
    const v128_t lanes = wasm_i32x4_make(0, 1, 2, 3);
    for (int column = 1; column < kViewSize; column += 4) {
        const int x = std::min(column, kViewSize - 4);
        const v128_t k = wasm_i32x4_add(wasm_i32x4_splat(x - kViewCentre), lanes);
        const v128_t d = wasm_i32x4_add(wasm_i32x4_mul(k, k), qqWhole);
        const v128_t radius = wasm_i32x4_trunc_sat_f32x4(
            wasm_f32x4_add(wasm_f32x4_sqrt(wasm_f32x4_convert_i32x4(d)), half));
        const v128_t p = wasm_f32x4_sub(wasm_f32x4_convert_i32x4(k), shift);
        const v128_t inverseRho =
            wasm_f32x4_div(one, wasm_f32x4_sqrt(wasm_f32x4_add(wasm_f32x4_mul(p, p), qq)));
        wasm_v128_store(radiusRow + x, radius);
        wasm_v128_store(inverseRhoRow + x, inverseRho);
    }
}
#endif

}  // namespace

bool HasVectorGeometry([[maybe_unused]] Instructions instructions) {
#if defined(__x86_64__)
    return instructions >= Instructions::Avx2;
#elif defined(__wasm_simd128__)
    return instructions >= Instructions::Simd128;
#else
    return false;
#endif
}

ViewGeometry::ViewGeometry([[maybe_unused]] Instructions instructions)
    : radius_(kViewSize * kViewSize), inverseRho_(kViewSize * kViewSize) {
    // Row 0 and column 0 are never written and keep the vectors' zeros; without the matching
    // vector level in this build, the whole table stays zero.
    for (int y = 1; y < kViewSize; ++y) {
        std::int32_t* radius = &radius_[y * kViewSize];
        float* inverseRho = &inverseRho_[y * kViewSize];
#if defined(__x86_64__)
        if (instructions >= Instructions::Avx2) FillRowAvx2(y, radius, inverseRho);
#elif defined(__wasm_simd128__)
        if (instructions >= Instructions::Simd128) FillRowSimd128(y, radius, inverseRho);
#endif
    }
}

}  // namespace lens
