#pragma once
// The gather's inner loops with WebAssembly's 128-bit vectors (the browser edition, built with
// -msimd128), as gather_x86.h has them for AVX2.  WebAssembly has no gather instruction: each
// pixel is loaded with a plain load straight into its lane, and whole vectors are stored.  Each
// writes out[x] for begin <= x < end with the colours of the plain loops.

#include <cstdint>

namespace lens::wasm {

#if defined(__wasm_simd128__)
inline constexpr bool kBuilt = true;
#else
inline constexpr bool kBuilt = false;
#endif

// Spans whose source points all lie inside the picture, from the source pixel at
// lensPixel + offsets[x] (a byte distance).  3 bytes red, green, blue a pixel, reading 4 bytes
// at each pixel; and one 32-bit word a pixel.
void GatherRgb888(const std::uint8_t* lensPixel, const std::int32_t* offsets, int begin, int end,
                  std::uint32_t* out);
void GatherRgb32(const std::uint8_t* lensPixel, const std::int32_t* offsets, int begin, int end,
                 std::uint32_t* out);

// A span of one 32-bit word a pixel whose source points lie partly outside the picture: black
// there.  pairs are the offsets (dx, dy) from the lens centre (lensX, lensY), 16 bits each; the
// picture has width x height pixels, bytesPerLine apart, each below 2^31 in bytes.
void GatherRgb32Checked(const std::uint8_t* bits, std::int32_t width, std::int32_t height,
                        std::int32_t bytesPerLine, std::int32_t lensX, std::int32_t lensY,
                        const std::int16_t* pairs, int begin, int end, std::uint32_t* out);

// The byte distances dy * bytesPerLine + dx * bytesPerPixel of the offset pairs (dx, dy)
// begin .. end - 1, four at a time; returns where it stopped (the rest, fewer than four, are
// the caller's).  bytesPerLine and bytesPerPixel below 2^15.
int ByteOffsetsSimd128(const std::int16_t* pairs, int begin, int end, std::int32_t bytesPerLine,
                       std::int32_t bytesPerPixel, std::int32_t* out);

}  // namespace lens::wasm
