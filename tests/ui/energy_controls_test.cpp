// The lens in real units in the electron-path window: voltage with a decimal comma, the
// ampere-turns following the focal length, and the paths of the three energies above a spread.

#include "ui/energy_controls.h"

#include <gtest/gtest.h>

#include <QChart>
#include <QChartView>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <cmath>

#include "lens/lens_model.h"
#include "tests/test_support.h"
#include "tests/textbook_electrons.h"
#include "tests/ui/shown_form.h"
#include "ui/form1.h"
#include "ui/lens_curves_view.h"
#include "ui/lens_settings.h"
#include "ui/paths_window.h"

namespace {

// The ampere-turns of a focal length at a voltage, NI = 2 p kappa / (e mu0), as the box
// writes them.
QString AmpereTurnsText(double focalLength, double kilovolts) {
    // The kilovolts are scaled by 1e3 before the momentum is taken; the focal length is turned
    // into the lens strength kappa by the textbook helper.
    const double ampereTurns = 2 * textbook::MomentumOfKineticEnergy(kilovolts * 1e3) *
                               textbook::StrengthOfFocalLength(focalLength) /
                               (textbook::kElementaryCharge * textbook::kVacuumPermeability);
    // Rounded to the nearest whole number and followed by " A", which is how the box writes it,
    // e.g. "1864 A" at focal length 5 and 10 kV.
    return QStringLiteral("%1 A").arg(std::lround(ampereTurns));
}

// selectAll makes the typed text replace the old value instead of being inserted into it, and
// Return commits it so the box reports the new value.
void TypeInto(QAbstractSpinBox* box, const QString& text) {
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Return);
}

TEST(EnergyControls, TakeTheVoltageWithADecimalCommaAndShowTheAmpereTurns) {
    EnergyControls controls(lens::optics::CurrentLoopLens());
    controls.show();
    // The defaults are 10 kV and no spread.
    EXPECT_EQ(controls.voltageKV(), 10);
    EXPECT_EQ(controls.energySpreadPercent(), 0);
    EXPECT_EQ(controls.ampereTurnsBox()->text(), AmpereTurnsText(5, 10));
    // The literal pins the formula to a known number, so a change in the textbook constants would
    // show up here as well.
    EXPECT_EQ(controls.ampereTurnsBox()->text(), QStringLiteral("1864 A"));
    controls.SetFocalLength(1);
    // A shorter focal length needs a stronger lens: 2270 A at focal length 1 against 1864 A at 5.
    EXPECT_EQ(controls.ampereTurnsBox()->text(), QStringLiteral("2270 A"));
    QSignalSpy voltage(&controls, &EnergyControls::voltageChanged);
    // The comma is taken as the decimal separator, so "2,5" is read as 2.5 kV.
    TypeInto(controls.voltageBox(), QStringLiteral("2,5"));
    EXPECT_EQ(controls.voltageKV(), 2.5);
    // Exactly one voltageChanged signal for the typed value, carrying it in kV.
    ASSERT_EQ(voltage.count(), 1);
    EXPECT_EQ(voltage.at(0).at(0).toDouble(), 2.5);
    EXPECT_EQ(controls.ampereTurnsBox()->text(), AmpereTurnsText(1, 2.5));
    EXPECT_TRUE(controls.realisticSpreads()->text().startsWith(QStringLiteral("übertrieben")));
    // 3 eV of 2500 eV is 0.0012, that is 0.12 %, which the label writes with four decimals and a
    // comma.
    EXPECT_TRUE(controls.realisticSpreads()->text().contains(QStringLiteral("0,1200 %")))
        << "3 eV of 2.5 keV: " << controls.realisticSpreads()->text().toStdString();
    controls.SetVoltageKV(500);
    EXPECT_EQ(controls.voltageKV(), 300) << "the range ends at 300 kV";
}

TEST(EnergyControls, GiveThePathsOfThreeEnergiesOnlyAboveASpread) {
    EnergyControls controls(lens::optics::CurrentLoopLens());
    controls.SetFocalLength(4);
    // With zero spread there are no paths, and the radius box is disabled because it has nothing
    // to act on.
    EXPECT_TRUE(controls.EnergyPaths().empty());
    EXPECT_FALSE(controls.radiusBox()->isEnabled());
    QSignalSpy spread(&controls, &EnergyControls::energySpreadChanged);
    // The spread typed in percent becomes relative energies of plus and minus 7.5 / 100 = 0.075
    // for the outer paths.
    TypeInto(controls.spreadBox(), QStringLiteral("7,5"));
    EXPECT_EQ(spread.count(), 1);
    EXPECT_TRUE(controls.radiusBox()->isEnabled());
    const auto paths = controls.EnergyPaths();
    ASSERT_EQ(paths.size(), 3u);
    EXPECT_EQ(paths[0].relativeEnergy, -0.075);
    EXPECT_EQ(paths[2].relativeEnergy, 0.075);
    // 300 is the radius the box holds when left unchanged, and 10e3 is the 10 kV default scaled by
    // 1e3.
    const auto expected =
        lens::optics::ComputeEnergyPaths(4, 300, 10e3, 0.075, lens::optics::CurrentLoopLens());
    // Exact equality, so the controls must call the same computation with the same inputs.
    EXPECT_EQ(paths[0].points.back().x, expected[0].points.back().x);
    // 11 % lies above the range and is clamped to 10 %.
    controls.SetEnergySpreadPercent(11);
    EXPECT_EQ(controls.energySpreadPercent(), 10) << "the range ends at 10 %";
}

// A pointer move over the view of the lens curves at the view radius.
void PointAt(QChartView* view, double radius) {
    // The radius is a chart value with y 0; it is mapped to chart item coordinates, then to the
    // scene, then to viewport pixels.
    const QPointF inChart = view->chart()->mapToPosition({radius, 0});
    const QPoint at = view->mapFromScene(view->chart()->mapToScene(inChart));
    // A move with no button held, as when the pointer hovers over the chart.
    QMouseEvent move(QEvent::MouseMove, at, view->viewport()->mapToGlobal(at), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    // Sent to the viewport, which is the widget that receives a chart view's mouse events, and
    // handled at once.
    QCoreApplication::sendEvent(view->viewport(), &move);
}

TEST(PathsWindowEnergy, DrawsThePathsOfTheThreeEnergiesAtTheChosenRadius) {
    PathsWindow window(lens::optics::CurrentLoopLens(), Carried());
    window.resize(1000, 840);
    window.show();
    window.SetFocalLength(3);
    EXPECT_TRUE(window.energyPaths().empty());
    window.energyControls()->SetEnergySpreadPercent(5);
    // The spread and radius are set on the controls directly; the window must react with three
    // paths at radius 200.
    window.energyControls()->radiusBox()->setValue(200);
    ASSERT_EQ(window.energyPaths().size(), 3u);
    const auto expected =
        lens::optics::ComputeEnergyPaths(3, 200, 10e3, 0.05, lens::optics::CurrentLoopLens());
    EXPECT_EQ(window.energyPaths()[2].points.back().y, expected[2].points.back().y);
    // A new focal length must update both the ampere-turns and the paths, which keep the spread
    // and radius already chosen.
    window.SetFocalLength(6.5);
    EXPECT_EQ(window.energyControls()->ampereTurnsBox()->text(), AmpereTurnsText(6.5, 10));
    EXPECT_EQ(
        window.energyPaths()[0].points.back().x,
        lens::optics::ComputeEnergyPaths(6.5, 200, 10e3, 0.05, lens::optics::CurrentLoopLens())[0]
            .points.back()
            .x);
    // The pointer lands on a whole pixel, and a pixel of the chart spans about one radius,
    // depending on the fonts' room for the axes: the radius taken is the pointed one to within one.
    PointAt(window.curves()->turningView(), 150);
    const int pointed = window.energyControls()->pathsRadius();
    EXPECT_NEAR(pointed, 150, 1);
    // The expected path uses the radius that was actually taken, not 150, so the comparison can
    // stay exact.
    EXPECT_EQ(window.energyPaths()[0].points.back().x,
              lens::optics::ComputeEnergyPaths(6.5, pointed, 10e3, 0.05,
                                               lens::optics::CurrentLoopLens())[0]
                  .points.back()
                  .x);
    // The displacement chart sets the radius in the same way as the turning chart.
    PointAt(window.curves()->displacementView(), 377);
    EXPECT_NEAR(window.energyControls()->pathsRadius(), 377, 1);
    window.energyControls()->SetEnergySpreadPercent(0);
    // Setting the spread back to zero removes the paths.
    EXPECT_TRUE(window.energyPaths().empty());
}

class EnergyControlsOfForm : public ShownFormTest {};

TEST_F(EnergyControlsOfForm, AmpereTurnsFollowTheFocalLengthOfTheMainWindow) {
    Click(controls().Button7);  // "Bahnen…"
    // The paths window is a child of the form, so it is found among the form's children.
    EnergyControls& energy = *form().findChild<PathsWindow*>()->energyControls();
    EXPECT_EQ(energy.ampereTurnsBox()->text(), AmpereTurnsText(5, 10));
    // One up arrow step takes the focal length from 5 to 6.
    Click(controls().UpDown1->upArrow());
    EXPECT_EQ(energy.ampereTurnsBox()->text(), AmpereTurnsText(6, 10));
    form().settings().setFocalTenths(23);  // as the slider sets it
    // Tenths 23 is focal length 2.3.
    EXPECT_EQ(energy.ampereTurnsBox()->text(), AmpereTurnsText(2.3, 10));
}

}  // namespace
