#include "cli/sweep.h"

#include <cctype>
#include <charconv>
#include <filesystem>

#include "pictures/animated_gif.h"
#include "pictures/focal_sweep.h"

namespace {

std::optional<int> ParseWholeNumber(std::string_view text, int lowest, int highest) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < lowest ||
        value > highest)
        return std::nullopt;
    return value;
}

}  // namespace

std::optional<pictures::FocalSweep> ParseSweep(
    std::string_view text, std::optional<double> (*parseFocalLength)(std::string_view)) {
    const auto first = text.find(':');
    if (first == std::string_view::npos) return std::nullopt;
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
    std::string extension = std::filesystem::path(path).extension().string();
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return extension == ".gif";
}

std::optional<int> ParseFramesPerSecond(std::string_view text) {
    return ParseWholeNumber(text, pictures::kMinimumFramesPerSecond,
                            pictures::kMaximumFramesPerSecond);
}

base::NotKept WriteSweep(pictures::FocalView& view, const pictures::FocalSweep& sweep,
                         int framesPerSecond, const std::string& path) {
    return *pictures::WriteFocalSweep(path, sweep, framesPerSecond, [&view](double focalLength) {
        return view.Render(focalLength);
    });
}
