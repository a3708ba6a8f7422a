#pragma once
// The per-pixel arithmetic that finds, for one output pixel of the 600 x 600 view, the source
// point the pinhole camera sees through the lens.  ViewSourcePoint is the reference that every
// faster form must reproduce pixel for pixel.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "lens/lens_table.h"

namespace lens {

inline constexpr int kViewSize = 600;
inline constexpr int kViewCentre = 300;

struct PixelPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
    friend bool operator==(const PixelPoint&, const PixelPoint&) = default;
};

// Round to nearest, ties to the even neighbour (the default floating-point rounding mode),
// clamped to the 32-bit range: a table of absurd entries can take a source point beyond it.
inline std::int32_t RoundHalfEven(double value) {
    constexpr double kLimit = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(std::nearbyint(std::clamp(value, -kLimit, kLimit)));
}

// The rounded distance of output pixel (x, y) from the view centre: 0 .. 424.
inline int ViewRadius(int x, int y) {
    const std::int32_t u = kViewCentre - x;
    const std::int32_t v = kViewCentre - y;
    return RoundHalfEven(static_cast<double>(std::sqrt(static_cast<long double>(u * u + v * v))));
}

// The per-pixel arithmetic of output pixel (x, y), 1 <= x, y <= 600, for one table row, with
// the lens centre at (lensX, lensY).  Taken alone it gives a mirror image of the picture
// (without a tangential part, the view offset (dx, dy) shows the source offset
// (-dy, -dx) A / r), which no magnetic lens makes: ViewSourcePoint is what the view shows.
inline PixelPoint LiteralSourcePoint(int x, int y, const TLensRow& row, std::int32_t lensX,
                                     std::int32_t lensY) {
    const std::int32_t u = kViewCentre - x;
    const std::int32_t v = kViewCentre - y;
    // The 0.001 keeps the divisor off zero at u = 0 and is part of the result.
    const double theta = static_cast<double>(
        std::atan(static_cast<long double>(v) / (static_cast<long double>(u) + 0.001L)));
    const int r = ViewRadius(x, y);
    // r = 0 only at the view centre; entry 1 of every row is (0, 0), so no displacement there.
    const TLensEntry entry = r == 0 ? TLensEntry{} : row[r];
    const double a = entry.Radial;
    const double b = entry.Tangential;
    const double sigma = u >= 0 ? 1.0 : -1.0;
    const double s = std::sin(theta);
    const double c = std::cos(theta);
    const double offsetX = sigma * (a * s - b * c);
    const double offsetY = sigma * (a * c + b * s);
    return {RoundHalfEven(lensX + offsetX), RoundHalfEven(lensY + offsetY)};
}

// The source point the view shows at output pixel (x, y), 1 <= x, y <= 599: the literal
// arithmetic's source offset from the lens centre, (du, dv), reflected across the anti-diagonal
// through the lens centre to (-dv, -du).  The image is turned and scaled, never mirrored;
// without a field (Radial = r, Tangential = 0) it is the picture upright.  It turns the way
// the electrons turn that leave the picture and reach the pinhole through the field of the
// forward current (B_z > 0 at the centre, from the pinhole towards the picture): a view pixel
// in the direction e of the centre shows the source offset A e + B e', where e' is e turned
// a quarter turn against the screen's clockwise sense (x right, y down).  Since the lens centre
// is whole, the reflection of the rounded point is exact; like the literal point, it is clamped
// to the 32-bit range.
inline PixelPoint ViewSourcePoint(int x, int y, const TLensRow& row, std::int32_t lensX,
                                  std::int32_t lensY) {
    const PixelPoint literal = LiteralSourcePoint(x, y, row, lensX, lensY);
    const auto reflected = [](std::int64_t centre, std::int64_t literalOffset) {
        constexpr std::int64_t kLeast = std::numeric_limits<std::int32_t>::min();
        constexpr std::int64_t kGreatest = std::numeric_limits<std::int32_t>::max();
        return static_cast<std::int32_t>(std::clamp(centre - literalOffset, kLeast, kGreatest));
    };
    return {reflected(lensX, std::int64_t{literal.y} - lensY),
            reflected(lensY, std::int64_t{literal.x} - lensX)};
}

}  // namespace lens
