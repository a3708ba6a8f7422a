#pragma once
// The lens options of magnetlinse-render: the focal length or the ampere-turns, the
// accelerating voltage and the energy spread, and the lens printed as JSON.

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "lens/electron_energy.h"

namespace cli {

struct LensOptions {
    double focalLength = 0;                              // 1..10, whole or between
    double voltageKV = lens::optics::kDefaultVoltageKV;  // the accelerating voltage, 0.1..300 kV
    double energySpreadPercent = 0;                      // dU/U of the coloured view, 0..10 %
};

// A value the usage line does not explain: the message says which option and why.
class LensOptionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// --focal, --ampere-turns, --voltage and --energy-spread.
bool IsLensOption(std::string_view name);

// A decimal number with a point or a comma: "5", "3.7", "3,7"; digits on both sides of it.
std::optional<double> ParseDecimal(std::string_view text);

// The lens of the options (name to value): --focal F (1 to 10) or --ampere-turns NI (the focal
// length they amount to at the voltage), --voltage KV (default 10) and --energy-spread PERCENT
// (default 0).  None where the usage line says what is wrong (no focal length, or one that is
// no number from 1 to 10); throws LensOptionError for the other options' values, both --focal
// and --ampere-turns, and ampere-turns outside the lens's range at that voltage.
std::optional<LensOptions> ParseLensOptions(
    const std::map<std::string_view, std::string_view>& options);

// The lens as one JSON object: focal_length, kappa, voltage_kV, ampere_turns, turning_deg
// (Busch's paraxial turning) and more, with a newline.
std::string LensJson(const LensOptions& lens);

}  // namespace cli
