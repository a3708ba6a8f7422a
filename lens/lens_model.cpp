/*
 * Builds the two lens models the program offers, compares models, reverses their current, and
 * turns table rows, focal lengths and view radii into lens strengths and launch angles. The bell
 * model is the loop model with its field replaced and its strengths scaled. Every other function
 * here is plain arithmetic on a model's numbers.
 */
#include "lens/lens_model.h"

#include <numbers>

#include "lens/bell_field.h"
#include "lens/current_loop_field.h"

namespace lens::optics {

namespace {

// Pointer equality settles two nulls and one shared object. Otherwise both fields must exist and
// report IsSameFieldAs, so a null field never equals a present one.
bool SameField(const std::shared_ptr<const LensField>& a,
               const std::shared_ptr<const LensField>& b) {
    if (a == b) return true;
    return a && b && a->IsSameFieldAs(*b);
}

}  // namespace

bool operator==(const LensModel& a, const LensModel& b) {
    return SameField(a.field, b.field) && a.l1 == b.l1 && a.l2 == b.l2 && a.f == b.f &&
           a.s == b.s && a.kappa1 == b.kappa1 && a.deltaKappa == b.deltaKappa;
}

LensModel CurrentLoopLens() {
    return {.field = std::make_shared<const CurrentLoopField>(),
            .l1 = 1.793745202,
            .l2 = 2.006697487,
            .f = 1213.523843,
            .s = 174.3907955,
            .kappa1 = 2.512810934,
            .deltaKappa = 0.1885743230};
}

LensModel BellShapedLens() {
    LensModel model = CurrentLoopLens();
    model.field = std::make_shared<const BellField>();
    // kappa = e B0 a / p, and at the same ampere-turns B0 a is mu0 NI / pi for the bell against
    // mu0 NI / 2 for the loop.
    model.kappa1 *= 2 / std::numbers::pi;
    model.deltaKappa *= 2 / std::numbers::pi;
    return model;
}

LensModel LensOfField(LensFieldKind kind) {
    return kind == LensFieldKind::Bell ? BellShapedLens() : CurrentLoopLens();
}

LensModel WithReversedCurrent(const LensModel& model) {
    // Field, places and scales are copied and only the strengths change sign, so reversing twice
    // gives back an equal model.
    LensModel reversed = model;
    reversed.kappa1 = -model.kappa1;
    reversed.deltaKappa = -model.deltaKappa;
    return reversed;
}

// Only the sign of kappa1 decides, so a model with kappa1 exactly zero counts as forward.
bool HasReversedCurrent(const LensModel& model) { return model.kappa1 < 0; }

double LensStrengthOfRow(double row, const LensModel& model) {
    // A straight line through row 1: with the loop's numbers, row 10 gives 2.512810934 + 9 *
    // 0.1885743230 ≈ 4.20998.
    return model.kappa1 + model.deltaKappa * (row - 1);
}

double LensStrengthOfFocalLength(double focalLength, const LensModel& model) {
    // Focal length 10 gives row 1 and focal length 1 gives row 10. No range check is made here, so
    // focal length 11 gives row 0, which is kappa1 - deltaKappa.
    return LensStrengthOfRow(11 - focalLength, model);
}

// Radius 1 is the axis and gives angle zero; radius 401 with f = 1213.523843 gives 400 / 1213.52 ≈
// 0.3296 rad.
double LaunchAngle(double radius, const LensModel& model) { return (radius - 1) / model.f; }

}  // namespace lens::optics
