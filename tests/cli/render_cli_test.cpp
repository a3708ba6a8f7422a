// magnetlinse-render, run as the user runs it.

#include <gtest/gtest.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "lens/lens_view_renderer.h"
#include "lens/model_row.h"
#include "lens/smooth_view.h"
#include "pictures/picture_fitting.h"
#include "pictures/picture_pixels.h"
#include "pictures/sample_pictures.h"
#include "render_command.h"
#include "rendered_view.h"
#include "rle_bitmap.h"
#include "test_support.h"

namespace fs = std::filesystem;

namespace {

// Adds nothing to its base. Run, folder_, source_, locale_ and the picture helpers used below are
// the base fixture's members.
class RenderCommand : public RenderCommandTest {};

// Builds in the test process the view the program should write: the source as a bitmap, drawn
// through row focalIndex of the table around the lens centre. In these tests focal F goes with
// index 11 - F; for example, 5 gives 6, 10 gives 1 and 3 gives 8.
QImage Expected(const QImage& source, int focalIndex, int lensX, int lensY,
                const lens::TLensTable& table) {
    return RenderedView(AsBitmap(source), table[focalIndex], lensX, lensY);
}

TEST_F(RenderCommand, WritesTheViewAsPngOrAs24BitBitmap) {
    const QImage expected = Expected(SourcePicture(), 6, 300, 300, Carried());
    // The output format is chosen by the extension, without regard to case (BLICK.BMP works), and
    // .jpeg is accepted as well as .jpg.
    for (const std::string name : {"blick.png", "blick.bmp", "BLICK.BMP", "blick.jpeg"}) {
        const Outcome outcome =
            Run({"--source", "quelle.bmp", "--lens", "300,300", "--focal", "5", "--out", name});
        ASSERT_EQ(outcome.exitCode, 0) << outcome.errors;
        const QImage written = WrittenPicture(name);
        // JPEG compression is lossy, so only the size is compared. PNG and BMP must match pixel
        // for pixel after conversion to RGB32.
        if (name.ends_with(".jpeg"))
            EXPECT_EQ(written.size(), expected.size()) << "lossy, but a JPEG of the view";
        else
            EXPECT_EQ(written.convertToFormat(QImage::Format_RGB32), expected) << name;
    }
    // In the BMP header, the two bytes at offset 28 are the bits per pixel in little-endian order,
    // so 0x18 0x00 means 24.
    EXPECT_EQ(ReadFile(folder_ / "blick.bmp").substr(28, 2), std::string("\x18\0", 2));
    // The run must not create a folder named daten in the test folder.
    EXPECT_FALSE(fs::exists(folder_ / "daten"));
}

TEST_F(RenderCommand, ReadsTheCarriedSamplePictures) {
    // sample1 and sample2 name pictures built into the program, not files; focal 3 goes with row
    // 8.
    for (int number : {1, 2}) {
        const std::string name = "sample" + std::to_string(number);
        const Outcome outcome =
            Run({"--source", name, "--lens", "200,350", "--focal", "3", "--out", "blick.png"});
        ASSERT_EQ(outcome.exitCode, 0) << outcome.errors;
        const QImage expected =
            Expected(pictures::LoadSamplePicture(number).image, 8, 200, 350, Carried());
        EXPECT_EQ(WrittenPicture("blick.png"), expected) << name;
    }
}

TEST_F(RenderCommand, TakesTheOrderOfOptionsAsItComesAndTheLensOnThePicturesFrame) {
    // The options come in a different order, the source is given by its full path, and the lens
    // sits on the picture's corner, at x 0 and y 600. The corner is accepted because both ends of
    // the range 0 to 600 are valid.
    const Outcome outcome = Run(
        {"--out", "blick.png", "--focal", "10", "--lens", "0,600", "--source", source_.string()});
    ASSERT_EQ(outcome.exitCode, 0) << outcome.errors;
    EXPECT_EQ(WrittenPicture("blick.png"), Expected(SourcePicture(), 1, 0, 600, Carried()));
}

// The view of a focal length between the whole ones, by the per-pixel arithmetic on the
// rounded model row.
QImage ExpectedBetween(const QImage& source, double focalLength, int lensX, int lensY) {
    // No table row is used here: the model row for the current-loop lens is computed for the exact
    // focal length, rounded, and drawn with LiteralView.
    return LiteralView(AsBitmap(source),
                       lens::optics::RoundedModelRow(lens::optics::ComputeModelRow(
                           focalLength, lens::optics::CurrentLoopLens())),
                       lensX, lensY);
}

// Unlike ExpectedBetween, the smooth view takes the model row unrounded. It reads the source
// wrapped as a bitmap-kind picture and draws through the pixel view of a new result bitmap.
QImage ExpectedSmooth(const QImage& source, double focalLength, int lensX, int lensY) {
    QImage result = pictures::NewResultBitmap();
    const pictures::SourceImagePixels pixels({pictures::PictureKind::Bitmap, source});
    lens::RenderSmoothView(
        lens::optics::ComputeModelRow(focalLength, lens::optics::CurrentLoopLens()),
        pixels.pixels(), lensX, lensY, pictures::ResultPixelsOf(result));
    return result;
}

TEST_F(RenderCommand, TakesADecimalFocalLengthWithAPointOrAComma) {
    const QImage between = ExpectedBetween(SourcePicture(), 3.7, 280, 320);
    const QImage whole = Expected(SourcePicture(), 6, 280, 320, Carried());
    // Each case refers to one of the two images built above, which outlive the loop. The cases
    // show that "3.7", "3,7" and "03,70" all read as 3.7 and give the computed view. "5.0" and
    // "5,00" read as the whole value 5 and use table row 6, so a whole focal length is recognised
    // from the parsed number, not from the text.
    const struct {
        std::string focal;
        const QImage& expected;
    } cases[] = {
        {"3.7", between}, {"3,7", between}, {"03,70", between}, {"5.0", whole}, {"5,00", whole}};
    for (const auto& c : cases) {
        const Outcome outcome = Run({"--source", "quelle.bmp", "--lens", "280,320", "--focal",
                                     c.focal, "--out", "blick.png"});
        ASSERT_EQ(outcome.exitCode, 0) << c.focal << ": " << outcome.errors;
        EXPECT_EQ(WrittenPicture("blick.png"), c.expected) << c.focal;
    }
}

TEST_F(RenderCommand, SmoothRendersTheModelsSmoothView) {
    for (const std::string focal : {"2,5", "5"}) {
        const Outcome outcome = Run({"--source", "quelle.bmp", "--smooth", "--lens", "310,290",
                                     "--focal", focal, "--out", "blick.png"});
        ASSERT_EQ(outcome.exitCode, 0) << outcome.errors;
        // Only two texts occur, so their values are written out by hand; "2,5" is the comma form
        // of 2.5.
        const double focalLength = focal == "5" ? 5.0 : 2.5;
        EXPECT_EQ(WrittenPicture("blick.png"),
                  ExpectedSmooth(SourcePicture(), focalLength, 310, 290))
            << focal;
    }
}

// --fit reads any picture as the window's Ctrl+O does; without it a PNG source is refused as a
// typed path is, and a 600 x 600 bitmap is the same either way.
TEST_F(RenderCommand, FitTakesAnyPictureFittedInto600By600) {
    // The 800 x 600 picture is not square, so fitting must change it. Red varies along x and green
    // along y, which gives the pixels different colours.
    QImage photo(800, 600, QImage::Format_RGB32);
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x) photo.setPixel(x, y, qRgb(x % 256, y % 256, 90));
    ASSERT_TRUE(photo.save(QString::fromStdString((folder_ / "foto.png").string()), "PNG"));
    const std::vector<std::string> view = {"--lens", "300,280", "--focal", "4", "--out"};
    // The given arguments come first; the shared view options and the output name blick.png are
    // added after them.
    auto run = [&](std::vector<std::string> arguments) {
        arguments.insert(arguments.end(), view.begin(), view.end());
        arguments.push_back("blick.png");
        return Run(arguments);
    };
    const QString result = QString::fromStdString((folder_ / "blick.png").string());

    // The expected view is that of FitIntoSquare(photo) at focal 4, which is row 7.
    Outcome outcome = run({"--fit", "--source", "foto.png"});
    ASSERT_EQ(outcome.exitCode, 0) << outcome.errors;
    EXPECT_EQ(QImage(result), Expected(pictures::FitIntoSquare(photo), 7, 300, 280, Carried()));

    // With --fit given after --source, a 600 x 600 bitmap must give the same view as without
    // --fit.
    outcome = run({"--source", "quelle.bmp", "--fit"});
    ASSERT_EQ(outcome.exitCode, 0) << outcome.errors;
    EXPECT_EQ(QImage(result), Expected(SourcePicture(), 7, 300, 280, Carried()));

    // Without --fit, the PNG is a runtime failure: exit code 1, a message pointing to --fit, and
    // no usage lines.
    outcome = run({"--source", "foto.png"});
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_EQ(
        outcome.errors,
        "magnetlinse-render: Die Quelle \"foto.png\" ist keine bmp-Datei: mit --fit wird jedes "
        "Bild (PNG, JPEG, GIF, ...) gelesen und in 600 x 600 eingepasst\n");
}

// A bitmap of 32768 x 2048 pixels in half a megabyte of RLE8: held whole as 32-bit colours
// and scaled it took 411 MB; made smaller as it is decoded, far less.  The peak is the
// child's largest resident size.
TEST_F(RenderCommand, FitsAHugeBitmapInLittleMemory) {
    // The temporary ofstream is closed at the end of this statement, so the whole file is on disk
    // before the child starts.
    std::ofstream(folder_ / "riesig.bmp", std::ios::binary)
        << RleBandsBitmap(32768, 2048, {qRgb(255, 0, 0), qRgb(0, 0, 255)}, 2);
    const std::string source = (folder_ / "riesig.bmp").string();
    const std::string out = (folder_ / "riesig.png").string();
    // The program is started directly with posix_spawn, not through Run, so that wait4 can report
    // the child's resource use. The argument list ends with nullptr, as argv must.
    const char* arguments[] = {
        MAGNETLINSE_RENDER, "--source", source.c_str(), "--fit",     "--lens", "300,300",
        "--focal",          "3",        "--out",        out.c_str(), nullptr};
    // The sanitizers of a test build hold freed memory back in a quarantine of up to 256 MB,
    // which the peak would count: a small one lets the peak show what the program holds.
    std::vector<std::string> environment;
    // The environment is copied without any ASAN_OPTIONS entry, and that entry is then added back
    // with the quarantine setting appended.
    for (char** variable = environ; *variable; ++variable)
        if (!std::string_view(*variable).starts_with("ASAN_OPTIONS="))
            environment.emplace_back(*variable);
    const char* asanOptions = std::getenv("ASAN_OPTIONS");
    // An existing non-empty value is kept and joined to the setting with a colon. An unset or
    // empty value gives just ASAN_OPTIONS=quarantine_size_mb=16.
    environment.push_back(std::string("ASAN_OPTIONS=") + (asanOptions ? asanOptions : "") +
                          (asanOptions && *asanOptions ? ":" : "") + "quarantine_size_mb=16");
    std::vector<char*> childEnvironment;
    // These pointers point into the strings held by environment, which must not change or grow
    // until posix_spawn has returned.
    for (std::string& variable : environment) childEnvironment.push_back(variable.data());
    childEnvironment.push_back(nullptr);
    pid_t child = 0;
    // The const_cast is needed because posix_spawn takes char* const*, while the argument literals
    // are const char*.
    ASSERT_EQ(::posix_spawn(&child, MAGNETLINSE_RENDER, nullptr, nullptr,
                            const_cast<char* const*>(arguments), childEnvironment.data()),
              0);
    int status = 0;
    rusage usage{};
    // wait4 waits for this child only and fills usage with its resource use, including the peak
    // resident size.
    ASSERT_EQ(::wait4(child, &status, 0, &usage), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // On Linux, ru_maxrss is given in kilobytes, so 256 * 1024 means a limit of 256 MB.
    EXPECT_LT(usage.ru_maxrss, 256 * 1024) << "peak resident size in KB";
    // Whatever the size of the source, the fitted view is 600 x 600.
    EXPECT_EQ(QImage(QString::fromStdString(out)).size(), QSize(600, 600));
}

TEST_F(RenderCommand, UsesAGivenTableFile) {
    lens::TLensTable table = Carried();
    // Row 3 goes with focal 8. One entry in it is changed, so the written view matches only if the
    // program reads this file instead of its built-in table.
    table[3][200] = {1, 2};
    const auto bytes = lens::LensTableToBytes(table);
    std::ofstream(folder_ / "tabelle", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    const Outcome outcome = Run({"--source", "quelle.bmp", "--lens", "250,310", "--focal", "8",
                                 "--out", "blick.png", "--table", "tabelle"});
    ASSERT_EQ(outcome.exitCode, 0) << outcome.errors;
    EXPECT_EQ(WrittenPicture("blick.png"), Expected(SourcePicture(), 3, 250, 310, table));
}

TEST_F(RenderCommand, FollowsASymbolicLinkToATableFile) {
    const auto bytes = lens::LensTableToBytes(Carried());
    std::ofstream(folder_ / "tabelle", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    fs::create_symlink(folder_ / "tabelle", folder_ / "verweis");
    // The link points to the unchanged built-in table, so only a successful exit is checked.
    const Outcome outcome = Run({"--source", "quelle.bmp", "--lens", "300,300", "--focal", "5",
                                 "--out", "blick.png", "--table", "verweis"});
    EXPECT_EQ(outcome.exitCode, 0) << outcome.errors;
}

TEST_F(RenderCommand, AFailedWriteKeepsTheOldFile) {
    // A folder of the output's name cannot be replaced: the render fails after it is done.
    fs::create_directory(folder_ / "ordner.png");
    // alt.png is an unrelated file that must still be there after the failed write.
    std::ofstream(folder_ / "alt.png") << "old picture";
    const Outcome outcome =
        Run({"--source", "quelle.bmp", "--lens", "300,300", "--focal", "5", "--out", "ordner.png"});
    // Exit code 1 marks a failure after the arguments were accepted; bad arguments give 2.
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_TRUE(fs::is_directory(folder_ / "ordner.png"));
    EXPECT_EQ(Entries(), (std::vector<std::string>{"alt.png", "ordner.png", "quelle.bmp"}))
        << "no temporary file is left behind";
}

// The two forms of the command after label ("Aufruf:", "usage:"), the second one indented
// below the first.
std::string UsageLines(const std::string& label) {
    // The second line is indented by label.size() + 1 spaces, so both commands start in the same
    // column. For example, "Aufruf:" has 7 characters, which gives 8 spaces.
    return label +
           " magnetlinse-render [--scene FILE] --source FILE --lens X,Y --focal F --out FILE "
           "[--ampere-turns NI] [--voltage KV] [--energy-spread PERCENT] [--field loop|bell] "
           "[--second-lens FIELD:F:DISTANCE[:reversed]] [--object-distance Z] [--table FILE] "
           "[--smooth] [--fit] [--verbose] [--print-lens] [--print-paths] [--loop-radius MM] "
           "[--language de|en] "
           "[--help]\n" +
           std::string(label.size() + 1, ' ') +
           "magnetlinse-render [--scene FILE] --source FILE --lens X,Y --sweep FROM:TO:FRAMES "
           "[--fps N] --out "
           "FILE [--voltage KV] [--energy-spread PERCENT] [--field loop|bell] [--table FILE] "
           "[--smooth] [--fit] [--verbose] [--language de|en] [--help]\n";
}
// The German usage text, which follows every German usage error.
const std::string kUsageLine = UsageLines("Aufruf:");

TEST_F(RenderCommand, BadArgumentsSayWhatIsWrongAboveTheUsageLine) {
    // complete is a valid command, and With appends extra options to it, so each of those cases
    // tests only the added options.
    const std::vector<std::string> complete = {"--source", "quelle.bmp", "--lens", "300,300",
                                               "--focal",  "5",          "--out",  "b.png"};
    const auto With = [&](std::vector<std::string> more) {
        std::vector<std::string> arguments = complete;
        arguments.insert(arguments.end(), more.begin(), more.end());
        return arguments;
    };
    // Focal and Lens each vary one value inside an otherwise valid command.
    const auto Focal = [](const std::string& focal) {
        return std::vector<std::string>{"--source", "quelle.bmp", "--lens", "300,300",
                                        "--focal",  focal,        "--out",  "b.png"};
    };
    const auto Lens = [](const std::string& lens) {
        return std::vector<std::string>{"--source", "quelle.bmp", "--lens", lens,
                                        "--focal",  "5",          "--out",  "b.png"};
    };
    // A focal length must lie between 1 and 10 and be written as digits with at most one decimal
    // point or comma, with digits on both sides of it. So "5." and ",5" are refused, as are "1e1",
    // "nan", "inf" and " 5", even though a general number parser would accept them.
    const std::string focalRange =
        "--focal: die Brennweite ist eine Zahl von 1 bis 10 (wie 3, 3,7 oder 3.7), nicht ";
    // A lens given as one number, as a non-number, or with 3000000000 (beyond an int) gets this
    // syntax message. "-1,300" and "300,601" are well formed but off the picture, and get the
    // lensOnPicture message instead.
    const std::string lensPair =
        "--lens: die Linsenmitte ist X,Y in ganzen Zahlen (wie 300,300), "
        "nicht ";
    const std::string lensOnPicture =
        "--lens: die Linsenmitte liegt auf dem Bild, X und Y von 0 bis 600, nicht ";
    // Repeated options, missing values and a stray argument are all usage errors. "--table
    // --smooth" counts as a missing value for --table, not as a table file named --smooth.
    const struct {
        std::vector<std::string> arguments;
        std::string message;
    } cases[] = {
        {{}, "Die Option --source fehlt"},
        {{"--source", "quelle.bmp", "--lens", "300,300", "--focal", "5"}, "Die Option --out fehlt"},
        {Lens("300"), lensPair + "\"300\""},
        {Lens("300,x"), lensPair + "\"300,x\""},
        {Lens("300,3000000000"), lensPair + "\"300,3000000000\""},
        {Lens("-1,300"), lensOnPicture + "\"-1,300\""},
        {Lens("300,601"), lensOnPicture + "\"300,601\""},
        {Focal("0"), focalRange + "\"0\""},
        {Focal("11"), focalRange + "\"11\""},
        {Focal("0.9"), focalRange + "\"0.9\""},
        {Focal("10,01"), focalRange + "\"10,01\""},
        {Focal("3,7,1"), focalRange + "\"3,7,1\""},
        {Focal("3.7.1"), focalRange + "\"3.7.1\""},
        {Focal("5."), focalRange + "\"5.\""},
        {Focal(",5"), focalRange + "\",5\""},
        {Focal("1e1"), focalRange + "\"1e1\""},
        {Focal("nan"), focalRange + "\"nan\""},
        {Focal("inf"), focalRange + "\"inf\""},
        {Focal("-5"), focalRange + "\"-5\""},
        {Focal(" 5"), focalRange + "\" 5\""},
        {Focal(""), focalRange + "\"\""},
        {Focal("fünf"), focalRange + "\"fünf\""},
        {With({"--smooth", "--smooth"}), "Die Option --smooth ist mehrfach angegeben"},
        {With({"--smooth", "--table", "tabelle"}),
         "--smooth und --table gehen nicht zusammen: die glatte Ansicht kommt allein aus dem "
         "Linsenmodell"},
        {{"--source", "quelle.bmp", "--lens", "300,300", "--focal", "5", "--out", "b.txt"},
         "--out: Unbekannte Bilddateierweiterung (.txt): Bilder werden als .png, .bmp, .jpg oder "
         ".jpeg gespeichert"},
        {{"--source", "quelle.bmp", "--lens", "300,300", "--focal", "5", "--out", "o"},
         "--out: Dem Dateinamen \"o\" fehlt die Erweiterung: Bilder werden als .png, .bmp, .jpg "
         "oder .jpeg gespeichert"},
        {With({"--x", "1"}), "Unbekannte Option --x"},
        {With({"--table"}), "Der Option --table fehlt ihr Wert FILE"},
        {With({"--table", "--smooth"}), "Der Option --table fehlt ihr Wert FILE"},
        {With({"--source", "quelle.bmp"}), "Die Option --source ist mehrfach angegeben"},
        {With({"--verbose", "--verbose"}), "Die Option --verbose ist mehrfach angegeben"},
        {With({"--fit", "--fit"}), "Die Option --fit ist mehrfach angegeben"},
        {With({"--verbose", "ja"}), "Unerwartetes Argument \"ja\""},
    };
    for (const auto& c : cases) {
        const Outcome outcome = Run(c.arguments);
        EXPECT_EQ(outcome.exitCode, 2) << testing::PrintToString(c.arguments);
        // Each case must produce exactly one message line followed by the German usage, with
        // nothing else on standard error.
        EXPECT_EQ(outcome.errors, "magnetlinse-render: " + c.message + "\n" + kUsageLine);
    }
    // None of the runs may leave b.png behind.
    EXPECT_FALSE(fs::exists(folder_ / "b.png"));
}

// The messages are English where the locale's language is English, German otherwise;
// --language chooses whatever the locale.
TEST_F(RenderCommand, SpeaksTheLanguageOfTheLocaleOrOfTheOption) {
    // The expected English and German messages for a missing source, each containing the full
    // path.
    const std::string english = "magnetlinse-render: File " + (folder_ / "fehlt.bmp").string() +
                                " cannot be opened. The system cannot find the file given\n";
    const std::string german = "magnetlinse-render: Datei " + (folder_ / "fehlt.bmp").string() +
                               " kann nicht geöffnet werden. Das System kann die angegebene "
                               "Datei nicht finden\n";
    const std::vector<std::string> missingSource = {"--source", "fehlt.bmp", "--lens", "300,300",
                                                    "--focal",  "5",         "--out",  "b.png"};
    // An English LC_MESSAGES or LC_ALL wins over a German LANG. C, POSIX and French all fall back
    // to German. --language overrides the locale in both directions.
    const struct {
        std::string locale;
        std::vector<std::string> language;
        std::string expected;
    } cases[] = {
        {"LANG=en_US.UTF-8", {}, english},
        {"LANG=de_DE.UTF-8 LC_MESSAGES=en_GB.UTF-8", {}, english},
        {"LANG=de_DE.UTF-8 LC_ALL=en_US.UTF-8", {}, english},
        {"LANG=de_DE.UTF-8", {}, german},
        {"LANG=C", {}, german},
        {"LANG=POSIX", {}, german},
        {"LANG=fr_FR.UTF-8", {}, german},
        {"LANG=de_DE.UTF-8", {"--language", "en"}, english},
        {"LANG=en_US.UTF-8", {"--language", "de"}, german},
    };
    for (const auto& c : cases) {
        // LANGUAGE, LC_ALL and LC_MESSAGES are removed before the case's own settings are applied,
        // so values from the test's outer environment cannot choose the language.
        locale_ = "-u LANGUAGE -u LC_ALL -u LC_MESSAGES " + c.locale;
        std::vector<std::string> arguments = c.language;
        arguments.insert(arguments.end(), missingSource.begin(), missingSource.end());
        const Outcome outcome = Run(arguments);
        // A missing source is a runtime failure: exit code 1 and no usage lines.
        EXPECT_EQ(outcome.exitCode, 1) << c.locale;
        EXPECT_EQ(outcome.errors, c.expected) << c.locale;
    }
}

TEST_F(RenderCommand, BadArgumentsAndHelpInEnglish) {
    // The locale is English, so both the messages and the usage, with the label "usage:", come out
    // in English.
    locale_ = "-u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG=en_US.UTF-8";
    // The case with only --source shows that the missing --lens is reported first. A .gif output
    // is refused without --sweep, and the other cases mirror the German ones.
    const struct {
        std::vector<std::string> arguments;
        std::string message;
    } cases[] = {
        {{"--x"}, "Unknown option --x"},
        {{"--source", "quelle.bmp"}, "The option --lens is missing"},
        {{"--source"}, "The option --source lacks its value FILE"},
        {{"--language", "fr"}, "--language: the language is de or en, not \"fr\""},
        {{"--source", "q.bmp", "--lens", "1", "--focal", "5", "--out", "b.png"},
         "--lens: the lens centre is X,Y in whole numbers (such as 300,300), not \"1\""},
        {{"--source", "q.bmp", "--lens", "1,1", "--focal", "5", "--out", "b.gif"},
         "--out: a .gif file is written only with --sweep"},
        {{"--source", "q.bmp", "--lens", "700,700", "--focal", "5", "--out", "b.png"},
         "--lens: the lens centre lies on the picture, X and Y from 0 to 600, not \"700,700\""},
    };
    for (const auto& c : cases) {
        const Outcome outcome = Run(c.arguments);
        EXPECT_EQ(outcome.exitCode, 2) << testing::PrintToString(c.arguments);
        EXPECT_EQ(outcome.errors, "magnetlinse-render: " + c.message + "\n" + UsageLines("usage:"));
    }
    // --help on its own exits with 0 and writes the help to standard output.
    const Outcome helped = Run({"--help"});
    EXPECT_EQ(helped.exitCode, 0);
    const std::string& help = helped.output;
    EXPECT_NE(
        help.find("\nWrites one view through the magnetic lens, with --sweep an animation.\n"),
        std::string::npos)
        << help;
    EXPECT_NE(help.find("  --help          show this help\n"), std::string::npos) << help;
    // The help starts with the usage lines; the description follows later in the text.
    EXPECT_TRUE(help.starts_with(UsageLines("usage:"))) << help;
}

TEST_F(RenderCommand, HelpListsEveryOptionOnStandardOutput) {
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--help"}, std::vector<std::string>{"--focal", "3", "--help"}}) {
        // --help takes effect even after other options: exit code 0 and an empty standard error.
        const Outcome outcome = Run(arguments);
        EXPECT_EQ(outcome.exitCode, 0);
        EXPECT_EQ(outcome.errors, "");
        const std::string& help = outcome.output;
        EXPECT_TRUE(help.starts_with(kUsageLine)) << help;
        for (const char* option :
             {"--scene", "--source", "--lens", "--focal", "--sweep", "--fps", "--out", "--table",
              "--smooth", "--verbose", "--language", "--second-lens", "--object-distance",
              "--print-lens", "--print-paths"})
            EXPECT_NE(help.find(std::string("\n  ") + option + " "), std::string::npos) << option;
    }
}

// What lies at the name --out gives: only a regular file is written, and not a write-protected
// one; links stay links, a replaced file keeps its permissions.
TEST_F(RenderCommand, WritesOnlyRegularFilesAndKeepsLinksAndPermissions) {
    // Both the FIFO and a link to it must be refused, because the link is followed to what it
    // names.
    ASSERT_EQ(::mkfifo((folder_ / "pipe.png").c_str(), 0644), 0);
    fs::create_symlink("pipe.png", folder_ / "link-to-pipe.png");
    std::ofstream(folder_ / "real.png") << "old";
    fs::create_symlink("real.png", folder_ / "link.png");
    std::ofstream(folder_ / "private.png") << "old";
    // private.png gets mode 0600 so that a later check can show the replaced file keeps these
    // permissions.
    fs::permissions(folder_ / "private.png", fs::perms(0600));
    const auto RenderTo = [this](const std::string& out) {
        return Run({"--source", "quelle.bmp", "--lens", "300,300", "--focal", "5", "--out", out});
    };
    // Each refusal names the path as given, pipe.png or link-to-pipe.png, not the link's target.
    for (const std::string refused : {"pipe.png", "link-to-pipe.png"}) {
        const Outcome outcome = RenderTo(refused);
        EXPECT_EQ(outcome.exitCode, 1);
        EXPECT_EQ(outcome.errors, "magnetlinse-render: Datei \"" + (folder_ / refused).string() +
                                      "\" kann nicht erstellt werden. Der Name bezeichnet keine "
                                      "gewöhnliche Datei\n");
    }
    std::ofstream(folder_ / "fest.png") << "old";
    // A read-only file is refused with "access denied", and its content "old" stays unchanged.
    fs::permissions(folder_ / "fest.png", fs::perms(0444));
    const Outcome writeProtected = RenderTo("fest.png");
    EXPECT_EQ(writeProtected.exitCode, 1);
    EXPECT_EQ(writeProtected.errors, "magnetlinse-render: Datei \"" +
                                         (folder_ / "fest.png").string() +
                                         "\" kann nicht erstellt werden. Zugriff verweigert\n");
    EXPECT_EQ(ReadFile(folder_ / "fest.png"), "old");
    EXPECT_TRUE(fs::is_fifo(folder_ / "pipe.png"));
    EXPECT_TRUE(fs::is_symlink(folder_ / "link-to-pipe.png"));

    // 246 characters plus ".png" make a 250-byte name, close to the common 255-byte limit for a
    // file name, which must still be writable.
    const std::string longName = std::string(246, 'n') + ".png";
    for (const std::string& written :
         {std::string("link.png"), std::string("private.png"), longName})
        EXPECT_EQ(RenderTo(written).exitCode, 0) << written;
    // Writing through link.png replaces its target real.png with a readable picture and leaves the
    // link itself in place.
    EXPECT_TRUE(fs::is_symlink(folder_ / "link.png"));
    EXPECT_FALSE(QImage(QString::fromStdString((folder_ / "real.png").string())).isNull());
    EXPECT_EQ(fs::status(folder_ / "private.png").permissions(), fs::perms(0600));
    EXPECT_TRUE(fs::is_regular_file(folder_ / longName));
}

TEST_F(RenderCommand, ReadsASourceNamedInBytesOfAnotherEncoding) {
    // The name contains a byte that is not valid UTF-8 on its own. The program must open the file
    // by that name and write an output whose name has the same byte.
    const std::string latin1 = "b\xe4r.bmp";
    fs::copy_file(source_, folder_ / latin1);
    const Outcome outcome =
        Run({"--source", latin1, "--lens", "300,300", "--focal", "5", "--out", "b\xe4r.png"});
    EXPECT_EQ(outcome.exitCode, 0) << outcome.errors;
    EXPECT_TRUE(fs::is_regular_file(folder_ / "b\xe4r.png"));
}

// A 289-byte file declaring a progressive 40000 x 40000 picture is refused before it is
// decoded, as the window refuses it.
TEST_F(RenderCommand, APictureBombIsRefusedWithItsSize) {
    // The file is a stored fuzzing regression. It is read under --fit, where any picture format is
    // accepted, so the size check is reached.
    fs::copy_file(FUZZ_REGRESSIONS_DIR "/jpeg-progressive-declares-40000-squared.jpg",
                  folder_ / "bombe.jpg");
    const Outcome outcome = Run(
        {"--source", "bombe.jpg", "--fit", "--lens", "300,300", "--focal", "5", "--out", "b.png"});
    EXPECT_EQ(outcome.exitCode, 1);
    // The message reports the declared size and the memory decoding would need, measured against a
    // 256 MB limit. The run exits with 1 and writes nothing.
    EXPECT_EQ(outcome.errors,
              "magnetlinse-render: JPEG-Bild ist zu groß (40000 × 40000 Pixel): es zu "
              "entschlüsseln bräuchte 3148 MB Speicher, mehr als die erlaubten 256 MB\n");
    EXPECT_FALSE(fs::exists(folder_ / "b.png"));
}

TEST_F(RenderCommand, FailuresGiveTheProgramsMessage) {
    QImage photo(20, 20, QImage::Format_RGB32);
    photo.fill(Qt::gray);
    ASSERT_TRUE(photo.save(QString::fromStdString((folder_ / "bild.jpg").string()), "JPG"));
    std::ofstream(folder_ / "bild.ico") << "no icon here";
    std::ofstream(folder_ / "kaputt.bmp") << "no bitmap header here";
    // A table must be exactly 34000 bytes long, so these two files are one byte short and one byte
    // too long.
    std::ofstream(folder_ / "kurz") << std::string(33999, 'x');
    std::ofstream(folder_ / "lang") << std::string(34001, 'x');
    ASSERT_EQ(::mkfifo((folder_ / "pipe").c_str(), 0644), 0);
    // Each link names the other, so opening either one loops.
    fs::create_symlink("schleife2.bmp", folder_ / "schleife.bmp");
    fs::create_symlink("schleife.bmp", folder_ / "schleife2.bmp");
    const std::string missing = (folder_ / "fehlt.bmp").string();
    const auto NotABitmap = [](const std::string& name) {
        return "Die Quelle \"" + name +
               "\" ist keine bmp-Datei: mit --fit wird jedes Bild (PNG, JPEG, GIF, ...) gelesen "
               "und "
               "in 600 x 600 eingepasst";
    };
    const auto Table = [this](const std::string& name) {
        return "Die Tabellendatei \"" + (folder_ / name).string() + "\"";
    };
    struct Case {
        std::string source, table, out, message;
    };
    // bild.txt is never created, yet it is reported as not a bitmap. /proc/self/mem is opened but
    // fails when read from its start, which gives the I/O error. The pipe and /dev/zero are
    // refused before reading. The last case writes into a missing folder.
    const Case cases[] = {
        {"fehlt.bmp", "", "b.png",
         "Datei " + missing +
             " kann nicht geöffnet werden. Das System kann die angegebene Datei nicht finden"},
        {"schleife.bmp", "", "b.png",
         "Datei " + (folder_ / "schleife.bmp").string() +
             " kann nicht geöffnet werden. Der Name führt über zu viele symbolische "
             "Verknüpfungen oder über eine Schleife von ihnen"},
        {"bild.jpg", "", "b.png", NotABitmap("bild.jpg")},
        {"bild.ico", "", "b.png", NotABitmap("bild.ico")},
        {"bild.txt", "", "b.png", NotABitmap("bild.txt")},
        {"kaputt.bmp", "", "b.png", "Bitmap ist ungültig"},
        {"quelle.bmp", "kurz", "b.png", Table("kurz") + " ist kürzer als 34000 Bytes"},
        {"quelle.bmp", "lang", "b.png", Table("lang") + " ist länger als 34000 Bytes"},
        {"quelle.bmp", "keine", "b.png",
         Table("keine") +
             " kann nicht gelesen werden. Das System kann die angegebene Datei nicht finden"},
        {"quelle.bmp", "/proc/self/mem", "b.png",
         "Die Tabellendatei \"/proc/self/mem\" kann nicht gelesen werden. Fehler beim Lesen oder "
         "Schreiben auf dem Datenträger"},
        // Neither waits for a writer nor reads endlessly.
        {"quelle.bmp", "pipe", "b.png",
         "Die Tabellendatei \"" + (folder_ / "pipe").string() + "\" ist keine gewöhnliche Datei"},
        {"quelle.bmp", "/dev/zero", "b.png",
         "Die Tabellendatei \"/dev/zero\" ist keine gewöhnliche Datei"},
        {"quelle.bmp", "", "fehlt/b.png",
         "Datei \"" + (folder_ / "fehlt" / "b.png").string() +
             "\" kann nicht erstellt werden. Das System kann die angegebene Datei nicht finden"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> arguments = {"--source", c.source, "--lens", "300,300",
                                              "--focal",  "5",      "--out",  c.out};
        // --table is added only when the case names a table file.
        if (!c.table.empty()) arguments.insert(arguments.end(), {"--table", c.table});
        const Outcome outcome = Run(arguments);
        // Every case is a runtime failure: exit code 1 and a single message line without usage.
        EXPECT_EQ(outcome.exitCode, 1) << c.source << " " << c.table;
        EXPECT_EQ(outcome.errors, "magnetlinse-render: " + c.message + "\n");
    }
    // No case leaves b.png behind, not even the last one, which fails only when it writes.
    EXPECT_FALSE(fs::exists(folder_ / "b.png"));
}

// A JPEG cut off in its scan, and an icon holding a PNG with damaged checksums: the toolkit's
// readers complain in English while they read them.
void WriteDamagedPictures(const fs::path& folder) {
    // A 32 x 32 picture with varied colours, so both encoders produce real image data to damage.
    QImage picture(32, 32, QImage::Format_RGB32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) picture.setPixel(x, y, qRgb(x * 8, y * 8, (x ^ y) * 8));

    QByteArray jpeg;
    QBuffer jpegBuffer(&jpeg);
    jpegBuffer.open(QIODevice::WriteOnly);
    picture.save(&jpegBuffer, "JPG");
    // Only the first half of the JPEG's bytes is written.
    std::ofstream(folder / "kaputt.jpg", std::ios::binary).write(jpeg.constData(), jpeg.size() / 2);

    QByteArray png;
    QBuffer pngBuffer(&png);
    pngBuffer.open(QIODevice::WriteOnly);
    picture.save(&pngBuffer, "PNG");
    // Eight bytes, from 20 to 13 bytes before the PNG's end, are changed by XOR with 0x5A.
    for (qsizetype i = png.size() - 20; i < png.size() - 12; ++i) png[i] = char(png[i] ^ 0x5A);
    // The header built here is 14 bytes long, and the two 32-bit values below add 8 more. That
    // makes 22, the file offset at which the PNG data starts.
    std::string icon = {0, 0, 1, 0, 1, 0, 32, 32, 0, 0, 1, 0, 32, 0};
    // Each value is appended little-endian, lowest byte first, using shifts of 0, 8, 16 and 24.
    for (std::uint32_t value : {std::uint32_t(png.size()), 22u})
        for (int shift = 0; shift < 32; shift += 8) icon.push_back(char(value >> shift & 0xFF));
    std::ofstream(folder / "kaputt.ico", std::ios::binary)
        << icon << std::string(png.constData(), png.size());
}

TEST_F(RenderCommand, StandardErrorCarriesOnlyTheProgramsMessageUnlessVerbose) {
    WriteDamagedPictures(folder_);
    for (const std::string source : {"kaputt.jpg", "kaputt.ico"}) {
        const std::vector<std::string> arguments = {
            "--fit", "--source", source, "--lens", "300,300", "--focal", "5", "--out", "b.png"};
        const Outcome quiet = Run(arguments);
        EXPECT_EQ(quiet.exitCode, 1) << source;
        const std::string message = quiet.errors;
        // Without --verbose, standard error holds exactly one line, the program's own message.
        EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;

        std::vector<std::string> verboseArguments = arguments;
        verboseArguments.push_back("--verbose");
        const Outcome verbose = Run(verboseArguments);
        EXPECT_EQ(verbose.exitCode, 1) << source;
        // With --verbose, that same message appears within longer output, so the readers' messages
        // are passed through.
        EXPECT_NE(verbose.errors.find(message), std::string::npos) << verbose.errors;
        EXPECT_GT(verbose.errors.size(), message.size()) << source << ": no diagnostics to show";
    }
}

// A table of noise has entries far beyond any lens's, with the lens anywhere on the picture;
// a lens off the picture is refused (BadArgumentsSayWhatIsWrongAboveTheUsageLine).
TEST_F(RenderCommand, SurvivesAnyTableWithTheLensAnywhereOnThePicture) {
    // The table has the 34000 bytes the size check demands, filled with bytes scrambled from their
    // index by a multiply and a shift.
    std::string noise(34000, '\0');
    for (std::size_t i = 0; i < noise.size(); ++i)
        noise[i] = static_cast<char>(i * 2654435761u >> 13);
    std::ofstream(folder_ / "rauschen", std::ios::binary) << noise;
    // Two corners and the centre, with focal 1 picking one row of noise; only a successful exit is
    // checked.
    for (const std::string lens : {"0,600", "600,0", "300,300"}) {
        const Outcome outcome = Run({"--source", "quelle.bmp", "--lens", lens, "--focal", "1",
                                     "--out", "b.png", "--table", "rauschen"});
        EXPECT_EQ(outcome.exitCode, 0) << outcome.errors;
    }
}

}  // namespace

namespace {

// A scene file in the test's folder.
void WriteScene(const fs::path& path, const std::string& text) { std::ofstream(path) << text; }

// The scene names its picture relative to the scene file's folder szenen, not the working folder.
// The leading # line is skipped, and the settings are joined with &.
TEST_F(RenderCommand, RendersASceneFileWithItsPictureNamedFromItsFolder) {
    fs::create_directory(folder_ / "szenen");
    fs::copy_file(source_, folder_ / "szenen" / "bild.bmp");
    WriteScene(folder_ / "szenen" / "a.magnetlinse",
               "# Stunde 3\nsource=bild.bmp&lens=250,320&focal=4\n");
    const Outcome outcome = Run({"--scene", "szenen/a.magnetlinse", "--out", "a.png"});
    ASSERT_EQ(outcome.exitCode, 0) << outcome.errors;
    // Focal 4 from the scene goes with row 7.
    EXPECT_EQ(WrittenPicture("a.png").convertToFormat(QImage::Format_RGB32),
              Expected(SourcePicture(), 7, 250, 320, Carried()));
}

TEST_F(RenderCommand, OptionsBesideASceneOverrideIt) {
    // Options on the command line win over the scene whether they come before or after --scene.
    // Here focal 5 comes before it and source and lens after it, and all three replace the scene's
    // values.
    WriteScene(folder_ / "a.magnetlinse", "source=sample2&lens=10,10&focal=1\n");
    const Outcome outcome = Run({"--focal", "5", "--scene", "a.magnetlinse", "--source",
                                 "quelle.bmp", "--lens", "300,300", "--out", "a.png"});
    ASSERT_EQ(outcome.exitCode, 0) << outcome.errors;
    EXPECT_EQ(WrittenPicture("a.png").convertToFormat(QImage::Format_RGB32),
              Expected(SourcePicture(), 6, 300, 300, Carried()));
}

TEST_F(RenderCommand, ABadSceneFileIsAUsageErrorThatWritesNothing) {
    // focal=11 is out of range. The message names the scene file and then the key with its refused
    // value.
    WriteScene(folder_ / "a.magnetlinse", "# x\nsource=sample1&focal=11\n");
    const Outcome outcome = Run({"--scene", "a.magnetlinse", "--out", "a.png"});
    EXPECT_EQ(outcome.exitCode, 2);
    // A bad scene file exits with 2, like a usage error, so only the first line of standard error
    // is compared.
    EXPECT_EQ(outcome.errors.substr(0, outcome.errors.find('\n')),
              "magnetlinse-render: Die Datei \"" + PathOf("a.magnetlinse") +
                  "\" ist keine Szenendatei: focal: 1 bis 10, nicht \"11\"");
    EXPECT_FALSE(fs::exists(folder_ / "a.png"));
    // A missing scene file also exits with 2, and its name appears somewhere in the message.
    const Outcome missing = Run({"--scene", "fehlt.magnetlinse", "--out", "a.png"});
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_NE(missing.errors.find("fehlt.magnetlinse"), std::string::npos) << missing.errors;
}

}  // namespace
