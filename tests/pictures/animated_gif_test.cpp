// Animated GIF files written frame by frame and read back with giflib's reader.

#include "pictures/animated_gif.h"

#include <gtest/gtest.h>

#include <QSet>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/errors.h"
#include "file_size_limit.h"
#include "pictures/sample_pictures.h"
#include "read_gif.h"
#include "temporary_working_folder.h"
#include "test_support.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> FolderEntries() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(".")) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

// A frame of count colours in stripes, each colour its own.
QImage StripedFrame(int count, int seed) {
    // Because 7 is odd, i * 7 % 256 differs for every i below 256, so the red channel alone gives
    // count distinct colours; for example count 2 with seed 0 makes (0,0) index 0 = qRgb(0,0,0)
    // and (0,1) index 1 = qRgb(7,13,0).
    QImage frame(64, 48, QImage::Format_RGB32);
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x) {
            // x * height + y runs through 3072 consecutive values, at least as many as the count
            // of 256 or less, so every index and every colour appears.
            const int i = (x * frame.height() + y + seed) % count;
            frame.setPixel(x, y, qRgb(i * 7 % 256, (i * 13 + seed) % 256, i / 2));
        }
    return frame;
}

// Counts distinct RGB32 values, which shows that the synthetic photograph needs reduction to fit
// in 256 colours.
int ColourCount(const QImage& image) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    QSet<QRgb> colours;
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x) colours.insert(rgb.pixel(x, y));
    return int(colours.size());
}

// The fixture gives each test a fresh working folder, so relative names such as "animation.gif"
// land there and FolderEntries can prove nothing else was left behind.
class AnimatedGif : public ::testing::Test {
protected:
    TemporaryWorkingFolder working_{"magnetlinse-gif"};
};

// Frames of 2, 200 and 256 colours keep their exact colours; a GIF colour table holds a power of
// two entries, so 2 colours need 2 and 200 colours are rounded up to 256.
TEST_F(AnimatedGif, HoldsItsFramesWithTheirDelayAndLoopsForever) {
    const std::vector<QImage> frames = {StripedFrame(2, 0), StripedFrame(200, 1),
                                        StripedFrame(256, 2)};
    pictures::AnimatedGifWriter writer("animation.gif", QSize(64, 48), 10);
    for (const QImage& frame : frames) writer.AddFrame(frame);
    writer.Finish();

    const ReadGif read = ReadGifFile("animation.gif");
    ASSERT_TRUE(read.opened);
    EXPECT_EQ(QSize(read.width, read.height), QSize(64, 48));
    ASSERT_EQ(read.frames.size(), frames.size());
    for (std::size_t i = 0; i < frames.size(); ++i)
        EXPECT_EQ(read.frames[i], frames[i]) << "frame " << i << " keeps its exact colours";
    EXPECT_EQ(read.delays, std::vector<int>(3, 10));
    EXPECT_EQ(read.colourTableSizes, (std::vector<int>{2, 256, 256}));
    EXPECT_TRUE(read.loopsForever);
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"animation.gif"});
}

// 100 / 3 = 33.3 gives 33, 100 / 30 = 3.3 gives 3 and 100 / 50 gives exactly 2.
TEST(FrameDelay, IsAHundredthOfASecondDividedByTheFramesASecondRounded) {
    const std::pair<int, int> cases[] = {{1, 100}, {3, 33}, {10, 10}, {30, 3}, {50, 2}};
    for (const auto& [framesPerSecond, delay] : cases)
        EXPECT_EQ(pictures::FrameDelayCentiseconds(framesPerSecond), delay) << framesPerSecond;
}

// Converting back to RGB32 and comparing whole images shows that no pixel changed its colour,
// whether the frame has 1, 256 or the sample's colours.
TEST(IndexedFrame, KeepsAtMost256ColoursExactly) {
    const QImage sample1 = pictures::LoadSamplePicture(1).image;
    for (const QImage& frame : {sample1, StripedFrame(256, 5), StripedFrame(1, 0)}) {
        const QImage indexed = pictures::IndexedFrame(frame);
        EXPECT_EQ(indexed.format(), QImage::Format_Indexed8);
        EXPECT_EQ(indexed.convertToFormat(QImage::Format_RGB32),
                  frame.convertToFormat(QImage::Format_RGB32));
    }
}

// A photograph is reduced to 256 colours with error diffusion: close to it on average over
// small areas, where the eye averages the dither.
TEST(IndexedFrame, ReducesAPhotographCloseToItsColours) {
    // Red follows x and green follows y across the whole range, and blue mixes both, so the
    // picture holds far more than 256 colours.
    QImage photo(600, 600, QImage::Format_RGB32);
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 600; ++x)
            photo.setPixel(x, y, qRgb(x * 255 / 599, y * 255 / 599, (x * y / 600 + y) % 256));
    const QImage indexed = pictures::IndexedFrame(photo);
    ASSERT_EQ(indexed.format(), QImage::Format_Indexed8);
    EXPECT_LE(indexed.colorCount(), 256);
    const QImage shown = indexed.convertToFormat(QImage::Format_RGB32);
    // Each 4 × 4 block's summed channel difference divided by 16 is the mean error of that block;
    // the worst channel of the worst block must stay under 24 of 255.
    double worstBlockError = 0;
    for (int by = 0; by < 600; by += 4)
        for (int bx = 0; bx < 600; bx += 4) {
            int difference[3] = {};
            for (int y = by; y < by + 4; ++y)
                for (int x = bx; x < bx + 4; ++x) {
                    const QRgb a = photo.pixel(x, y), b = shown.pixel(x, y);
                    difference[0] += qRed(a) - qRed(b);
                    difference[1] += qGreen(a) - qGreen(b);
                    difference[2] += qBlue(a) - qBlue(b);
                }
            for (int d : difference)
                worstBlockError = std::max(worstBlockError, std::abs(d) / 16.0);
        }
    EXPECT_GT(ColourCount(photo), 256);
    EXPECT_LT(worstBlockError, 24);
}

// The writer is destroyed without Finish, so the file that was already there keeps its content and
// no partial file is left next to it.
TEST_F(AnimatedGif, AWriterGivenUpLeavesTheOldFileAndNothingElse) {
    std::ofstream("animation.gif") << "old animation";
    {
        pictures::AnimatedGifWriter writer("animation.gif", QSize(64, 48), 10);
        writer.AddFrame(StripedFrame(4, 0));
    }
    EXPECT_EQ(ReadFile("animation.gif"), "old animation");
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"animation.gif"});
}

// Under a 4000-byte file size limit, a hundred frames of 256 colours cannot fit, so AddFrame
// throws, Finish throws the same message, and the folder ends up empty.
TEST_F(AnimatedGif, AFailedWriteLeavesNothing) {
    {
        pictures::AnimatedGifWriter writer("animation.gif", QSize(64, 48), 10);
        const FileSizeLimit limit(4000);
        const std::string tooLarge = "Datei \"" + (fs::current_path() / "animation.gif").string() +
                                     "\" kann nicht geschrieben werden. Die Datei wird zu groß";
        EXPECT_EQ(MessageOf<base::FileWriteError>([&] {
                      for (int i = 0; i < 100; ++i) writer.AddFrame(StripedFrame(256, i));
                  }),
                  tooLarge);
        EXPECT_EQ(MessageOf<base::FileWriteError>([&] { writer.Finish(); }), tooLarge);
    }
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{});
    // A path in a folder that does not exist fails already in the constructor, with
    // FileCreateError rather than FileWriteError.
    EXPECT_EQ(MessageOf<base::FileCreateError>(
                  [] { pictures::AnimatedGifWriter("fehlt/animation.gif", QSize(64, 48), 10); }),
              "Datei \"" + (fs::current_path() / "fehlt/animation.gif").string() +
                  "\" kann nicht erstellt werden. Das System kann die angegebene Datei nicht "
                  "finden");
}

}  // namespace
