#include "lens/lens_rows.h"

#include <cmath>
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
    return Mirrored(optics::ComputeModelRowOfStrength(
                        optics::LensStrengthOfRow(11 - focalLength, model_), model_),
                    reversed_);
}

}  // namespace lens
