#include "lens/model_row.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "lens/pixel_arithmetic.h"

namespace lens::optics {

namespace {

// The largest estimated error of one adaptive step, in loop radii per radian of launch angle:
// near the axis the paths, and their errors, shrink with the angle, and a fixed tolerance
// would leave the small entries (and the turning of the image they carry) coarse.  With it
// every entry of every row lies within about 2e-3 pixels of the fixed-step trace, at a tenth
// of its cost.
constexpr double kStepTolerancePerRadian = 1e-5;
// The floor keeps the electron on the axis (radius 1, no error at all) from shrinking its
// steps over rounding noise.
constexpr double kLeastStepTolerance = 1e-12;

AdaptiveTraceSetup AdaptiveSetup(double alpha, const LensModel& model) {
    return {-model.l1, model.l2, std::max(kStepTolerancePerRadian * alpha, kLeastStepTolerance)};
}

ModelEntry EntryOfLanding(const LandingPoint& p, const LensModel& model) {
    return {model.s * p.x, -model.s * p.y};
}

TraceSetup FixedStepSetup(const LensModel& model) { return {-model.l1, model.l2}; }

}  // namespace

ModelEntry ComputeModelEntry(int row, int radius, const LensModel& model) {
    const LandingPoint p = TraceElectron(*model.field, LaunchAngle(radius, model),
                                         LensStrengthOfRow(row, model), FixedStepSetup(model));
    return EntryOfLanding(p, model);
}

ModelRow ComputeModelRow(double focalLength, const LensModel& model) {
    return ComputeModelRowOfStrength(LensStrengthOfFocalLength(focalLength, model), model);
}

ModelRow ComputeModelRowOfStrength(double kappa, const LensModel& model) {
    ModelRow row;
    for (int radius = 1; radius <= lens::kLensRadii; ++radius) {
        const double alpha = LaunchAngle(radius, model);
        // Without exceptions: the browser edition has none.
        const std::optional<LandingPoint> landing =
            TryTraceElectronAdaptive(*model.field, alpha, kappa, AdaptiveSetup(alpha, model));
        row[radius] = landing ? EntryOfLanding(*landing, model) : kUnreachedEntry;
    }
    return row;
}

ModelRow ComputeModelRowCarefully(double focalLength, const LensModel& model) {
    const double kappa = LensStrengthOfFocalLength(focalLength, model);
    const TraceSetup setup = FixedStepSetup(model);
    ModelRow row;
    for (int radius = 1; radius <= lens::kLensRadii; ++radius)
        row[radius] = EntryOfLanding(
            TraceElectron(*model.field, LaunchAngle(radius, model), kappa, setup), model);
    return row;
}

lens::TLensRow RoundedModelRow(const ModelRow& row) {
    lens::TLensRow rounded;
    for (int radius = 1; radius <= lens::kLensRadii; ++radius)
        rounded[radius] = {lens::RoundHalfEven(row[radius].radial),
                           lens::RoundHalfEven(row[radius].tangential)};
    return rounded;
}

std::vector<Vec3> ElectronPathAt(double focalLength, double radius, const LensModel& model) {
    return TraceElectronPath(*model.field, LaunchAngle(radius, model),
                             LensStrengthOfFocalLength(focalLength, model), FixedStepSetup(model));
}

}  // namespace lens::optics
