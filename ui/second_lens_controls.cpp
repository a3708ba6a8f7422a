/*
 * Builds the checkable group box for the second lens and maps its four controls to an
 * optics::SecondLens and back. ShowValues writes a lens into the controls, secondLens reads them,
 * and every user change emits secondLensChosen. FollowLensSettings ties the controls to
 * LensSettings both ways; SetSecondLens blocks signals so that a lens coming from the settings is
 * not written back as a choice. SecondLensDrawingOf computes the column image and turns its
 * positions into the side view's, negating each z.
 */
#include "ui/second_lens_controls.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "lens/column_figures.h"
#include "lens/lens_table.h"
#include "platform/language.h"
#include "ui/handler_connection.h"
#include "ui/lens_settings.h"

namespace {

namespace optics = lens::optics;

// What the controls show until a second lens is set: a loop at focal length 5, 5 a behind.
constexpr lens::optics::SecondLens kFirstShown{};

// Number boxes show one decimal in the platform's number locale; without keyboard tracking,
// valueChanged comes when typing is finished or a step is taken, not on each key.
QDoubleSpinBox* MakeNumberBox(const char* name, double lowest, double highest, double step,
                              QWidget* parent) {
    auto* box = new QDoubleSpinBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setLocale(platform::NumberLocale());
    box->setDecimals(1);
    box->setRange(lowest, highest);
    box->setSingleStep(step);
    box->setKeyboardTracking(false);
    return box;
}

// The label copies its buddy's tooltip at this moment, so the tooltip must be set before the label
// is made.
QLabel* MakeLabel(const QString& text, QWidget* buddy, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setBuddy(buddy);
    label->setToolTip(buddy->toolTip());
    return label;
}

}  // namespace

SecondLensControls::SecondLensControls(QWidget* parent) : QGroupBox(parent) {
    setObjectName(QStringLiteral("SecondLensControls"));
    setTitle(tr("Zweite Linse (Projektiv) hinter der ersten, zur Lochblende hin"));
    // Unchecked at construction, the second lens is off at the start.
    setCheckable(true);
    setChecked(false);
    setToolTip(tr("Zwei Linsen wie in der Säule eines Elektronenmikroskops: ihre Felder addieren "
                  "sich; ihre Drehungen addieren sich bei gleicher Stromrichtung und heben sich "
                  "bei entgegengesetzter auf"));
    fieldBox_ = new QComboBox(this);
    fieldBox_->setObjectName(QStringLiteral("ComboBox3"));
    // This item order is the mapping ShowValues and secondLens use: index 0 the current loop, 1
    // the bell field.
    fieldBox_->addItems({tr("Stromschleife"), tr("Glockenfeld")});
    focalBox_ = MakeNumberBox("DoubleSpinBox4", lens::kShortestFocalLength,
                              lens::kLongestFocalLength, 0.1, this);
    focalBox_->setToolTip(tr("Die Stärke der zweiten Linse auf der Brennweitenskala ihres Feldes"));
    directionBox_ = new QComboBox(this);
    directionBox_->setObjectName(QStringLiteral("ComboBox4"));
    // Index 0 is forward and 1 reversed, read as reversedCurrent.
    directionBox_->addItems({tr("vorwärts"), tr("umgekehrt")});
    directionBox_->setToolTip(tr("Gegen den Strom der ersten Linse: die Drehungen heben sich auf"));
    distanceBox_ = MakeNumberBox("DoubleSpinBox5", optics::kShortestLensDistance,
                                 optics::kLongestLensDistance, 0.5, this);
    distanceBox_->setSuffix(QStringLiteral(" a"));
    distanceBox_->setToolTip(tr("Der Abstand der zweiten Linse von der ersten in Schleifenradien"));
    // The first values are shown before any signal is connected, so they emit nothing.
    ShowValues(kFirstShown);

    // Off, the box is only its title: the drawings above keep their room.  On, its controls
    // stand in two rows, so that a narrow window needs no sideways scrolling.
    controls_ = new QWidget(this);
    auto* grid = new QGridLayout(controls_);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(MakeLabel(tr("Feld:"), fieldBox_, this), 0, 0);
    grid->addWidget(fieldBox_, 0, 1);
    grid->addWidget(MakeLabel(tr("Brennweite:"), focalBox_, this), 0, 2);
    grid->addWidget(focalBox_, 0, 3);
    grid->addWidget(MakeLabel(tr("Strom:"), directionBox_, this), 1, 0);
    grid->addWidget(directionBox_, 1, 1);
    grid->addWidget(MakeLabel(tr("Abstand:"), distanceBox_, this), 1, 2);
    grid->addWidget(distanceBox_, 1, 3);
    // The empty fifth column takes the spare width, so the controls keep their size at the left.
    grid->setColumnStretch(4, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(controls_);
    // Visibility follows the check state from the start and on each toggle.
    controls_->setVisible(isChecked());
    connect(this, &QGroupBox::toggled, controls_, &QWidget::setVisible);

    // The check box and all four controls feed one signal; a receiver reads the whole lens through
    // secondLens.
    connect(this, &QGroupBox::toggled, this, &SecondLensControls::secondLensChosen);
    connect(fieldBox_, &QComboBox::currentIndexChanged, this,
            &SecondLensControls::secondLensChosen);
    connect(directionBox_, &QComboBox::currentIndexChanged, this,
            &SecondLensControls::secondLensChosen);
    for (QDoubleSpinBox* box : {focalBox_, distanceBox_})
        connect(box, &QDoubleSpinBox::valueChanged, this, &SecondLensControls::secondLensChosen);
}

void SecondLensControls::SetSecondLens(const std::optional<optics::SecondLens>& second) {
    // The blockers keep setChecked and the value setters from emitting toggled,
    // currentIndexChanged or valueChanged, so a lens set from outside is not echoed as a user
    // choice; as toggled is blocked, its connection to setVisible does not run either, hence the
    // explicit setVisible.
    const QSignalBlocker blockBox(this), blockField(fieldBox_), blockFocal(focalBox_),
        blockDirection(directionBox_), blockDistance(distanceBox_);
    setChecked(second.has_value());
    controls_->setVisible(second.has_value());
    // With no lens the controls keep the values last shown, and checking the box again offers
    // them.
    if (second) ShowValues(*second);
}

void SecondLensControls::ShowValues(const optics::SecondLens& shown) {
    // Every field other than Bell shows as the current loop.
    fieldBox_->setCurrentIndex(shown.field == optics::LensFieldKind::Bell ? 1 : 0);
    focalBox_->setValue(shown.focalLength);
    directionBox_->setCurrentIndex(shown.reversedCurrent ? 1 : 0);
    distanceBox_->setValue(shown.distance);
}

std::optional<optics::SecondLens> SecondLensControls::secondLens() const {
    // Off, nothing is returned, though the controls still hold values.
    if (!isChecked()) return std::nullopt;
    return optics::SecondLens{
        .field = fieldBox_->currentIndex() == 1 ? optics::LensFieldKind::Bell
                                                : optics::LensFieldKind::CurrentLoop,
        .focalLength = focalBox_->value(),
        .reversedCurrent = directionBox_->currentIndex() == 1,
        .distance = distanceBox_->value(),
    };
}

void FollowLensSettings(SecondLensControls& controls, LensSettings& settings) {
    // The controls first show the settings' lens, before either connection exists.
    controls.SetSecondLens(settings.secondLens());
    SecondLensControls* shown = &controls;
    LensSettings* state = &settings;
    // A user choice writes the whole lens, or none when off, into the settings; when the settings
    // then emit secondLensChanged, SetSecondLens shows it with its signals blocked, so no loop
    // arises.
    ConnectHandler(shown, &SecondLensControls::secondLensChosen, state,
                   [shown, state] { state->setSecondLens(shown->secondLens()); });
    QObject::connect(state, &LensSettings::secondLensChanged, shown,
                     [shown, state] { shown->SetSecondLens(state->secondLens()); });
}

// The column's own frame runs from the picture towards the pinhole, the drawing's the other way.
std::optional<SecondLensDrawing> SecondLensDrawingOf(const LensSettings& settings) {
    const std::optional<optics::SecondLens>& second = settings.secondLens();
    if (!second) return std::nullopt;
    const optics::LensModel first = optics::LensOfField(settings.field());
    // The column joins the first lens, at the settings' field, focal length and current direction,
    // with the second lens.
    const optics::ColumnImage image = optics::ComputeColumnImage(
        optics::ColumnOf(first, settings.focalLength(), settings.isCurrentReversed(), *second),
        -first.l2);
    // The second lens stands at minus its distance, a lens 5 a behind the first at z = -5; the
    // intermediate image stays empty unless the column yields one, and its z is negated the same
    // way.
    SecondLensDrawing drawing{-second->distance, second->field, second->reversedCurrent, {}};
    if (image.intermediateImage) drawing.intermediateImageZ = -*image.intermediateImage;
    return drawing;
}
