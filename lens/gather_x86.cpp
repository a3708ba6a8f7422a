#include "lens/gather_x86.h"

namespace lens::x86 {

PalettePlanes::PalettePlanes(const std::uint32_t* palette) {
    for (int i = 0; i < 256; ++i) {
        blue[i] = static_cast<std::uint8_t>(palette[i]);
        green[i] = static_cast<std::uint8_t>(palette[i] >> 8);
        red[i] = static_cast<std::uint8_t>(palette[i] >> 16);
    }
}

}  // namespace lens::x86

#if defined(__x86_64__)

#include <immintrin.h>

#include <array>
#include <cstring>

#include "lens/gather_x86_pixels.h"

#define MAGNETLINSE_AVX2 __attribute__((target("avx2")))
#define MAGNETLINSE_AVX512_VBMI __attribute__((target("avx2,avx512f,avx512bw,avx512vl,avx512vbmi")))

namespace lens::x86 {

namespace {

// Eight pixels at a time; a span that is not a multiple of eight ends with the last eight
// again, overlapping what is written already.  Shorter spans go pixel by pixel.
template <class Pixels>
MAGNETLINSE_AVX2 void GatherByEights(const Pixels& pixels, const std::uint8_t* lensPixel,
                                     const std::int32_t* offsets, int begin, int end,
                                     std::uint32_t* out) {
    if (end - begin < 8) {
        for (int x = begin; x < end; ++x)
            out[x] = static_cast<std::uint32_t>(_mm256_cvtsi256_si32(
                pixels.Colours(_mm256_castsi128_si256(pixels.Load(lensPixel + offsets[x])))));
        return;
    }
    int x = begin;
    for (; x + 8 <= end; x += 8) GatherEight(pixels, lensPixel, offsets + x, out + x);
    if (x < end) GatherEight(pixels, lensPixel, offsets + end - 8, out + end - 8);
}

}  // namespace

void GatherRgb888(const std::uint8_t* lensPixel, const std::int32_t* offsets, int begin, int end,
                  std::uint32_t* out) {
    GatherByEights(Rgb888Pixels{}, lensPixel, offsets, begin, end, out);
}

void GatherRgb32(const std::uint8_t* lensPixel, const std::int32_t* offsets, int begin, int end,
                 std::uint32_t* out) {
    GatherByEights(Rgb32Pixels{}, lensPixel, offsets, begin, end, out);
}

void GatherIndexed8Avx2(const std::uint32_t* palette, const std::uint8_t* lensPixel,
                        const std::int32_t* offsets, int begin, int end, std::uint32_t* out) {
    GatherByEights(PalettePixels{palette}, lensPixel, offsets, begin, end, out);
}

namespace {

// The 16 palette indices at 16 pixels, in four independent chains of byte inserts.
MAGNETLINSE_AVX512_VBMI inline __m128i LoadSixteenIndices(const std::uint8_t* lensPixel,
                                                          const std::int32_t* offsets) {
    __m128i quarters[4];
    for (int q = 0; q < 4; ++q) {
        const OffsetPair a = LoadPair(offsets + 4 * q);
        const OffsetPair b = LoadPair(offsets + 4 * q + 2);
        __m128i v = _mm_cvtsi32_si128(lensPixel[a.first]);
        v = _mm_insert_epi8(v, lensPixel[a.second], 1);
        v = _mm_insert_epi8(v, lensPixel[b.first], 2);
        quarters[q] = _mm_insert_epi8(v, lensPixel[b.second], 3);
    }
    return _mm_unpacklo_epi64(_mm_unpacklo_epi32(quarters[0], quarters[1]),
                              _mm_unpacklo_epi32(quarters[2], quarters[3]));
}

// A 256-entry byte table in four registers, looked up by 64 indices at once.
struct ByteTable {
    __m512i quarter[4];
};

MAGNETLINSE_AVX512_VBMI inline ByteTable LoadTable(const std::uint8_t* table) {
    return {{_mm512_load_si512(table), _mm512_load_si512(table + 64),
             _mm512_load_si512(table + 128), _mm512_load_si512(table + 192)}};
}

MAGNETLINSE_AVX512_VBMI inline __m512i LookUp(const ByteTable& table, __m512i indices,
                                              __mmask64 upperHalf) {
    return _mm512_mask_blend_epi8(
        upperHalf, _mm512_permutex2var_epi8(table.quarter[0], indices, table.quarter[1]),
        _mm512_permutex2var_epi8(table.quarter[2], indices, table.quarter[3]));
}

struct PaletteRegisters {
    ByteTable blue, green, red;
    // Puts 64 indices in the order that the byte interleaving turns back into pixel order.
    __m512i interleavingOrder;
};

// The interleaving below works within 128-bit lanes: lane l of the k-th register stored holds
// pixels 16k + 4l .. 16k + 4l + 3 and takes them from bytes 4k .. 4k + 3 of lane l, so byte
// 16l + j of the indices must hold pixel 16(j / 4) + 4l + j % 4.
constexpr std::array<std::uint8_t, 64> InterleavingOrder() {
    std::array<std::uint8_t, 64> order{};
    for (int l = 0; l < 4; ++l)
        for (int j = 0; j < 16; ++j)
            order[16 * l + j] = static_cast<std::uint8_t>(16 * (j / 4) + 4 * l + j % 4);
    return order;
}
alignas(64) constexpr std::array<std::uint8_t, 64> kInterleavingOrder = InterleavingOrder();

MAGNETLINSE_AVX512_VBMI PaletteRegisters LoadPalette(const PalettePlanes& planes) {
    return {LoadTable(planes.blue), LoadTable(planes.green), LoadTable(planes.red),
            _mm512_load_si512(kInterleavingOrder.data())};
}

// 64 pixels: indices, then their colours in registers, then 0xffRRGGBB in pixel order.
MAGNETLINSE_AVX512_VBMI inline void SixtyFourColours(const PaletteRegisters& palette,
                                                     const std::uint8_t* lensPixel,
                                                     const std::int32_t* offsets,
                                                     std::uint32_t* out) {
    const __m256i low = _mm256_set_m128i(LoadSixteenIndices(lensPixel, offsets + 16),
                                         LoadSixteenIndices(lensPixel, offsets));
    const __m256i high = _mm256_set_m128i(LoadSixteenIndices(lensPixel, offsets + 48),
                                          LoadSixteenIndices(lensPixel, offsets + 32));
    // (Masked forms: the plain ones leave lanes undefined, which the compiler warns about.)
    const __m512i both =
        _mm512_mask_broadcast_i64x4(_mm512_maskz_broadcast_i64x4(0x0f, low), 0xf0, high);
    const __m512i indices =
        _mm512_maskz_permutexvar_epi8(~__mmask64{0}, palette.interleavingOrder, both);
    const __mmask64 upperHalf = _mm512_movepi8_mask(indices);
    const __m512i blue = LookUp(palette.blue, indices, upperHalf);
    const __m512i green = LookUp(palette.green, indices, upperHalf);
    const __m512i red = LookUp(palette.red, indices, upperHalf);
    const __m512i alpha = _mm512_set1_epi8(-1);
    const __m512i blueGreenLow = _mm512_unpacklo_epi8(blue, green);
    const __m512i blueGreenHigh = _mm512_unpackhi_epi8(blue, green);
    const __m512i redAlphaLow = _mm512_unpacklo_epi8(red, alpha);
    const __m512i redAlphaHigh = _mm512_unpackhi_epi8(red, alpha);
    _mm512_storeu_si512(out, _mm512_unpacklo_epi16(blueGreenLow, redAlphaLow));
    _mm512_storeu_si512(out + 16, _mm512_unpackhi_epi16(blueGreenLow, redAlphaLow));
    _mm512_storeu_si512(out + 32, _mm512_unpacklo_epi16(blueGreenHigh, redAlphaHigh));
    _mm512_storeu_si512(out + 48, _mm512_unpackhi_epi16(blueGreenHigh, redAlphaHigh));
}

}  // namespace

// 64 pixels at a time, ending with the last 64 again as GatherByEights does.
MAGNETLINSE_AVX512_VBMI void GatherIndexed8Vbmi(const PalettePlanes& planes,
                                                const std::uint8_t* lensPixel,
                                                const std::int32_t* offsets, int begin, int end,
                                                std::uint32_t* out) {
    if (end - begin < 64) {
        for (int x = begin; x < end; ++x) {
            const std::uint8_t i = lensPixel[offsets[x]];
            out[x] = kBlack | planes.red[i] << 16 | planes.green[i] << 8 | planes.blue[i];
        }
        return;
    }
    const PaletteRegisters palette = LoadPalette(planes);
    int x = begin;
    for (; x + 64 <= end; x += 64) SixtyFourColours(palette, lensPixel, offsets + x, out + x);
    if (x < end) SixtyFourColours(palette, lensPixel, offsets + end - 64, out + end - 64);
}

// madd multiplies the 16-bit pairs (dx, dy) by (bytesPerPixel, bytesPerLine) and adds each
// pair's products into one 32-bit lane.
MAGNETLINSE_AVX2 int ByteOffsetsAvx2(const std::int16_t* pairs, int begin, int end,
                                     std::int32_t bytesPerLine, std::int32_t bytesPerPixel,
                                     std::int32_t* out) {
    const __m256i factors = _mm256_set1_epi32(bytesPerLine << 16 | bytesPerPixel);
    int x = begin;
    for (; x + 8 <= end; x += 8) {
        const __m256i eight = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(pairs + 2 * x));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + x), _mm256_madd_epi16(eight, factors));
    }
    return x;
}

}  // namespace lens::x86

#endif
