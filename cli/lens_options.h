#pragma once
// The lens options of magnetlinse-render: the focal length or the ampere-turns, the
// accelerating voltage and the energy spread, and the lens printed as JSON.

#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "lens/electron_energy.h"
#include "lens/lens_model.h"

namespace cli {

struct LensOptions {
    // 1..10, whole or between; beyond for ampere-turns of weaker or stronger lenses
    double focalLength = 0;
    double voltageKV = lens::optics::kDefaultVoltageKV;  // the accelerating voltage, 0.1..300 kV
    double energySpreadPercent = 0;                      // dU/U of the coloured view, 0..10 %
    lens::optics::LensFieldKind field = lens::optics::LensFieldKind::CurrentLoop;
    bool reversedCurrent = false;        // negative ampere-turns
    std::optional<double> loopRadiusMM;  // the lengths of --print-lens also in millimetres
};

// The value of --field: "loop" or "bell".  Throws UsageError for any other.
lens::optics::LensFieldKind ParseField(std::string_view text);
// The value of --loop-radius in millimetres.  Throws UsageError for a value outside the range.
double ParseLoopRadiusMM(std::string_view text);

// A decimal number with a point or a comma: "5", "3.7", "3,7"; digits on both sides of it.
std::optional<double> ParseDecimal(std::string_view text);

// The values of --voltage and --energy-spread.  Throw UsageError for a value outside the range.
double ParseVoltageKV(std::string_view text);
double ParseEnergySpreadPercent(std::string_view text);

// The focal length that the ampere-turns of --ampere-turns amount to at the voltage in the
// field's lens (on the scale's line of strengths, beyond 1 .. 10 for weaker and stronger lenses),
// and whether the current runs the other way (a minus sign: the same focal length).  Throws
// UsageError for a value that is no number, and for one outside the lens's range (none to three
// times the ampere-turns of focal length 1), which the message names at that voltage.
struct CoilCurrent {
    double focalLength = 0;
    bool reversed = false;
};
CoilCurrent CoilCurrentOfAmpereTurns(std::string_view text, double voltageKV,
                                     lens::optics::LensFieldKind field);

// Whether an option that a render needs may be left out, given the options given: --focal
// where --ampere-turns takes its place, --source, --lens and --out with --print-lens or
// --print-paths, --source, --lens and --focal with --scene.
bool MayBeLeftOut(std::string_view needed, const std::set<std::string_view>& given);

// The lens as one JSON object: field, focal_length, table_row, on_focal_scale, kappa, voltage_kV,
// ampere_turns, electron_plane_turning_deg (Busch's paraxial turning of the electrons' plane, also
// under its older name turning_deg), the lens's own figures (objective_focal_length, ..., in loop
// radii, and in millimetres with a loop radius) and more, with a newline.  model is the field's,
// for the current's forward direction.
std::string LensJson(const LensOptions& lens, const lens::optics::LensModel& model);

}  // namespace cli
