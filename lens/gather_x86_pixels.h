#pragma once
// How the x86 vector loops read the pixels of a source picture: eight pixels loaded with plain
// loads, then made colours 0xffRRGGBB in one register.  x86-64 only; needs AVX2.

#if defined(__x86_64__)

#include <immintrin.h>

#include <cstdint>
#include <cstring>

namespace lens::x86 {

inline constexpr std::uint32_t kBlack = 0xff000000;

// Two neighbouring byte offsets with one load.
struct OffsetPair {
    std::int32_t first, second;
};
inline OffsetPair LoadPair(const std::int32_t* offsets) {
    std::int64_t both;
    std::memcpy(&both, offsets, 8);
    return {static_cast<std::int32_t>(both), static_cast<std::int32_t>(both >> 32)};
}

__attribute__((target("avx2"))) inline __m128i LoadWord(const std::uint8_t* p) {
    std::int32_t word;
    std::memcpy(&word, p, 4);
    return _mm_cvtsi32_si128(word);
}

// How the pixels of a picture become colours: Load puts the colour or the bytes of the pixel at
// p into the low word of a register, Colours makes 0xffRRGGBB of eight such words.
struct Rgb888Pixels {
    __attribute__((target("avx2"))) __m128i Load(const std::uint8_t* p) const {
        return LoadWord(p);
    }
    // Words of bytes red, green, blue, (next).
    __attribute__((target("avx2"))) __m256i Colours(__m256i words) const {
        const __m256i order =
            _mm256_setr_epi8(2, 1, 0, -1, 6, 5, 4, -1, 10, 9, 8, -1, 14, 13, 12, -1, 2, 1, 0, -1, 6,
                             5, 4, -1, 10, 9, 8, -1, 14, 13, 12, -1);
        return _mm256_or_si256(_mm256_shuffle_epi8(words, order),
                               _mm256_set1_epi32(static_cast<int>(kBlack)));
    }
};

struct Rgb32Pixels {
    __attribute__((target("avx2"))) __m128i Load(const std::uint8_t* p) const {
        return LoadWord(p);
    }
    __attribute__((target("avx2"))) __m256i Colours(__m256i words) const {
        return _mm256_or_si256(words, _mm256_set1_epi32(static_cast<int>(kBlack)));
    }
};

// The palette is looked up as each pixel is loaded.
struct PalettePixels {
    const std::uint32_t* palette;
    __attribute__((target("avx2"))) __m128i Load(const std::uint8_t* p) const {
        return _mm_cvtsi32_si128(static_cast<int>(palette[*p]));
    }
    __attribute__((target("avx2"))) __m256i Colours(__m256i colours) const {
        return _mm256_or_si256(colours, _mm256_set1_epi32(static_cast<int>(kBlack)));
    }
};

// The colours of the 8 pixels at lensPixel + offsets[0 .. 7], in order.
template <class Pixels>
__attribute__((target("avx2"))) inline __m256i ColoursOfEight(const Pixels& pixels,
                                                              const std::uint8_t* lensPixel,
                                                              const std::int32_t* offsets) {
    __m128i pairs[4];
    for (int k = 0; k < 4; ++k) {
        const OffsetPair pair = LoadPair(offsets + 2 * k);
        pairs[k] = _mm_unpacklo_epi32(pixels.Load(lensPixel + pair.first),
                                      pixels.Load(lensPixel + pair.second));
    }
    const __m256i words = _mm256_set_m128i(_mm_unpacklo_epi64(pairs[2], pairs[3]),
                                           _mm_unpacklo_epi64(pairs[0], pairs[1]));
    return pixels.Colours(words);
}

// The same stored at out.
template <class Pixels>
__attribute__((target("avx2"))) inline void GatherEight(const Pixels& pixels,
                                                        const std::uint8_t* lensPixel,
                                                        const std::int32_t* offsets,
                                                        std::uint32_t* out) {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out),
                        ColoursOfEight(pixels, lensPixel, offsets));
}

}  // namespace lens::x86

#endif
