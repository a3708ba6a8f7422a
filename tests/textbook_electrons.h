#pragma once
// Electron physics from textbook formulas, for checking the lens model's real units
// independently of the program's own expressions.

#include <cmath>

namespace textbook {

inline constexpr double kElementaryCharge = 1.602176634e-19;  // C
inline constexpr double kSpeedOfLight = 299792458.0;          // m/s
inline constexpr double kVacuumPermeability = 1.25663706212e-6;
inline constexpr double kElectronRestEnergyEV = 510998.95;

// p c = sqrt(T^2 + 2 T m c^2) for the kinetic energy T in electron volts; p in kg m/s.
inline double MomentumOfKineticEnergy(double electronVolts) {
    const double pc =
        std::sqrt(electronVolts * electronVolts + 2 * electronVolts * kElectronRestEnergyEV);
    return pc * kElementaryCharge / kSpeedOfLight;
}

// The program's strengths: kappa_1 at focal length 10, delta kappa more a unit shorter.
inline constexpr double kKappa1 = 2.512810934;
inline constexpr double kDeltaKappa = 0.1885743230;
inline double StrengthOfFocalLength(double f) { return kKappa1 + (10 - f) * kDeltaKappa; }
inline double FocalLengthOfStrength(double kappa) { return 10 - (kappa - kKappa1) / kDeltaKappa; }

}  // namespace textbook
