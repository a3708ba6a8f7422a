#pragma once
// The source offsets of output pixels with the lens centre at (0, 0), worked out one pixel at a
// time, exactly as ViewSourcePoint gives them: what the vector loops (maps and the coloured
// view's one pass) fall back to where their single-precision arithmetic cannot decide.

#include <array>
#include <cmath>
#include <cstdint>

#include "lens/lens_table.h"
#include "lens/pixel_arithmetic.h"

namespace lens {

struct WideOffset {
    std::int32_t dx = 0;
    std::int32_t dy = 0;
};

// The offset the view shows at output pixel (x, y), 1 <= x, y <= 599.
WideOffset OffsetOfPixel(int x, int y, const TLensRow& row);

// The rounded distance of (u, v) from the view centre, as ViewRadius gives it, without the
// extended precision: u^2 + v^2 is an integer below 2^19, whose root is never within 1e-4 of
// halfway between two integers.
inline int FastViewRadius(int u, int v) {
    return static_cast<int>(std::sqrt(static_cast<double>(u * u + v * v)) + 0.5);
}

// The offsets of the drawn columns of output row y (entries 1 .. 599), in double precision.
void OffsetsOfRow(int y, const TLensRow& row, std::array<WideOffset, kViewSize>& offsets);

// The vector loops work in single precision: offsets within 4e-7 per unit of |A| + |B| of the
// exact ones (float roundings of w, its products, the difference and the inverse root, each at
// most 6e-8 relative).  Lanes within kFloatMargin per unit of halfway between two integers, or
// with entries of kLargestFloatSize or more, take OffsetOfPixel.
inline constexpr float kFloatMargin = 2e-6f;
inline constexpr float kLargestFloatSize = 1 << 20;

// A row's entries as floats, indexed by radius 0 .. 425 (none at 0), each radial part beside its
// tangential one: one 8-byte load fetches both.
struct FloatEntries {
    alignas(32) std::array<float, 2 * (kLensRadii + 1)> pairs{};
    explicit FloatEntries(const TLensRow& row);
    float radial(int r) const { return pairs[2 * r]; }
    float tangential(int r) const { return pairs[2 * r + 1]; }
};

}  // namespace lens
