#pragma once
// The source offset map of one lens table row: for every output pixel of the 600 x 600 view,
// where the pinhole camera looks, relative to the lens centre.  The offsets depend on the row
// only, so the view for any lens centre is a gather through one map.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "lens/instructions.h"
#include "lens/pixel_arithmetic.h"
#include "lens/row_bands.h"
#include "lens/view_geometry.h"

namespace lens {

struct FloatEntries;

struct SourceOffset {
    std::int16_t dx = 0;
    std::int16_t dy = 0;
    friend bool operator==(const SourceOffset&, const SourceOffset&) = default;
};

// The smallest and largest offsets of a run of output pixels.
struct OffsetBounds {
    std::int16_t leastDx = 0, greatestDx = 0, leastDy = 0, greatestDy = 0;
};

class SourceOffsetMap {
public:
    // The drawn columns 1..599 of a row fall into runs of this many columns (the first run
    // starts at column 1); the gather decides per run whether its sources lie inside.
    static constexpr int kRunLength = 32;
    static constexpr int kRunsPerRow = (kViewSize - 1 + kRunLength - 1) / kRunLength;

    SourceOffsetMap()
        : offsets_(kViewSize * kViewSize),
          bounds_(kViewSize * kRunsPerRow),
          rowBounds_(kViewSize) {}

    // Output pixel (x, y), 1 <= x, y <= 599: the source point is (LensX + dx, LensY + dy).
    const SourceOffset& at(int x, int y) const { return offsets_[y * kViewSize + x]; }
    // Row y, indexed by x; entry 0 belongs to the never drawn column 0.
    const SourceOffset* row(int y) const { return &offsets_[y * kViewSize]; }
    // The bounds of run `run` (0 .. kRunsPerRow - 1) of row y.
    const OffsetBounds& bounds(int y, int run) const { return bounds_[y * kRunsPerRow + run]; }
    // The bounds of the drawn columns of row y: the gather of a row that lies wholly inside or
    // outside the picture needs no look at its runs.
    const OffsetBounds& rowBounds(int y) const { return rowBounds_[y]; }
    // Whether every offset of the row fitted 16 bits.  Only absurd tables do not; the offsets
    // of such a map are not to be used, and its views take the per-pixel arithmetic.
    bool complete() const { return complete_; }

private:
    friend bool BuildMapRows(const TLensRow& row, const FloatEntries& entries, bool vector,
                             SourceOffsetMap& map, int yBegin, int yEnd);
    friend void BuildSourceOffsetMap(const TLensRow& row, SourceOffsetMap& map,
                                     Instructions instructions, RowBands* bands,
                                     const std::function<void(int, int)>& bandDone);
    std::vector<SourceOffset> offsets_;
    std::vector<OffsetBounds> bounds_;
    std::vector<OffsetBounds> rowBounds_;
    bool complete_ = true;
    // What the vector loops take of each output pixel whatever the row, made with the first
    // map built into this memory.
    std::optional<ViewGeometry> geometry_;
};

// The first column of a run and the column after its last.
inline int RunBegin(int run) { return 1 + run * SourceOffsetMap::kRunLength; }
inline int RunEnd(int run) { return std::min(kViewSize, RunBegin(run + 1)); }

// Builds the map of one table row.  Every offset is the one ViewSourcePoint gives with the
// lens centre at (0, 0).
SourceOffsetMap BuildSourceOffsetMap(const TLensRow& row,
                                     Instructions instructions = AvailableInstructions());
// The same into map, in its memory: a map of another row costs no new pages.  With bands, the
// rows are built on two threads.  bandDone, if given, is called with the rows of each band once
// they are built and fit 16 bits, on the thread that built them: what comes next of those rows
// is done while they are in the cache.
using BandDone = std::function<void(int yBegin, int yEnd)>;
void BuildSourceOffsetMap(const TLensRow& row, SourceOffsetMap& map,
                          Instructions instructions = AvailableInstructions(),
                          RowBands* bands = nullptr, const BandDone& bandDone = {});

}  // namespace lens
