#pragma once
// A large RLE8 bitmap file made in a few hundred kilobytes: its picture is the colours of a
// palette in vertical bands, bandsAcross of them, each run of a row at most 255 pixels long.

#include <QRgb>
#include <cstdint>
#include <string>
#include <vector>

inline std::string RleBandsBitmap(int width, int height, const std::vector<QRgb>& palette,
                                  int bandsAcross) {
    const auto put32 = [](std::string& s, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) s += char(v >> (8 * i) & 0xFF);
    };
    const auto put16 = [](std::string& s, std::uint16_t v) {
        s += char(v & 0xFF);
        s += char(v >> 8);
    };
    std::string pixels;
    const int bandWidth = (width + bandsAcross - 1) / bandsAcross;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width;) {
            const int band = x / bandWidth;
            const int run = std::min({255, width - x, (band + 1) * bandWidth - x});
            pixels += char(run);
            pixels += char(band % palette.size());
            x += run;
        }
        pixels += std::string("\0\0", 2);
    }
    pixels += std::string("\0\1", 2);
    std::string colours;
    for (QRgb c : palette) {
        colours += char(qBlue(c));
        colours += char(qGreen(c));
        colours += char(qRed(c));
        colours += '\0';
    }
    const std::uint32_t offset = 14 + 40 + std::uint32_t(colours.size());
    std::string file = "BM";
    put32(file, offset + std::uint32_t(pixels.size()));
    put32(file, 0);
    put32(file, offset);
    put32(file, 40);
    put32(file, std::uint32_t(width));
    put32(file, std::uint32_t(height));
    put16(file, 1);
    put16(file, 8);
    put32(file, 1);  // RLE8
    put32(file, std::uint32_t(pixels.size()));
    put32(file, 2835);
    put32(file, 2835);
    put32(file, std::uint32_t(palette.size()));
    put32(file, 0);
    return file + colours + pixels;
}
