/*
 * Reads and writes the query text of a scene. TryReadSceneQuery splits the query into decoded
 * key/value pairs with Pairs and applies each through ReadPair. Focal, ampere_turns, current and
 * lens2 are held back in a Deferred until every pair is read, because their checks depend on the
 * voltage and field wherever those stand in the query; ReadStrength and then ReadSecondLensValue
 * settle them. The first refusal stops reading and comes back as a message, which ReadSceneQuery
 * throws as a SceneError. WriteSceneQuery goes the other way, and SceneNumber writes each number
 * as the shortest text that ReadSceneNumber reads back as the same double.
 */
#include "lens/scene_query.h"

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <set>
#include <utility>
#include <vector>

#include "lens/lens_table.h"

namespace lens {

namespace {

base::Message Given(std::string_view value) { return base::Literal(std::string(value)); }

// The message of the first value refused: the browser edition, built without exceptions, reads
// queries too.
using Refusal = std::optional<base::Message>;

// "KEY: LOWEST to HIGHEST, not "VALUE"".
base::Message RangeRefusal(std::string_view key, double lowest, double highest,
                           std::string_view value) {
    return base::Message(GERMAN_TEXT("scene", "%1: %2 bis %3, nicht \"%4\""),
                         {Given(key), base::Decimal(lowest), base::Decimal(highest), Given(value)});
}

// "KEY: CHOICES, not "VALUE"".
base::Message ChoiceRefusal(std::string_view key, std::string_view choices,
                            std::string_view value) {
    return base::Message(GERMAN_TEXT("scene", "%1: %2, nicht \"%3\""),
                         {Given(key), Given(choices), Given(value)});
}

// Sets number to the value if it lies in the range.
Refusal TakeNumber(std::string_view key, std::string_view value, double lowest, double highest,
                   double& number) {
    // Text that is not a plain number is refused, such as "abc" or "-1", since no minus is allowed
    // here. The bounds are inclusive, the refusal quotes the value as written, and number stays
    // untouched on a refusal.
    const std::optional<double> read = ReadSceneNumber(value);
    if (!read || *read < lowest || *read > highest)
        return RangeRefusal(key, lowest, highest, value);
    number = *read;
    return std::nullopt;
}

// Takes both cases; -1 for any other character lets Decoded refuse the escape.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The value with its %XX escapes and + (a space) undone, as a browser's form of the address
// writes them; none for a broken escape.
std::optional<std::string> Decoded(std::string_view text) {
    std::string decoded;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A plus always becomes a space, so a literal plus must arrive as an escape.
        if (text[i] == '+') {
            decoded += ' ';
        } else if (text[i] != '%') {
            decoded += text[i];
        } else {
            // High is read only when two characters follow the '%'. For a value ending in "%4", i
            // + 2 equals the size, so high is -1 and the whole value is refused; for "%4G", low is
            // -1. "%2C" gives 2 * 16 + 12 = 44, a comma.
            const int high = i + 2 < text.size() ? HexDigit(text[i + 1]) : -1;
            const int low = high >= 0 ? HexDigit(text[i + 2]) : -1;
            if (low < 0) return std::nullopt;
            decoded += static_cast<char>(high * 16 + low);
            // Skips the two hex digits; the loop's ++i then steps past the last one.
            i += 2;
        }
    }
    return decoded;
}

// Every byte but the unreserved characters and the folders' slash as %XX.
std::string Encoded(std::string_view text) {
    // Space, '+', '&', '=', ',' and every byte above 127 become %XX in upper-case hex, which
    // Decoded turns back; a space becomes "%20". The slash is kept, so picture paths stay
    // readable.
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    for (const char c : text) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' ||
                           c == '~' || c == '/';
        if (plain) {
            encoded += c;
        } else {
            // The cast keeps bytes above 127 from being negative before the nibbles index kHex.
            const auto byte = static_cast<unsigned char>(c);
            encoded += {'%', kHex[byte >> 4], kHex[byte & 15]};
        }
    }
    return encoded;
}

std::optional<std::int32_t> Coordinate(std::string_view text) {
    // Accepts one to four digits with no sign. Four digits cap the value at 9999, so it cannot
    // overflow; ReadLens checks the view's range.
    if (text.empty() || text.size() > 4) return std::nullopt;
    std::int32_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

Refusal ReadLens(std::string_view value, Scene& scene) {
    const std::size_t comma = value.find(',');
    const auto x = comma == std::string_view::npos ? std::nullopt
                                                   : Coordinate(value.substr(0, comma));
    // y is everything after the first comma, so "1,2,3" is refused, because "2,3" holds a
    // non-digit. Without any comma, x is already none.
    const auto y = x ? Coordinate(value.substr(comma + 1)) : std::nullopt;
    if (!x || !y || *x > kViewSize || *y > kViewSize)
        return base::Message(
            GERMAN_TEXT("scene", "lens: X,Y, ganze Zahlen von 0 bis 600, nicht \"%1\""),
            {Given(value)});
    scene.lensX = *x;
    scene.lensY = *y;
    return std::nullopt;
}

// The keys and values of a query, each key once.
Refusal Pairs(std::string_view query, std::vector<std::pair<std::string, std::string>>& pairs) {
    // Holds the decoded keys, so "foc%61l=1&focal=2" is refused as a key given twice.
    std::set<std::string> keys;
    while (!query.empty()) {
        const std::size_t end = query.find('&');
        const std::string_view pair = query.substr(0, end);
        query = end == std::string_view::npos ? std::string_view() : query.substr(end + 1);
        // Skips empty pairs, as from "&&" or a trailing "&".
        if (pair.empty()) continue;
        const std::size_t equals = pair.find('=');
        // The key runs up to the first '='; the value may hold more '=' signs. A pair with no '='
        // has no value and is refused. "key=" gives an empty value, which its own key then judges.
        const std::optional<std::string> key = Decoded(pair.substr(0, equals));
        const std::optional<std::string> value =
            equals == std::string_view::npos ? std::optional<std::string>()
                                             : Decoded(pair.substr(equals + 1));
        if (!key || !value)
            return base::Message(GERMAN_TEXT("scene", "\"%1\" ist nicht SCHLÜSSEL=WERT"),
                                 {Given(pair)});
        if (!keys.insert(*key).second)
            return base::Message(GERMAN_TEXT("scene", "%1 ist mehrfach angegeben"), {Given(*key)});
        pairs.emplace_back(*key, *value);
    }
    return std::nullopt;
}

// The values of the keys whose reading depends on others: the ampere-turns on the voltage and
// the field, the current's direction on the strength, the second lens on the voltage.
struct Deferred {
    // Holds the raw texts, so that ReadStrength and ReadSecondLensValue can read them after the
    // voltage and field are final.
    std::optional<std::string> focal, ampereTurns, current, secondLens;
};

Refusal ReadPair(const std::string& key, const std::string& value, SceneQuery& query,
                 Deferred& deferred) {
    Scene& scene = query.scene;
    // The whole value must match one of the choices. Smooth, field, lang and embed store their
    // value before this check, so on a refusal read.query already holds the refused value.
    const auto choice = [&](std::initializer_list<std::string_view> choices,
                            std::string_view named) -> Refusal {
        if (std::find(choices.begin(), choices.end(), value) != choices.end()) return std::nullopt;
        return ChoiceRefusal(key, named, value);
    };
    if (key == "source") {
        if (value.empty())
            return base::Message(
                GERMAN_TEXT("scene", "source: sample1, sample2 oder eine Bilddatei"));
        scene.source = value;
    } else if (key == "lens") {
        return ReadLens(value, scene);
    } else if (key == "focal") {
        deferred.focal = value;
    } else if (key == "ampere_turns") {
        deferred.ampereTurns = value;
    } else if (key == "current") {
        deferred.current = value;
    } else if (key == "voltage") {
        // Taken at once. The deferred strengths are read after the loop, so they see this voltage
        // wherever it appears in the query.
        return TakeNumber(key, value, optics::kLowestVoltageKV, optics::kHighestVoltageKV,
                          scene.voltageKV);
    } else if (key == "spread") {
        return TakeNumber(key, value, 0, optics::kLargestEnergySpreadPercent,
                          scene.energySpreadPercent);
    } else if (key == "smooth") {
        scene.smooth = value == "1";
        return choice({"0", "1"}, "0|1");
    } else if (key == "field") {
        // Anything but "bell" counts as the loop until choice refuses it.
        scene.field =
            value == "bell" ? optics::LensFieldKind::Bell : optics::LensFieldKind::CurrentLoop;
        return choice({"loop", "bell"}, "loop|bell");
    } else if (key == "radius_mm") {
        return TakeNumber(key, value, kShortestLoopRadiusMM, kLongestLoopRadiusMM,
                          scene.loopRadiusMM);
    } else if (key == "lens2") {
        deferred.secondLens = value;
    } else if (key == "lang") {
        query.lang = value;
        return choice({"de", "en"}, "de|en");
    } else if (key == "embed") {
        query.embed = value;
        return choice({"view"}, "view");
    } else {
        return base::Message(GERMAN_TEXT("scene", "Unbekannter Schlüssel \"%1\""), {Given(key)});
    }
    return std::nullopt;
}

Refusal ReadStrength(const Deferred& deferred, Scene& scene) {
    // Order of checks: the exclusion comes first, then the spelling of current, then current
    // together with ampere_turns. Only after these is any number read, so reversedCurrent is set
    // before focal is checked.
    if (deferred.focal && deferred.ampereTurns)
        return base::Message(GERMAN_TEXT("scene", "focal und ampere_turns schließen einander aus"));
    if (deferred.current) {
        if (*deferred.current != "forward" && *deferred.current != "reversed")
            return ChoiceRefusal("current", "forward|reversed", *deferred.current);
        if (deferred.ampereTurns)
            return base::Message(GERMAN_TEXT(
                "scene",
                "current gilt nur mit focal: die Richtung von ampere_turns ist ihr Vorzeichen"));
        scene.reversedCurrent = *deferred.current == "reversed";
    }
    // Returns here because ampere_turns cannot also be present.
    if (deferred.focal)
        return TakeNumber("focal", *deferred.focal, kShortestFocalLength, kLongestFocalLength,
                          scene.focalLength);
    if (!deferred.ampereTurns) return std::nullopt;
    // The signed value is read, and its magnitude is checked against the range at the final
    // voltage and field, so -500 and 500 pass or fail together.
    const std::optional<double> ampereTurns = ReadSceneNumber(*deferred.ampereTurns, true);
    const AmpereTurnsRange range = AmpereTurnsRangeAt(scene.voltageKV, scene.field);
    const double magnitude = ampereTurns ? std::abs(*ampereTurns) : 0;
    if (!ampereTurns || magnitude < range.weakest || magnitude > range.strongest)
        return base::Message(
            GERMAN_TEXT("scene",
                        "ampere_turns: bei %1 kV von %2 bis %3 (negativ für den umgekehrten "
                        "Strom), nicht \"%4\""),
            {base::Decimal(scene.voltageKV), base::Decimal(range.weakest),
             base::Decimal(range.strongest), Given(*deferred.ampereTurns)});
    // The sign goes to SetAmpereTurns unchanged, with no current key involved.
    SetAmpereTurns(scene, *ampereTurns);
    return std::nullopt;
}

// Empty parts are kept: "loop::2" gives three parts with an empty middle, and an empty text gives
// one empty part.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

std::optional<optics::LensFieldKind> FieldNamed(std::string_view name) {
    if (name == "loop") return optics::LensFieldKind::CurrentLoop;
    if (name == "bell") return optics::LensFieldKind::Bell;
    return std::nullopt;
}

const char* FieldName(optics::LensFieldKind field) {
    // Anything not Bell is written "loop", matching what FieldNamed reads.
    return field == optics::LensFieldKind::Bell ? "bell" : "loop";
}

Refusal ReadSecondLensValue(const std::string& value, Scene& scene) {
    const SecondLensRead read = ReadSecondLens(value, scene.voltageKV);
    // A range comes back only for a well-formed ni= value outside it, so that message names the
    // range. Every other failure gets the general format message.
    if (read.ampereTurnsRange)
        return base::Message(
            GERMAN_TEXT("scene",
                        "lens2: ni bei %1 kV von %2 bis %3 (negativ für den umgekehrten Strom), "
                        "nicht \"%4\""),
            {base::Decimal(scene.voltageKV), base::Decimal(read.ampereTurnsRange->weakest),
             base::Decimal(read.ampereTurnsRange->strongest), Given(value)});
    if (!read.lens)
        return base::Message(
            GERMAN_TEXT("scene",
                        "lens2: FELD:F:ABSTAND[:reversed], FELD loop oder bell, F %1 bis %2 oder "
                        "ni=AMPEREWINDUNGEN, ABSTAND %3 bis %4, nicht \"%5\""),
            {base::Decimal(kShortestFocalLength), base::Decimal(kLongestFocalLength),
             base::Decimal(optics::kShortestLensDistance),
             base::Decimal(optics::kLongestLensDistance), Given(value)});
    scene.secondLens = read.lens;
    return std::nullopt;
}

}  // namespace

SecondLensRead ReadSecondLens(std::string_view text, double voltageKV) {
    const std::vector<std::string_view> parts = Split(text, ':');
    // Three or four parts are accepted; a fourth must be exactly "reversed". Field and distance
    // are checked before the strength, with inclusive distance bounds.
    if (parts.size() < 3 || parts.size() > 4 || (parts.size() == 4 && parts[3] != "reversed"))
        return {};
    const std::optional<optics::LensFieldKind> field = FieldNamed(parts[0]);
    const std::optional<double> distance = ReadSceneNumber(parts[2]);
    if (!field || !distance || *distance < optics::kShortestLensDistance ||
        *distance > optics::kLongestLensDistance)
        return {};
    // A focal length of 0 stands until the strength part is read below; reversedCurrent comes from
    // the fourth part.
    SceneSecondLens lens{.lens = {.field = *field,
                                  .focalLength = 0,
                                  .reversedCurrent = parts.size() == 4,
                                  .distance = *distance},
                         .ampereTurns = std::nullopt};
    std::string_view strength = parts[1];
    if (!strength.starts_with("ni=")) {
        // A plain focal length takes no minus; the direction comes only from ":reversed".
        const std::optional<double> focal = ReadSceneNumber(strength);
        if (!focal || *focal < kShortestFocalLength || *focal > kLongestFocalLength) return {};
        lens.lens.focalLength = *focal;
        return {lens, std::nullopt};
    }
    strength.remove_prefix(3);
    const std::optional<double> ampereTurns = ReadSceneNumber(strength, true);
    if (!ampereTurns) return {};
    // The second lens takes the strengths of the focal scale only.
    const AmpereTurnsRange range = FocalScaleAmpereTurnsAt(voltageKV, *field);
    const double magnitude = std::abs(*ampereTurns);
    if (magnitude < range.weakest || magnitude > range.strongest) return {std::nullopt, range};
    lens.ampereTurns = *ampereTurns;
    // The current is reversed by either ":reversed" or a negative sign, so
    // "loop:ni=-500:2:reversed" and "loop:ni=-500:2" read alike.
    lens.lens.reversedCurrent = lens.lens.reversedCurrent || *ampereTurns < 0;
    lens.lens.focalLength = FocalLengthOfAmpereTurns(*ampereTurns, voltageKV, *field);
    return {lens, std::nullopt};
}

std::string WriteSecondLens(const SceneSecondLens& lens) {
    const std::string strength = lens.ampereTurns ? "ni=" + SceneNumber(*lens.ampereTurns)
                                                  : SceneNumber(lens.lens.focalLength);
    // ":reversed" is written unless a negative ampere-turns value already says it.
    // "loop:ni=500:2:reversed" keeps it, so reading the written text gives the same lens.
    const bool reversedToSay =
        lens.lens.reversedCurrent && !(lens.ampereTurns && *lens.ampereTurns < 0);
    return std::string(FieldName(lens.lens.field)) + ":" + strength + ":" +
           SceneNumber(lens.lens.distance) + (reversedToSay ? ":reversed" : "");
}

std::optional<double> ReadSceneNumber(std::string_view text, bool mayBeNegative) {
    // A lone "-" leaves whole empty and is refused; a leading "+" is never taken.
    const bool negative = mayBeNegative && text.starts_with('-');
    if (negative) text.remove_prefix(1);
    // The first '.' or ',' splits the number, and a second separator lands in fraction and fails
    // digits. "3," is refused because the fraction is empty, ",5" because the whole part is.
    const std::size_t point = text.find_first_of(".,");
    const std::string_view whole = text.substr(0, point);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    const auto digits = [](std::string_view part) {
        return std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    if (whole.empty() || (point != std::string_view::npos && fraction.empty()) ||
        whole.size() + fraction.size() > 40 || !digits(whole) || !digits(fraction))
        return std::nullopt;
    // strtod rounds to the nearest double; it takes the decimal separator of the C locale.
    std::string number = (negative ? "-" : "") + std::string(whole);
    // Rebuilt from digits, an optional minus and the locale's separator only, so in the "C" locale
    // "3,7" reaches strtod as "3.7" and its end pointer need not be checked.
    if (!fraction.empty()) number += std::localeconv()->decimal_point + std::string(fraction);
    return std::strtod(number.c_str(), nullptr);
}

std::string SceneNumber(double value) {
    // The first precision that reads back exactly wins. At one digit, 10 is written "1e+01", which
    // ReadSceneNumber refuses, so two digits give "10"; 3.7 stops at two digits.
    for (int digits = 1; digits <= 17; ++digits) {
        char text[48];
        std::snprintf(text, sizeof text, "%.*g", digits, value);
        std::string written(text);
        for (char& c : written)
            if (c == ',') c = '.';  // a C library in a locale with a decimal comma
        // The optional equals the double only when it was read and holds the same value; negatives
        // are allowed here.
        if (ReadSceneNumber(written, true) == value) return written;
    }
    char text[48];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

SceneQueryRead TryReadSceneQuery(std::string_view text) {
    SceneQueryRead read;
    std::vector<std::pair<std::string, std::string>> pairs;
    read.refusal = Pairs(text, pairs);
    Deferred deferred;
    // All pairs are applied before the deferred keys, so the voltage and field from anywhere in
    // the query count. Once a refusal is set, every later step is skipped.
    for (std::size_t i = 0; !read.refusal && i < pairs.size(); ++i)
        read.refusal = ReadPair(pairs[i].first, pairs[i].second, read.query, deferred);
    if (!read.refusal) read.refusal = ReadStrength(deferred, read.query.scene);
    if (!read.refusal && deferred.secondLens)
        read.refusal = ReadSecondLensValue(*deferred.secondLens, read.query.scene);
    return read;
}

SceneQuery ReadSceneQuery(std::string_view text) {
    SceneQueryRead read = TryReadSceneQuery(text);
    if (read.refusal) throw SceneError(*read.refusal);
    return std::move(read.query);
}

std::string WriteSceneQuery(const SceneQuery& query) {
    const Scene& scene = query.scene;
    // A default scene to compare against. Source, lens and the strength are always written, the
    // rest only where they differ.
    const Scene defaults;
    std::string text = "source=" + Encoded(scene.source) + "&lens=" +
                       std::to_string(scene.lensX) + "," + std::to_string(scene.lensY);
    // Ampere-turns are written signed, with no current key, because ReadStrength refuses current
    // beside ampere_turns. A focal length adds current=reversed only when reversed.
    if (scene.ampereTurns) {
        text += "&ampere_turns=" + SceneNumber(*scene.ampereTurns);
    } else {
        text += "&focal=" + SceneNumber(scene.focalLength);
        if (scene.reversedCurrent) text += "&current=reversed";
    }
    if (scene.voltageKV != defaults.voltageKV) text += "&voltage=" + SceneNumber(scene.voltageKV);
    if (scene.energySpreadPercent != 0)
        text += "&spread=" + SceneNumber(scene.energySpreadPercent);
    if (scene.smooth) text += "&smooth=1";
    if (scene.field == optics::LensFieldKind::Bell) text += "&field=bell";
    if (scene.loopRadiusMM != defaults.loopRadiusMM)
        text += "&radius_mm=" + SceneNumber(scene.loopRadiusMM);
    if (scene.secondLens) text += "&lens2=" + WriteSecondLens(*scene.secondLens);
    // Written as stored; only "de", "en" or "view" get past reading.
    if (query.lang) text += "&lang=" + *query.lang;
    if (query.embed) text += "&embed=" + *query.embed;
    return text;
}

}  // namespace lens
