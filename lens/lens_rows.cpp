#include "lens/lens_rows.h"

#include <cmath>
#include <deque>
#include <mutex>
#include <optional>
#include <type_traits>

namespace lens {

namespace {

template <class Row>
Row Mirrored(Row row, bool reversed) {
    if (reversed)
        for (auto& entry : row.entries) {
            if constexpr (std::is_same_v<Row, TLensRow>)
                entry.Tangential = -entry.Tangential;
            else
                entry.tangential = -entry.tangential;
        }
    return row;
}

}  // namespace

// The rows computed last, by focal length, for any thread.  A slider drag with an energy spread
// needs the rows of two channels between the grid's each frame, each a trace of 425 electrons:
// dragged back, it finds them here.
class LensRows::ComputedRows {
public:
    // About 3 MB: the channels of a drag over the whole scale and back.
    static constexpr std::size_t kMostRows = 400;

    std::optional<optics::ModelRow> Find(double focalLength) const {
        const std::lock_guard lock(mutex_);
        for (const Kept& kept : rows_)
            if (kept.focalLength == focalLength) return kept.row;
        return std::nullopt;
    }
    void Keep(double focalLength, const optics::ModelRow& row) {
        const std::lock_guard lock(mutex_);
        for (const Kept& kept : rows_)
            if (kept.focalLength == focalLength) return;
        if (rows_.size() == kMostRows) rows_.pop_front();
        rows_.push_back({focalLength, row});
    }

private:
    struct Kept {
        double focalLength;
        optics::ModelRow row;
    };
    mutable std::mutex mutex_;
    std::deque<Kept> rows_;
};

LensRows::LensRows(const optics::LensModel& model, std::shared_ptr<const TLensTable> table,
                   std::shared_ptr<const optics::ModelRowGrid> grid)
    : model_(model),
      table_(std::move(table)),
      grid_(std::move(grid)),
      computed_(std::make_shared<ComputedRows>()) {}

TLensRow LensRows::WholePixelRow(double focalLength) const {
    const bool whole = focalLength == std::round(focalLength);
    if (table_ && whole && focalLength >= kShortestFocalLength &&
        focalLength <= kLongestFocalLength)
        return Mirrored((*table_)[static_cast<int>(TableRowOfFocalLength(focalLength))], reversed_);
    // Rounding ties to even is symmetric: the rounded mirrored row is the mirrored rounded one.
    return optics::RoundedModelRow(ModelRow(focalLength));
}

optics::ModelRow LensRows::ModelRow(double focalLength) const {
    if (grid_)
        if (std::optional<optics::ModelRow> row = grid_->ExactRow(focalLength))
            return Mirrored(*row, reversed_);
    if (std::optional<optics::ModelRow> row = computed_->Find(focalLength))
        return Mirrored(*row, reversed_);
    const optics::ModelRow row = optics::ComputeModelRowOfStrength(
        optics::LensStrengthOfRow(11 - focalLength, model_), model_);
    computed_->Keep(focalLength, row);
    return Mirrored(row, reversed_);
}

}  // namespace lens
