// magnetlinse-render: one view through the lens, from the command line.

#include <fcntl.h>
#include <unistd.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QString>
#include <QtGlobal>
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <iterator>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>

#include "base/errors.h"
#include "base/file.h"
#include "base/interrupted_save.h"
#include "cli/column_options.h"
#include "cli/lens_options.h"
#include "cli/source_picture.h"
#include "cli/sweep.h"
#include "cli/usage_error.h"
#include "lens/lens_model.h"
#include "lens/scene_file.h"
#include "lens/scene_paths.h"
#include "lens/view_rows.h"
#include "lens/lens_table.h"
#include "lens/view_description.h"
#include "pictures/focal_view.h"
#include "pictures/picture_pixels.h"
#include "pictures/picture_writer.h"
#include "platform/language.h"
#include "resources/carried_table.h"

namespace {

struct RenderArguments {
    std::string source;  // as the system's bytes, which need not be text of the locale
    std::int32_t lensX = 0;
    std::int32_t lensY = 0;
    cli::LensOptions lens;                        // the focal length, voltage and energy spread
    std::optional<std::string_view> ampereTurns;  // instead of --focal, as given
    cli::ColumnOptions column;                    // a second lens behind the first
    bool printLens = false;                       // print the lens as JSON instead of rendering
    bool printPaths = false;                      // print its electron paths as JSON instead
    std::optional<pictures::FocalSweep> sweep;    // instead of one focal length, an animated GIF
    std::optional<lens::SceneSweep> sceneSweep;   // or of the voltage, current or lens centre
    std::optional<int> framesPerSecond;
    std::string out;
    std::optional<std::string> table;
    bool smooth = false;   // the smooth view of the lens model instead of the table's pixels
    bool fit = false;      // any picture, fitted into 600 x 600 as the window opens it
    bool verbose = false;  // let the toolkit's own diagnostics through to standard error
    bool help = false;
    std::optional<double> sceneLoopRadiusMM;  // the loop radius of --scene, for --print-lens
    bool Prints() const { return printLens || printPaths; }
};

using cli::UsageError;

base::Message Quoted(std::string_view value) { return base::Literal(std::string(value)); }

// A message as the user reads it, in the language chosen.
std::string Translated(const base::Message& message) { return platform::TranslatedText(message); }

template <typename Number>
std::optional<Number> ParseNumber(std::string_view text) {
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// A focal length from 1 to 10, with a decimal point or comma.
std::optional<double> ParseFocalLength(std::string_view text) {
    const auto value = cli::ParseDecimal(text);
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
        throw UsageError(base::Message(
            GERMAN_TEXT(
                "cli",
                "--lens: die Linsenmitte ist X,Y in ganzen Zahlen (wie 300,300), nicht \"%1\""),
            {Quoted(value)}));
    // On the picture, as in the window, whose frame takes presses from 0 to 600.
    const auto onPicture = [](std::int32_t c) { return c >= 0 && c <= lens::kViewSize; };
    if (!onPicture(*x) || !onPicture(*y))
        throw UsageError(base::Message(
            GERMAN_TEXT("cli",
                        "--lens: die Linsenmitte liegt auf dem Bild, X und Y von 0 bis 600, "
                        "nicht \"%1\""),
            {Quoted(value)}));
    arguments.lensX = *x;
    arguments.lensY = *y;
}

void TakeFocal(std::string_view value, RenderArguments& arguments) {
    const auto focal = ParseFocalLength(value);
    if (!focal)
        throw UsageError(base::Message(GERMAN_TEXT("cli",
                                                   "--focal: die Brennweite ist eine Zahl von 1 "
                                                   "bis 10 (wie 3, 3,7 oder 3.7), nicht \"%1\""),
                                       {Quoted(value)}));
    arguments.lens.focalLength = *focal;
}

// "FROM:TO:FRAMES" runs the focal length; "voltage=", "current=" and "lens=" before it run the
// voltage at a fixed coil, the coil's current or the lens centre.
void TakeSweep(std::string_view value, RenderArguments& arguments) {
    if (value.find('=') != std::string_view::npos) {
        arguments.sceneSweep = ParseSceneSweep(value);
        if (!arguments.sceneSweep)
            throw UsageError(base::Message(
                GERMAN_TEXT("cli",
                            "--sweep: der Lauf ist voltage=VON:BIS:BILDER (kV, 0,1 bis 300), "
                            "current=VON:BIS:BILDER (Amperewindungen, negativ umgekehrt) oder "
                            "lens=X,Y:X,Y:BILDER (Linsenmitten von 0 bis 600), mit 2 bis 1000 "
                            "Bildern, nicht \"%1\""),
                {Quoted(value)}));
        return;
    }
    arguments.sweep = ParseSweep(value, ParseFocalLength);
    if (!arguments.sweep)
        throw UsageError(base::Message(
            GERMAN_TEXT("cli",
                        "--sweep: der Lauf ist VON:BIS:BILDER, zwei Brennweiten von 1 bis 10 und 2 "
                        "bis 1000 Bilder (wie 10:1:60 oder 2,5:3,7:40), nicht \"%1\""),
            {Quoted(value)}));
}

void TakeFramesPerSecond(std::string_view value, RenderArguments& arguments) {
    arguments.framesPerSecond = ParseFramesPerSecond(value);
    if (!arguments.framesPerSecond)
        throw UsageError(base::Message(
            GERMAN_TEXT(
                "cli",
                "--fps: die Bilder pro Sekunde sind eine ganze Zahl von 1 bis 50, nicht \"%1\""),
            {Quoted(value)}));
}

// An animation is a .gif; a single view one of the picture kinds.
void TakeOut(std::string_view value, RenderArguments& arguments) {
    if (IsAnimationPath(value)) {
        arguments.out = value;
        return;
    }
    try {
        pictures::PictureFileKindForPath(
            QFile::decodeName(QByteArray(value.data(), static_cast<qsizetype>(value.size()))));
    } catch (const base::Error& e) {
        throw UsageError(base::Message(GERMAN_TEXT("cli", "--out: %1"), {e.message()}));
    }
    arguments.out = value;
}

void TakeTable(std::string_view value, RenderArguments& arguments) { arguments.table = value; }

// The scene file's values, which the options beside it then override.
void TakeScene(std::string_view value, RenderArguments& arguments) {
    lens::Scene scene;
    try {
        scene = lens::ReadSceneFile(std::string(value));
    } catch (const lens::SceneError& e) {
        throw UsageError(e.message());
    }
    arguments.source = scene.source;
    arguments.lensX = scene.lensX;
    arguments.lensY = scene.lensY;
    arguments.lens.focalLength = scene.focalLength;
    arguments.lens.reversedCurrent = scene.reversedCurrent;
    arguments.lens.voltageKV = scene.voltageKV;
    arguments.lens.energySpreadPercent = scene.energySpreadPercent;
    arguments.lens.field = scene.field;
    arguments.smooth = scene.smooth;
    arguments.sceneLoopRadiusMM = scene.loopRadiusMM;
    if (scene.secondLens) arguments.column.second = scene.secondLens->lens;
}

// The language itself is chosen before the arguments are read, so that every message is in it.
void TakeLanguage(std::string_view value, RenderArguments&) {
    if (!platform::LanguageNamed(value)) throw UsageError(platform::UnknownLanguageMessage(value));
}

// Every option of the command line, in the order the usage line and --help list them.  An
// option with a value name takes the next argument as its value; the others stand alone.  Each
// may come once.
// The command renders a single view or an animation; most options serve both.
enum class Form { Both, Single, Sweep };

struct Option {
    std::string_view name;
    std::string_view valueName;  // empty for an option without a value
    bool required;               // in its form
    void (*take)(std::string_view value, RenderArguments& arguments);
    base::Text help;
    Form form = Form::Both;
};

constexpr Option kOptions[] = {
    {"--scene", "FILE", false, [](std::string_view, RenderArguments&) {},
     GERMAN_TEXT("cli",
                 "eine Szenendatei .magnetlinse: Quellbild, Linsenmitte, Stärke, Spannung, "
                 "Energiebreite, Glättung, Feld und zweite Linse daraus; die Optionen daneben "
                 "gelten vor ihr")},
    {"--source", "FILE", true, TakeSource,
     GERMAN_TEXT(
         "cli",
         "das Quellbild: eine Datei .bmp (zum Ansehen auch .ico, .wmf, .emf, .jpg, .jpeg), oder "
         "sample1, sample2 für die mitgelieferten Bilder")},
    {"--lens", "X,Y", true, TakeLens,
     GERMAN_TEXT("cli", "die Linsenmitte in Pixeln des Quellbilds, etwa 300,300")},
    {"--focal", "F", true, TakeFocal,
     GERMAN_TEXT("cli", "die Brennweite von 1 bis 10, auch mit Nachkommastellen (3,7 oder 3.7)"),
     Form::Single},
    {"--sweep", "FROM:TO:FRAMES", true, TakeSweep,
     GERMAN_TEXT(
         "cli",
         "statt --focal: eine GIF-Animation von FRAMES Bildern (2 bis 1000), die Brennweite läuft "
         "von FROM bis TO; voltage=FROM:TO:FRAMES die Spannung in kV bei fester Spule (mit "
         "--focal oder --ampere-turns), current=FROM:TO:FRAMES der Strom der Spule in "
         "Amperewindungen, durch null die Drehung umgekehrt, lens=X,Y:X,Y:FRAMES die Linsenmitte "
         "entlang einer Linie (mit --focal oder --ampere-turns)"),
     Form::Sweep},
    {"--fps", "N", false, TakeFramesPerSecond,
     GERMAN_TEXT("cli", "mit --sweep: Bilder pro Sekunde, 1 bis 50 (sonst 10)"), Form::Sweep},
    {"--out", "FILE", true, TakeOut,
     GERMAN_TEXT(
         "cli",
         "die Datei der Ansicht; die Endung bestimmt die Art: .png, .bmp, .jpg oder .jpeg, mit "
         "--sweep .gif")},
    {"--ampere-turns", "NI", false,
     [](std::string_view value, RenderArguments& a) { a.ampereTurns = value; },
     GERMAN_TEXT("cli",
                 "statt --focal: die Durchflutung der Spule in Amperewindungen, von 0 bis zum "
                 "Dreifachen der Durchflutung der Brennweite 1 bei der Spannung, auch schwächere "
                 "und stärkere Linsen als die der Brennweiten 10 bis 1; negativ für den "
                 "umgekehrten Strom, der das Bild andersherum dreht"),
     Form::Single},
    {"--voltage", "KV", false,
     [](std::string_view value, RenderArguments& a) {
         a.lens.voltageKV = cli::ParseVoltageKV(value);
     },
     GERMAN_TEXT("cli",
                 "die Beschleunigungsspannung der Elektronen in kV, 0,1 bis 300 (ohne sie 10)")},
    {"--energy-spread", "PERCENT", false,
     [](std::string_view value, RenderArguments& a) {
         a.lens.energySpreadPercent = cli::ParseEnergySpreadPercent(value);
     },
     GERMAN_TEXT("cli",
                 "die Energiebreite ΔU/U in Prozent, 0 bis 10: jeder Farbkanal bei seiner eigenen "
                 "Energie")},
    {"--field", "loop|bell", false,
     [](std::string_view value, RenderArguments& a) { a.lens.field = cli::ParseField(value); },
     GERMAN_TEXT("cli",
                 "das Linsenfeld: loop, die Stromschleife (ohne die Option), oder bell, Glasers "
                 "Glockenfeld gleicher Halbwertsbreite und Durchflutung")},
    {"--second-lens", "FIELD:F:DISTANCE[:reversed]", false,
     [](std::string_view value, RenderArguments& a) { a.column.secondLensText = value; },
     GERMAN_TEXT("cli",
                 "eine zweite Linse im Abstand DISTANCE (Schleifenradien, 0,5 bis 20) hinter der "
                 "ersten zur Lochblende hin: FIELD loop oder bell, F die Brennweite von 1 bis 10 "
                 "oder ni=AMPEREWINDUNGEN, reversed für den umgekehrten Strom"),
     Form::Single},
    {"--object-distance", "Z", false,
     [](std::string_view value, RenderArguments& a) { a.column.objectDistanceText = value; },
     GERMAN_TEXT("cli",
                 "mit --second-lens und --print-lens: ein Gegenstand Z Schleifenradien vor der "
                 "ersten Linse, und seine Bilder"),
     Form::Single},
    {"--table", "FILE", false, TakeTable,
     GERMAN_TEXT("cli", "eine Linsentabelle von 34000 Bytes statt der mitgelieferten")},
    {"--smooth", "", false, [](std::string_view, RenderArguments& a) { a.smooth = true; },
     GERMAN_TEXT(
         "cli",
         "die glatte Ansicht des Linsenmodells statt der Pixel der Tabelle (nicht mit --table)")},
    {"--fit", "", false, [](std::string_view, RenderArguments& a) { a.fit = true; },
     GERMAN_TEXT(
         "cli",
         "das Quellbild wie Strg+O im Fenster: jedes Bild (PNG, JPEG, GIF, WebP, TIFF, ...), auf "
         "600 x 600 eingepasst")},
    {"--verbose", "", false, [](std::string_view, RenderArguments& a) { a.verbose = true; },
     GERMAN_TEXT("cli", "die Meldungen der Bildbibliotheken auf der Standardfehlerausgabe zeigen")},
    {"--print-lens", "", false, [](std::string_view, RenderArguments& a) { a.printLens = true; },
     GERMAN_TEXT("cli",
                 "nichts zeichnen, sondern die Linse als JSON ausgeben; braucht kein --source, "
                 "--lens, --out"),
     Form::Single},
    {"--print-paths", "", false, [](std::string_view, RenderArguments& a) { a.printPaths = true; },
     GERMAN_TEXT("cli",
                 "nichts zeichnen, sondern die Elektronenbahnen, Linsenkurven und Kenngrößen der "
                 "Linse als JSON ausgeben, wie das Fenster „Elektronenbahnen“ sie zeigt; braucht "
                 "kein --source, --lens, --out"),
     Form::Single},
    {"--loop-radius", "MM", false,
     [](std::string_view value, RenderArguments& a) {
         a.lens.loopRadiusMM = cli::ParseLoopRadiusMM(value);
     },
     GERMAN_TEXT("cli",
                 "mit --print-lens oder --print-paths: der Schleifenradius in mm; die Längen der "
                 "Linse stehen dann auch in mm da"),
     Form::Single},
    {"--language", "de|en", false, TakeLanguage,
     GERMAN_TEXT("cli",
                 "die Sprache der Meldungen, Deutsch oder Englisch, statt der des Gebietsschemas")},
    {"--help", "", false, [](std::string_view, RenderArguments& a) { a.help = true; },
     GERMAN_TEXT("cli", "diese Hilfe zeigen")},
};

std::string OptionWithValue(const Option& option) {
    return option.valueName.empty()
               ? std::string(option.name)
               : std::string(option.name) + " " + std::string(option.valueName);
}

// A line for each form of the command, "Aufruf: magnetlinse-render ..." in German.
std::string UsageLine() {
    const std::string label = Translated(GERMAN_TEXT("cli", "Aufruf:")) + " ";
    std::string lines;
    for (const Form form : {Form::Single, Form::Sweep}) {
        lines += (lines.empty() ? label : std::string(label.size(), ' ')) + "magnetlinse-render";
        for (const Option& option : kOptions)
            if (option.form == Form::Both || option.form == form)
                lines += option.required ? " " + OptionWithValue(option)
                                         : " [" + OptionWithValue(option) + "]";
        lines += "\n";
    }
    return lines;
}

std::string HelpText() {
    std::string text = UsageLine() + "\n" +
                       Translated(GERMAN_TEXT("cli",
                                              "Schreibt eine Ansicht durch die magnetische Linse, "
                                              "mit --sweep eine Animation.")) +
                       "\n\n";
    for (const Option& option : kOptions) {
        std::string name = OptionWithValue(option);
        name.resize(std::max<std::size_t>(name.size() + 2, 16), ' ');
        text += "  " + name + Translated(option.help) + "\n";
    }
    return text;
}

const Option* FindOption(std::string_view name) {
    const auto found = std::ranges::find(kOptions, name, &Option::name);
    return found == std::end(kOptions) ? nullptr : &*found;
}

// A sweep of the current gives the strength itself; one of the voltage or the lens centre needs
// it given.
void CheckSceneSweep(const std::set<std::string_view>& given, const RenderArguments& arguments) {
    const bool strengthGiven = given.contains("--focal") || given.contains("--ampere-turns");
    if (arguments.sceneSweep->kind == lens::SceneSweep::Kind::AmpereTurns) {
        if (strengthGiven)
            throw UsageError(
                GERMAN_TEXT("cli",
                            "--sweep current=… gibt die Durchflutung selbst: ohne --focal und "
                            "--ampere-turns"));
    } else if (!strengthGiven && !given.contains("--scene")) {
        throw UsageError(GERMAN_TEXT("cli", "Die Option --focal oder --ampere-turns fehlt"));
    }
    if (arguments.printLens)
        throw UsageError(GERMAN_TEXT("cli", "--sweep und --print-lens gehen nicht zusammen"));
}

// Checks, once every option has been taken, that they go together.
// One focal length or a sweep of them, and the kind of file that goes with it.
void CheckSweep(const std::set<std::string_view>& given, const RenderArguments& arguments) {
    if (arguments.sceneSweep) {
        CheckSceneSweep(given, arguments);
    } else if (!given.contains("--sweep")) {
        if (!given.contains("--focal") && !cli::MayBeLeftOut("--focal", given))
            throw UsageError(arguments.Prints()
                                 ? GERMAN_TEXT("cli", "Die Option --focal fehlt")
                                 : GERMAN_TEXT("cli", "Die Option --focal oder --sweep fehlt"));
    } else if (given.contains("--focal") || given.contains("--ampere-turns")) {
        throw UsageError(GERMAN_TEXT(
            "cli",
            "--sweep geht nicht zusammen mit --focal oder --ampere-turns: eine Brennweite oder "
            "ein Lauf von Brennweiten"));
    } else if (arguments.printLens) {
        throw UsageError(GERMAN_TEXT("cli", "--sweep und --print-lens gehen nicht zusammen"));
    } else if (arguments.printPaths) {
        throw UsageError(GERMAN_TEXT("cli", "--sweep und --print-paths gehen nicht zusammen"));
    }
    const bool animation = arguments.sweep || arguments.sceneSweep;
    if (arguments.framesPerSecond && !animation)
        throw UsageError(GERMAN_TEXT("cli", "--fps gilt nur mit --sweep"));
    if (animation && !IsAnimationPath(arguments.out))
        throw UsageError(
            GERMAN_TEXT("cli", "--out: eine Animation (--sweep) wird als .gif geschrieben"));
    if (!animation && given.contains("--out") && IsAnimationPath(arguments.out))
        throw UsageError(
            GERMAN_TEXT("cli", "--out: eine .gif-Datei wird nur mit --sweep geschrieben"));
}

// The paths are those of one lens, and printed instead of its figures.
void CheckPrintPaths(const std::set<std::string_view>& given, const RenderArguments& arguments) {
    if (!arguments.printPaths) return;
    if (arguments.printLens)
        throw UsageError(GERMAN_TEXT("cli", "--print-lens und --print-paths gehen nicht zusammen"));
    if (given.contains("--second-lens"))
        throw UsageError(GERMAN_TEXT(
            "cli", "--print-paths gibt die Bahnen einer Linse aus: nicht mit --second-lens"));
}

// Checks, once every option has been taken, that they go together.
void CheckCombination(const std::set<std::string_view>& given, const RenderArguments& arguments) {
    // A sweep of the lens centre gives it.
    const bool lensSwept =
        arguments.sceneSweep && arguments.sceneSweep->kind == lens::SceneSweep::Kind::LensCentre;
    for (const Option& option : kOptions)
        if (option.required && option.form == Form::Both && !given.contains(option.name) &&
            !cli::MayBeLeftOut(option.name, given) && !(lensSwept && option.name == "--lens"))
            throw UsageError(
                base::Message(GERMAN_TEXT("cli", "Die Option %1 fehlt"), {Quoted(option.name)}));
    CheckSweep(given, arguments);
    if (given.contains("--focal") && given.contains("--ampere-turns"))
        throw UsageError(GERMAN_TEXT("cli", "--focal und --ampere-turns schließen einander aus"));
    // The smooth view comes from the lens model alone: a table would not be used.
    if (arguments.smooth && arguments.table)
        throw UsageError(
            GERMAN_TEXT("cli",
                        "--smooth und --table gehen nicht zusammen: die glatte Ansicht kommt "
                        "allein aus dem Linsenmodell"));
    if (arguments.table && arguments.lens.field != lens::optics::LensFieldKind::CurrentLoop)
        throw UsageError(GERMAN_TEXT(
            "cli",
            "--table gilt nur für die Stromschleife: die Zeilen des Glockenfelds werden "
            "berechnet"));
    if (arguments.lens.loopRadiusMM && !arguments.Prints())
        throw UsageError(
            GERMAN_TEXT("cli", "--loop-radius gilt nur mit --print-lens oder --print-paths"));
    CheckPrintPaths(given, arguments);
}

// The scene the arguments describe, the start of a sweep of scenes.
lens::Scene StartScene(const RenderArguments& arguments) {
    lens::Scene scene;
    scene.source = arguments.source;
    scene.lensX = arguments.lensX;
    scene.lensY = arguments.lensY;
    scene.focalLength = arguments.lens.focalLength;
    scene.reversedCurrent = arguments.lens.reversedCurrent;
    scene.voltageKV = arguments.lens.voltageKV;
    scene.energySpreadPercent = arguments.lens.energySpreadPercent;
    scene.smooth = arguments.smooth;
    scene.field = arguments.lens.field;
    return scene;
}

// Every frame's coil within the lens's range at the frame's voltage.
void CheckSweptScenes(const RenderArguments& arguments) {
    const std::optional<int> outside =
        lens::FirstFrameOutOfRange(StartScene(arguments), *arguments.sceneSweep);
    if (!outside) return;
    const lens::Scene scene =
        lens::SceneOfFrame(StartScene(arguments), *arguments.sceneSweep, *outside);
    throw UsageError(base::Message(
        GERMAN_TEXT("cli",
                    "--sweep: Bild %1 liegt außerhalb des Bereichs der Linse, bei %2 kV von 0 A "
                    "bis %3 A"),
        {base::Decimal(*outside + 1), base::Decimal(scene.voltageKV),
         base::Decimal(lens::AmpereTurnsRangeAt(scene.voltageKV, scene.field).strongest)}));
}

RenderArguments ParseArguments(int argc, char** argv) {
    RenderArguments arguments;
    // The scene first, whatever its place: the options beside it override it.
    for (int i = 1; i + 1 < argc; ++i)
        if (std::string_view(argv[i]) == "--scene" &&
            !std::string_view(argv[i + 1]).starts_with("--")) {
            TakeScene(argv[i + 1], arguments);
            break;
        }
    std::set<std::string_view> given;
    for (int i = 1; i < argc; ++i) {
        const std::string_view name = argv[i];
        const Option* option = FindOption(name);
        if (!option)
            throw UsageError(base::Message(name.starts_with("--")
                                               ? GERMAN_TEXT("cli", "Unbekannte Option %1")
                                               : GERMAN_TEXT("cli", "Unerwartetes Argument \"%1\""),
                                           {Quoted(name)}));
        if (!given.insert(option->name).second)
            throw UsageError(base::Message(
                GERMAN_TEXT("cli", "Die Option %1 ist mehrfach angegeben"), {Quoted(name)}));
        std::string_view value;
        if (!option->valueName.empty()) {
            // A value that looks like an option is a value forgotten: "--table --smooth".
            if (i + 1 >= argc || std::string_view(argv[i + 1]).starts_with("--"))
                throw UsageError(
                    base::Message(GERMAN_TEXT("cli", "Der Option %1 fehlt ihr Wert %2"),
                                  {Quoted(name), Quoted(option->valueName)}));
            value = argv[++i];
        }
        option->take(value, arguments);
    }
    if (arguments.help) return arguments;
    CheckCombination(given, arguments);
    if (arguments.Prints() && !arguments.lens.loopRadiusMM)
        arguments.lens.loopRadiusMM = arguments.sceneLoopRadiusMM;
    if (arguments.ampereTurns) {
        const cli::CoilCurrent current = cli::CoilCurrentOfAmpereTurns(
            *arguments.ampereTurns, arguments.lens.voltageKV, arguments.lens.field);
        arguments.lens.focalLength = current.focalLength;
        arguments.lens.reversedCurrent = current.reversed;
    }
    cli::ResolveColumnOptions(arguments.column, given, arguments.lens);
    if (arguments.sceneSweep) CheckSweptScenes(arguments);
    return arguments;
}

// A table file holds exactly one table.  The file is the user's choice: symbolic links are
// followed, anything but a regular file is refused, and no more is read than tells whether the
// file is too long.
lens::TLensTable ReadExactTableFile(const std::string& path) {
    const base::Message table = base::Literal(base::FullPath(path));
    const base::ReadResult read = base::ReadFileStart(path, lens::kLensTableBytes + 1);
    if (read.error == base::kNotARegularFile || read.error == EISDIR)
        throw base::Error(base::Message(
            GERMAN_TEXT("cli", "Die Tabellendatei \"%1\" ist keine gewöhnliche Datei"), {table}));
    if (read.error != 0)
        throw base::Error(
            base::Message(GERMAN_TEXT("cli", "Die Tabellendatei \"%1\" kann nicht gelesen werden. %2"),
                          {table, base::SystemReason(read.error)}));
    if (read.bytes.size() < lens::kLensTableBytes)
        throw base::Error(base::Message(
            GERMAN_TEXT("cli", "Die Tabellendatei \"%1\" ist kürzer als 34000 Bytes"), {table}));
    if (read.bytes.size() > lens::kLensTableBytes)
        throw base::Error(base::Message(
            GERMAN_TEXT("cli", "Die Tabellendatei \"%1\" ist länger als 34000 Bytes"), {table}));
    return lens::LensTableFromBytes(read.bytes);
}

// The lens table: the given file, or the carried one.
lens::TLensTable Table(const RenderArguments& arguments) {
    return arguments.table ? ReadExactTableFile(*arguments.table)
                           : lens::LensTableFromBytes(CarriedLensTableBytes());
}

// The view as the window makes it, from the rows of every view, without grids: one view needs
// only its own rows.  The smooth view comes from the lens model alone.  Answers what the file
// could not take over from the one it replaced.
base::NotKept Render(const RenderArguments& arguments) {
    const pictures::Picture source = LoadSourcePicture(arguments.source, arguments.fit);
    // The carried table is the loop's; the bell's rows are computed.
    const bool loop = arguments.lens.field == lens::optics::LensFieldKind::CurrentLoop &&
                      !arguments.column.second;
    std::shared_ptr<const lens::TLensTable> table;
    if (!arguments.smooth && loop)
        table = std::make_shared<const lens::TLensTable>(Table(arguments));
    // With a second lens, the view is the column's, whose rows are computed.
    const lens::ViewDescription description{pictures::SourcePictureOf(source),
                                            arguments.lensX,
                                            arguments.lensY,
                                            arguments.lens.focalLength,
                                            arguments.lens.voltageKV * 1e3,
                                            arguments.lens.energySpreadPercent / 100,
                                            arguments.smooth,
                                            arguments.lens.field,
                                            arguments.lens.reversedCurrent,
                                            arguments.column.second};
    pictures::FocalView view(description, lens::ViewRows(table, lens::ViewRows::Grids::None));
    if (arguments.sceneSweep)
        return WriteSceneSweep(view, StartScene(arguments), *arguments.sceneSweep,
                               arguments.framesPerSecond.value_or(kDefaultSweepFramesPerSecond),
                               arguments.out);
    if (arguments.sweep)
        return WriteSweep(view, *arguments.sweep,
                          arguments.framesPerSecond.value_or(kDefaultSweepFramesPerSecond),
                          arguments.out);
    return pictures::SavePicture(view.Render(arguments.lens.focalLength), arguments.out);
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

base::NotKept RenderQuietly(const RenderArguments& arguments) {
    if (arguments.verbose) return Render(arguments);
    qInstallMessageHandler(DropToolkitMessage);
    const SilencedStandardError silenced;
    return Render(arguments);
}

// The scene of the lens options, for the paths of its lens: without a loop radius, the scene's.
lens::Scene SceneOfLens(const cli::LensOptions& options) {
    lens::Scene scene;
    scene.focalLength = options.focalLength;
    scene.reversedCurrent = options.reversedCurrent;
    scene.voltageKV = options.voltageKV;
    scene.energySpreadPercent = options.energySpreadPercent;
    scene.field = options.field;
    scene.loopRadiusMM = options.loopRadiusMM.value_or(scene.loopRadiusMM);
    return scene;
}

}  // namespace

int main(int argc, char** argv) {
    const platform::Language language =
        platform::ChosenLanguage(argc, argv, platform::LocaleVariablesOfEnvironment());
    const QCoreApplication application(argc, argv);
    base::RemoveTemporaryFilesOnTermination();
    const platform::Translations texts(language);
    RenderArguments arguments;
    try {
        arguments = ParseArguments(argc, argv);
    } catch (const UsageError& e) {
        std::fprintf(stderr, "magnetlinse-render: %s\n%s", Translated(e.message()).c_str(),
                     UsageLine().c_str());
        return 2;
    }
    if (arguments.help) {
        std::fputs(HelpText().c_str(), stdout);
        return 0;
    }
    if (arguments.printPaths) {
        std::fputs(lens::ScenePathsJson(SceneOfLens(arguments.lens),
                                        lens::LensTableFromBytes(CarriedLensTableBytes()))
                       .c_str(),
                   stdout);
        return 0;
    }
    if (arguments.printLens) {
        const lens::optics::LensModel model = lens::optics::LensOfField(arguments.lens.field);
        std::fputs(cli::WithColumnFigures(cli::LensJson(arguments.lens, model), arguments.lens,
                                          arguments.column, model)
                       .c_str(),
                   stdout);
        return 0;
    }
    try {
        for (const base::Message& lost : RenderQuietly(arguments))
            std::fprintf(stderr, "magnetlinse-render: %s\n", Translated(lost).c_str());
        return 0;
    } catch (const base::Error& e) {
        std::fprintf(stderr, "magnetlinse-render: %s\n", Translated(e.message()).c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "magnetlinse-render: %s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "magnetlinse-render: %s\n",
                     Translated(GERMAN_TEXT("cli", "Unbekannter Fehler")).c_str());
    }
    return 1;
}
