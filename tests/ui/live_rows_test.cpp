// While "Start" renders, the live view shows the rows as they are done, top to bottom, and
// draws nothing once the result is in the result view.

#include <gtest/gtest.h>

#include <QPaintEvent>
#include <QPushButton>
#include <QTest>
#include <vector>

#include "tests/ui/shown_form.h"
#include "ui/form1.h"
#include "ui/image_view.h"
#include "ui/paint_box.h"

namespace {

// Records the paint events of a widget and whether the result view held a picture then.
class PaintRecorder : public QObject {
public:
    struct Paint {
        QRect rect;
        bool resultShown;
    };

    PaintRecorder(QWidget* watched, const ImageView* resultView) : resultView_(resultView) {
        watched->installEventFilter(this);
    }
    std::vector<Paint> paints;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            paints.push_back(
                {static_cast<QPaintEvent*>(event)->rect(), !resultView_->picture().isEmpty()});
        return false;
    }

private:
    const ImageView* resultView_;
};

TEST(LiveRows, ArriveTopDownAndStopWhenTheResultIsShown) {
    const auto form = ShowForm();
    const FormControls controls(*form);
    QTest::mouseClick(controls.Button2, Qt::LeftButton);  // "Weiter"
    QCoreApplication::processEvents();
    PaintRecorder recorder(controls.PaintBox1, controls.Image2);
    QTest::mouseClick(controls.Button1, Qt::LeftButton);  // "Start"
    ASSERT_FALSE(controls.Image2->picture().isEmpty());

    std::vector<PaintRecorder::Paint> during;
    for (const auto& paint : recorder.paints)
        if (!paint.resultShown) during.push_back(paint);
    ASSERT_GE(during.size(), 2u) << "the rows are shown in bands while they are done";
    int nextRow = 1;
    for (const auto& paint : during) {
        EXPECT_EQ(paint.rect.top(), nextRow) << "bands follow each other from the top";
        nextRow = paint.rect.bottom() + 1;
    }
    EXPECT_EQ(nextRow, 600) << "every drawn row was shown";

    // After the copy into the result view, repaints of the live view draw nothing: the
    // result view beneath shows through.
    recorder.paints.clear();
    controls.PaintBox1->repaint();
    for (const auto& paint : recorder.paints) EXPECT_TRUE(paint.resultShown);
    const QImage shown = form->grab(QRect(616, 8, 600, 600)).toImage();
    EXPECT_EQ(shown.pixel(100, 100), controls.Image2->picture().image.pixel(100, 100));
}

}  // namespace
