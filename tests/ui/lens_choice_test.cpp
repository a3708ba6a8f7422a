// The paths window's choice of lens: the field, the current's direction and the loop's radius
// are written to the lens settings, describe every view, are followed by the live view at once
// and are remembered for the next start; the lens's figures are shown in loop radii and mm.

#include "ui/lens_choice.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <memory>

#include "tests/error_box_recorder.h"
#include "tests/temporary_working_folder.h"
#include "tests/ui/form_controls.h"
#include "ui/form1.h"
#include "ui/lens_settings.h"
#include "ui/paths_window.h"
#include "ui/remembered_settings.h"
#include "ui/result_view.h"

namespace {

using lens::optics::LensFieldKind;

class LensChoiceTest : public ::testing::Test {
protected:
    std::unique_ptr<TForm1> Start() {
        auto form = std::make_unique<TForm1>();
        form->RememberSettings(std::make_unique<QSettings>(
            QString::fromStdString((working_.path() / "Magnetlinse.conf").string()),
            QSettings::IniFormat));
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        const FormControls controls(*form);
        QTest::mouseClick(controls.Button2, Qt::LeftButton);  // "Weiter"
        QTest::mouseClick(controls.Button7, Qt::LeftButton);  // "Bahnen…"
        QCoreApplication::processEvents();
        return form;
    }

    TemporaryWorkingFolder working_{"magnetlinse-lens-choice"};
    ErrorBoxRecorder recorder_;
};

TEST_F(LensChoiceTest, DescribesTheViewAndIsRemembered) {
    {
        const auto form = Start();
        LensChoice& choice = *form->pathsWindow()->lensChoice();
        EXPECT_EQ(form->settings().field(), LensFieldKind::CurrentLoop);
        choice.fieldBox()->setCurrentIndex(1);
        choice.directionBox()->setCurrentIndex(1);
        choice.radiusBox()->setValue(25);
        const LensSettings& settings = form->settings();
        EXPECT_EQ(settings.field(), LensFieldKind::Bell);
        EXPECT_TRUE(settings.isCurrentReversed());
        EXPECT_EQ(settings.loopRadiusMM(), 25);
        const lens::ViewDescription view = settings.ViewOf({});
        EXPECT_EQ(view.field, LensFieldKind::Bell);
        EXPECT_TRUE(view.reversedCurrent);
        EXPECT_TRUE(form->pathsWindow()->model() ==
                    lens::optics::WithReversedCurrent(lens::optics::BellShapedLens()));
        // Glaser's f_o = a / sin(pi / omega) at focal length 5, in loop radii and at a = 25 mm.
        const QString figures =
            choice.figures()->text().replace(QLatin1Char(','), QLatin1Char('.'));
        EXPECT_TRUE(figures.contains(QStringLiteral("1.168 a = 29.19 mm")))
            << figures.toStdString();
    }
    const auto form = Start();
    EXPECT_EQ(form->settings().field(), LensFieldKind::Bell);
    EXPECT_TRUE(form->settings().isCurrentReversed());
    EXPECT_EQ(form->settings().loopRadiusMM(), 25);
    EXPECT_EQ(form->pathsWindow()->lensChoice()->fieldBox()->currentIndex(), 1);
    EXPECT_TRUE(recorder_.shown.empty());
}

// In live mode the view changes with the field and with the current's direction at once.
TEST_F(LensChoiceTest, TheLiveViewFollowsTheFieldAndTheDirection) {
    const auto form = Start();
    form->settings().setLive(true);
    QCoreApplication::processEvents();
    const QImage loop = form->resultView().shownView();
    LensChoice& choice = *form->pathsWindow()->lensChoice();
    choice.fieldBox()->setCurrentIndex(1);
    QCoreApplication::processEvents();
    const QImage bell = form->resultView().shownView();
    choice.directionBox()->setCurrentIndex(1);
    QCoreApplication::processEvents();
    const QImage reversed = form->resultView().shownView();
    EXPECT_NE(loop, bell);
    EXPECT_NE(bell, reversed);
    EXPECT_TRUE(recorder_.shown.empty());
}

}  // namespace
