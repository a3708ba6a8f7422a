// "Geglättet": ticked, the right view shows the smooth view of the lens model, the same as
// magnetlinse-render --smooth writes; at once in live mode, as the result of "Start"
// otherwise.  The views are made on a worker: the newest asked for is shown, nothing older
// after it.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "lens/model_row.h"
#include "lens/smooth_view.h"
#include "pictures/picture_pixels.h"
#include "tests/qt_printers.h"
#include "tests/rendered_view.h"
#include "tests/ui/shown_form.h"
#include "ui/image_view.h"
#include "ui/panel.h"

namespace {

class SmoothViewWindowTest : public ShownFormTest {
protected:
    void ClickSmoothBox() {
        QTest::mouseClick(controls().CheckBox2, Qt::LeftButton, {}, {8, 8});
        QCoreApplication::processEvents();
    }
    // The turn of the event loop in which the live view asks for a view, and the view made.
    void Settle() {
        QCoreApplication::processEvents();
        form().resultView().WaitForSmoothView();
    }

    // What magnetlinse-render --smooth writes for the picture of source and the settings.
    QImage ExpectedSmooth(ImageView* source) {
        const LensSettings& settings = form().settings();
        QImage result = pictures::NewResultBitmap();
        const pictures::SourceImagePixels pixels(SourcePicture(source));
        lens::RenderSmoothView(
            lens::optics::ComputeModelRow(settings.focalLength(), lens::optics::CurrentLoopLens()),
            pixels.pixels(), settings.LensX(), settings.LensY(), pictures::ResultPixelsOf(result));
        return result;
    }
    QImage ExpectedPlain(ImageView* source) {
        return RenderedView(SourcePicture(source), form().LensTable[form().settings().FocalIndex()],
                            form().settings().LensX(), form().settings().LensY());
    }
    QImage ShownView() {
        return controls().Image2->picture().image.convertToFormat(QImage::Format_RGB32);
    }
};

TEST_F(SmoothViewWindowTest, TheBoxSitsBesideLiveViewLooksLikeItAndFollowsTheSetting) {
    QCheckBox* box = controls().CheckBox2;
    EXPECT_EQ(box->objectName(), "CheckBox2");
    EXPECT_EQ(box->parentWidget(), controls().Panel5);
    EXPECT_EQ(box->geometry(), QRect(128, 8, 105, 17));
    EXPECT_EQ(box->text(), QString::fromUtf8("Geglättet"));
    EXPECT_EQ(box->font(), controls().CheckBox1->font());
    EXPECT_EQ(box->palette().color(QPalette::WindowText),
              controls().CheckBox1->palette().color(QPalette::WindowText));
    EXPECT_FALSE(controls().CheckBox1->geometry().intersects(box->geometry()));
    EXPECT_FALSE(box->isChecked());
    EXPECT_FALSE(form().settings().isSmooth());
    ClickSmoothBox();
    EXPECT_TRUE(form().settings().isSmooth());
    form().settings().setSmooth(false);
    EXPECT_FALSE(box->isChecked());
}

TEST_F(SmoothViewWindowTest, InLiveModeShowsTheSmoothViewOfTheCommandLineAtEveryChange) {
    ClickLiveBox();
    ClickSmoothBox();
    Settle();
    EXPECT_EQ(ShownView(), ExpectedSmooth(controls().Image1));
    Click(controls().RadioButton2);
    form().settings().setFocalTenths(37);
    form().settings().setLensCentre({250, 330});
    Settle();
    EXPECT_EQ(ShownView(), ExpectedSmooth(controls().Image3));
    EXPECT_EQ(form().resultView().shownFocalTenths(), 37);
    EXPECT_EQ(form().resultView().shownView(), controls().Image2->picture().image);
    EXPECT_TRUE(recorder_.shown.empty());
}

TEST_F(SmoothViewWindowTest, ShowsTheNewestViewAskedForAndNothingOlderAfterIt) {
    ClickLiveBox();
    ClickSmoothBox();
    for (int x : {100, 200, 300, 400}) {  // asked for faster than they may be made
        form().settings().setLensCentre({x, 300});
        QCoreApplication::processEvents();
    }
    Settle();
    EXPECT_EQ(ShownView(), ExpectedSmooth(controls().Image1));

    // A smooth view asked for, then the box unticked: the whole-pixel view shown at once
    // stays, whenever the smooth one is made, and keeps nothing of it (the renderer leaves row
    // and column 0 white).
    form().settings().setLensCentre({150, 450});
    QCoreApplication::processEvents();
    ClickSmoothBox();
    Settle();
    EXPECT_EQ(ShownView(), ExpectedPlain(controls().Image1));
}

TEST_F(SmoothViewWindowTest, OutsideLiveModeStartShowsTheSmoothViewWhenItIsMade) {
    ClickSmoothBox();
    const QImage before = ShownView();
    Settle();
    EXPECT_EQ(ShownView(), before) << "ticking alone renders nothing outside live mode";
    Click(controls().Button1);  // "Start"
    Settle();
    EXPECT_EQ(ShownView(), ExpectedSmooth(controls().Image1));
    EXPECT_TRUE(recorder_.shown.empty());
}

}  // namespace
