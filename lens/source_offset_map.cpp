#include "lens/source_offset_map.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <mutex>
#include <optional>
#include <stdexcept>

namespace {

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
SourceOffset OffsetAt(int x, int y, TLensEntry entry, double inverseRho, const TLensTable& table,
                      int focalIndex) {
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
    const PixelPoint p = LiteralSourcePoint(x, y, table, focalIndex, 0, 0);
    return {p.x, p.y};
}

// One output row in three passes of independent pixels, which the processor overlaps far
// better than one long chain of dependent steps a pixel.
void BuildRow(int y, const TLensTable& table, int focalIndex, SourceOffsetMap& map) {
    std::array<int, kViewSize> radius;
    std::array<double, kViewSize> inverseRho;
    for (int x = 1; x < kViewSize; ++x) radius[x] = ViewRadius(x, y);
    const double v = kViewCentre - y;
    for (int x = 1; x < kViewSize; ++x) {
        const double w = (kViewCentre - x) + 0.001;
        inverseRho[x] = 1 / std::sqrt(w * w + v * v);
    }
    const TLensRow& row = table[focalIndex];
    for (int x = 1; x < kViewSize; ++x)
        map.at(x, y) = radius[x] == 0
                           ? SourceOffset{}
                           : OffsetAt(x, y, row[radius[x]], inverseRho[x], table, focalIndex);
}

struct CachedMap {
    TLensRow row;  // what the map was built from
    std::shared_ptr<const SourceOffsetMap> map;
};

}  // namespace

void CheckFocalIndex(int focalIndex) {
    if (focalIndex < 1 || focalIndex > kLensRows)
        throw std::invalid_argument("focal index out of range: " + std::to_string(focalIndex));
}

SourceOffsetMap BuildSourceOffsetMap(const TLensTable& table, int focalIndex) {
    CheckFocalIndex(focalIndex);
    SourceOffsetMap map;
    for (int y = 1; y < kViewSize; ++y) BuildRow(y, table, focalIndex, map);
    map.least = map.greatest = map.at(1, 1);
    for (int y = 1; y < kViewSize; ++y)
        for (int x = 1; x < kViewSize; ++x) {
            const SourceOffset offset = map.at(x, y);
            map.least = {std::min(map.least.dx, offset.dx), std::min(map.least.dy, offset.dy)};
            map.greatest = {std::max(map.greatest.dx, offset.dx),
                            std::max(map.greatest.dy, offset.dy)};
        }
    return map;
}

std::shared_ptr<const SourceOffsetMap> CachedSourceOffsetMap(const TLensTable& table,
                                                             int focalIndex) {
    CheckFocalIndex(focalIndex);
    static std::mutex mutex;
    static std::array<CachedMap, kLensRows> cache;
    const std::lock_guard lock(mutex);
    CachedMap& cached = cache[focalIndex - 1];
    if (!cached.map || cached.row.entries != table[focalIndex].entries) {
        cached.map =
            std::make_shared<const SourceOffsetMap>(BuildSourceOffsetMap(table, focalIndex));
        cached.row = table[focalIndex];
    }
    return cached.map;
}
