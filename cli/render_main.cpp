// magnetlinse-render: one view through the lens, from the command line.

#include <fcntl.h>
#include <unistd.h>

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QString>
#include <QtGlobal>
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
    "usage: magnetlinse-render --source FILE --lens X,Y --focal F --out FILE [--table FILE] "
    "[--verbose]\n";

struct RenderArguments {
    QString source;
    std::int32_t lensX = 0;
    std::int32_t lensY = 0;
    int focalLength = 0;  // 1..10 as the user sets it; table row 11 - focalLength
    std::string out;
    std::optional<std::string> table;
    bool verbose = false;  // let the toolkit's own diagnostics through to standard error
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

// Options come as "--name value" pairs, and --verbose alone; each at most once.
std::optional<RenderArguments> ParseArguments(int argc, char** argv) {
    std::map<std::string_view, std::string_view> options;
    bool verbose = false;
    for (int i = 1; i < argc;) {
        const std::string_view name = argv[i];
        if (name == "--verbose") {
            if (verbose) return std::nullopt;
            verbose = true;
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
    const auto focal = ParseNumber<int>(options["--focal"]);
    if (!lensX || !lensY || !focal || *focal < 1 || *focal > kLensRows) return std::nullopt;
    arguments.lensX = *lensX;
    arguments.lensY = *lensY;
    arguments.focalLength = *focal;
    arguments.out = options["--out"];
    if (!HasExtension(arguments.out, ".bmp") && !HasExtension(arguments.out, ".png"))
        return std::nullopt;
    if (options.contains("--table")) arguments.table = options["--table"];
    arguments.verbose = verbose;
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
