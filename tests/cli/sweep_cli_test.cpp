// magnetlinse-render --sweep: animated GIFs of the focal length running, read back with giflib
// and compared with single views rendered by --focal.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QImage>
#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "pictures/animated_gif.h"
#include "read_gif.h"
#include "render_command.h"
#include "test_support.h"

namespace fs = std::filesystem;

namespace {

// Adds one helper to the shared fixture, SingleView, which gives the reference each animation
// frame is compared with; every call reruns the program and overwrites einzeln.png in the folder.
class SweepCommand : public RenderCommandTest {
protected:
    // The single view --focal renders at focalLength.
    QImage SingleView(std::vector<std::string> arguments, double focalLength) {
        char text[32];
        // to_chars with no format writes the shortest text that reads back as the same double,
        // always with a point, so the single view gets exactly the focal length the test computed,
        // such as 2.5 + 1.2 / 2 for the middle frame of "2,5:3.7:3".
        const auto end = std::to_chars(text, text + sizeof text, focalLength).ptr;
        // arguments is taken by value, so appending --focal and --out changes only this copy, and
        // the caller's view can be reused for the next frame.
        arguments.insert(arguments.end(),
                         {"--focal", std::string(text, end), "--out", "einzeln.png"});
        const Outcome outcome = Run(arguments);
        EXPECT_EQ(outcome.exitCode, 0) << outcome.errors;
        // Brought to RGB32 so that both sides of a frame comparison hold the same pixel format;
        // the reduced view in the next test is converted the same way.
        return WrittenPicture("einzeln.png").convertToFormat(QImage::Format_RGB32);
    }
};

TEST_F(SweepCommand, EachFrameIsTheSingleViewAtItsFocalLength) {
    struct Case {
        std::vector<std::string> view;  // all but the focal length and the output
        std::string sweep;
        std::vector<double> focalLengths;
    };
    // The frames run evenly from the first focal length to the second, ends included: "10:1:4"
    // steps by (1 - 10) / 3 = -3, giving 10, 7, 4, 1, and "4:6,5:2" gives just its two ends. A
    // comma or a point may serve as the decimal mark, as "2,5" and "3.7" show.
    const Case cases[] = {
        {{"--source", "sample1", "--lens", "300,300"}, "10:1:4", {10, 7, 4, 1}},
        {{"--source", "sample1", "--lens", "250,330"}, "2,5:3.7:3", {2.5, 2.5 + 1.2 / 2, 3.7}},
        {{"--source", "sample2", "--lens", "320,280", "--smooth"}, "4:6,5:2", {4, 6.5}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> arguments = c.view;
        // Every case writes the same lauf.gif, so the previous case's animation is replaced before
        // this one is read.
        arguments.insert(arguments.end(), {"--sweep", c.sweep, "--out", "lauf.gif"});
        const Outcome outcome = Run(arguments);
        ASSERT_EQ(outcome.exitCode, 0) << outcome.errors;
        const ReadGif gif = ReadGifFile((folder_ / "lauf.gif").string());
        ASSERT_EQ(gif.frames.size(), c.focalLengths.size()) << c.sweep;
        // Frame k is compared with the focal length at position k, so the frames must follow the
        // sweep from its start to its end.
        for (std::size_t k = 0; k < gif.frames.size(); ++k)
            EXPECT_EQ(gif.frames[k], SingleView(c.view, c.focalLengths[k]))
                << c.sweep << ", frame " << k;
    }
}

// Views of many colours, of a colourful picture or coloured by an energy spread: each frame is
// the single view reduced to 256 colours.
TEST_F(SweepCommand, FramesOfManyColoursAreTheirViewsReduced) {
    // The first view uses the picture the fixture saved as quelle.bmp, whose neighbouring pixels
    // all differ; the second colours sample1 with an energy spread at 20 kV.
    const std::vector<std::string> views[] = {
        {"--source", "quelle.bmp", "--lens", "300,300"},
        {"--source", "sample1", "--lens", "280,300", "--energy-spread", "5", "--voltage", "20"},
    };
    for (const auto& view : views) {
        std::vector<std::string> arguments = view;
        arguments.insert(arguments.end(), {"--sweep", "1:2:2", "--out", "lauf.gif"});
        const Outcome outcome = Run(arguments);
        ASSERT_EQ(outcome.exitCode, 0) << outcome.errors;
        const ReadGif gif = ReadGifFile((folder_ / "lauf.gif").string());
        ASSERT_EQ(gif.frames.size(), 2u);
        // "1:2:2" has two frames, at focal lengths 1 and 2, so frame k is the view at 1 + k,
        // reduced by pictures::IndexedFrame and then converted to RGB32.
        for (int k = 0; k < 2; ++k)
            EXPECT_EQ(gif.frames[k], pictures::IndexedFrame(SingleView(view, 1 + k))
                                         .convertToFormat(QImage::Format_RGB32))
                << view[1] << ", frame " << k;
    }
}

// The voltage at a fixed coil, the coil's current through zero and the lens along a line: each
// frame is the single view of its own scene.
TEST_F(SweepCommand, EachFrameOfAnySweepIsTheSingleViewOfItsScene) {
    struct Case {
        std::vector<std::string> view;  // the options of every frame
        std::string sweep;
        std::vector<std::vector<std::string>> frames;  // what each frame's single view adds
    };
    // Three frames always include both ends. voltage=10:30 gives 10, 20 and 30 kV, and
    // current=2000:-2000 passes through 0 in the middle. For the lens, the midpoint of (100,300)
    // and (500,201) is (300, 250.5), and the test expects the program to use 300,250 for it.
    const Case cases[] = {
        {{"--source", "sample1", "--lens", "300,300", "--ampere-turns", "1864"},
         "voltage=10:30:3",
         {{"--voltage", "10"}, {"--voltage", "20"}, {"--voltage", "30"}}},
        {{"--source", "sample2", "--lens", "280,300", "--field", "bell"},
         "current=2000:-2000:3",
         {{"--ampere-turns", "2000"}, {"--ampere-turns", "0"}, {"--ampere-turns", "-2000"}}},
        {{"--source", "sample1", "--focal", "3.7", "--smooth"},
         "lens=100,300:500,201:3",
         {{"--lens", "100,300"}, {"--lens", "300,250"}, {"--lens", "500,201"}}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> arguments = c.view;
        arguments.insert(arguments.end(), {"--sweep", c.sweep, "--out", "lauf.gif"});
        // The lens sweep gives the lens centre; the others take it from the view.
        const Outcome outcome = Run(arguments);
        ASSERT_EQ(outcome.exitCode, 0) << outcome.errors;
        const ReadGif gif = ReadGifFile((folder_ / "lauf.gif").string());
        ASSERT_EQ(gif.frames.size(), c.frames.size()) << c.sweep;
        // Each frame is checked against a fresh run of the program with the view plus that frame's
        // own options; einzeln.png is overwritten by every run.
        for (std::size_t k = 0; k < gif.frames.size(); ++k) {
            std::vector<std::string> single = c.view;
            single.insert(single.end(), c.frames[k].begin(), c.frames[k].end());
            single.insert(single.end(), {"--out", "einzeln.png"});
            const Outcome view = Run(single);
            ASSERT_EQ(view.exitCode, 0) << view.errors;
            EXPECT_EQ(gif.frames[k],
                      WrittenPicture("einzeln.png").convertToFormat(QImage::Format_RGB32))
                << c.sweep << ", frame " << k;
        }
    }
}

TEST_F(SweepCommand, TheFrameDelayComesFromTheFramesASecondAndTheAnimationLoops) {
    // GIF delays count hundredths of a second, so the expected delay is 100 / fps: 25 fps gives 4
    // and 1 fps gives 100, while the expected 10 with no --fps means 10 frames a second.
    const std::pair<std::vector<std::string>, int> cases[] = {
        {{}, 10}, {{"--fps", "25"}, 4}, {{"--fps", "1"}, 100}};
    for (const auto& [fps, delay] : cases) {
        std::vector<std::string> arguments = {"--source", "sample1", "--lens", "300,300",
                                              "--sweep",  "5:4:3",   "--out",  "lauf.gif"};
        arguments.insert(arguments.end(), fps.begin(), fps.end());
        const Outcome outcome = Run(arguments);
        ASSERT_EQ(outcome.exitCode, 0) << outcome.errors;
        const ReadGif gif = ReadGifFile((folder_ / "lauf.gif").string());
        EXPECT_EQ(gif.delays, std::vector<int>(3, delay));
        EXPECT_TRUE(gif.loopsForever);
        EXPECT_EQ(QSize(gif.width, gif.height), QSize(600, 600));
    }
}

TEST_F(SweepCommand, AFailedSweepLeavesNothingAndSaysWhy) {
    // alt.gif holds old content that a write failing midway must leave as it was.
    std::ofstream(folder_ / "alt.gif") << "old animation";
    std::ofstream(folder_ / "fest.gif") << "kept animation";
    // With read permission only, opening fest.gif for writing is refused to its owner, unless that
    // owner is root.
    fs::permissions(folder_ / "fest.gif", fs::perms::owner_read | fs::perms::group_read);
    // Twenty frames make the animation grow past the 200 kB limit of the third case before it is
    // complete.
    const std::vector<std::string> sweep = {"--source", "sample1", "--lens",
                                            "300,300",  "--sweep", "10:1:20"};
    struct Case {
        std::string out, before, message;
    };
    // The three cases are a folder that does not exist, a write-protected file, and a write that
    // fails midway. In the third case, trap '' XFSZ makes the shell, and the program it starts,
    // ignore SIGXFSZ, so going past ulimit -f makes the write return an error instead of the
    // signal ending the process.
    const Case cases[] = {
        {"fehlt/lauf.gif", "",
         "Datei \"" + (folder_ / "fehlt/lauf.gif").string() +
             "\" kann nicht erstellt werden. Das System kann die angegebene Datei nicht finden"},
        // A write-protected file was meant to stay as it is.
        {"fest.gif", "",
         "Datei \"" + (folder_ / "fest.gif").string() +
             "\" kann nicht erstellt werden. Zugriff verweigert"},
        // The file may grow no larger than 200 kB: as on a full disk, a write fails midway.
        {"alt.gif", "trap '' XFSZ; ulimit -f 200;",
         "Datei \"" + (folder_ / "alt.gif").string() +
             "\" kann nicht geschrieben werden. Die Datei wird zu groß"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> arguments = sweep;
        arguments.insert(arguments.end(), {"--out", c.out});
        const Outcome outcome = Run(arguments, c.before);
        // Exit code 1 marks a file that could not be created or written, unlike the usage errors
        // in BadSweepsSayWhatIsWrong, which exit with 2.
        EXPECT_EQ(outcome.exitCode, 1) << c.out;
        // The whole of standard error must be this one line, prefixed with the program name, and
        // in German, because locale_ keeps its default.
        EXPECT_EQ(outcome.errors, "magnetlinse-render: " + c.message + "\n");
    }
    EXPECT_EQ(ReadFile(folder_ / "alt.gif"), "old animation");
    EXPECT_EQ(ReadFile(folder_ / "fest.gif"), "kept animation");
    // Checked after all three cases: besides the two old files and the source picture, no partly
    // written or temporary file is left.
    EXPECT_EQ(Entries(), (std::vector<std::string>{"alt.gif", "fest.gif", "quelle.bmp"}));
}

TEST_F(SweepCommand, AReadOnlyFolderGetsNothing) {
    // Root is not held back by the folder's permissions, so the refusal this test expects would
    // not happen.
    if (geteuid() == 0) GTEST_SKIP() << "root may write into any folder";
    fs::create_directory(folder_ / "fest");
    // Read and execute rights let the program look into fest but not create a file in it.
    fs::permissions(folder_ / "fest", fs::perms::owner_read | fs::perms::owner_exec);
    const Outcome outcome = Run({"--source", "sample1", "--lens", "300,300", "--sweep", "10:1:3",
                                 "--out", "fest/lauf.gif"});
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_EQ(outcome.errors, "magnetlinse-render: Datei \"" + PathOf("fest/lauf.gif") +
                                  "\" kann nicht erstellt werden. Zugriff verweigert\n");
    // The failed run must not leave even a partial file in fest.
    EXPECT_TRUE(fs::is_empty(folder_ / "fest"));
    // Full rights are given back before TearDown removes the tree, since TearDown resets the
    // rights of the folder itself only.
    fs::permissions(folder_ / "fest", fs::perms::owner_all);
}

TEST_F(SweepCommand, BadSweepsSayWhatIsWrong) {
    // sweepForm and the other two prefixes hold the fixed part of a message, and each case appends
    // the rejected value in quotes.
    const std::string sweepForm =
        "--sweep: der Lauf ist VON:BIS:BILDER, zwei Brennweiten von 1 bis 10 und 2 bis 1000 "
        "Bilder (wie 10:1:60 oder 2,5:3,7:40), nicht ";
    const std::string sceneSweepForm =
        "--sweep: der Lauf ist voltage=VON:BIS:BILDER (kV, 0,1 bis 300), current=VON:BIS:BILDER "
        "(Amperewindungen, negativ umgekehrt) oder lens=X,Y:X,Y:BILDER (Linsenmitten von 0 bis "
        "600), mit 2 bis 1000 Bildern, nicht ";
    const std::string fpsRange =
        "--fps: die Bilder pro Sekunde sind eine ganze Zahl von 1 bis 50, nicht ";
    // Among the sweeps, "10:1:1" has too few frames, "10:1:1001" has too many, "2.5" is not a
    // whole number of frames, and 0,9 and 10,1 lie outside focal lengths 1 to 10. In the last
    // case, voltage=10:1:10 runs 10, 9, …, 1 kV. Counting frames from 1, frame 9 is at 2 kV, where
    // 3500 ampere-turns lie above the stated range.
    const struct {
        std::vector<std::string> arguments;
        std::string message;
    } cases[] = {
        {{"--sweep", "10:1:5", "--out", "b.png"},
         "--out: eine Animation (--sweep) wird als .gif geschrieben"},
        {{"--focal", "5", "--out", "b.gif"},
         "--out: eine .gif-Datei wird nur mit --sweep geschrieben"},
        {{"--focal", "5", "--sweep", "10:1:5", "--out", "b.gif"},
         "--sweep geht nicht zusammen mit --focal oder --ampere-turns: eine Brennweite oder ein "
         "Lauf von Brennweiten"},
        {{"--sweep", "10:1:5", "--print-lens"}, "--sweep und --print-lens gehen nicht zusammen"},
        {{"--out", "b.gif"}, "Die Option --focal oder --sweep fehlt"},
        {{"--focal", "5", "--fps", "10", "--out", "b.png"}, "--fps gilt nur mit --sweep"},
        {{"--sweep", "10:1:1", "--out", "b.gif"}, sweepForm + "\"10:1:1\""},
        {{"--sweep", "10:1:1001", "--out", "b.gif"}, sweepForm + "\"10:1:1001\""},
        {{"--sweep", "10:1:2.5", "--out", "b.gif"}, sweepForm + "\"10:1:2.5\""},
        {{"--sweep", "0,9:1:5", "--out", "b.gif"}, sweepForm + "\"0,9:1:5\""},
        {{"--sweep", "1:10,1:5", "--out", "b.gif"}, sweepForm + "\"1:10,1:5\""},
        {{"--sweep", "10:1", "--out", "b.gif"}, sweepForm + "\"10:1\""},
        {{"--sweep", "10:1:5:2", "--out", "b.gif"}, sweepForm + "\"10:1:5:2\""},
        {{"--sweep", "10;1;5", "--out", "b.gif"}, sweepForm + "\"10;1;5\""},
        {{"--sweep", "10:1:5", "--fps", "0", "--out", "b.gif"}, fpsRange + "\"0\""},
        {{"--sweep", "10:1:5", "--fps", "51", "--out", "b.gif"}, fpsRange + "\"51\""},
        {{"--sweep", "10:1:5", "--fps", "zehn", "--out", "b.gif"}, fpsRange + "\"zehn\""},
        {{"--sweep", "10:1:5", "--fps", "10", "--fps", "10", "--out", "b.gif"},
         "Die Option --fps ist mehrfach angegeben"},
        {{"--sweep", "voltage=10:30:5", "--out", "b.gif"},
         "Die Option --focal oder --ampere-turns fehlt"},
        {{"--sweep", "current=100:-100:5", "--focal", "5", "--out", "b.gif"},
         "--sweep current=… gibt die Durchflutung selbst: ohne --focal und --ampere-turns"},
        {{"--sweep", "voltage=10:0,05:5", "--focal", "5", "--out", "b.gif"},
         sceneSweepForm + "\"voltage=10:0,05:5\""},
        {{"--sweep", "lens=100,300:601,300:5", "--focal", "5", "--out", "b.gif"},
         sceneSweepForm + "\"lens=100,300:601,300:5\""},
        {{"--sweep", "speed=1:2:5", "--focal", "5", "--out", "b.gif"},
         sceneSweepForm + "\"speed=1:2:5\""},
        {{"--sweep", "voltage=10:1:10", "--ampere-turns", "3500", "--out", "b.gif"},
         "--sweep: Bild 9 liegt außerhalb des Bereichs der Linse, bei 2 kV von 0 A bis 3034,3 A"},
    };
    for (const auto& c : cases) {
        // Every case starts from sample1 with the lens at 300,300, so each command fails only for
        // the options the case adds or leaves out.
        std::vector<std::string> arguments = {"--source", "sample1", "--lens", "300,300"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        const Outcome outcome = Run(arguments);
        // Exit code 2 marks a usage error, which is found before anything is rendered.
        EXPECT_EQ(outcome.exitCode, 2) << testing::PrintToString(arguments);
        // Only the first line of standard error is compared, so nothing the program prints after
        // it affects the test.
        EXPECT_EQ(outcome.errors.substr(0, outcome.errors.find('\n')),
                  "magnetlinse-render: " + c.message);
    }
    // Checked once after all cases: none of the rejected commands wrote b.png, b.gif or any other
    // file into the folder.
    EXPECT_EQ(Entries(), std::vector<std::string>{"quelle.bmp"});
}

}  // namespace
