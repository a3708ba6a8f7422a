// magnetlinse-render: one view through the lens, from the command line.

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QString>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "cli/source_picture.h"
#include "lens/carried_table.h"
#include "lens/lens_table.h"
#include "platform/errors.h"
#include "platform/file_writing.h"
#include "platform/render_lens_view.h"

namespace {

constexpr const char* kUsage =
    "usage: magnetlinse-render --source FILE --lens X,Y --focal F --out FILE [--table FILE]\n";

struct RenderArguments {
    QString source;
    std::int32_t lensX = 0;
    std::int32_t lensY = 0;
    int focalLength = 0;  // 1..10 as the user sets it; table row 11 - focalLength
    std::string out;
    std::optional<std::string> table;
};

template <typename Number>
std::optional<Number> ParseNumber(std::string_view text) {
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

bool HasExtension(const std::string& path, std::string_view extension) {
    std::string actual = std::filesystem::path(path).extension().string();
    for (char& c : actual) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return actual == extension;
}

// Options come as "--name value" pairs, each at most once.
std::optional<RenderArguments> ParseArguments(int argc, char** argv) {
    std::map<std::string_view, std::string_view> options;
    for (int i = 1; i < argc; i += 2) {
        const std::string_view name = argv[i];
        if (i + 1 >= argc || !options.emplace(name, argv[i + 1]).second) return std::nullopt;
    }
    for (const auto& [name, value] : options)
        if (name != "--source" && name != "--lens" && name != "--focal" && name != "--out" &&
            name != "--table")
            return std::nullopt;
    if (!options.contains("--source") || !options.contains("--lens") ||
        !options.contains("--focal") || !options.contains("--out"))
        return std::nullopt;

    RenderArguments arguments;
    arguments.source = QString::fromLocal8Bit(options["--source"]);
    const std::string_view lens = options["--lens"];
    const auto comma = lens.find(',');
    if (comma == std::string_view::npos) return std::nullopt;
    const auto lensX = ParseNumber<std::int32_t>(lens.substr(0, comma));
    const auto lensY = ParseNumber<std::int32_t>(lens.substr(comma + 1));
    const auto focal = ParseNumber<int>(options["--focal"]);
    if (!lensX || !lensY || !focal || *focal < 1 || *focal > kLensRows) return std::nullopt;
    arguments.lensX = *lensX;
    arguments.lensY = *lensY;
    arguments.focalLength = *focal;
    arguments.out = options["--out"];
    if (!HasExtension(arguments.out, ".bmp") && !HasExtension(arguments.out, ".png"))
        return std::nullopt;
    if (options.contains("--table")) arguments.table = options["--table"];
    return arguments;
}

// A table file holds exactly one table.  A shorter one gives the table loader's message.
TLensTable ReadExactTableFile(const std::string& path) {
    TLensTable table = ReadLensTableFile(path);
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (!error && size > kLensTableBytes)
        throw platform::Error("Die Tabellendatei ist länger als 34000 Bytes");
    return table;
}

// A .bmp is written with 24 bits a pixel, a .png as Qt writes it.
void SaveResult(const QImage& result, const std::string& path) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    const bool encoded = HasExtension(path, ".bmp")
                             ? result.convertToFormat(QImage::Format_RGB888).save(&buffer, "BMP")
                             : result.save(&buffer, "PNG");
    if (!encoded) throw platform::Error("Stream-Schreibfehler");
    platform::WriteWholeFile(path, {reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                    std::size_t(bytes.size())});
}

void Render(const RenderArguments& arguments) {
    const platform::Picture source = LoadSourcePicture(arguments.source);
    const TLensTable table = arguments.table ? ReadExactTableFile(*arguments.table)
                                             : LensTableFromBytes(CarriedLensTableBytes());
    QImage result = platform::NewResultBitmap();
    platform::RenderLensView(source, table, kLensRows + 1 - arguments.focalLength, arguments.lensX,
                             arguments.lensY, result);
    SaveResult(result, arguments.out);
}

}  // namespace

int main(int argc, char** argv) {
    const std::optional<RenderArguments> arguments = ParseArguments(argc, argv);
    if (!arguments) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    try {
        Render(*arguments);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
    } catch (...) {
        std::fputs("Unbekannter Fehler\n", stderr);
    }
    return 1;
}
