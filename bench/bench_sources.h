#pragma once
// The pictures and the table row the benchmarks render: sample pictures 1 and 2 as the
// program reads them, a 24-bit picture with a different colour in every pixel, and the carried
// table's row of focal length 5.

#include <cstdint>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

#include "lens/lens_table.h"
#include "lens/pixels.h"
#include "resources/carried_table.h"

namespace bench {

inline constexpr int kFocalIndex = 6;  // focal length 5

inline const lens::TLensRow& Row() {
    static const lens::TLensTable table = lens::LensTableFromBytes(CarriedLensTableBytes());
    return table[kFocalIndex];
}

// A 24-bit 600 x 600 picture with a different colour in every pixel.
struct Rgb888Source {
    std::vector<std::uint8_t> bytes =
        std::vector<std::uint8_t>(lens::kViewSize * lens::kViewSize * 3);
    Rgb888Source() {
        for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 7);
    }
    lens::SourcePixels view() const {
        return {bytes.data(), lens::kViewSize, lens::kViewSize, lens::kViewSize * 3,
                lens::SourceFormat::Rgb888};
    }
};

inline std::uint32_t ReadU32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | std::uint32_t(b[at + 3]) << 24;
}

inline std::vector<std::uint8_t> ReadFile(const char* path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

// Sample picture 1, the default source: 8 bits a pixel with a palette, bottom-up.
struct Indexed8Source {
    std::vector<std::uint8_t> pixels;
    std::vector<std::uint32_t> palette = std::vector<std::uint32_t>(256, 0xff000000);
    Indexed8Source() {
        const std::vector<std::uint8_t> b = ReadFile(MAGNETLINSE_SAMPLE1);
        if (b.size() < 54 + 1024 + 360000 || ReadU32(b, 18) != 600 || b[28] != 8)
            throw std::runtime_error("sample picture 1 is not the 600 x 600 8-bit bitmap");
        const std::size_t header = 14 + ReadU32(b, 14);
        for (int i = 0; i < 256; ++i)
            palette[i] = 0xff000000 | (ReadU32(b, header + 4 * i) & 0xffffff);
        const std::size_t data = ReadU32(b, 10);
        for (int y = 599; y >= 0; --y)
            pixels.insert(pixels.end(), b.begin() + data + y * 600,
                          b.begin() + data + y * 600 + 600);
    }
    lens::SourcePixels view() const {
        return {pixels.data(), 600, 600, 600, lens::SourceFormat::Indexed8, palette.data()};
    }
};

// Sample picture 2, the photograph: 24 bits a pixel (blue, green, red), bottom-up, turned into
// red, green, blue top-down.
struct Sample2Source {
    std::vector<std::uint8_t> bytes;
    Sample2Source() {
        const std::vector<std::uint8_t> b = ReadFile(MAGNETLINSE_SAMPLE2);
        if (b.size() < 54 + 1080000 || ReadU32(b, 18) != 600 || b[28] != 24)
            throw std::runtime_error("sample picture 2 is not the 600 x 600 24-bit bitmap");
        const std::size_t data = ReadU32(b, 10);
        for (int y = 599; y >= 0; --y)
            for (int x = 0; x < 600; ++x) {
                const std::size_t at = data + y * 1800 + x * 3;
                bytes.insert(bytes.end(), {b[at + 2], b[at + 1], b[at]});
            }
    }
    lens::SourcePixels view() const {
        return {bytes.data(), 600, 600, 600 * 3, lens::SourceFormat::Rgb888};
    }
};

}  // namespace bench
