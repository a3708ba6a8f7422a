#include "lens/gather_wasm.h"

#if defined(__wasm_simd128__)

#include <wasm_simd128.h>

#include <cstring>

namespace lens::wasm {

namespace {

constexpr std::uint32_t kBlack = 0xff000000;

// The four bytes at p into lane `lane` of v.
template <int lane>
inline v128_t LoadInto(v128_t v, const std::uint8_t* p) {
    return wasm_v128_load32_lane(p, v, lane);
}

// How the words loaded at the pixels become 0xffRRGGBB, four at a time.
struct Rgb888Pixels {
    // Words of bytes red, green, blue, (next).
    static v128_t Colours(v128_t words) {
        const v128_t colours = wasm_i8x16_swizzle(
            words, wasm_i8x16_const(2, 1, 0, -1, 6, 5, 4, -1, 10, 9, 8, -1, 14, 13, 12, -1));
        return wasm_v128_or(colours, wasm_u32x4_const_splat(kBlack));
    }
};

struct Rgb32Pixels {
    static v128_t Colours(v128_t words) {
        return wasm_v128_or(words, wasm_u32x4_const_splat(kBlack));
    }
};

// The colours of 8 pixels, in order, stored at out: two vectors of four, their loads
// interleaved so that the two chains of lane inserts overlap.
template <class Pixels>
inline void GatherEight(const std::uint8_t* lensPixel, const std::int32_t* offsets,
                        std::uint32_t* out) {
    v128_t low = wasm_i32x4_splat(0), high = wasm_i32x4_splat(0);
    low = LoadInto<0>(low, lensPixel + offsets[0]);
    high = LoadInto<0>(high, lensPixel + offsets[4]);
    low = LoadInto<1>(low, lensPixel + offsets[1]);
    high = LoadInto<1>(high, lensPixel + offsets[5]);
    low = LoadInto<2>(low, lensPixel + offsets[2]);
    high = LoadInto<2>(high, lensPixel + offsets[6]);
    low = LoadInto<3>(low, lensPixel + offsets[3]);
    high = LoadInto<3>(high, lensPixel + offsets[7]);
    wasm_v128_store(out, Pixels::Colours(low));
    wasm_v128_store(out + 4, Pixels::Colours(high));
}

// Eight pixels at a time; a span that is not a multiple of eight ends with the last eight
// again, overlapping what is written already.  Shorter spans go pixel by pixel.
template <class Pixels>
void GatherByEights(const std::uint8_t* lensPixel, const std::int32_t* offsets, int begin, int end,
                    std::uint32_t* out) {
    if (end - begin < 8) {
        for (int x = begin; x < end; ++x) {
            const v128_t word = LoadInto<0>(wasm_i32x4_splat(0), lensPixel + offsets[x]);
            out[x] = wasm_u32x4_extract_lane(Pixels::Colours(word), 0);
        }
        return;
    }
    int x = begin;
    for (; x + 8 <= end; x += 8) GatherEight<Pixels>(lensPixel, offsets + x, out + x);
    if (x < end) GatherEight<Pixels>(lensPixel, offsets + end - 8, out + end - 8);
}

}  // namespace

void GatherRgb888(const std::uint8_t* lensPixel, const std::int32_t* offsets, int begin, int end,
                  std::uint32_t* out) {
    GatherByEights<Rgb888Pixels>(lensPixel, offsets, begin, end, out);
}

void GatherRgb32(const std::uint8_t* lensPixel, const std::int32_t* offsets, int begin, int end,
                 std::uint32_t* out) {
    GatherByEights<Rgb32Pixels>(lensPixel, offsets, begin, end, out);
}

// Four pixels at a time: the source point of each lane, whether it lies inside, and its byte
// offset from the picture's first byte (0, the first pixel, where it lies outside, whose colour
// is then replaced by black), all in vectors; only the loads go lane by lane.
void GatherRgb32Checked(const std::uint8_t* bits, std::int32_t width, std::int32_t height,
                        std::int32_t bytesPerLine, std::int32_t lensX, std::int32_t lensY,
                        const std::int16_t* pairs, int begin, int end, std::uint32_t* out) {
    const v128_t lensXs = wasm_i32x4_splat(lensX), lensYs = wasm_i32x4_splat(lensY);
    const v128_t widths = wasm_i32x4_splat(width), heights = wasm_i32x4_splat(height);
    const v128_t lines = wasm_i32x4_splat(bytesPerLine);
    const v128_t black = wasm_u32x4_const_splat(kBlack);
    const auto four = [&](int x) {
        const v128_t both = wasm_v128_load(pairs + 2 * x);  // dx, dy of four pixels
        const v128_t sx = wasm_i32x4_add(wasm_i32x4_shr(wasm_i32x4_shl(both, 16), 16), lensXs);
        const v128_t sy = wasm_i32x4_add(wasm_i32x4_shr(both, 16), lensYs);
        // Unsigned: a point left of or above the picture compares as a huge number.
        const v128_t inside = wasm_v128_and(wasm_u32x4_lt(sx, widths), wasm_u32x4_lt(sy, heights));
        const v128_t byteOffsets =
            wasm_v128_and(wasm_i32x4_add(wasm_i32x4_mul(sy, lines), wasm_i32x4_shl(sx, 2)), inside);
        v128_t words = wasm_i32x4_splat(0);
        words = LoadInto<0>(words, bits + wasm_u32x4_extract_lane(byteOffsets, 0));
        words = LoadInto<1>(words, bits + wasm_u32x4_extract_lane(byteOffsets, 1));
        words = LoadInto<2>(words, bits + wasm_u32x4_extract_lane(byteOffsets, 2));
        words = LoadInto<3>(words, bits + wasm_u32x4_extract_lane(byteOffsets, 3));
        const v128_t colours = wasm_v128_bitselect(wasm_v128_or(words, black), black, inside);
        wasm_v128_store(out + x, colours);
    };
    int x = begin;
    for (; x + 4 <= end; x += 4) four(x);
    if (x == end) return;
    if (end - begin >= 4) return four(end - 4);  // the last four again
    for (; x < end; ++x) {
        const auto sx = static_cast<std::uint32_t>(lensX + pairs[2 * x]);
        const auto sy = static_cast<std::uint32_t>(lensY + pairs[2 * x + 1]);
        if (sx >= static_cast<std::uint32_t>(width) || sy >= static_cast<std::uint32_t>(height)) {
            out[x] = kBlack;
            continue;
        }
        std::uint32_t word;
        std::memcpy(&word, bits + sy * static_cast<std::uint32_t>(bytesPerLine) + 4 * sx, 4);
        out[x] = word | kBlack;
    }
}

// i32x4.dot_i16x8 multiplies the 16-bit pairs (dx, dy) by (bytesPerPixel, bytesPerLine) and adds
// each pair's products into one 32-bit lane.
int ByteOffsetsSimd128(const std::int16_t* pairs, int begin, int end, std::int32_t bytesPerLine,
                       std::int32_t bytesPerPixel, std::int32_t* out) {
    const v128_t factors = wasm_i32x4_splat(bytesPerLine << 16 | bytesPerPixel);
    int x = begin;
    for (; x + 4 <= end; x += 4)
        wasm_v128_store(out + x, wasm_i32x4_dot_i16x8(wasm_v128_load(pairs + 2 * x), factors));
    return x;
}

}  // namespace lens::wasm

#endif
