/*
 * Reads and checks the options for a column of two lenses, then adds the column's figures to the
 * lens's JSON. ResolveColumnOptions has to run once the lens options are known, because an ni=
 * value of the second lens is read at the voltage. It also rejects option pairs that do not go
 * together. WithColumnFigures then builds the column from the first lens's forward model and the
 * second lens. It computes the column's figures and, when an object is given, its image, and
 * splices these members into the object LensJson wrote.
 */
#include "cli/column_options.h"

#include <cmath>
#include <cstdio>
#include <numbers>

#include "cli/usage_error.h"
#include "lens/column_figures.h"
#include "lens/electron_energy.h"
#include "lens/lens_table.h"
#include "lens/scene_query.h"

namespace cli {

namespace {

namespace optics = lens::optics;

// Bounds of --object-distance in loop radii, both inclusive: 0.1 and 1000 are accepted, 0.09 is
// not.
constexpr double kNearestObject = 0.1;
constexpr double kFarthestObject = 1000;

UsageError NoSecondLens(std::string_view text) {
    return UsageError(base::Message(
        GERMAN_TEXT("cli",
                    "--second-lens: die zweite Linse ist FELD:F:ABSTAND[:reversed], FELD loop oder "
                    "bell, F die Brennweite von 1 bis 10 oder ni=AMPEREWINDUNGEN, ABSTAND in "
                    "Schleifenradien von 0,5 bis 20 (wie loop:10:8 oder bell:ni=1500:5:reversed), "
                    "nicht \"%1\""),
        {base::Literal(std::string(text))}));
}

// "name": value members of a JSON object, numbers with 12 significant digits as LensJson's.
std::string Member(const char* name, std::optional<double> value) {
    // When there is no value, the text stays "null", so a figure the column lacks (an intermediate
    // image, say) is written as JSON null instead of being left out. The result starts with ", ",
    // so it can only follow a member already written: Member("distance", 8) gives , "distance": 8.
    char text[48] = "null";
    if (value) std::snprintf(text, sizeof text, "%.12g", *value);
    return ", \"" + std::string(name) + "\": " + text;
}

// The strength is found from the focal length in the second lens's own field model, and the
// ampere-turns from that strength at the voltage in volts. A reversed current flips the sign of
// kappa and of the ampere-turns only; the focal length and distance stay positive.
std::string SecondLensJson(const optics::SecondLens& second, double voltageKV) {
    const optics::LensModel model = optics::LensOfField(second.field);
    const double kappa = optics::LensStrengthOfFocalLength(second.focalLength, model);
    const double ampereTurns =
        optics::AmpereTurnsOfLensStrength(kappa, voltageKV * 1e3, *model.field);
    const std::string members =
        std::string("\"field\": \"") +
        (second.field == optics::LensFieldKind::Bell ? "bell" : "loop") + "\"" +
        Member("focal_length", second.focalLength) + Member("distance", second.distance) +
        Member("kappa", second.reversedCurrent ? -kappa : kappa) +
        Member("ampere_turns", second.reversedCurrent ? -ampereTurns : ampereTurns) +
        ", \"reversed_current\": " + (second.reversedCurrent ? "true" : "false");
    return ", \"second_lens\": {" + members + "}";
}

// The column's rotations come in radians: pi/2 becomes 90.
double Degrees(double radians) { return radians * 180 / std::numbers::pi; }

}  // namespace

// ampereTurnsRange is set when the ni= ampere-turns give no focal length from 1 to 10 at this
// voltage, and that case gets its own message. Any other text that yields no lens gets the general
// message on the option's form.
optics::SecondLens ParseSecondLens(std::string_view text, double voltageKV) {
    const lens::SecondLensRead read = lens::ReadSecondLens(text, voltageKV);
    if (read.ampereTurnsRange)
        throw UsageError(base::Message(
            GERMAN_TEXT("cli",
                        "--second-lens: die Durchflutung in \"%1\" ergibt bei der Spannung keine "
                        "Brennweite von 1 bis 10"),
            {base::Literal(std::string(text))}));
    if (!read.lens) throw NoSecondLens(text);
    return read.lens->lens;
}

// ParseDecimal takes "0,5" as well as "0.5". Text that is no number gets the same message as a
// value out of range.
double ParseObjectDistance(std::string_view text) {
    const auto distance = ParseDecimal(text);
    if (!distance || *distance < kNearestObject || *distance > kFarthestObject)
        throw UsageError(base::Message(
            GERMAN_TEXT("cli",
                        "--object-distance: der Gegenstand steht 0,1 bis 1000 Schleifenradien vor "
                        "der ersten Linse, nicht \"%1\""),
            {base::Literal(std::string(text))}));
    return *distance;
}

// The second lens is parsed first because every later check depends on column.second. That member
// may already hold the scene's lens, so --sweep and --table are refused for a lens from --scene
// too.
void ResolveColumnOptions(ColumnOptions& column, const std::set<std::string_view>& given,
                          const LensOptions& lens) {
    if (column.secondLensText)
        column.second = ParseSecondLens(*column.secondLensText, lens.voltageKV);
    if (column.second) {
        if (given.contains("--sweep"))
            throw UsageError(GERMAN_TEXT(
                "cli",
                "--second-lens geht nicht zusammen mit --sweep: die zweite Linse behält ihre "
                "Stärke, während die erste läuft"));
        if (given.contains("--table"))
            throw UsageError(GERMAN_TEXT(
                "cli",
                "--second-lens geht nicht zusammen mit --table: die Zeilen der Säule aus zwei "
                "Linsen werden berechnet"));
    }
    if (column.objectDistanceText) {
        if (!column.second || !given.contains("--print-lens"))
            throw UsageError(GERMAN_TEXT(
                "cli", "--object-distance gilt nur mit --second-lens und --print-lens"));
        column.objectDistance = ParseObjectDistance(*column.objectDistanceText);
    }
}

// Without a second lens, the JSON is returned unchanged. firstForward is the first lens for the
// forward current; whether its current is reversed is passed to ColumnOf separately.
std::string WithColumnFigures(const std::string& lensJson, const LensOptions& lens,
                              const ColumnOptions& column, const optics::LensModel& firstForward) {
    if (!column.second) return lensJson;
    const optics::Column lenses =
        optics::ColumnOf(firstForward, lens.focalLength, lens.reversedCurrent, *column.second);
    const optics::ColumnFigures figures = optics::ComputeColumnFigures(lenses);
    std::string members = SecondLensJson(*column.second, lens.voltageKV) +
                          Member("column_focal_length", figures.focalLength) +
                          Member("column_focal_point", figures.focalPoint) +
                          Member("column_rotation_deg", Degrees(figures.rotation));
    if (column.objectDistance) {
        const optics::ColumnImage image =
            optics::ComputeColumnImage(lenses, -*column.objectDistance);
        members += Member("object_distance", *column.objectDistance) +
                   Member("intermediate_image", image.intermediateImage) +
                   Member("final_image", image.finalImage) +
                   Member("column_magnification", image.magnification) +
                   Member("image_rotation_deg", Degrees(image.rotation));
    }
    // The object ends in "}\n": the members go before its closing brace.
    const std::size_t close = lensJson.rfind('}');
    // Searching from the end finds the outer object's brace, not the nested channels' brace.
    // Everything after it, including the newline, is kept after the new members.
    return lensJson.substr(0, close) + members + lensJson.substr(close);
}

}  // namespace cli
