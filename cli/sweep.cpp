/*
 * Reads the sweep and frame-rate options into sweeps of the focal length or of a scene, and writes
 * either kind as an animated GIF. The parsers split the text at '=', ':' and ',' and answer none
 * as soon as one part does not read. The writers give the pictures' frame writers a callback that
 * renders one frame from view. That callback holds view and the sweep by reference, so both must
 * outlive the call.
 */
#include "cli/sweep.h"

#include <cctype>
#include <charconv>
#include <filesystem>
#include <tuple>
#include <utility>

#include "cli/lens_options.h"
#include "lens/electron_energy.h"
#include "lens/pixels.h"
#include "pictures/animated_gif.h"
#include "pictures/focal_sweep.h"

namespace {

// from_chars takes no leading '+' or blank, and the whole text must be used: "12x" and "" are
// refused. A value too large for int fails with an error. Both bounds are allowed.
std::optional<int> ParseWholeNumber(std::string_view text, int lowest, int highest) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < lowest ||
        value > highest)
        return std::nullopt;
    return value;
}

// A decimal with a point or a comma, negative where allowed.
std::optional<double> ParseSignedDecimal(std::string_view text, bool mayBeNegative) {
    // Only a single leading '-' is removed here; the rest goes to ParseDecimal, so "-1500" gives
    // -1500. Without mayBeNegative the '-' stays in the text.
    const bool negative = mayBeNegative && text.starts_with('-');
    const std::optional<double> magnitude = cli::ParseDecimal(negative ? text.substr(1) : text);
    if (!magnitude) return std::nullopt;
    return negative ? -*magnitude : *magnitude;
}

// "X,Y" on the picture.
std::optional<std::pair<int, int>> ParseLensCentre(std::string_view text) {
    const auto comma = text.find(',');
    if (comma == std::string_view::npos) return std::nullopt;
    // The text is split at its first comma, so "12,34,5" fails because "34,5" is not a whole
    // number. Both coordinates may be 0 through kViewSize inclusive.
    const auto x = ParseWholeNumber(text.substr(0, comma), 0, lens::kViewSize);
    const auto y = ParseWholeNumber(text.substr(comma + 1), 0, lens::kViewSize);
    if (!x || !y) return std::nullopt;
    return std::pair(*x, *y);
}

}  // namespace

std::optional<lens::SceneSweep> ParseSceneSweep(std::string_view text) {
    using Kind = lens::SceneSweep::Kind;
    const auto equals = text.find('=');
    if (equals == std::string_view::npos) return std::nullopt;
    const std::string_view name = text.substr(0, equals), ends = text.substr(equals + 1);
    const auto first = ends.find(':');
    // The first and last colons frame TO, so at least two colons are needed. For
    // "lens=10,20:30,40:25", first is 5 and second is 11, which gives "10,20", "30,40" and "25".
    // With a third colon, TO contains a colon and does not read.
    const auto second = ends.rfind(':');
    if (first == std::string_view::npos || second == first) return std::nullopt;
    const std::string_view from = ends.substr(0, first),
                           to = ends.substr(first + 1, second - first - 1);
    // The frame count is checked before the name, so a bad count makes any text fail.
    const auto frames = ParseWholeNumber(ends.substr(second + 1), pictures::kFewestSweepFrames,
                                         pictures::kMostSweepFrames);
    if (!frames) return std::nullopt;
    lens::SceneSweep sweep;
    sweep.frames = *frames;
    if (name == "lens") {
        const auto a = ParseLensCentre(from), b = ParseLensCentre(to);
        if (!a || !b) return std::nullopt;
        sweep.kind = Kind::LensCentre;
        std::tie(sweep.fromX, sweep.fromY) = *a;
        std::tie(sweep.toX, sweep.toY) = *b;
        return sweep;
    }
    if (name != "voltage" && name != "current") return std::nullopt;
    const bool current = name == "current";
    // Only a current sweep may be negative. The kilovolt range is checked just below; ampere-turns
    // are left to the scenes of the frames.
    const auto a = ParseSignedDecimal(from, current), b = ParseSignedDecimal(to, current);
    if (!a || !b) return std::nullopt;
    const auto voltage = [](double kilovolts) {
        return kilovolts >= lens::optics::kLowestVoltageKV &&
               kilovolts <= lens::optics::kHighestVoltageKV;
    };
    if (!current && (!voltage(*a) || !voltage(*b))) return std::nullopt;
    sweep.kind = current ? Kind::AmpereTurns : Kind::Voltage;
    sweep.from = *a;
    sweep.to = *b;
    return sweep;
}

std::optional<pictures::FocalSweep> ParseSweep(
    std::string_view text, std::optional<double> (*parseFocalLength)(std::string_view)) {
    const auto first = text.find(':');
    if (first == std::string_view::npos) return std::nullopt;
    // The second colon is the one right after the first, not the last. So "1:2:3:4" leaves "3:4"
    // for the frames, and the text is refused.
    const auto second = text.find(':', first + 1);
    if (second == std::string_view::npos) return std::nullopt;
    const auto from = parseFocalLength(text.substr(0, first));
    const auto to = parseFocalLength(text.substr(first + 1, second - first - 1));
    const auto frames = ParseWholeNumber(text.substr(second + 1), pictures::kFewestSweepFrames,
                                         pictures::kMostSweepFrames);
    if (!from || !to || !frames) return std::nullopt;
    return pictures::FocalSweep{*from, *to, *frames};
}

bool IsAnimationPath(std::string_view path) {
    // std::filesystem takes the extension from the last dot of the file name. "clip.GIF" gives
    // ".GIF", which is lowered to ".gif". A bare ".gif" counts as a name without an extension, and
    // "dir.gif/" has an empty file name; neither is an animation.
    std::string extension = std::filesystem::path(path).extension().string();
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return extension == ".gif";
}

std::optional<int> ParseFramesPerSecond(std::string_view text) {
    return ParseWholeNumber(text, pictures::kMinimumFramesPerSecond,
                            pictures::kMaximumFramesPerSecond);
}

base::NotKept WriteSceneSweep(pictures::FocalView& view, const lens::Scene& start,
                              const lens::SceneSweep& sweep, int framesPerSecond,
                              const std::string& path) {
    return *pictures::WriteFrames(path, sweep.frames, framesPerSecond, [&](int frame) {
        // Each frame number gets its own scene, made from the start scene and the sweep, and that
        // scene is rendered.
        return view.Render(lens::SceneOfFrame(start, sweep, frame));
    });
}

base::NotKept WriteSweep(pictures::FocalView& view, const pictures::FocalSweep& sweep,
                         int framesPerSecond, const std::string& path) {
    return *pictures::WriteFocalSweep(path, sweep, framesPerSecond, [&view](double focalLength) {
        // The focal length of each frame comes from WriteFocalSweep; view only renders it.
        return view.Render(focalLength);
    });
}
