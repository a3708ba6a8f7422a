/*
 * Builds the controls for the accelerating voltage, the coil's ampere-turns, what a voltage change
 * keeps, the energy spread and the radius whose paths are drawn, and turns their edits into
 * signals. The ampere-turns box is both shown and chosen. ShowAmpereTurns rewrites its range and
 * value from the voltage, focal length and model with its signals blocked, so only the user's
 * edits reach ampereTurnsChosen. FollowLensSettings ties these controls to LensSettings in both
 * directions.
 */
#include "ui/energy_controls.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>
#include <cmath>

#include "lens/electron_energy.h"
#include "lens/lens_table.h"
#include "lens/scene.h"
#include "platform/language.h"
#include "ui/handler_connection.h"
#include "ui/lens_settings.h"
#include "ui/strength_text.h"

namespace {

namespace optics = lens::optics;

// The view radius whose paths are drawn at the three energies, until another is chosen.
constexpr int kFirstPathsRadius = 300;

// Fixed-point with the given decimals and no group separator: with a comma locale, Number(0.01, 4)
// gives "0,0100".
QString Number(double value, int decimals) {
    QLocale locale = platform::NumberLocale();
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(value, 'f', decimals);
}

// A spin box with the interface's decimal separator: a comma in German.
QDoubleSpinBox* MakeBox(const QString& name, double lowest, double highest, double value,
                        const QString& suffix, QWidget* parent) {
    auto* box = new QDoubleSpinBox(parent);
    box->setObjectName(name);
    box->setLocale(platform::NumberLocale());
    box->setDecimals(1);
    box->setRange(lowest, highest);
    box->setValue(value);
    box->setSuffix(suffix);
    // valueChanged comes only when typing is finished, on Enter or when focus leaves, so typing 25
    // does not first send 2.
    box->setKeyboardTracking(false);
    return box;
}

QLabel* MakeLabel(const QString& text, const QString& toolTip, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setToolTip(toolTip);
    return label;
}

// The realistic spreads dU/U at a voltage: a thermionic cathode 1 to 3 eV, field emission 0.3 eV.
QString RealisticSpreads(double kilovolts) {
    // One electron-volt as a percentage of the voltage. At 30 kV that is 100/30000 ≈ 0.0033, so
    // 1–3 eV reads 0,0033–0,0100 % and 0.3 eV reads 0,0010 %.
    const double percentPerEV = 100 / (kilovolts * 1e3);
    return QCoreApplication::translate("EnergyControls",
                                       "übertrieben; wirklich bei %1 kV: Glühkathode ~1–3 eV = "
                                       "%2–%3 %, Feldemission ~0,3 eV = %4 %")
        .arg(Number(kilovolts, 1), Number(1 * percentPerEV, 4), Number(3 * percentPerEV, 4),
             Number(0.3 * percentPerEV, 4));
}

}  // namespace

EnergyControls::EnergyControls(const lens::optics::LensModel& model, QWidget* parent)
    : QWidget(parent), model_(model) {
    setObjectName(QStringLiteral("EnergyControls"));
    voltageBox_ =
        MakeBox(QStringLiteral("DoubleSpinBox1"), optics::kLowestVoltageKV,
                optics::kHighestVoltageKV, optics::kDefaultVoltageKV, QStringLiteral(" kV"), this);
    voltageBox_->setSingleStep(1);
    spreadBox_ = MakeBox(QStringLiteral("DoubleSpinBox2"), 0, optics::kLargestEnergySpreadPercent,
                         0, QStringLiteral(" %"), this);
    spreadBox_->setSingleStep(0.5);
    radiusBox_ = new QSpinBox(this);
    radiusBox_->setObjectName(QStringLiteral("SpinBox1"));
    radiusBox_->setRange(1, lens::kLensRadii);
    radiusBox_->setValue(kFirstPathsRadius);
    radiusBox_->setSuffix(tr(" Pixel"));
    // The spread starts at 0, where EnergyPaths returns no paths; the spread box's handler enables
    // the radius box once the spread is above 0.
    radiusBox_->setEnabled(false);
    realistic_ = new QLabel(this);
    realistic_->setWordWrap(true);
    const QString voltageTip =
        tr("Die Spannung, die die Elektronen beschleunigt: je höher, desto schneller und steifer "
           "sind sie");
    const QString ampereTurnsTip =
        tr("Strom mal Windungszahl der Spule (Amperewindungen), den die Brennweite bei dieser "
           "Spannung braucht; einzugeben von 0 bis zum Dreifachen der Brennweite 1");
    const QString spreadTip =
        tr("Wie verschieden schnell die Elektronen sind: Rot zeigt die langsameren, Blau die "
           "schnelleren");
    const QString radiusTip = tr(
        "Der Blickradius, dessen Bahnen bei den drei Energien in ihren Farben gezeichnet werden; "
        "auch durch Zeigen auf die Linsenkurven zu wählen");
    voltageBox_->setToolTip(voltageTip);
    spreadBox_->setToolTip(spreadTip);
    radiusBox_->setToolTip(radiusTip);

    auto* units = new QHBoxLayout;
    units->addWidget(MakeLabel(tr("Beschleunigungsspannung"), voltageTip, this));
    units->addWidget(voltageBox_);
    units->addSpacing(16);
    // MakeCoilRow must run here: it creates ampereTurnsBox_, keepCurrent_ and keepsRow_, which the
    // layout and connections below use.
    units->addLayout(MakeCoilRow(ampereTurnsTip));
    units->addStretch(1);
    auto* spread = new QHBoxLayout;
    spread->addWidget(MakeLabel(tr("Energiebreite ΔU/U"), spreadTip, this));
    spread->addWidget(spreadBox_);
    spread->addWidget(realistic_, 1);
    auto* paths = new QHBoxLayout;
    paths->addWidget(MakeLabel(tr("Bahnen bei Blickradius"), radiusTip, this));
    paths->addWidget(radiusBox_);
    paths->addStretch(1);
    spreadAndPaths_ = new QBoxLayout(QBoxLayout::LeftToRight);
    spreadAndPaths_->setSpacing(16);
    spreadAndPaths_->addLayout(spread, 1);
    spreadAndPaths_->addLayout(paths);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(units);
    layout->addLayout(keepsRow_);
    layout->addLayout(spreadAndPaths_);

    // This forwards user edits only, because every change made by the program happens inside
    // ShowAmpereTurns under a QSignalBlocker.
    connect(ampereTurnsBox_, &QDoubleSpinBox::valueChanged, this,
            &EnergyControls::ampereTurnsChosen);
    connect(keepCurrent_, &QRadioButton::toggled, this, &EnergyControls::voltageChangeKeepsChanged);
    // The ampere-turns are refitted to the new voltage before listeners hear of it, so they read a
    // box already matching that voltage.
    connect(voltageBox_, &QDoubleSpinBox::valueChanged, this, [this](double kilovolts) {
        ShowAmpereTurns();
        emit voltageChanged(kilovolts);
    });
    connect(spreadBox_, &QDoubleSpinBox::valueChanged, this, [this](double percent) {
        radiusBox_->setEnabled(percent > 0);
        emit energySpreadChanged(percent);
    });
    connect(radiusBox_, &QSpinBox::valueChanged, this, &EnergyControls::pathsRadiusChanged);
    // Fills the ampere-turns box, its off-scale text and the realistic spreads for the starting
    // voltage.
    ShowAmpereTurns();
}

// The ampere-turns and what they amount to off the scale; what a new voltage keeps goes on a row
// of its own (keepsRow_), so that the window stays narrow.
QLayout* EnergyControls::MakeCoilRow(const QString& ampereTurnsTip) {
    // The range 0 to 1 stands only until ShowAmpereTurns sets the coil's range. No decimals,
    // because ampere-turns are shown whole.
    ampereTurnsBox_ =
        MakeBox(QStringLiteral("DoubleSpinBox4"), 0, 1, 0, QStringLiteral(" A"), this);
    ampereTurnsBox_->setDecimals(0);
    ampereTurnsBox_->setSingleStep(10);
    ampereTurnsBox_->setToolTip(ampereTurnsTip);
    offScale_ = new QLabel(this);
    keepStrength_ = new QRadioButton(tr("die Brennweite"), this);
    keepStrength_->setObjectName(QStringLiteral("RadioButton4"));
    keepCurrent_ = new QRadioButton(tr("der Strom"), this);
    keepCurrent_->setObjectName(QStringLiteral("RadioButton5"));
    keepStrength_->setChecked(true);
    // The group is exclusive, so checking one button unchecks the other. The toggled signal of
    // keepCurrent_ therefore fires on either choice.
    auto* keeps = new QButtonGroup(this);
    keeps->addButton(keepStrength_);
    keeps->addButton(keepCurrent_);
    const QString keepsTip =
        tr("Was eine andere Spannung lässt: die Brennweite (der Strom folgt) oder den Strom "
           "derselben Spule (schnellere Elektronen sehen eine schwächere Linse)");
    for (QWidget* button :
         {static_cast<QWidget*>(keepStrength_), static_cast<QWidget*>(keepCurrent_)})
        button->setToolTip(keepsTip);
    auto* row = new QHBoxLayout;
    row->addWidget(MakeLabel(tr("Durchflutung"), ampereTurnsTip, this));
    row->addWidget(ampereTurnsBox_);
    row->addWidget(offScale_);
    keepsRow_ = new QHBoxLayout;
    keepsRow_->addWidget(MakeLabel(tr("Bei anderer Spannung bleibt"), keepsTip, this));
    keepsRow_->addWidget(keepStrength_);
    keepsRow_->addWidget(keepCurrent_);
    keepsRow_->addStretch(1);
    return row;
}

void EnergyControls::SetVoltageKV(double kilovolts) { voltageBox_->setValue(kilovolts); }

// Checking an already checked button changes nothing and emits no toggled.
void EnergyControls::SetVoltageChangeKeepsCurrent(bool keepsCurrent) {
    (keepsCurrent ? keepCurrent_ : keepStrength_)->setChecked(true);
}

double EnergyControls::ampereTurns() const { return ampereTurnsBox_->value(); }

bool EnergyControls::voltageChangeKeepsCurrent() const { return keepCurrent_->isChecked(); }

void EnergyControls::SetEnergySpreadPercent(double percent) { spreadBox_->setValue(percent); }

void EnergyControls::SetPathsRadius(int radius) { radiusBox_->setValue(radius); }

void EnergyControls::SetFocalLength(double focalLength) {
    focalLength_ = focalLength;
    ShowAmpereTurns();
}

void EnergyControls::SetModel(const lens::optics::LensModel& model) {
    model_ = model;
    ShowAmpereTurns();
}

double EnergyControls::voltageKV() const { return voltageBox_->value(); }

double EnergyControls::energySpreadPercent() const { return spreadBox_->value(); }

int EnergyControls::pathsRadius() const { return radiusBox_->value(); }

// The spread is passed as a fraction and the voltage in volts: 2 % at 30 kV become 0.02 and 30000.
std::vector<lens::optics::EnergyPath> EnergyControls::EnergyPaths() const {
    if (energySpreadPercent() == 0) return {};
    return optics::ComputeEnergyPaths(focalLength_, pathsRadius(), voltageKV() * 1e3,
                                      energySpreadPercent() / 100, model_);
}

// Shown, not chosen: the box tells nobody.  Its range is that of the coil at the voltage, from
// none to three times the ampere-turns of focal length 1 (of either direction of the current),
// in whole ampere-turns as the box writes them.
void EnergyControls::ShowAmpereTurns() {
    // The top of the range is kStrongestScaleMultiple times the magnitude for the shortest focal
    // length. If focal length 1 needed 412.6 ampere-turns at this voltage and the multiple were 3,
    // the range would be 0 to 1237 after floor. abs shows either direction of the current as its
    // magnitude.
    const double volts = voltageKV() * 1e3;
    const double strongest =
        lens::kStrongestScaleMultiple *
        std::abs(optics::AmpereTurnsOfFocalLength(lens::kShortestFocalLength, volts, model_));
    // The blocker silences the box until the end of this function, so the setRange and setValue
    // below never reach ampereTurnsChosen.
    const QSignalBlocker quiet(ampereTurnsBox_);
    ampereTurnsBox_->setRange(0, std::floor(strongest));
    // setValue clamps to the range just set, so a value above it shows as the range's top.
    ampereTurnsBox_->setValue(
        std::abs(optics::AmpereTurnsOfFocalLength(focalLength_, volts, model_)));
    offScale_->setText(OffScaleText(focalLength_));
    realistic_->setText(RealisticSpreads(voltageKV()));
}

// Stacked puts the spread row above the paths row instead of beside it, for a narrower window.
void EnergyControls::SetStacked(bool stacked) {
    spreadAndPaths_->setDirection(stacked ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
}

// The controls first take the settings' values while nothing is connected yet, so this start does
// not write back into the settings. The two directions cannot feed each other without end: a spin
// box or radio button signals only when its value actually changes.
void FollowLensSettings(EnergyControls& controls, LensSettings& settings) {
    controls.SetVoltageKV(settings.voltageKV());
    controls.SetEnergySpreadPercent(settings.energySpreadPercent());
    EnergyControls* shown = &controls;
    LensSettings* state = &settings;
    ConnectHandler(shown, &EnergyControls::voltageChanged, state,
                   [shown, state] { state->setVoltageKV(shown->voltageKV()); });
    ConnectHandler(shown, &EnergyControls::energySpreadChanged, state,
                   [shown, state] { state->setEnergySpreadPercent(shown->energySpreadPercent()); });
    ConnectHandler(shown, &EnergyControls::ampereTurnsChosen, state,
                   [shown, state] { state->setAmpereTurns(shown->ampereTurns()); });
    using Keeps = LensSettings::VoltageChangeKeeps;
    // Set before the connection below for the same reason: the first state must not be sent back
    // as a choice.
    shown->SetVoltageChangeKeepsCurrent(settings.voltageChangeKeeps() == Keeps::Current);
    ConnectHandler(shown, &EnergyControls::voltageChangeKeepsChanged, state, [shown, state] {
        state->setVoltageChangeKeeps(shown->voltageChangeKeepsCurrent() ? Keeps::Current
                                                                        : Keeps::Strength);
    });
    // The settings-to-controls direction, for changes made elsewhere, such as by another control
    // or on loading.
    QObject::connect(state, &LensSettings::voltageChangeKeepsChanged, shown, [shown, state] {
        shown->SetVoltageChangeKeepsCurrent(state->voltageChangeKeeps() == Keeps::Current);
    });
    QObject::connect(state, &LensSettings::voltageChanged, shown,
                     [shown, state] { shown->SetVoltageKV(state->voltageKV()); });
    QObject::connect(state, &LensSettings::energySpreadChanged, shown, [shown, state] {
        shown->SetEnergySpreadPercent(state->energySpreadPercent());
    });
}
