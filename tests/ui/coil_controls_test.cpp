// Any coil in the window: ampere-turns typed or stepped in the electron-path window, from none to
// three times those of focal length 1, whose focal length the focal field and the status line
// name plainly off the scale; the choice whether a new voltage keeps the strength or the current;
// and the up-down taking over when pressed.  The focal lengths expected come from the textbook
// strength e mu0 NI / (2 p), not from the program.

#include <gtest/gtest.h>

#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <cmath>
#include <stdexcept>

#include "lens/scene_query.h"
#include "tests/textbook_electrons.h"
#include "tests/ui/shown_form.h"
#include "ui/energy_controls.h"
#include "ui/lens_settings.h"
#include "ui/paths_window.h"
#include "ui/up_down.h"
#include "ui/view_status.h"

namespace {

// Inverts the strength e mu0 NI / (2 p) to NI = 2 p kappa / (e mu0), with p taken from the kinetic
// energy in electron volts. Strength is linear in NI, so strength 2 needs twice the ampere-turns
// of strength 1 at the same voltage.
double AmpereTurnsOfStrength(double kappa, double kilovolts) {
    return 2 * textbook::MomentumOfKineticEnergy(kilovolts * 1e3) * kappa /
           (textbook::kElementaryCharge * textbook::kVacuumPermeability);
}

// The focal length on the scale's line of the loop's strength of ampere-turns at a voltage.
double FocalLengthOfAmpereTurns(double ampereTurns, double kilovolts) {
    // At a fixed voltage, dividing by the ampere-turns of strength 1 gives the strength itself.
    // For example, half of those ampere-turns gives strength 0.5, which the textbook formula then
    // turns into a focal length.
    return textbook::FocalLengthOfStrength(ampereTurns / AmpereTurnsOfStrength(1, kilovolts));
}

using Keeps = LensSettings::VoltageChangeKeeps;

// The expectations use 10 kV, so the settings are taken to start at that voltage.
TEST(CoilSettings, AmpereTurnsGiveTheFocalLengthAlsoOffTheScale) {
    LensSettings settings;
    QSignalSpy focal(&settings, &LensSettings::focalLengthChanged);
    // Each accepted call to setAmpereTurns raises focalLengthChanged once.
    settings.setAmpereTurns(500);
    EXPECT_EQ(focal.count(), 1);
    EXPECT_NEAR(settings.focalLength(), FocalLengthOfAmpereTurns(500, 10), 1e-6);
    EXPECT_GT(settings.focalLength(), 10);
    EXPECT_FALSE(settings.isOnFocalScale());
    EXPECT_FALSE(settings.isTableSetting());
    // Off the scale, focalTenths is held at the end nearer the lens. It stays at 100 for a lens
    // weaker than focal length 10 and at 10 for one stronger than focal length 1.
    EXPECT_EQ(settings.focalTenths(), 100) << "within the up-down's and the slider's range";
    EXPECT_EQ(settings.CurrentScene().ampereTurns, 500);
    // Reversing the current flips only the sign in the scene. The signed value must also survive a
    // round trip through the scene query.
    settings.setCurrentReversed(true);
    EXPECT_EQ(settings.CurrentScene().ampereTurns, -500);
    EXPECT_EQ(lens::ReadSceneQuery(lens::WriteSceneQuery(settings.CurrentScene())).scene,
              settings.CurrentScene());

    // The strongest value of the current-loop range at 10 kV is itself accepted. Going 0.1 above
    // it, or below zero, throws invalid_argument.
    const double strongest =
        lens::AmpereTurnsRangeAt(10, lens::optics::LensFieldKind::CurrentLoop).strongest;
    settings.setAmpereTurns(strongest);
    EXPECT_NEAR(settings.focalLength(), FocalLengthOfAmpereTurns(strongest, 10), 1e-6);
    EXPECT_LT(settings.focalLength(), 1);
    EXPECT_EQ(settings.focalTenths(), 10);
    EXPECT_THROW(settings.setAmpereTurns(strongest + 0.1), std::invalid_argument);
    EXPECT_THROW(settings.setAmpereTurns(-1), std::invalid_argument);

    // The up-down or the slider take over.
    settings.setFocalTenths(10);
    // Setting the tenths drops the given ampere-turns and puts the lens exactly on the scale.
    EXPECT_FALSE(settings.givenAmpereTurns());
    EXPECT_EQ(settings.focalLength(), 1);
    // Three signals: two from setAmpereTurns and one from setFocalTenths. The reversal and the
    // calls that threw raise none.
    EXPECT_EQ(focal.count(), 3);
}

TEST(CoilSettings, ANewVoltageKeepsTheStrengthOrTheCurrentAsChosen) {
    LensSettings settings;
    settings.setFocalTenths(50);
    // With the default choice, the focal length of 5 survives the voltage change and the
    // ampere-turns are recomputed for 30 kV.
    settings.setVoltageKV(30);
    EXPECT_EQ(settings.focalLength(), 5) << "the strength is kept until chosen otherwise";
    EXPECT_NEAR(settings.AmpereTurns(),
                AmpereTurnsOfStrength(textbook::StrengthOfFocalLength(5), 30), 1e-6);

    settings.setVoltageKV(10);
    settings.setVoltageChangeKeeps(Keeps::Current);
    // The coil for focal length 5 at 10 kV, held fixed from here on.
    const double coil = AmpereTurnsOfStrength(textbook::StrengthOfFocalLength(5), 10);
    QSignalSpy focal(&settings, &LensSettings::focalLengthChanged);
    settings.setVoltageKV(30);
    EXPECT_EQ(focal.count(), 1);
    EXPECT_NEAR(settings.AmpereTurns(), coil, 1e-6) << "the same coil";
    EXPECT_NEAR(settings.focalLength(), FocalLengthOfAmpereTurns(coil, 30), 1e-6);
    // At 30 kV p is larger, so e mu0 NI / (2 p) is smaller and the focal length grows.
    EXPECT_GT(settings.focalLength(), 5) << "faster electrons, a weaker lens";
    settings.setVoltageKV(300);
    EXPECT_NEAR(settings.focalLength(), FocalLengthOfAmpereTurns(coil, 300), 1e-6);
    EXPECT_GT(settings.focalLength(), 10);

    // Slow electrons: the coil at most as strong as the range takes at the voltage.
    settings.setVoltageKV(0.1);
    const double strongest =
        lens::AmpereTurnsRangeAt(0.1, lens::optics::LensFieldKind::CurrentLoop).strongest;
    // At 0.1 kV the kept coil is beyond the range, so it is clamped to exactly the strongest
    // value.
    EXPECT_EQ(settings.AmpereTurns(), strongest);
    EXPECT_NEAR(settings.focalLength(), FocalLengthOfAmpereTurns(strongest, 0.1), 1e-6);

    // Keeping the strength again, ampere-turns given follow the voltage.
    settings.setVoltageChangeKeeps(Keeps::Strength);
    // Switching back keeps this clamped strength, and the ampere-turns are recomputed for 10 kV.
    const double focalLength = settings.focalLength();
    settings.setVoltageKV(10);
    EXPECT_EQ(settings.focalLength(), focalLength);
    EXPECT_NEAR(FocalLengthOfAmpereTurns(settings.AmpereTurns(), 10), focalLength, 1e-6);
}

TEST(CoilSettings, AScenesAmpereTurnsAreTakenExactly) {
    LensSettings settings;
    settings.setVoltageChangeKeeps(Keeps::Current);
    const lens::Scene scene =
        lens::ReadSceneQuery(
            "source=sample1&lens=200,300&ampere_turns=-4321.5&voltage=20&field=bell")
            .scene;
    // A scene's signed ampere-turns, voltage and field kind come back unchanged, even while the
    // current is kept.
    settings.SetSceneValues(scene);
    EXPECT_EQ(settings.CurrentScene(), scene);
    lens::Scene onScale = lens::ReadSceneQuery("source=sample1&lens=200,300&focal=3.7").scene;
    settings.SetSceneValues(onScale);
    // The second scene gives only a focal length, so none of the first scene's coil or voltage may
    // remain in it.
    EXPECT_EQ(settings.CurrentScene(), onScale) << "the voltage set before the focal length";
}

class CoilInTheWindow : public ShownFormTest {
protected:
    EnergyControls& OpenEnergyControls() {
        Click(controls().Button7);  // "Bahnen…"
        return *form().findChild<PathsWindow*>()->energyControls();
    }
    // Selecting everything first makes the typed text replace the old value, and Return commits
    // it.
    static void TypeInto(QAbstractSpinBox* box, const QString& text) {
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Return);
    }
    QString Status() { return form().findChild<ViewStatus*>()->text(); }
    void Start() {
        Click(controls().Button1);
        // The status is read only after the view has settled.
        form().resultView().WaitForSmoothView();
    }
};

TEST_F(CoilInTheWindow, TypedAmpereTurnsOffTheScaleAreNamedPlainly) {
    EnergyControls& energy = OpenEnergyControls();
    // The starting coil. Typing it back below puts the focal field at 5 again.
    EXPECT_EQ(energy.ampereTurnsBox()->text(), QStringLiteral("1864 A"));
    TypeInto(energy.ampereTurnsBox(), QStringLiteral("500"));
    EXPECT_NEAR(form().settings().focalLength(), FocalLengthOfAmpereTurns(500, 10), 1e-6);
    // The focal field shows a bound instead of a number: >10 for too weak, <1 for too strong.
    EXPECT_EQ(controls().Edit2->text(), QStringLiteral(">10"));
    EXPECT_EQ(energy.offScaleLabel()->text(),
              QStringLiteral("außerhalb der Skala: schwächer als Brennweite 10"));
    Start();
    EXPECT_EQ(Status(), QStringLiteral("Ansicht: 500 A (außerhalb der Skala: schwächer als "
                                       "Brennweite 10) bei (300, 300)"));

    TypeInto(energy.ampereTurnsBox(), QStringLiteral("6000"));
    EXPECT_EQ(controls().Edit2->text(), QStringLiteral("<1"));
    EXPECT_EQ(energy.offScaleLabel()->text(),
              QStringLiteral("außerhalb der Skala: stärker als Brennweite 1"));
    // The box's maximum is three times the ampere-turns of focal length 1 at 10 kV, rounded down.
    EXPECT_EQ(energy.ampereTurnsBox()->maximum(),
              std::floor(3 * AmpereTurnsOfStrength(textbook::StrengthOfFocalLength(1), 10)));

    // On the scale again the field shows the focal length.
    TypeInto(energy.ampereTurnsBox(), QStringLiteral("1864"));
    EXPECT_EQ(controls().Edit2->text(), QStringLiteral("5"));
    EXPECT_EQ(energy.offScaleLabel()->text(), QString());

    // The up-down takes over: from a lens stronger than focal length 1 its up arrow goes to 2.
    TypeInto(energy.ampereTurnsBox(), QStringLiteral("6000"));
    // From the lens clamped at focal length 1, the up arrow lands on 2. The coil box is then
    // rewritten with the rounded ampere-turns of that strength.
    QTest::mouseClick(controls().UpDown1->upArrow(), Qt::LeftButton);
    EXPECT_EQ(form().settings().focalLength(), 2);
    EXPECT_FALSE(form().settings().givenAmpereTurns());
    EXPECT_EQ(controls().Edit2->text(), QStringLiteral("2"));
    EXPECT_EQ(energy.ampereTurnsBox()->text(),
              QStringLiteral("%1 A").arg(
                  std::lround(AmpereTurnsOfStrength(textbook::StrengthOfFocalLength(2), 10))));
}

TEST_F(CoilInTheWindow, TheSameCoilWithFasterElectronsIsAWeakerLens) {
    EnergyControls& energy = OpenEnergyControls();
    EXPECT_TRUE(energy.keepStrengthButton()->isChecked()) << "as at the start";
    // Clicks inside the radio button to choose keeping the current.
    QTest::mouseClick(energy.keepCurrentButton(), Qt::LeftButton, {}, {8, 8});
    EXPECT_EQ(form().settings().voltageChangeKeeps(), Keeps::Current);
    const QString coil = energy.ampereTurnsBox()->text();
    TypeInto(energy.voltageBox(), QStringLiteral("12"));
    // The coil text stays as it was while the focal length follows the new voltage.
    EXPECT_EQ(energy.ampereTurnsBox()->text(), coil);
    const double ampereTurns = AmpereTurnsOfStrength(textbook::StrengthOfFocalLength(5), 10);
    EXPECT_NEAR(form().settings().focalLength(), FocalLengthOfAmpereTurns(ampereTurns, 12), 1e-6);
    EXPECT_GT(form().settings().focalLength(), 6.5) << "a weaker lens";
    // The field and the status each format the same tenths, so neither test is tied to a fixed
    // number.
    EXPECT_EQ(controls().Edit2->text(),
              LensSettings::ShownFocalLengthText(form().settings().focalTenths()));
    Start();
    EXPECT_TRUE(
        Status().startsWith(QStringLiteral("Ansicht: Brennweite %1 bei (300, 300)")
                                .arg(ViewStatus::FocalLengthText(form().settings().focalTenths()))))
        << Status().toStdString();
}

}  // namespace
