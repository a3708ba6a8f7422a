#include "cli/lens_options.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "lens/electron_energy.h"
#include "lens/lens_table.h"

namespace cli {

namespace {

namespace optics = lens::optics;

// A number as the German messages write it: up to six significant digits, a decimal comma.
std::string German(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", value);
    std::string german(text);
    std::ranges::replace(german, '.', ',');
    return german;
}

double ValueInRange(std::string_view text, double lowest, double highest, const std::string& what) {
    const auto value = ParseDecimal(text);
    if (!value || *value < lowest || *value > highest)
        throw LensOptionError(what + " " + German(lowest) + " bis " + German(highest) +
                              ", nicht \"" + std::string(text) + "\"");
    return *value;
}

double AmpereTurnsAt(double focalLength, double voltageKV) {
    return optics::AmpereTurnsOfFocalLength(focalLength, voltageKV * 1e3);
}

// The focal length of the ampere-turns; the range named in the message is rounded inwards to
// tenths of an ampere-turn, so that every value in it is taken.
double FocalLengthOfAmpereTurns(std::string_view text, double voltageKV) {
    const auto ampereTurns = ParseDecimal(text);
    if (!ampereTurns)
        throw LensOptionError(
            "--ampere-turns: die Durchflutung in Amperewindungen muss eine "
            "Zahl sein, nicht \"" +
            std::string(text) + "\"");
    const double focalLength = optics::FocalLengthOfAmpereTurns(*ampereTurns, voltageKV * 1e3);
    if (focalLength >= lens::kShortestFocalLength && focalLength <= lens::kLongestFocalLength)
        return focalLength;
    const double weakest = std::ceil(AmpereTurnsAt(lens::kLongestFocalLength, voltageKV) * 10) / 10;
    const double strongest =
        std::floor(AmpereTurnsAt(lens::kShortestFocalLength, voltageKV) * 10) / 10;
    throw LensOptionError("--ampere-turns: " + German(*ampereTurns) +
                          " A liegt außerhalb des Bereichs der Linse, bei " + German(voltageKV) +
                          " kV von " + German(weakest) + " A (Brennweite 10) bis " +
                          German(strongest) + " A (Brennweite 1)");
}

std::optional<double> FocalLength(const std::map<std::string_view, std::string_view>& options,
                                  double voltageKV) {
    const auto focal = options.find("--focal");
    const auto ampereTurns = options.find("--ampere-turns");
    if (focal != options.end() && ampereTurns != options.end())
        throw LensOptionError("--focal und --ampere-turns schließen einander aus");
    if (ampereTurns != options.end())
        return FocalLengthOfAmpereTurns(ampereTurns->second, voltageKV);
    if (focal == options.end()) return std::nullopt;
    const auto focalLength = ParseDecimal(focal->second);
    if (!focalLength || *focalLength < lens::kShortestFocalLength ||
        *focalLength > lens::kLongestFocalLength)
        return std::nullopt;
    return focalLength;
}

// "name": value pairs of a JSON object, numbers with 12 significant digits.
class JsonObject {
public:
    JsonObject& Add(const char* name, double value) {
        char text[48];
        std::snprintf(text, sizeof text, "%.12g", value);
        return AddRaw(name, text);
    }
    JsonObject& Add(const char* name, const JsonObject& object) {
        return AddRaw(name, object.Text());
    }
    std::string Text() const { return "{" + members_ + "}"; }

private:
    std::string members_;
    JsonObject& AddRaw(const char* name, const std::string& value) {
        members_ += (members_.empty() ? "\"" : ", \"") + std::string(name) + "\": " + value;
        return *this;
    }
};

JsonObject ChannelJson(double kappa, double voltageKV, double relativeEnergy) {
    const double strength = optics::LensStrengthAtEnergy(kappa, voltageKV * 1e3, relativeEnergy);
    return JsonObject()
        .Add("voltage_kV", voltageKV * (1 + relativeEnergy))
        .Add("kappa", strength)
        .Add("focal_length", optics::FocalLengthOfLensStrength(strength));
}

}  // namespace

bool IsLensOption(std::string_view name) {
    return name == "--focal" || name == "--ampere-turns" || name == "--voltage" ||
           name == "--energy-spread";
}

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
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error != std::errc() || end != number.data() + number.size()) return std::nullopt;
    return value;
}

std::optional<LensOptions> ParseLensOptions(
    const std::map<std::string_view, std::string_view>& options) {
    LensOptions lens;
    if (const auto voltage = options.find("--voltage"); voltage != options.end())
        lens.voltageKV =
            ValueInRange(voltage->second, optics::kLowestVoltageKV, optics::kHighestVoltageKV,
                         "--voltage: die Beschleunigungsspannung in kV reicht von");
    if (const auto spread = options.find("--energy-spread"); spread != options.end())
        lens.energySpreadPercent =
            ValueInRange(spread->second, 0, optics::kLargestEnergySpreadPercent,
                         "--energy-spread: die Energiebreite in Prozent reicht von");
    const auto focalLength = FocalLength(options, lens.voltageKV);
    if (!focalLength) return std::nullopt;
    lens.focalLength = *focalLength;
    return lens;
}

std::string LensJson(const LensOptions& lens) {
    const double volts = lens.voltageKV * 1e3;
    const double kappa = optics::LensStrengthOfFocalLength(lens.focalLength);
    const double momentum = optics::ElectronMomentum(volts);
    const double mc = optics::kElectronMass * optics::kSpeedOfLight;
    const double spread = lens.energySpreadPercent / 100;
    JsonObject json;
    json.Add("focal_length", lens.focalLength)
        .Add("table_row", lens::TableRowOfFocalLength(lens.focalLength))
        .Add("kappa", kappa)
        .Add("voltage_kV", lens.voltageKV)
        .Add("ampere_turns", optics::AmpereTurnsOfLensStrength(kappa, volts))
        .Add("turning_deg", optics::BuschTurning(kappa) * 180 / std::numbers::pi)
        .Add("ampere_turns_focal_length_10",
             AmpereTurnsAt(lens::kLongestFocalLength, lens.voltageKV))
        .Add("ampere_turns_focal_length_1",
             AmpereTurnsAt(lens::kShortestFocalLength, lens.voltageKV))
        .Add("electron_momentum_kg_m_per_s", momentum)
        .Add("electron_speed_c", momentum / std::hypot(mc, momentum))
        .Add("energy_spread_percent", lens.energySpreadPercent)
        .Add("channels", JsonObject()
                             .Add("red", ChannelJson(kappa, lens.voltageKV, -spread))
                             .Add("green", ChannelJson(kappa, lens.voltageKV, 0))
                             .Add("blue", ChannelJson(kappa, lens.voltageKV, spread)));
    return json.Text() + "\n";
}

}  // namespace cli
