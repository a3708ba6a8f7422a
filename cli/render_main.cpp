// magnetlinse-render: one view through the lens, from the command line.

#include <fcntl.h>
#include <unistd.h>

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QString>
#include <QtGlobal>
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "base/errors.h"
#include "base/file.h"
#include "cli/source_picture.h"
#include "lens/lens_table.h"
#include "lens/lens_view_renderer.h"
#include "lens/model_row.h"
#include "lens/smooth_view.h"
#include "platform/picture_pixels.h"
#include "resources/carried_table.h"

namespace {

constexpr const char* kUsage =
    "usage: magnetlinse-render --source FILE --lens X,Y --focal F --out FILE [--table FILE] "
    "[--smooth] [--fit] [--verbose]\n";

struct RenderArguments {
    QString source;
    std::int32_t lensX = 0;
    std::int32_t lensY = 0;
    double focalLength = 0;  // 1..10, whole or between
    std::string out;
    std::optional<std::string> table;
    bool smooth = false;   // the smooth view of the lens model instead of the table's pixels
    bool fit = false;      // any picture, fitted into 600 x 600 as the window opens it
    bool verbose = false;  // let the toolkit's own diagnostics through to standard error
};

template <typename Number>
std::optional<Number> ParseNumber(std::string_view text) {
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// A decimal number with a point or a comma: "5", "3.7", "3,7"; digits on both sides of it.
std::optional<double> ParseFocalLength(std::string_view text) {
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
    const auto value = ParseNumber<double>(number);
    if (!value || *value < lens::kShortestFocalLength || *value > lens::kLongestFocalLength)
        return std::nullopt;
    return value;
}

bool HasExtension(const std::string& path, std::string_view extension) {
    std::string actual = std::filesystem::path(path).extension().string();
    for (char& c : actual) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return actual == extension;
}

// Options come as "--name value" pairs, and --smooth, --fit and --verbose alone; each at most
// once.
std::optional<RenderArguments> ParseArguments(int argc, char** argv) {
    std::map<std::string_view, std::string_view> options;
    std::map<std::string_view, bool> flags{
        {"--smooth", false}, {"--fit", false}, {"--verbose", false}};
    for (int i = 1; i < argc;) {
        const std::string_view name = argv[i];
        if (const auto flag = flags.find(name); flag != flags.end()) {
            if (flag->second) return std::nullopt;
            flag->second = true;
            i += 1;
        } else {
            if (i + 1 >= argc || !options.emplace(name, argv[i + 1]).second) return std::nullopt;
            i += 2;
        }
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
    const auto focal = ParseFocalLength(options["--focal"]);
    if (!lensX || !lensY || !focal) return std::nullopt;
    arguments.lensX = *lensX;
    arguments.lensY = *lensY;
    arguments.focalLength = *focal;
    arguments.out = options["--out"];
    if (!HasExtension(arguments.out, ".bmp") && !HasExtension(arguments.out, ".png"))
        return std::nullopt;
    if (options.contains("--table")) arguments.table = options["--table"];
    arguments.smooth = flags["--smooth"];
    arguments.fit = flags["--fit"];
    arguments.verbose = flags["--verbose"];
    // The smooth view comes from the lens model alone: a table would not be used.
    if (arguments.smooth && arguments.table) return std::nullopt;
    return arguments;
}

// A table file holds exactly one table.  The file is the user's choice: symbolic links are
// followed, anything but a regular file is refused, and no more is read than tells whether the
// file is too long.
lens::TLensTable ReadExactTableFile(const std::string& path) {
    const base::ReadResult read = base::ReadFileStart(path, lens::kLensTableBytes + 1);
    if (read.error == base::kNotARegularFile || read.error == EISDIR)
        throw base::Error("Die Tabellendatei " + base::FullPath(path) +
                          " ist keine gewöhnliche Datei");
    if (read.error != 0) throw base::InOutError::FromErrno(read.error);
    if (read.bytes.size() < lens::kLensTableBytes)
        throw base::InOutError(base::kReadBeyondEndOfFile);
    if (read.bytes.size() > lens::kLensTableBytes)
        throw base::Error("Die Tabellendatei ist länger als 34000 Bytes");
    return lens::LensTableFromBytes(read.bytes);
}

// A .bmp is written with 24 bits a pixel, a .png as Qt writes it.
void SaveResult(const QImage& result, const std::string& path) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    const bool encoded = HasExtension(path, ".bmp")
                             ? result.convertToFormat(QImage::Format_RGB888).save(&buffer, "BMP")
                             : result.save(&buffer, "PNG");
    if (!encoded) throw base::Error(base::kStreamWriteError);
    base::WriteFileAtomically(path, {reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                     std::size_t(bytes.size())});
}

// The table's own row at a whole focal length, the rounded model row between them.
lens::TLensRow TableRow(const RenderArguments& arguments) {
    const lens::TLensTable table = arguments.table
                                       ? ReadExactTableFile(*arguments.table)
                                       : lens::LensTableFromBytes(CarriedLensTableBytes());
    return lens::optics::LensRowAtFocalLength(table, arguments.focalLength);
}

void Render(const RenderArguments& arguments) {
    const platform::Picture source = LoadSourcePicture(arguments.source, arguments.fit);
    if (arguments.smooth) {
        const lens::optics::ModelRow row = lens::optics::ComputeModelRow(arguments.focalLength);
        const platform::SourceImagePixels pixels(source);
        QImage result = platform::NewResultBitmap();
        lens::RenderSmoothView(row, pixels.pixels(), arguments.lensX, arguments.lensY,
                               platform::ResultPixelsOf(result));
        return SaveResult(result, arguments.out);
    }
    const lens::TLensRow row = TableRow(arguments);
    const platform::SourceImagePixels pixels(source);
    QImage result = platform::NewResultBitmap();
    lens::LensViewRenderer().Render(pixels.pixels(), row, arguments.lensX, arguments.lensY,
                                    platform::ResultPixelsOf(result));
    SaveResult(result, arguments.out);
}

// The toolkit and the image libraries under it report in English on standard error
// ("QBuffer::seek: Invalid pos", "Corrupt JPEG data: ..."); the program's own German message
// says what went wrong.
void DropToolkitMessage(QtMsgType, const QMessageLogContext&, const QString&) {}

// libpng writes its errors to standard error itself, past the toolkit's message handler; while
// this lives, standard error goes nowhere.
class SilencedStandardError {
public:
    SilencedStandardError() {
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (nowhere >= 0) {
            dup2(nowhere, STDERR_FILENO);
            close(nowhere);
        }
    }
    ~SilencedStandardError() {
        std::fflush(stderr);
        if (saved_ < 0) return;
        dup2(saved_, STDERR_FILENO);
        close(saved_);
    }
    SilencedStandardError(const SilencedStandardError&) = delete;
    SilencedStandardError& operator=(const SilencedStandardError&) = delete;

private:
    int saved_;
};

void RenderQuietly(const RenderArguments& arguments) {
    if (arguments.verbose) return Render(arguments);
    qInstallMessageHandler(DropToolkitMessage);
    const SilencedStandardError silenced;
    Render(arguments);
}

}  // namespace

int main(int argc, char** argv) {
    const std::optional<RenderArguments> arguments = ParseArguments(argc, argv);
    if (!arguments) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    try {
        RenderQuietly(*arguments);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
    } catch (...) {
        std::fputs("Unbekannter Fehler\n", stderr);
    }
    return 1;
}
