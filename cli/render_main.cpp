// magnetlinse-render: one view through the lens, from the command line.

#include <fcntl.h>
#include <unistd.h>

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QString>
#include <QtGlobal>
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <iterator>
#include <optional>
#include <set>
#include <stdexcept>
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
#include "platform/picture_writer.h"
#include "resources/carried_table.h"

namespace {

struct RenderArguments {
    std::string source;  // as the system's bytes, which need not be text of the locale
    std::int32_t lensX = 0;
    std::int32_t lensY = 0;
    double focalLength = 0;  // 1..10, whole or between
    std::string out;
    std::optional<std::string> table;
    bool smooth = false;   // the smooth view of the lens model instead of the table's pixels
    bool fit = false;      // any picture, fitted into 600 x 600 as the window opens it
    bool verbose = false;  // let the toolkit's own diagnostics through to standard error
    bool help = false;
};

// A wrong command line: the message says which option is wrong and why.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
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

void TakeSource(std::string_view value, RenderArguments& arguments) { arguments.source = value; }

void TakeLens(std::string_view value, RenderArguments& arguments) {
    const auto comma = value.find(',');
    const auto x = ParseNumber<std::int32_t>(value.substr(0, comma));
    const auto y = comma == std::string_view::npos
                       ? std::nullopt
                       : ParseNumber<std::int32_t>(value.substr(comma + 1));
    if (!x || !y)
        throw UsageError(
            "--lens: die Linsenmitte ist X,Y in ganzen Zahlen (wie 300,300), nicht \"" +
            std::string(value) + "\"");
    arguments.lensX = *x;
    arguments.lensY = *y;
}

void TakeFocal(std::string_view value, RenderArguments& arguments) {
    const auto focal = ParseFocalLength(value);
    if (!focal)
        throw UsageError(
            "--focal: die Brennweite ist eine Zahl von 1 bis 10 (wie 3, 3,7 oder 3.7), nicht \"" +
            std::string(value) + "\"");
    arguments.focalLength = *focal;
}

void TakeOut(std::string_view value, RenderArguments& arguments) {
    try {
        platform::PictureFileKindForPath(
            QFile::decodeName(QByteArray(value.data(), static_cast<qsizetype>(value.size()))));
    } catch (const base::Error& e) {
        throw UsageError(std::string("--out: ") + e.what());
    }
    arguments.out = value;
}

void TakeTable(std::string_view value, RenderArguments& arguments) { arguments.table = value; }

// Every option of the command line, in the order the usage line and --help list them.  An
// option with a value name takes the next argument as its value; the others stand alone.  Each
// may come once.
struct Option {
    std::string_view name;
    std::string_view valueName;  // empty for an option without a value
    bool required;
    void (*take)(std::string_view value, RenderArguments& arguments);
    std::string_view help;
};

constexpr Option kOptions[] = {
    {"--source", "FILE", true, TakeSource,
     "das Quellbild: eine Datei .bmp (zum Ansehen auch .ico, .wmf, .emf, .jpg, .jpeg), oder "
     "sample1, sample2 für die mitgelieferten Bilder"},
    {"--lens", "X,Y", true, TakeLens, "die Linsenmitte in Pixeln des Quellbilds, etwa 300,300"},
    {"--focal", "F", true, TakeFocal,
     "die Brennweite von 1 bis 10, auch mit Nachkommastellen (3,7 oder 3.7)"},
    {"--out", "FILE", true, TakeOut,
     "die Datei der Ansicht; die Endung bestimmt die Art: .png, .bmp, .jpg oder .jpeg"},
    {"--table", "FILE", false, TakeTable,
     "eine Linsentabelle von 34000 Bytes statt der mitgelieferten"},
    {"--smooth", "", false, [](std::string_view, RenderArguments& a) { a.smooth = true; },
     "die glatte Ansicht des Linsenmodells statt der Pixel der Tabelle (nicht mit --table)"},
    {"--fit", "", false, [](std::string_view, RenderArguments& a) { a.fit = true; },
     "das Quellbild wie Strg+O im Fenster: jedes Bild (PNG, JPEG, GIF, WebP, TIFF, ...), auf "
     "600 x 600 eingepasst"},
    {"--verbose", "", false, [](std::string_view, RenderArguments& a) { a.verbose = true; },
     "die Meldungen der Bildbibliotheken auf der Standardfehlerausgabe zeigen"},
    {"--help", "", false, [](std::string_view, RenderArguments& a) { a.help = true; },
     "diese Hilfe zeigen"},
};

std::string OptionWithValue(const Option& option) {
    return option.valueName.empty()
               ? std::string(option.name)
               : std::string(option.name) + " " + std::string(option.valueName);
}

std::string UsageLine() {
    std::string line = "usage: magnetlinse-render";
    for (const Option& option : kOptions)
        line +=
            option.required ? " " + OptionWithValue(option) : " [" + OptionWithValue(option) + "]";
    return line + "\n";
}

std::string HelpText() {
    std::string text = UsageLine() + "\nSchreibt eine Ansicht durch die magnetische Linse.\n\n";
    for (const Option& option : kOptions) {
        std::string name = OptionWithValue(option);
        name.resize(std::max<std::size_t>(name.size() + 2, 16), ' ');
        text += "  " + name + std::string(option.help) + "\n";
    }
    return text;
}

const Option* FindOption(std::string_view name) {
    const auto found = std::ranges::find(kOptions, name, &Option::name);
    return found == std::end(kOptions) ? nullptr : &*found;
}

// Checks, once every option has been taken, that they go together.
void CheckCombination(const std::set<std::string_view>& given, const RenderArguments& arguments) {
    for (const Option& option : kOptions)
        if (option.required && !given.contains(option.name))
            throw UsageError("Die Option " + std::string(option.name) + " fehlt");
    // The smooth view comes from the lens model alone: a table would not be used.
    if (arguments.smooth && arguments.table)
        throw UsageError(
            "--smooth und --table gehen nicht zusammen: die glatte Ansicht kommt "
            "allein aus dem Linsenmodell");
}

RenderArguments ParseArguments(int argc, char** argv) {
    RenderArguments arguments;
    std::set<std::string_view> given;
    for (int i = 1; i < argc; ++i) {
        const std::string_view name = argv[i];
        const Option* option = FindOption(name);
        if (!option)
            throw UsageError(name.starts_with("--")
                                 ? "Unbekannte Option " + std::string(name)
                                 : "Unerwartetes Argument \"" + std::string(name) + "\"");
        if (!given.insert(option->name).second)
            throw UsageError("Die Option " + std::string(name) + " ist mehrfach angegeben");
        std::string_view value;
        if (!option->valueName.empty()) {
            // A value that looks like an option is a value forgotten: "--table --smooth".
            if (i + 1 >= argc || std::string_view(argv[i + 1]).starts_with("--"))
                throw UsageError("Der Option " + std::string(name) + " fehlt ihr Wert " +
                                 std::string(option->valueName));
            value = argv[++i];
        }
        option->take(value, arguments);
    }
    if (!arguments.help) CheckCombination(given, arguments);
    return arguments;
}

// A table file holds exactly one table.  The file is the user's choice: symbolic links are
// followed, anything but a regular file is refused, and no more is read than tells whether the
// file is too long.
lens::TLensTable ReadExactTableFile(const std::string& path) {
    const std::string table = "Die Tabellendatei " + base::FullPath(path);
    const base::ReadResult read = base::ReadFileStart(path, lens::kLensTableBytes + 1);
    if (read.error == base::kNotARegularFile || read.error == EISDIR)
        throw base::Error(table + " ist keine gewöhnliche Datei");
    if (read.error != 0)
        throw base::Error(table + " kann nicht gelesen werden. " + base::SystemReason(read.error));
    if (read.bytes.size() < lens::kLensTableBytes)
        throw base::Error(table + " ist kürzer als 34000 Bytes");
    if (read.bytes.size() > lens::kLensTableBytes)
        throw base::Error(table + " ist länger als 34000 Bytes");
    return lens::LensTableFromBytes(read.bytes);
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
        return platform::SavePicture(result, arguments.out);
    }
    const lens::TLensRow row = TableRow(arguments);
    const platform::SourceImagePixels pixels(source);
    QImage result = platform::NewResultBitmap();
    lens::LensViewRenderer().Render(pixels.pixels(), row, arguments.lensX, arguments.lensY,
                                    platform::ResultPixelsOf(result));
    platform::SavePicture(result, arguments.out);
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
    RenderArguments arguments;
    try {
        arguments = ParseArguments(argc, argv);
    } catch (const UsageError& e) {
        std::fprintf(stderr, "magnetlinse-render: %s\n%s", e.what(), UsageLine().c_str());
        return 2;
    }
    if (arguments.help) {
        std::fputs(HelpText().c_str(), stdout);
        return 0;
    }
    try {
        RenderQuietly(arguments);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
    } catch (...) {
        std::fputs("Unbekannter Fehler\n", stderr);
    }
    return 1;
}
