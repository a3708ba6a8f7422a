/*
 * Builds the controls that choose the lens field, the current direction and the loop radius, and a
 * label with the lens figures computed for a model and the program's focal-length scale. Each
 * control emits its own choice signal. FollowLensSettings ties a LensChoice to LensSettings both
 * ways: each choice is written into the settings, and each change of the settings sets all
 * controls again and recomputes the figures.
 */
#include "ui/lens_choice.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>
#include <stdexcept>

#include "lens/electron_energy.h"
#include "lens/lens_figures.h"
#include "platform/language.h"
#include "ui/handler_connection.h"
#include "ui/lens_settings.h"

namespace {

namespace optics = lens::optics;

// Uses the program's number locale without grouping, so 1234.5 never appears as 1.234,5.
QString Number(double value, int decimals) {
    QLocale locale = platform::NumberLocale();
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(value, 'f', decimals);
}

QLabel* MakeLabel(const QString& text, const QString& toolTip, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setToolTip(toolTip);
    return label;
}

}  // namespace

LensChoice::LensChoice(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("LensChoice"));
    fieldBox_ = new QComboBox(this);
    fieldBox_->setObjectName(QStringLiteral("ComboBox1"));
    // Index 0 is the current loop and 1 the bell field; SetField and field() depend on this order.
    fieldBox_->addItems({tr("Stromschleife"), tr("Glockenfeld")});
    directionBox_ = new QComboBox(this);
    directionBox_->setObjectName(QStringLiteral("ComboBox2"));
    // Index 1 means reversed, which is why SetCurrentReversed passes its bool as the index.
    directionBox_->addItems({tr("vorwärts"), tr("umgekehrt")});
    radiusBox_ = new QDoubleSpinBox(this);
    radiusBox_->setObjectName(QStringLiteral("DoubleSpinBox3"));
    radiusBox_->setLocale(platform::NumberLocale());
    radiusBox_->setDecimals(1);
    // The spin box clamps any value outside the bounds of LensSettings, also one set through
    // SetLoopRadiusMM.
    radiusBox_->setRange(LensSettings::kShortestLoopRadiusMM, LensSettings::kLongestLoopRadiusMM);
    // Set before the signals are connected, so it causes no loopRadiusChosen.
    radiusBox_->setValue(10);
    radiusBox_->setSuffix(QStringLiteral(" mm"));
    // valueChanged comes only when typing ends or an arrow is used, so half-typed radii are
    // neither shown nor passed on.
    radiusBox_->setKeyboardTracking(false);
    figures_ = new QLabel(this);
    figures_->setObjectName(QStringLiteral("FiguresLabel"));
    figures_->setWordWrap(true);
    figures_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    figures_->setToolTip(
        tr("Die „Brennweite“ 1 bis 10 des Programms ist eine Stärkeskala, keine Länge. Diese "
           "Linsen sind stark: Objektiv- und Projektivbrennweite unterscheiden sich sehr, und die "
           "Projektivbrennweite der Schleife wird bei den stärksten Linsen wieder länger."));
    const QString fieldTip =
        tr("Glockenfeld: Glasers Feld B0 / (1 + (z/a)²) mit der Halbwertsbreite a = "
           "Schleifenradius und derselben Durchflutung wie die Schleife");
    const QString directionTip =
        tr("Umgekehrter Strom: dieselbe Fokussierung, das Bild dreht sich andersherum");
    const QString radiusTip =
        tr("Der Radius a der Schleife: die Längen der Linse auch in Millimetern");
    fieldBox_->setToolTip(fieldTip);
    directionBox_->setToolTip(directionTip);
    radiusBox_->setToolTip(radiusTip);

    auto* fieldAndDirection = new QHBoxLayout;
    fieldAndDirection->addWidget(MakeLabel(tr("Linsenfeld:"), fieldTip, this));
    fieldAndDirection->addWidget(fieldBox_);
    fieldAndDirection->addSpacing(16);
    fieldAndDirection->addWidget(MakeLabel(tr("Stromrichtung:"), directionTip, this));
    fieldAndDirection->addWidget(directionBox_);
    auto* radius = new QHBoxLayout;
    radius->addWidget(MakeLabel(tr("Schleifenradius a"), radiusTip, this));
    radius->addWidget(radiusBox_);
    radius->addStretch(1);
    // Kept so that SetStacked can put the two rows above each other instead of side by side.
    choices_ = new QBoxLayout(QBoxLayout::LeftToRight);
    choices_->setSpacing(16);
    choices_->addLayout(fieldAndDirection);
    choices_->addLayout(radius, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(choices_);
    layout->addWidget(figures_);

    connect(fieldBox_, &QComboBox::currentIndexChanged, this, &LensChoice::fieldChosen);
    connect(directionBox_, &QComboBox::currentIndexChanged, this, &LensChoice::directionChosen);
    // The figures are recomputed at once, since the lengths in mm depend on the radius even while
    // model and focal length stay the same.
    connect(radiusBox_, &QDoubleSpinBox::valueChanged, this, [this] {
        ShowFigures();
        emit loopRadiusChosen();
    });
    ShowFigures();
}

void LensChoice::SetField(optics::LensFieldKind field) {
    fieldBox_->setCurrentIndex(field == optics::LensFieldKind::Bell ? 1 : 0);
}

void LensChoice::SetCurrentReversed(bool reversed) { directionBox_->setCurrentIndex(reversed); }

void LensChoice::SetLoopRadiusMM(double millimetres) { radiusBox_->setValue(millimetres); }

optics::LensFieldKind LensChoice::field() const {
    return fieldBox_->currentIndex() == 1 ? optics::LensFieldKind::Bell
                                          : optics::LensFieldKind::CurrentLoop;
}

bool LensChoice::isCurrentReversed() const { return directionBox_->currentIndex() == 1; }

double LensChoice::loopRadiusMM() const { return radiusBox_->value(); }

void LensChoice::ShowFiguresOf(const optics::LensModel& model, double focalLength) {
    model_ = model;
    focalLength_ = focalLength;
    ShowFigures();
}

void LensChoice::ShowFigures() {
    const double a = loopRadiusMM();
    // Each figure is given in loop radii and shown also in mm: 1.5 radii with a = 10 mm reads
    // 1.500 a = 15.00 mm.
    const auto length = [a](double loopRadii) {
        return tr("%1 a = %2 mm").arg(Number(loopRadii, 3), Number(loopRadii * a, 2));
    };
    // The focal length on the program's scale is first turned into a lens strength for the model;
    // the figures are then computed for that strength in the model's field.
    try {
        const optics::LensFigures f = optics::ComputeLensFigures(
            optics::LensStrengthOfFocalLength(focalLength_, model_), *model_.field);
        figures_->setText(
            tr("Objektiv: Brennweite f_o = %1, Brennpunkt %2 hinter der Mitte.  Projektiv: "
               "Brennweite f_p = %3, Brennpunkt %4.  Öffnungsfehler Cs = %5, Farbfehler Cc = "
               "%6.  (Die „Brennweite“ %7 des Programms ist eine Stärkeskala, keine Länge.)")
                .arg(length(f.objectiveFocalLength), length(f.objectiveFocalPoint),
                     length(f.projectiveFocalLength), length(f.projectiveFocalPoint),
                     length(f.sphericalAberration), length(f.chromaticAberration),
                     Number(focalLength_, 1)));
    } catch (const std::domain_error&) {
        // A domain_error from either step blanks the label, so no figures of an earlier lens stay
        // shown; other exceptions go on to the caller.
        figures_->setText(QString());
    }
}

void LensChoice::SetStacked(bool stacked) {
    choices_->setDirection(stacked ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
}

// The controls take the current settings first; the choice signals this may emit are not yet
// connected to the settings.
void FollowLensSettings(LensChoice& choice, LensSettings& settings) {
    choice.SetField(settings.field());
    choice.SetCurrentReversed(settings.isCurrentReversed());
    choice.SetLoopRadiusMM(settings.loopRadiusMM());
    choice.ShowFiguresOf(settings.LensModel(), settings.focalLength());
    LensChoice* shown = &choice;
    LensSettings* state = &settings;
    // Each choice goes into the settings through RunHandler, with the settings as the context that
    // ends the connection.
    ConnectHandler(shown, &LensChoice::fieldChosen, state,
                   [shown, state] { state->setField(shown->field()); });
    ConnectHandler(shown, &LensChoice::directionChosen, state,
                   [shown, state] { state->setCurrentReversed(shown->isCurrentReversed()); });
    ConnectHandler(shown, &LensChoice::loopRadiusChosen, state,
                   [shown, state] { state->setLoopRadiusMM(shown->loopRadiusMM()); });
    // A control set to the value it already holds emits nothing, so a change that came from a
    // control does not go round again.
    const auto showFigures = [shown, state] {
        shown->SetField(state->field());
        shown->SetCurrentReversed(state->isCurrentReversed());
        shown->SetLoopRadiusMM(state->loopRadiusMM());
        shown->ShowFiguresOf(state->LensModel(), state->focalLength());
    };
    // focalLengthChanged is among these because the figures depend on the focal length, which no
    // control here sets.
    for (auto changed : {&LensSettings::fieldChanged, &LensSettings::currentDirectionChanged,
                         &LensSettings::loopRadiusChanged, &LensSettings::focalLengthChanged})
        QObject::connect(state, changed, shown, showFigures);
}
