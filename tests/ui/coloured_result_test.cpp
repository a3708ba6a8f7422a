// The energy spread in the window: set in the paths window, it colours the right view in live
// mode and after "Start", each channel at its own energy; at 0 the view is the plain one.

#include "ui/coloured_result.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QTest>

#include "lens/coloured_view.h"
#include "platform/picture_pixels.h"
#include "tests/qt_printers.h"
#include "tests/rendered_view.h"
#include "tests/ui/shown_form.h"
#include "ui/energy_controls.h"
#include "ui/form1.h"
#include "ui/image_view.h"
#include "ui/lens_settings.h"
#include "ui/paths_window.h"

namespace {

class ColouredResultTest : public ShownFormTest {
protected:
    EnergyControls& OpenEnergyControls() {
        Click(form().Button7);  // "Bahnen…"
        return *form().findChild<PathsWindow*>()->energyControls();
    }
    // Processing events after Return lets the live view redraw before it is read.
    void TypeInto(QAbstractSpinBox* box, const QString& text) {
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Return);
        QCoreApplication::processEvents();
    }
    QImage ShownView() {
        // Converted to RGB32 so the comparison does not depend on the stored picture's format.
        return form().Image2->picture().image.convertToFormat(QImage::Format_RGB32);
    }
    // The coloured view of Image1 at the settings' focal length, rendered by the test.
    QImage ExpectedView(double volts, double spread) {
        const LensSettings& settings = form().settings();
        // Renders Image1's pixels through the channel rows of LensTable at the settings' focal
        // length, voltage in volts and spread fraction, at the settings' lens position.
        QImage result = platform::NewResultBitmap();
        const platform::SourceImagePixels pixels(form().Image1->pictureForReading());
        lens::optics::ColouredViewRenderer().Render(
            pixels.pixels(),
            lens::optics::ChannelRowsAt(form().LensTable, settings.focalLength(), volts, spread),
            settings.LensX(), settings.LensY(), platform::ResultPixelsOf(result));
        return result;
    }
};

TEST_F(ColouredResultTest, SpreadAndVoltageOfThePathsWindowColourTheLiveView) {
    ClickLiveBox();
    const QImage plain = ShownView();
    EnergyControls& controls = OpenEnergyControls();
    TypeInto(controls.spreadBox(), QStringLiteral("5"));
    EXPECT_EQ(form().settings().energySpreadPercent(), 5);
    // 5 percent in the box is 0.05 here, and the default 10 kV is 10e3 volts.
    EXPECT_EQ(ShownView(), ExpectedView(10e3, 0.05));
    EXPECT_NE(ShownView(), plain);
    // The box takes a comma as the decimal sign, giving 2.5 kV.
    TypeInto(controls.voltageBox(), QStringLiteral("2,5"));
    EXPECT_EQ(form().settings().voltageKV(), 2.5);
    EXPECT_EQ(ShownView(), ExpectedView(2.5e3, 0.05));
    TypeInto(controls.spreadBox(), QStringLiteral("0"));
    // A spread of 0 must give exactly the plain view again.
    EXPECT_EQ(ShownView(), plain);
}

TEST_F(ColouredResultTest, StartRendersTheColouredViewOfTheSettings) {
    // The settings are changed directly before Start. The controls opened afterwards must show
    // them and follow later changes.
    form().settings().setEnergySpreadPercent(3);
    form().settings().setFocalTenths(37);
    Click(form().Button1);  // "Start"
    EXPECT_EQ(ShownView(), ExpectedView(10e3, 0.03));
    EnergyControls& controls = OpenEnergyControls();
    EXPECT_EQ(controls.energySpreadPercent(), 3) << "the controls show the settings";
    form().settings().setVoltageKV(80);
    EXPECT_EQ(controls.voltageKV(), 80);
}

}  // namespace
