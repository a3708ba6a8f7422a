/*
 * Checks the built-in sample pictures fetched by number through LoadSamplePicture. Sample 1 must
 * be a 600 by 600 Indexed8 bitmap with an all-grey palette, grid lines from x 1 and y 1 and dark
 * ink centred in the picture; sample 2 a 600 by 600 RGB888 picture with a black border, a bright
 * top and a grey middle. Both must equal the committed BMP files as read by LoadPicture, and the
 * numbers -1, 0, 3 and 12 must throw a message that names the number.
 */
#include "pictures/sample_pictures.h"

#include <gtest/gtest.h>

#include "base/errors.h"
#include "pictures/picture_loader.h"
#include "test_support.h"

namespace {

TEST(SamplePicture, OneIsAGreyEightBitBitmap) {
    const pictures::Picture picture = pictures::LoadSamplePicture(1);
    ASSERT_TRUE(picture.isBitmap());
    const QImage& image = picture.image;
    EXPECT_EQ(image.size(), QSize(600, 600));
    EXPECT_EQ(image.format(), QImage::Format_Indexed8);
    // ASSERT stops the test here, so the loop never asks for a colour index the table lacks.
    ASSERT_EQ(image.colorCount(), 256);
    for (int i = 0; i < 256; ++i) EXPECT_TRUE(qIsGray(image.color(i))) << i;
}

TEST(SamplePicture, OneHasGraphPaperAndTheWordInTheMiddle) {
    const QImage image = pictures::LoadSamplePicture(1).image;
    // Compares x 1 with x 5 on the same row: the first grid line must be darker than the paper
    // beside it.
    EXPECT_LT(qGray(image.pixel(1, 100)), qGray(image.pixel(5, 100))) << "the first line at x 1";
    EXPECT_LT(qGray(image.pixel(100, 1)), qGray(image.pixel(100, 5))) << "the first line at y 1";
    // A null QRect united with a 1 by 1 rectangle gives that rectangle, so ink grows into the
    // bounding box of every pixel with grey below 64.
    QRect ink;
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 600; ++x)
            if (qGray(image.pixel(x, y)) < 64) ink |= QRect(x, y, 1, 1);
    // Within 1 pixel the ink spans x 209 to 391 and y 267 to 326, so its centre lies at about
    // (300, 296).
    EXPECT_NEAR(ink.left(), 209, 1);
    EXPECT_NEAR(ink.right(), 391, 1);
    EXPECT_NEAR(ink.top(), 267, 1);
    EXPECT_NEAR(ink.bottom(), 326, 1);
}

TEST(SamplePicture, TwoIsAPhotographInABlackBorder) {
    const pictures::Picture picture = pictures::LoadSamplePicture(2);
    ASSERT_TRUE(picture.isBitmap());
    const QImage& image = picture.image;
    EXPECT_EQ(image.size(), QSize(600, 600));
    EXPECT_EQ(image.format(), QImage::Format_RGB888);
    for (QPoint p : {QPoint(0, 0), QPoint(43, 300), QPoint(300, 43), QPoint(556, 556)})
        EXPECT_EQ(image.pixel(p), 0xFF000000) << p.x() << "," << p.y();
    EXPECT_GT(qGray(image.pixel(100, 100)), 100) << "the sky";
    EXPECT_TRUE(qIsGray(image.pixel(300, 300)));
}

TEST(SamplePicture, IsTheCommittedFile) {
    for (int number : {1, 2}) {
        // RESOURCES_DIR is a string literal pasted in front, and %1 becomes the number, giving
        // .../sample1.bmp and .../sample2.bmp.
        const QString committed = QString(RESOURCES_DIR "/sample%1.bmp").arg(number);
        EXPECT_EQ(pictures::LoadSamplePicture(number).image, pictures::LoadPicture(committed).image)
            << number;
    }
}

class UnknownSamplePicture : public testing::TestWithParam<int> {};

TEST_P(UnknownSamplePicture, IsMissing) {
    EXPECT_EQ(MessageOf<base::Error>([] { pictures::LoadSamplePicture(GetParam()); }),
              "Beispielbild " + std::to_string(GetParam()) + " fehlt");
}

// -1 and 0 lie below the range of samples, 3 and 12 above it.
INSTANTIATE_TEST_SUITE_P(SamplePicture, UnknownSamplePicture, testing::Values(-1, 0, 3, 12));

}  // namespace
