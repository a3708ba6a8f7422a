#include "lens/offset_arithmetic.h"

#include <optional>

namespace lens {

namespace {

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

}  // namespace

WideOffset OffsetOfPixel(int x, int y, const TLensRow& row) {
    const PixelPoint literal = ReflectedViewPixel(x, y);
    const int u = kViewCentre - literal.x;
    const int v = kViewCentre - literal.y;
    const int radius = FastViewRadius(u, v);
    if (radius == 0) return {};
    const double w = u + 0.001;
    return OffsetAt(literal.x, literal.y, row[radius], 1 / std::sqrt(w * w + double(v) * v), row);
}

// Three passes of independent pixels, which the processor overlaps far better than one long
// chain of dependent steps a pixel.  Output row y takes the arithmetic of column 600 - y, its
// pixel x that of row 600 - x: u = y - 300 is the same for the whole row, v = x - 300.
void OffsetsOfRow(int y, const TLensRow& row, std::array<WideOffset, kViewSize>& offsets) {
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

FloatEntries::FloatEntries(const TLensRow& row) {
    for (int r = 1; r <= kLensRadii; ++r) {
        pairs[2 * r] = static_cast<float>(row[r].Radial);
        pairs[2 * r + 1] = static_cast<float>(row[r].Tangential);
    }
}

}  // namespace lens
