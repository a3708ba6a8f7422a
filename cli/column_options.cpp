#include "cli/column_options.h"

#include <cmath>
#include <cstdio>
#include <numbers>
#include <vector>

#include "cli/usage_error.h"
#include "lens/column_figures.h"
#include "lens/electron_energy.h"
#include "lens/lens_table.h"

namespace cli {

namespace {

namespace optics = lens::optics;

constexpr double kNearestObject = 0.1;
constexpr double kFarthestObject = 1000;

std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

UsageError NoSecondLens(std::string_view text) {
    return UsageError(base::Message(
        GERMAN_TEXT("cli",
                    "--second-lens: die zweite Linse ist FELD:F:ABSTAND[:reversed], FELD loop oder "
                    "bell, F die Brennweite von 1 bis 10 oder ni=AMPEREWINDUNGEN, ABSTAND in "
                    "Schleifenradien von 0,5 bis 20 (wie loop:10:8 oder bell:ni=1500:5:reversed), "
                    "nicht \"%1\""),
        {base::Literal(std::string(text))}));
}

std::optional<optics::LensFieldKind> FieldNamed(std::string_view name) {
    if (name == "loop") return optics::LensFieldKind::CurrentLoop;
    if (name == "bell") return optics::LensFieldKind::Bell;
    return std::nullopt;
}

// The focal length and direction that ni=AMPERE_TURNS amounts to, or F on the scale.
struct Strength {
    double focalLength = 0;
    bool reversed = false;
};

std::optional<Strength> StrengthOf(std::string_view text, double voltageKV,
                                   optics::LensFieldKind field, std::string_view whole) {
    if (!text.starts_with("ni=")) {
        const auto focal = ParseDecimal(text);
        if (!focal || *focal < lens::kShortestFocalLength || *focal > lens::kLongestFocalLength)
            return std::nullopt;
        return Strength{*focal, false};
    }
    text.remove_prefix(3);
    const bool reversed = text.starts_with('-');
    const auto ampereTurns = ParseDecimal(reversed ? text.substr(1) : text);
    if (!ampereTurns) return std::nullopt;
    const double focal =
        optics::FocalLengthOfAmpereTurns(*ampereTurns, voltageKV * 1e3, optics::LensOfField(field));
    if (focal < lens::kShortestFocalLength || focal > lens::kLongestFocalLength)
        throw UsageError(base::Message(
            GERMAN_TEXT("cli",
                        "--second-lens: die Durchflutung in \"%1\" ergibt bei der Spannung keine "
                        "Brennweite von 1 bis 10"),
            {base::Literal(std::string(whole))}));
    return Strength{focal, reversed};
}

// "name": value members of a JSON object, numbers with 12 significant digits as LensJson's.
std::string Member(const char* name, std::optional<double> value) {
    char text[48] = "null";
    if (value) std::snprintf(text, sizeof text, "%.12g", *value);
    return ", \"" + std::string(name) + "\": " + text;
}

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

double Degrees(double radians) { return radians * 180 / std::numbers::pi; }

}  // namespace

optics::SecondLens ParseSecondLens(std::string_view text, double voltageKV) {
    const std::vector<std::string_view> parts = Split(text, ':');
    if (parts.size() < 3 || parts.size() > 4 || (parts.size() == 4 && parts[3] != "reversed"))
        throw NoSecondLens(text);
    const auto field = FieldNamed(parts[0]);
    if (!field) throw NoSecondLens(text);
    const auto strength = StrengthOf(parts[1], voltageKV, *field, text);
    const auto distance = ParseDecimal(parts[2]);
    if (!strength || !distance || *distance < optics::kShortestLensDistance ||
        *distance > optics::kLongestLensDistance)
        throw NoSecondLens(text);
    return {.field = *field,
            .focalLength = strength->focalLength,
            .reversedCurrent = strength->reversed || parts.size() == 4,
            .distance = *distance};
}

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

void ResolveColumnOptions(ColumnOptions& column, const std::set<std::string_view>& given,
                          const LensOptions& lens) {
    if (column.secondLensText) {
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
        column.second = ParseSecondLens(*column.secondLensText, lens.voltageKV);
    }
    if (column.objectDistanceText) {
        if (!column.second || !given.contains("--print-lens"))
            throw UsageError(GERMAN_TEXT(
                "cli", "--object-distance gilt nur mit --second-lens und --print-lens"));
        column.objectDistance = ParseObjectDistance(*column.objectDistanceText);
    }
}

optics::LensModel ViewModel(const LensOptions& lens, const ColumnOptions& column,
                            const optics::LensModel& firstForward) {
    if (!column.second) return firstForward;
    return optics::ColumnLensModel(firstForward, lens.focalLength, lens.reversedCurrent,
                                   *column.second);
}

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
    return lensJson.substr(0, close) + members + lensJson.substr(close);
}

}  // namespace cli
