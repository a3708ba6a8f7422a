/*
 * Parses and checks the lens options of the command line and writes the lens as one JSON object.
 * Numbers are read by ParseDecimal, which accepts a point or a comma. The range parsers throw
 * UsageError with a message naming the range and the text given. CoilCurrentOfAmpereTurns turns
 * ampere-turns into a focal length at the voltage and field. LensJson takes the lens strength from
 * the focal length in the possibly reversed model. It then builds the object with JsonObject,
 * adding the three colour channels and the lens's figures, which are null when the lens has none.
 */
#include "cli/lens_options.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <optional>
#include <stdexcept>
#include <utility>

#include "cli/usage_error.h"
#include "lens/electron_energy.h"
#include "lens/lens_figures.h"
#include "lens/lens_table.h"
#include "lens/scene.h"

namespace cli {

namespace {

namespace optics = lens::optics;

// what is a format whose places %1 and %2 take the range, %3 the value given.
double ValueInRange(std::string_view text, double lowest, double highest, base::Text what) {
    // Both ends are inclusive. With 0..10, "10" is returned, while "10.5" and "abc" throw the same
    // message.
    const auto value = ParseDecimal(text);
    if (!value || *value < lowest || *value > highest)
        throw UsageError(
            base::Message(what, {base::Decimal(lowest), base::Decimal(highest),
                                 base::Literal(std::string(text))}));
    return *value;
}

double AmpereTurnsAt(double focalLength, double voltageKV, const optics::LensModel& model) {
    // The lens functions take volts, so kilovolts are multiplied by 1000.
    return optics::AmpereTurnsOfFocalLength(focalLength, voltageKV * 1e3, model);
}

// "name": value pairs of a JSON object, numbers with 12 significant digits.
class JsonObject {
public:
    JsonObject& Add(const char* name, double value) {
        char text[48];
        // %.12g keeps at most 12 significant digits and drops trailing zeros: 3.7 becomes "3.7",
        // and 0.0000001 becomes "1e-07".
        std::snprintf(text, sizeof text, "%.12g", value);
        return AddRaw(name, text);
    }
    JsonObject& AddNull(const char* name) { return AddRaw(name, "null"); }
    JsonObject& Add(const char* name, bool value) { return AddRaw(name, value ? "true" : "false"); }
    JsonObject& Add(const char* name, const char* text) {
        return AddRaw(name, "\"" + std::string(text) + "\"");
    }
    // Nests another object's full text as the value; this is how "channels" holds its three colour
    // objects.
    JsonObject& Add(const char* name, const JsonObject& object) {
        return AddRaw(name, object.Text());
    }
    std::string Text() const { return "{" + members_ + "}"; }

private:
    std::string members_;
    // Members appear in the order of the Add calls, and only the first has no leading comma. Names
    // are not checked for repeats, so adding a name twice writes it twice.
    JsonObject& AddRaw(const char* name, const std::string& value) {
        members_ += (members_.empty() ? "\"" : ", \"") + std::string(name) + "\": " + value;
        return *this;
    }
};

// relativeEnergy is the channel's fractional energy offset. With 100 kV and -0.02, the channel's
// voltage_kV is 98, and its strength and focal length are computed at that energy in the same
// model.
JsonObject ChannelJson(double kappa, double voltageKV, double relativeEnergy,
                       const optics::LensModel& model) {
    const double strength = optics::LensStrengthAtEnergy(kappa, voltageKV * 1e3, relativeEnergy);
    return JsonObject()
        .Add("voltage_kV", voltageKV * (1 + relativeEnergy))
        .Add("kappa", strength)
        .Add("focal_length", optics::FocalLengthOfLensStrength(strength, model));
}

}  // namespace

// Only the first comma becomes a point, so "1,2,3" fails the digit check. A number without a point
// gets the fraction "0" only for that check, so "5" passes. ".5", "5." and "-3" all fail, so no
// sign is accepted; CoilCurrentOfAmpereTurns strips a minus itself.
std::optional<double> ParseDecimal(std::string_view text) {
    std::string number(text);
    if (const auto comma = number.find(','); comma != std::string::npos) number[comma] = '.';
    const auto point = number.find('.');
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    const std::string_view whole = std::string_view(number).substr(0, point);
    const std::string_view fraction =
        point == std::string::npos ? "0" : std::string_view(number).substr(point + 1);
    if (whole.empty() || fraction.empty() || !std::ranges::all_of(whole, isDigit) ||
        !std::ranges::all_of(fraction, isDigit))
        return std::nullopt;
    double value = 0;
    // from_chars ignores the locale, so the point set above is always read as the decimal
    // separator.
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error != std::errc() || end != number.data() + number.size()) return std::nullopt;
    return value;
}

double ParseVoltageKV(std::string_view text) {
    return ValueInRange(text, optics::kLowestVoltageKV, optics::kHighestVoltageKV,
                        GERMAN_TEXT("cli",
                                    "--voltage: die Beschleunigungsspannung in kV reicht von %1 "
                                    "bis %2, nicht \"%3\""));
}

double ParseEnergySpreadPercent(std::string_view text) {
    return ValueInRange(text, 0, optics::kLargestEnergySpreadPercent,
                        GERMAN_TEXT("cli",
                                    "--energy-spread: die Energiebreite in Prozent reicht von %1 "
                                    "bis %2, nicht \"%3\""));
}

optics::LensFieldKind ParseField(std::string_view text) {
    // The comparison is exact and case-sensitive: "Loop" throws.
    if (text == "loop") return optics::LensFieldKind::CurrentLoop;
    if (text == "bell") return optics::LensFieldKind::Bell;
    throw UsageError(base::Message(
        GERMAN_TEXT("cli",
                    "--field: das Linsenfeld ist loop (die Stromschleife) oder bell (Glasers "
                    "Glockenfeld), nicht \"%1\""),
        {base::Literal(std::string(text))}));
}

double ParseLoopRadiusMM(std::string_view text) {
    return ValueInRange(
        text, 0.001, 10000,
        GERMAN_TEXT("cli",
                    "--loop-radius: der Schleifenradius in mm reicht von %1 bis %2, nicht "
                    "\"%3\""));
}

// The range named in the message, from none to three times the ampere-turns of focal length 1,
// is rounded inwards to tenths of an ampere-turn, so that every value in it is taken; it is that
// of either direction of the current.
CoilCurrent CoilCurrentOfAmpereTurns(std::string_view text, double voltageKV,
                                     optics::LensFieldKind field) {
    // The minus is removed before ParseDecimal, which takes no sign. "-1500" gives magnitude 1500
    // and reversed true, and "--5" fails.
    const bool reversed = text.starts_with('-');
    const auto magnitude = ParseDecimal(reversed ? text.substr(1) : text);
    const std::optional<double> ampereTurns =
        magnitude ? std::optional<double>(reversed ? -*magnitude : *magnitude) : std::nullopt;
    if (!ampereTurns)
        throw UsageError(base::Message(
            GERMAN_TEXT("cli",
                        "--ampere-turns: die Durchflutung in Amperewindungen muss eine Zahl "
                        "sein, nicht \"%1\""),
            {base::Literal(std::string(text))}));
    const lens::AmpereTurnsRange range = lens::AmpereTurnsRangeAt(voltageKV, field);
    // Only the magnitude is compared, so both directions of the current share one range. A
    // magnitude is never negative, so only the upper bound is checked, and 0 passes. The limit is
    // inclusive.
    if (*magnitude <= range.strongest)
        return {lens::FocalLengthOfAmpereTurns(*magnitude, voltageKV, field), reversed};
    throw UsageError(base::Message(
        GERMAN_TEXT("cli",
                    "--ampere-turns: %1 A liegt außerhalb des Bereichs der Linse, bei %2 kV von "
                    "0 A bis %3 A (dreimal die Durchflutung der Brennweite 1)"),
        {base::Decimal(*ampereTurns), base::Decimal(voltageKV), base::Decimal(range.strongest)}));
}

bool MayBeLeftOut(std::string_view needed, const std::set<std::string_view>& given) {
    // --scene comes first: it stands in for --focal, --source and --lens. --out can only be left
    // out with a print option, so --scene alone still needs --out.
    if (given.contains("--scene") &&
        (needed == "--focal" || needed == "--source" || needed == "--lens"))
        return true;
    if (needed == "--focal") return given.contains("--ampere-turns");
    return (given.contains("--print-lens") || given.contains("--print-paths")) &&
           (needed == "--source" || needed == "--lens" || needed == "--out");
}

namespace {

const char* FieldName(optics::LensFieldKind field) {
    return field == optics::LensFieldKind::Bell ? "bell" : "loop";
}

// The lens's own figures in loop radii, and each length also in millimetres (the same key with
// _mm) when the loop's radius is given.
// A lens too weak to bring a parallel ray to the axis (a coil of no current, say) has none:
// each is null.
void AddFigures(JsonObject& json, double kappa, const optics::LensField& field,
                std::optional<double> loopRadiusMM) {
    std::optional<optics::LensFigures> computed;
    try {
        // Only domain_error counts as "no figures"; any other exception propagates. The zeros of
        // the default LensFigures are never written, because add writes null whenever nothing was
        // computed.
        computed = optics::ComputeLensFigures(kappa, field);
    } catch (const std::domain_error&) {
    }
    const optics::LensFigures figures = computed.value_or(optics::LensFigures{});
    const std::pair<const char*, double> lengths[] = {
        {"objective_focal_length", figures.objectiveFocalLength},
        {"objective_focal_point", figures.objectiveFocalPoint},
        {"projective_focal_length", figures.projectiveFocalLength},
        {"projective_focal_point", figures.projectiveFocalPoint},
        {"spherical_aberration", figures.sphericalAberration},
        {"chromatic_aberration", figures.chromaticAberration},
    };
    const auto add = [&](const std::string& name, double value) {
        if (computed)
            json.Add(name.c_str(), value);
        else
            json.AddNull(name.c_str());
    };
    for (const auto& [name, value] : lengths) add(name, value);
    // Without a loop radius, neither loop_radius_mm nor any _mm key is written. These keys are
    // left out, not set to null. With a radius of 2 mm, a focal length of 1.5 loop radii is
    // written as 3.
    if (!loopRadiusMM) return;
    json.Add("loop_radius_mm", *loopRadiusMM);
    for (const auto& [name, value] : lengths) add(std::string(name) + "_mm", value * *loopRadiusMM);
}

}  // namespace

std::string LensJson(const LensOptions& lens, const optics::LensModel& forwardModel) {
    // The strength and the turning angle are both found in this model, so asking for a reversed
    // current changes them through WithReversedCurrent.
    const optics::LensModel model =
        lens.reversedCurrent ? optics::WithReversedCurrent(forwardModel) : forwardModel;
    const double volts = lens.voltageKV * 1e3;
    const double kappa = optics::LensStrengthOfFocalLength(lens.focalLength, model);
    const double momentum = optics::ElectronMomentum(volts);
    // mc is the electron's rest mass times c. The speed in units of c is p / sqrt((mc)^2 + p^2): a
    // momentum equal to mc gives about 0.707.
    const double mc = optics::kElectronMass * optics::kSpeedOfLight;
    // The percent becomes a fraction. Red is computed at minus this spread, blue at plus it, and
    // green at the nominal energy: with 2 %, red is at 0.98 of the voltage.
    const double spread = lens.energySpreadPercent / 100;
    JsonObject json;
    json.Add("field", FieldName(lens.field))
        .Add("focal_length", lens.focalLength)
        // Off the scale the row lies on the same straight line of strengths, beyond 1 .. 10.
        .Add("table_row", lens::kLensRows + 1 - lens.focalLength)
        .Add("on_focal_scale", lens::IsOnFocalScale(lens.focalLength))
        .Add("kappa", kappa)
        .Add("voltage_kV", lens.voltageKV)
        .Add("ampere_turns", optics::AmpereTurnsOfLensStrength(kappa, volts, *model.field))
        // The paraxial electrons' plane turns by Busch's angle from the pinhole to the picture;
        // turning_deg is its older name.  The image's turning is another angle (the paths
        // window's "Bilddrehung"), which crossings of the axis and the aberrations change.
        .Add("electron_plane_turning_deg",
             optics::BuschTurning(kappa, model) * 180 / std::numbers::pi)
        .Add("turning_deg", optics::BuschTurning(kappa, model) * 180 / std::numbers::pi)
        .Add("ampere_turns_focal_length_10",
             AmpereTurnsAt(lens::kLongestFocalLength, lens.voltageKV, model))
        .Add("ampere_turns_focal_length_1",
             AmpereTurnsAt(lens::kShortestFocalLength, lens.voltageKV, model))
        .Add("electron_momentum_kg_m_per_s", momentum)
        .Add("electron_speed_c", momentum / std::hypot(mc, momentum))
        .Add("energy_spread_percent", lens.energySpreadPercent)
        .Add("channels", JsonObject()
                             .Add("red", ChannelJson(kappa, lens.voltageKV, -spread, model))
                             .Add("green", ChannelJson(kappa, lens.voltageKV, 0, model))
                             .Add("blue", ChannelJson(kappa, lens.voltageKV, spread, model)));
    AddFigures(json, kappa, *model.field, lens.loopRadiusMM);
    // The closing brace before this newline is what WithColumnFigures searches for when it inserts
    // the column's members.
    return json.Text() + "\n";
}

}  // namespace cli
