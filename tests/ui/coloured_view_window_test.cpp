// The energy spread in the window: set in the paths window, it colours the right view in live
// mode and after "Start", each channel the view at the strength that electrons of its energy
// see (from the textbook momentum); at 0 the view is the plain one.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QTest>
#include <cmath>

#include "lens/model_row.h"
#include "pictures/picture_pixels.h"
#include "tests/qt_printers.h"
#include "tests/rendered_view.h"
#include "tests/textbook_electrons.h"
#include "tests/ui/shown_form.h"
#include "ui/energy_controls.h"
#include "ui/form1.h"
#include "ui/image_view.h"
#include "ui/lens_settings.h"
#include "ui/paths_window.h"

namespace {

class ColouredViewWindowTest : public ShownFormTest {
protected:
    EnergyControls& OpenEnergyControls() {
        Click(controls().Button7);  // "Bahnen…"
        return *form().findChild<PathsWindow*>()->energyControls();
    }
    void TypeInto(QAbstractSpinBox* box, const QString& text) {
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Return);
        QCoreApplication::processEvents();
    }
    QImage ShownView() {
        return controls().Image2->picture().image.convertToFormat(QImage::Format_RGB32);
    }
    // The row of a strength as every view takes it: the table's at a whole focal length, the
    // rounded model row computed for exactly that focal length elsewhere.
    lens::TLensRow RowOfFocalLength(double f) {
        if (f == std::round(f) && f >= 1 && f <= 10) return form().LensTable[11 - int(f)];
        return lens::optics::RoundedModelRow(
            lens::optics::ComputeModelRow(f, lens::optics::CurrentLoopLens()));
    }
    // The coloured view of Image1 at the settings' focal length, each channel the reference
    // view of the row its electrons see.
    QImage ExpectedView(double volts, double spread) {
        const LensSettings& settings = form().settings();
        const double f = settings.focalLength();
        const double kappa = textbook::StrengthOfFocalLength(f);
        const double p = textbook::MomentumOfKineticEnergy(volts);
        const auto viewAt = [&](double relativeEnergy) {
            const double channelKappa =
                kappa * p / textbook::MomentumOfKineticEnergy(volts * (1 + relativeEnergy));
            const double channelF =
                relativeEnergy == 0 ? f : textbook::FocalLengthOfStrength(channelKappa);
            return LiteralView(form().pictures().sourceForReading(Source::Sample1),
                               RowOfFocalLength(channelF), settings.LensX(), settings.LensY());
        };
        return ChannelsOf(viewAt(-spread), viewAt(0), viewAt(spread));
    }
};

TEST_F(ColouredViewWindowTest, SpreadAndVoltageOfThePathsWindowColourTheLiveView) {
    ClickLiveBox();
    const QImage plain = ShownView();
    EnergyControls& energy = OpenEnergyControls();
    TypeInto(energy.spreadBox(), QStringLiteral("5"));
    EXPECT_EQ(form().settings().energySpreadPercent(), 5);
    EXPECT_EQ(ShownView(), ExpectedView(10e3, 0.05));
    EXPECT_NE(ShownView(), plain);
    TypeInto(energy.voltageBox(), QStringLiteral("2,5"));
    EXPECT_EQ(form().settings().voltageKV(), 2.5);
    EXPECT_EQ(ShownView(), ExpectedView(2.5e3, 0.05));
    TypeInto(energy.spreadBox(), QStringLiteral("0"));
    EXPECT_EQ(ShownView(), plain);
}

TEST_F(ColouredViewWindowTest, StartRendersTheColouredViewOfTheSettings) {
    form().settings().setEnergySpreadPercent(3);
    form().settings().setFocalTenths(37);
    Click(controls().Button1);  // "Start"
    EXPECT_EQ(ShownView(), ExpectedView(10e3, 0.03));
    EnergyControls& energy = OpenEnergyControls();
    EXPECT_EQ(energy.energySpreadPercent(), 3) << "the controls show the settings";
    form().settings().setVoltageKV(80);
    EXPECT_EQ(energy.voltageKV(), 80);
}

}  // namespace
