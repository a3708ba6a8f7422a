#pragma once
// The source offset map of one focal setting: for every output pixel of the 600 x 600 view,
// where the pinhole camera looks, relative to the lens centre.  The offsets depend on the focal
// setting only, so the view for any lens centre is a gather through one map.

#include <cstdint>
#include <memory>
#include <vector>

#include "lens/lens_mapping.h"

struct SourceOffset {
    std::int32_t dx = 0;
    std::int32_t dy = 0;
    friend bool operator==(const SourceOffset&, const SourceOffset&) = default;
};

class SourceOffsetMap {
public:
    SourceOffsetMap() : offsets_(kViewSize * kViewSize) {}

    // Output pixel (x, y), 1 <= x, y <= 599: the source point is (LensX + dx, LensY + dy).
    const SourceOffset& at(int x, int y) const { return offsets_[y * kViewSize + x]; }
    SourceOffset& at(int x, int y) { return offsets_[y * kViewSize + x]; }
    // Row y, indexed by x; entry 0 belongs to the never drawn column 0.
    const SourceOffset* row(int y) const { return &offsets_[y * kViewSize]; }

    // The smallest and largest offsets over all drawn pixels.
    SourceOffset least, greatest;

private:
    std::vector<SourceOffset> offsets_;
};

// Builds the map of row focalIndex (1..10) of table.  Every offset is the one
// LiteralSourcePoint gives with the lens centre at (0, 0).
SourceOffsetMap BuildSourceOffsetMap(const TLensTable& table, int focalIndex);

// The map of row focalIndex of table, built on first use and kept for the program's life.
// A table whose row focalIndex has changed since gets a new map.
std::shared_ptr<const SourceOffsetMap> CachedSourceOffsetMap(const TLensTable& table,
                                                             int focalIndex);

// Throws std::invalid_argument unless 1 <= focalIndex <= 10.
void CheckFocalIndex(int focalIndex);
