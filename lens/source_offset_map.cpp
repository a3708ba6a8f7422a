#include "lens/source_offset_map.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>

namespace lens {

namespace {

struct WideOffset {
    std::int32_t dx = 0;
    std::int32_t dy = 0;
};

// Rounds like RoundHalfEven, clamped to the 32-bit range (reached only by absurd tables).
std::int32_t SaturatingRound(double value) {
    constexpr double kLimit = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(std::nearbyint(std::clamp(value, -kLimit, kLimit)));
}

// Rounds value to the nearest integer, unless it lies within margin of halfway between two
// integers.  |value| < 2^31.  No library call: this runs for every pixel of a map.
std::optional<std::int32_t> RoundUnlessNearHalfway(double value, double margin) {
    const auto truncated = static_cast<std::int64_t>(value);
    const std::int64_t below = truncated > value ? truncated - 1 : truncated;
    const double fraction = value - static_cast<double>(below);
    if (std::abs(fraction - 0.5) <= margin) return std::nullopt;
    return static_cast<std::int32_t>(below + (fraction > 0.5 ? 1 : 0));
}

// The literal form without an arctangent, sine or cosine: with w = u + 0.001 and
// rho = |(w, v)|, sigma * cos(theta) = w / rho and sigma * sin(theta) = v / rho, so the offset
// is ((A v - B w) / rho, (A w + B v) / rho).  The two forms differ by less than 1e-14 per unit of
// |A| + |B|, so they round alike except where the offset lies within that distance of halfway
// between two integers; those few pixels take LiteralSourcePoint itself.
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
    if (size >= kLargestLiteralSize) return {SaturatingRound(offsetX), SaturatingRound(offsetY)};
    const double margin = 1e-9 * (1 + size);
    const auto dx = RoundUnlessNearHalfway(offsetX, margin);
    const auto dy = RoundUnlessNearHalfway(offsetY, margin);
    if (dx && dy) return {*dx, *dy};
    const PixelPoint p = LiteralSourcePoint(x, y, row, 0, 0);
    return {p.x, p.y};
}

// The rounded distance of (x, y) from the view centre, as ViewRadius gives it: u^2 + v^2 is an
// integer below 2^19, whose root is never within 1e-4 of halfway between two integers, so the
// double root rounds as the extended one does.
int FastViewRadius(int u, int v) {
    return static_cast<int>(std::nearbyint(std::sqrt(static_cast<double>(u * u + v * v))));
}

// One output row in three passes of independent pixels, which the processor overlaps far
// better than one long chain of dependent steps a pixel.
void BuildRow(int y, const TLensRow& row, std::array<WideOffset, kViewSize>& offsets) {
    std::array<int, kViewSize> radius;
    std::array<double, kViewSize> inverseRho;
    const int v = kViewCentre - y;
    for (int x = 1; x < kViewSize; ++x) radius[x] = FastViewRadius(kViewCentre - x, v);
    for (int x = 1; x < kViewSize; ++x) {
        const double w = (kViewCentre - x) + 0.001;
        inverseRho[x] = 1 / std::sqrt(w * w + double(v) * v);
    }
    for (int x = 1; x < kViewSize; ++x)
        offsets[x] =
            radius[x] == 0 ? WideOffset{} : OffsetAt(x, y, row[radius[x]], inverseRho[x], row);
}

bool FitsInt16(std::int32_t value) {
    return value >= std::numeric_limits<std::int16_t>::min() &&
           value <= std::numeric_limits<std::int16_t>::max();
}

OffsetBounds BoundsOf(const SourceOffset* begin, const SourceOffset* end) {
    OffsetBounds bounds{begin->dx, begin->dx, begin->dy, begin->dy};
    for (const SourceOffset* p = begin; p != end; ++p) {
        bounds.leastDx = std::min(bounds.leastDx, p->dx);
        bounds.greatestDx = std::max(bounds.greatestDx, p->dx);
        bounds.leastDy = std::min(bounds.leastDy, p->dy);
        bounds.greatestDy = std::max(bounds.greatestDy, p->dy);
    }
    return bounds;
}

}  // namespace

SourceOffsetMap BuildSourceOffsetMap(const TLensRow& row) {
    SourceOffsetMap map;
    std::array<WideOffset, kViewSize> wide{};
    for (int y = 1; y < kViewSize; ++y) {
        BuildRow(y, row, wide);
        SourceOffset* out = &map.offsets_[y * kViewSize];
        for (int x = 1; x < kViewSize; ++x) {
            if (!FitsInt16(wide[x].dx) || !FitsInt16(wide[x].dy)) {
                map.complete_ = false;
                return map;
            }
            out[x] = {static_cast<std::int16_t>(wide[x].dx), static_cast<std::int16_t>(wide[x].dy)};
        }
        for (int run = 0; run < SourceOffsetMap::kRunsPerRow; ++run)
            map.bounds_[y * SourceOffsetMap::kRunsPerRow + run] =
                BoundsOf(out + RunBegin(run), out + RunEnd(run));
    }
    return map;
}

}  // namespace lens
