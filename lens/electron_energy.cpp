/*
 * Converts between a coil's ampere-turns, the model's lens strength kappa and the program's focal
 * lengths, and rescales kappa to other electron energies for the coloured view. Every conversion
 * divides by ElectronMomentum, so the same ampere-turns give a smaller kappa at a higher voltage.
 */
#include "lens/electron_energy.h"

#include <cmath>

namespace lens::optics {

namespace {

// Only focal lengths within a millionth of a tenth are snapped to it.
constexpr double kSnapDistance = 1e-6;

}  // namespace

double ElectronMomentum(double voltage) {
    const double restEnergy = kElectronMass * kSpeedOfLight * kSpeedOfLight;
    const double energy = kElementaryCharge * voltage;
    return std::sqrt(2 * kElectronMass * energy * (1 + energy / (2 * restEnergy)));
}

double LensStrengthOfAmpereTurns(double ampereTurns, double voltage, const LensField& field) {
    return kElementaryCharge * kVacuumPermeability * ampereTurns *
           field.CentreFieldPerAmpereTurns() / ElectronMomentum(voltage);
}

double AmpereTurnsOfLensStrength(double kappa, double voltage, const LensField& field) {
    return ElectronMomentum(voltage) * kappa / field.CentreFieldPerAmpereTurns() /
           (kElementaryCharge * kVacuumPermeability);
}

double FocalLengthOfLensStrength(double kappa, const LensModel& model) {
    // For example, kappa equal to kappa1 gives row 1 and focal length 10, and kappa1 + deltaKappa
    // gives row 2 and focal length 9.
    const double row = 1 + (kappa - model.kappa1) / model.deltaKappa;
    return 11 - row;
}

double SnappedFocalLength(double focalLength) {
    // For example, 3.4999996 snaps to 3.5, while 3.49 is kept.
    const double tenth = std::round(focalLength * 10) / 10;
    return std::abs(focalLength - tenth) <= kSnapDistance ? tenth : focalLength;
}

double FocalLengthOfAmpereTurns(double ampereTurns, double voltage, const LensModel& model) {
    return SnappedFocalLength(FocalLengthOfLensStrength(
        LensStrengthOfAmpereTurns(ampereTurns, voltage, *model.field), model));
}

double AmpereTurnsOfFocalLength(double focalLength, double voltage, const LensModel& model) {
    return AmpereTurnsOfLensStrength(LensStrengthOfFocalLength(focalLength, model), voltage,
                                     *model.field);
}

double BuschTurning(double kappa, const LensModel& model) {
    return kappa / 2 * IntegralOfAxialField(*model.field, -model.l1, model.l2);
}

double LensStrengthAtEnergy(double kappa, double voltage, double relativeEnergy) {
    // With no spread, the three channel strengths are exactly kappa, so the coloured view's rows
    // compare equal.
    if (relativeEnergy == 0) return kappa;
    return kappa * ElectronMomentum(voltage) / ElectronMomentum(voltage * (1 + relativeEnergy));
}

ChannelStrengths ChannelStrengthsAt(double kappa, double voltage, double spread) {
    // Red's lower energy gives a smaller momentum and so a larger kappa: red is bent the most.
    return {LensStrengthAtEnergy(kappa, voltage, -spread), kappa,
            LensStrengthAtEnergy(kappa, voltage, spread)};
}

}  // namespace lens::optics
