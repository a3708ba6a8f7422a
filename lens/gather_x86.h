#pragma once
// The gather's inner loops with x86 vector instructions, for spans of output pixels whose
// source points all lie inside the picture.  Each writes out[x] for begin <= x < end from the
// source pixel at lensPixel + offsets[x] (a byte distance), with the colours of the plain loops.
//
// Gather instructions are slow on many processors; these loops instead load each pixel with a
// plain load straight into a vector register and store whole vectors.

#include <cstdint>

namespace lens::x86 {

#if defined(__x86_64__)
inline constexpr bool kBuilt = true;
#else
inline constexpr bool kBuilt = false;
#endif

// 3 bytes red, green, blue a pixel; reads 4 bytes at each pixel.  Needs AVX2.
void GatherRgb888(const std::uint8_t* lensPixel, const std::int32_t* offsets, int begin, int end,
                  std::uint32_t* out);
// One 32-bit word a pixel.  Needs AVX2.
void GatherRgb32(const std::uint8_t* lensPixel, const std::int32_t* offsets, int begin, int end,
                 std::uint32_t* out);

// A palette split into its blue, green and red bytes, each a table of 256.
struct PalettePlanes {
    alignas(64) std::uint8_t blue[256];
    alignas(64) std::uint8_t green[256];
    alignas(64) std::uint8_t red[256];
    explicit PalettePlanes(const std::uint32_t* palette);
};

// One byte a pixel, an index into the palette (256 colours 0xAARRGGBB, alpha ignored); reads
// exactly that byte.  Needs AVX2.
void GatherIndexed8Avx2(const std::uint32_t* palette, const std::uint8_t* lensPixel,
                        const std::int32_t* offsets, int begin, int end, std::uint32_t* out);
// The same with the palette looked up in registers.  Needs AVX-512 VBMI.
void GatherIndexed8Vbmi(const PalettePlanes& palette, const std::uint8_t* lensPixel,
                        const std::int32_t* offsets, int begin, int end, std::uint32_t* out);

// The byte distances dy * bytesPerLine + dx * bytesPerPixel of the offset pairs (dx, dy)
// begin .. end - 1, eight at a time; returns where it stopped (the rest, fewer than eight, are
// the caller's).  Needs AVX2; bytesPerLine and bytesPerPixel below 2^15.
int ByteOffsetsAvx2(const std::int16_t* pairs, int begin, int end, std::int32_t bytesPerLine,
                    std::int32_t bytesPerPixel, std::int32_t* out);

}  // namespace lens::x86
