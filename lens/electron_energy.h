#pragma once
// The lens model in real units.  In a static magnetic field an electron's path depends only on
// the field over its momentum, so the model's lens strength (unit speed, lengths in the field's
// length a, the field in units of its centre value B0) is
//     kappa = e B0 a / p,
// with p the momentum of an electron accelerated through the voltage U.  The field says how
// B0 a follows the coil's ampere-turns NI (LensField::CentreFieldPerAmpereTurns): for the loop
// B0 a = mu0 NI / 2, so kappa = e mu0 NI / (2 p), independent of the loop radius.  Voltages are
// in volts, momenta in kg m/s.

#include "lens/lens_field.h"
#include "lens/lens_model.h"

namespace lens::optics {

// CODATA 2018 values (e and c exact).
inline constexpr double kElementaryCharge = 1.602176634e-19;     // C
inline constexpr double kElectronMass = 9.1093837015e-31;        // kg
inline constexpr double kSpeedOfLight = 299792458.0;             // m/s
inline constexpr double kVacuumPermeability = 1.25663706212e-6;  // N/A^2

// The accelerating voltages the program offers, in kilovolts.
inline constexpr double kDefaultVoltageKV = 10;
inline constexpr double kLowestVoltageKV = 0.1;
inline constexpr double kHighestVoltageKV = 300;
// The largest energy spread dU/U the program offers, in percent.
inline constexpr double kLargestEnergySpreadPercent = 10;

// The momentum of an electron accelerated from rest through voltage, relativistic:
// p = sqrt(2 m e U (1 + e U / (2 m c^2))).
double ElectronMomentum(double voltage);

// kappa = e B0 a / p(U) with B0 a = c mu0 NI, c the field's CentreFieldPerAmpereTurns, and
// back.
double LensStrengthOfAmpereTurns(double ampereTurns, double voltage, const LensField& field);
double AmpereTurnsOfLensStrength(double kappa, double voltage, const LensField& field);

// The focal length (in the program's relative units) whose strength is kappa, on the model's
// straight line of strengths (LensStrengthOfRow, row = 11 - focal length), and back.  Any real
// value: strengths beyond the table's rows give focal lengths outside 1 .. 10.
// (LensStrengthOfFocalLength, the way back, is in lens_model.h.)
double FocalLengthOfLensStrength(double kappa, const LensModel& model);

// The tenth (as the window's slider sets them) next to a focal length that lies within a
// millionth of it, else the focal length itself: the ampere-turns of a focal length, written
// with a few digits, give back that focal length, and at a whole one its table row.
double SnappedFocalLength(double focalLength);

// The focal length that the ampere-turns amount to at a voltage (snapped), and back.
double FocalLengthOfAmpereTurns(double ampereTurns, double voltage, const LensModel& model);
double AmpereTurnsOfFocalLength(double focalLength, double voltage, const LensModel& model);

// Busch's law: near the axis the lens turns the electrons between the pinhole and the picture
// by (kappa / 2) * integral of B_z along the axis from -l1 to l2, which for the loop is
// (kappa / 2) (l2 / sqrt(1 + l2^2) + l1 / sqrt(1 + l1^2)).  In radians.
double BuschTurning(double kappa, const LensModel& model);

// The strength at which a nominal electron (accelerated through voltage) follows the path of
// one of energy voltage * (1 + relativeEnergy) at the same current: kappa p(U) / p(U (1 + d)).
double LensStrengthAtEnergy(double kappa, double voltage, double relativeEnergy);

// The strengths of the three colour channels of the coloured view: red at U (1 - spread),
// green at U, blue at U (1 + spread); spread is dU/U (0.05 for 5 %).
struct ChannelStrengths {
    double red = 0, green = 0, blue = 0;
};
ChannelStrengths ChannelStrengthsAt(double kappa, double voltage, double spread);

}  // namespace lens::optics
