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

// The literal form without an arctangent, sine or cosine, as the view shows it at output pixel
// (x, y).  The literal arithmetic takes u = 300 - x, v = 300 - y, w = u + 0.001 and
// rho = |(w, v)|, with sigma * cos(theta) = w / rho and sigma * sin(theta) = v / rho, so its
// offset is ((A v - B w) / rho, (A w + B v) / rho); the view shows that reflected,
// (-(A w + B v), -(A v - B w)) / rho.  With p = -w = (x - 300) - 0.001 and q = -v = y - 300
// (each exactly the negative) that is ((A p + B q) / rho, (A q - B p) / rho).  The two forms
// differ by less than 1e-14 per unit of |A| + |B|, so they round alike except where the offset
// lies within that distance of halfway between two integers; those few pixels take
// ViewSourcePoint itself.
WideOffset OffsetAt(int x, int y, TLensEntry entry, double inverseRho, const TLensRow& row) {
    const double a = entry.Radial;
    const double b = entry.Tangential;
    const double p = (x - kViewCentre) - 0.001;
    const double q = y - kViewCentre;
    const double offsetX = (a * p + b * q) * inverseRho;
    const double offsetY = (a * q - b * p) * inverseRho;

    const double size = std::abs(a) + std::abs(b);
    // Beyond this the offsets may leave the 32-bit range, where the literal form is undefined.
    constexpr double kLargestLiteralSize = 1 << 30;
    if (size >= kLargestLiteralSize) return {RoundHalfEven(offsetX), RoundHalfEven(offsetY)};
    const double margin = 1e-9 * (1 + size);
    const auto dx = RoundUnlessNearHalfway(offsetX, margin);
    const auto dy = RoundUnlessNearHalfway(offsetY, margin);
    if (dx && dy) return {*dx, *dy};
    const PixelPoint shown = ViewSourcePoint(x, y, row, 0, 0);
    return {shown.x, shown.y};
}

}  // namespace

WideOffset OffsetOfPixel(int x, int y, const TLensRow& row) {
    const int radius = FastViewRadius(x - kViewCentre, y - kViewCentre);
    if (radius == 0) return {};
    const double p = (x - kViewCentre) - 0.001;
    const double q = y - kViewCentre;
    return OffsetAt(x, y, row[radius], 1 / std::sqrt(p * p + q * q), row);
}

// Three passes of independent pixels, which the processor overlaps far better than one long
// chain of dependent steps a pixel.  q = y - 300 is the same for the whole row,
// p = (x - 300) - 0.001.
void OffsetsOfRow(int y, const TLensRow& row, std::array<WideOffset, kViewSize>& offsets) {
    std::array<int, kViewSize> radius;
    std::array<double, kViewSize> inverseRho;
    const int q = y - kViewCentre;
    for (int x = 1; x < kViewSize; ++x) radius[x] = FastViewRadius(x - kViewCentre, q);
    for (int x = 1; x < kViewSize; ++x) {
        const double p = (x - kViewCentre) - 0.001;
        inverseRho[x] = 1 / std::sqrt(p * p + double(q) * q);
    }
    for (int x = 1; x < kViewSize; ++x)
        offsets[x] =
            radius[x] == 0 ? WideOffset{} : OffsetAt(x, y, row[radius[x]], inverseRho[x], row);
}

FloatEntries::FloatEntries(const TLensRow& row) {
    for (int r = 1; r <= kLensRadii; ++r) {
        pairs[2 * r] = static_cast<float>(row[r].Radial);
        pairs[2 * r + 1] = static_cast<float>(row[r].Tangential);
    }
}

}  // namespace lens
