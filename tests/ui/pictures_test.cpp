// The window's pictures have one owner: the image controls paint what it holds, whoever
// replaced it, and every view is made of and drawn into it.

#include "ui/pictures.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QSignalSpy>

#include "tests/qt_printers.h"
#include "tests/ui/shown_form.h"
#include "ui/image_view.h"

namespace {

// A bitmap of the given size, filled with one colour in RGB32.
pictures::Picture Filled(QSize size, QRgb colour) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return {pictures::PictureKind::Bitmap, image};
}

// The own picture, never set, is read as a white 600 x 601 bitmap, whose last pixel is (599, 600).
// The first read emits sourceReplaced once and a second read does not, so the bitmap is kept.
// Sample2 already has a picture of 600 x 600.
TEST(Pictures, ReadAViewWithoutAPictureAsAWhiteBitmapOfItsSizeAndKeepIt) {
    Pictures pictures;
    QSignalSpy replaced(&pictures, &Pictures::sourceReplaced);
    const pictures::Picture& own = pictures.sourceForReading(Pictures::Source::Own);
    EXPECT_EQ(own.image.size(), QSize(600, 601));
    EXPECT_EQ(own.image.pixel(599, 600), qRgb(255, 255, 255));
    EXPECT_TRUE(own.isBitmap());
    pictures.sourceForReading(Pictures::Source::Own);
    EXPECT_EQ(replaced.size(), 1) << "the white bitmap is made once and kept";
    EXPECT_EQ(pictures.sourceForReading(Pictures::Source::Sample2).image.size(), QSize(600, 600));
}

// The shown view starts empty. A 10 x 5 view is drawn into its top left corner on a white 600 x
// 600 image: (9, 4) is the last pixel drawn, and (10, 4) next to it stays white. One change signal
// is emitted.
TEST(Pictures, DrawViewsIntoAWhiteShownViewOfTheResultViewsSize) {
    Pictures pictures;
    QSignalSpy changed(&pictures, &Pictures::shownViewChanged);
    EXPECT_TRUE(pictures.shownView().isEmpty());
    QImage small(10, 5, QImage::Format_RGB32);
    small.fill(qRgb(1, 2, 3));
    pictures.DrawView(small);
    EXPECT_EQ(pictures.shownView().image.size(), QSize(600, 600));
    EXPECT_EQ(pictures.shownView().image.pixel(9, 4), qRgb(1, 2, 3));
    EXPECT_EQ(pictures.shownView().image.pixel(10, 4), qRgb(255, 255, 255));
    EXPECT_EQ(changed.size(), 1);
}

class PicturesInTheWindowTest : public ShownFormTest {};

// Each source is replaced from outside the controls, and its control has to show the same image.
TEST_F(PicturesInTheWindowTest, TheControlsPaintWhatThePicturesHold) {
    const struct {
        Source source;
        ImageView* view;
    } cases[] = {{Source::Sample1, controls().Image1},
                 {Source::Sample2, controls().Image3},
                 {Source::Own, controls().Image4}};
    for (const auto& c : cases) {
        form().pictures().setSource(c.source, Filled({600, 600}, qRgb(10, 20, 30)));
        EXPECT_EQ(c.view->picture().image, form().pictures().source(c.source).image);
    }
    Click(controls().Button1);  // "Start": a uniform picture seen through the lens stays uniform
    EXPECT_EQ(controls().Image2->picture().image, form().pictures().shownView().image);
    // The centre of the shown view keeps the uniform colour, and the result view holds the same
    // image as the pictures.
    EXPECT_EQ(form().pictures().shownView().image.pixel(300, 300), qRgb(10, 20, 30));
    EXPECT_EQ(form().resultView().shownView(), form().pictures().shownView().image);
}

}  // namespace
