#include "lens/lens_column.h"

#include "lens/column_field.h"
#include "lens/electron_energy.h"

namespace lens::optics {

namespace {

double Signed(double kappa, bool reversed) { return reversed ? -kappa : kappa; }

}  // namespace

Column ColumnOf(const LensModel& firstForward, double firstFocalLength, bool firstReversed,
                const SecondLens& second) {
    const LensModel secondForward = LensOfField(second.field);
    return {
        .first = {firstForward.field,
                  Signed(LensStrengthOfFocalLength(firstFocalLength, firstForward), firstReversed),
                  0},
        .second = {secondForward.field,
                   Signed(LensStrengthOfFocalLength(second.focalLength, secondForward),
                          second.reversedCurrent),
                   second.distance},
    };
}

LensModel ColumnLensModel(const LensModel& firstForward, double firstFocalLength,
                          bool firstReversed, const SecondLens& second) {
    const Column column = ColumnOf(firstForward, firstFocalLength, firstReversed, second);
    // Both strengths signed as they run; the forward model's field is the first's at its
    // forward current, so the second's weight is the ratio of the two.
    const double weight = column.second.kappa / column.first.kappa;
    LensModel model = firstForward;
    model.field = std::make_shared<const ColumnField>(firstForward.field, column.second.field,
                                                      weight, -second.distance);
    model.l1 = firstForward.l1 + second.distance;
    return model;
}

}  // namespace lens::optics
