// Animations of the focal length running: which focal length each frame shows, and giving up.

#include "pictures/focal_sweep.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "read_gif.h"
#include "temporary_working_folder.h"

namespace {

TEST(FocalSweep, RunsFromTheFirstFocalLengthToTheLastInEvenSteps) {
    const struct {
        pictures::FocalSweep sweep;
        std::vector<double> focalLengths;
    } cases[] = {
        {{10, 1, 4}, {10, 7, 4, 1}},
        {{1, 10, 2}, {1, 10}},
        {{2.5, 3.7, 3}, {2.5, 3.1, 3.7}},
    };
    for (const auto& c : cases) {
        std::vector<double> focalLengths;
        for (int k = 0; k < c.sweep.frames; ++k)
            focalLengths.push_back(pictures::FocalLengthOfFrame(c.sweep, k));
        ASSERT_EQ(focalLengths.size(), c.focalLengths.size());
        for (std::size_t k = 0; k < focalLengths.size(); ++k)
            EXPECT_DOUBLE_EQ(focalLengths[k], c.focalLengths[k]) << k;
    }
}

// A frame that shows its focal length as a shade of grey.
QImage FrameOf(double focalLength) {
    QImage frame(600, 600, QImage::Format_RGB32);
    frame.fill(qRgb(int(focalLength * 20), int(focalLength * 20), int(focalLength * 20)));
    return frame;
}

TEST(FocalSweep, WritesEachFrameAsItComesAndLeavesNothingWhenGivenUp) {
    const TemporaryWorkingFolder working("magnetlinse-sweep");
    const pictures::FocalSweep sweep{1, 10, 10};
    // Given up after the last frame too, the file is not put in place.
    for (const int givenUpAfter : {3, 10}) {
        std::vector<int> told;
        const auto goOn = [&told, givenUpAfter](int done) {
            told.push_back(done);
            return done < givenUpAfter;
        };
        EXPECT_FALSE(pictures::WriteFocalSweep("lauf.gif", sweep, 10, FrameOf, goOn));
        EXPECT_EQ(told.size(), std::size_t(givenUpAfter));
        EXPECT_EQ(told.back(), givenUpAfter);
        EXPECT_TRUE(std::filesystem::is_empty("."));
    }

    EXPECT_TRUE(pictures::WriteFocalSweep("lauf.gif", sweep, 10, FrameOf));
    const ReadGif gif = ReadGifFile("lauf.gif");
    ASSERT_EQ(gif.frames.size(), 10u);
    for (int k = 0; k < 10; ++k) EXPECT_EQ(gif.frames[k], FrameOf(1 + k)) << k;
}

}  // namespace
