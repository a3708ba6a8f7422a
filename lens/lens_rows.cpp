#include "lens/lens_rows.h"

#include <cmath>

namespace lens {

TLensRow LensRows::WholePixelRow(double focalLength) const {
    const bool whole = focalLength == std::round(focalLength);
    if (table_ && whole && focalLength >= kShortestFocalLength &&
        focalLength <= kLongestFocalLength)
        return (*table_)[static_cast<int>(TableRowOfFocalLength(focalLength))];
    return optics::RoundedModelRow(ModelRow(focalLength));
}

optics::ModelRow LensRows::ModelRow(double focalLength) const {
    if (grid_) return grid_->RowAt(focalLength);
    return optics::ComputeModelRowOfStrength(optics::LensStrengthOfRow(11 - focalLength, model_),
                                             model_);
}

}  // namespace lens
