/*
 * Lets the user choose what a saved animation sweeps: the focal length, the voltage, the coil's
 * ampere-turns or the lens position along a line. ProposedAnimation fills in starting values from
 * the scene shown. AskAnimationChoice shows them in a modal dialog, where switching the kind
 * replaces the values with that kind's proposal, and it returns the edited choice or nothing.
 * SweepOf turns a choice into a lens::SceneSweep. AnimationFileName builds a suggested GIF name
 * from the same choice.
 */
#include "ui/animation_choice.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <algorithm>
#include <cmath>

#include "lens/electron_energy.h"
#include "lens/lens_table.h"
#include "lens/pixels.h"
#include "pictures/animated_gif.h"
#include "pictures/focal_sweep.h"
#include "platform/language.h"
#include "ui/dialog_title.h"
#include "ui/lens_settings.h"

namespace {

using Kind = lens::SceneSweep::Kind;

// Frame count and playback rate every proposal starts with; the dialog keeps whatever the user has
// set for them when the kind changes.
constexpr int kProposedFrames = 40;
constexpr int kProposedFramesPerSecond = 10;

QString Text(const char* german) { return QCoreApplication::translate("AnimationSaving", german); }

// Uses the platform's number locale without group separators, so a number can sit in a file name:
// 1500 gives "1500", not "1.500".
QString Number(double value, int decimals) {
    QLocale locale = platform::NumberLocale();
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(value, 'f', decimals);
}

// What the from and to boxes take for a kind: range, decimals, step and unit.
struct Scale {
    double lowest, highest;
    int decimals;
    double step;
    QString suffix;
};

// Voltage uses the voltage limits with one decimal and steps of 1 kV. Ampere-turns get a range
// symmetric about zero, in whole numbers with steps of 10. Focal length and lens centre share the
// focal length range with steps of 0.1; for the lens centre these boxes are hidden anyway.
Scale ScaleOf(Kind kind, const lens::Scene& shown) {
    switch (kind) {
        case Kind::Voltage:
            return {lens::optics::kLowestVoltageKV, lens::optics::kHighestVoltageKV, 1, 1,
                    QStringLiteral(" kV")};
        case Kind::AmpereTurns: {
            // Rounded down so the whole-number bounds stay inside the reachable range, e.g. a
            // strongest value of 1234.7 gives -1234 to 1234.
            const double strongest =
                std::floor(lens::AmpereTurnsRangeAt(shown.voltageKV, shown.field).strongest);
            return {-strongest, strongest, 0, 10, QStringLiteral(" A")};
        }
        case Kind::FocalLength:
        case Kind::LensCentre:
            break;
    }
    return {double(lens::kShortestFocalLength), double(lens::kLongestFocalLength), 1, 0.1, {}};
}

}  // namespace

// The range fields start at zero and both centres at (0, 0); each case sets only the fields its
// kind uses.
AnimationChoice ProposedAnimation(Kind kind, const lens::Scene& shown) {
    AnimationChoice choice{0, 0, kProposedFrames, kProposedFramesPerSecond, kind, {}, {}};
    switch (kind) {
        case Kind::FocalLength:
            choice.from = shown.focalLength;
            choice.to = lens::kShortestFocalLength;
            break;
        case Kind::Voltage:
            choice.from = shown.voltageKV;
            // Triples the shown voltage but stops at the highest voltage, e.g. 20 kV sweeps to 60
            // kV unless the limit is lower.
            choice.to = std::min(3 * shown.voltageKV, lens::optics::kHighestVoltageKV);
            break;
        case Kind::AmpereTurns: {
            // Rounded so the whole-number boxes show the value exactly; the sweep runs from the
            // current coil current to the same current reversed, passing through zero.
            const double coil = std::round(lens::CoilAmpereTurns(shown));
            choice.from = coil;
            choice.to = -coil;
            break;
        }
        case Kind::LensCentre: {
            // A lens at kViewCentre starts a quarter of the view in from the left instead. The
            // sweep stays at the lens's y and ends at the mirrored x, e.g. x 150 in a view of size
            // 600 ends at 450.
            const int x = shown.lensX == lens::kViewCentre ? lens::kViewSize / 4 : shown.lensX;
            choice.fromCentre = QPoint(x, shown.lensY);
            choice.toCentre = QPoint(lens::kViewSize - x, shown.lensY);
            break;
        }
    }
    return choice;
}

// framesPerSecond is not copied, because the sweep has no field for it.
lens::SceneSweep SweepOf(const AnimationChoice& choice) {
    lens::SceneSweep sweep;
    sweep.kind = choice.kind;
    sweep.from = choice.from;
    sweep.to = choice.to;
    sweep.fromX = choice.fromCentre.x();
    sweep.fromY = choice.fromCentre.y();
    sweep.toX = choice.toCentre.x();
    sweep.toY = choice.toCentre.y();
    sweep.frames = choice.frames;
    return sweep;
}

QString AnimationFileName(const AnimationChoice& choice) {
    // Converts to tenths with rounding and reuses the shown focal length text, so the name reads
    // like the value on screen.
    const auto focal = [](double focalLength) {
        return LensSettings::ShownFocalLengthText(
            int(std::lround(focalLength * LensSettings::kTenths)));
    };
    const auto centre = [](QPoint p) { return QStringLiteral("%1,%2").arg(p.x()).arg(p.y()); };
    switch (choice.kind) {
        case Kind::Voltage:
            //: A file name: from voltage %1 to %2 (kV).
            return QCoreApplication::translate("AnimationSaving",
                                               "magnetlinse-spannung-%1-bis-%2.gif")
                .arg(Number(choice.from, choice.from == std::round(choice.from) ? 0 : 1),
                     Number(choice.to, choice.to == std::round(choice.to) ? 0 : 1));
        case Kind::AmpereTurns:
            //: A file name: from ampere-turns %1 to %2.
            return QCoreApplication::translate("AnimationSaving", "magnetlinse-strom-%1-bis-%2.gif")
                .arg(Number(choice.from, 0), Number(choice.to, 0));
        case Kind::LensCentre:
            //: A file name: the lens from %1 to %2 (X,Y).
            return QCoreApplication::translate("AnimationSaving", "magnetlinse-linse-%1-bis-%2.gif")
                .arg(centre(choice.fromCentre), centre(choice.toCentre));
        case Kind::FocalLength:
            break;
    }
    //: A file name: from focal length %1 to %2.
    return QCoreApplication::translate("AnimationSaving", "magnetlinse-brennweite-%1-bis-%2.gif")
        .arg(focal(choice.from), focal(choice.to));
}

namespace {

// The range is set before the value, because QSpinBox clamps to its current range, which by
// default is only 0 to 99.
QSpinBox* NumberBox(int lowest, int highest, int value, QWidget* parent) {
    auto* box = new QSpinBox(parent);
    box->setRange(lowest, highest);
    box->setValue(value);
    return box;
}

// The dialog's controls, and what they show for a kind.
class ChoiceDialog {
public:
    ChoiceDialog(QWidget* parent, const AnimationChoice& proposed, const lens::Scene& shown)
        : dialog_(parent), shown_(shown) {
        dialog_.setWindowTitle(Text("Animation speichern"));
        KeepTitleWhole(&dialog_);
        kind_ = new QComboBox(&dialog_);
        kind_->setObjectName(QStringLiteral("ComboBox1"));
        // The item order must match the order of Kind, because combo indexes are cast straight to
        // Kind when shown and when read.
        for (const char* text :
             {QT_TRANSLATE_NOOP("AnimationSaving", "die Brennweite"),
              QT_TRANSLATE_NOOP("AnimationSaving", "die Spannung bei fester Spule"),
              QT_TRANSLATE_NOOP("AnimationSaving", "der Strom durch die Spule"),
              QT_TRANSLATE_NOOP("AnimationSaving", "die Linse entlang einer Linie")})
            kind_->addItem(Text(text));
        from_ = ValueBox();
        to_ = ValueBox();
        // Position boxes cover 0 to kViewSize and start at 0; Show fills them.
        for (QSpinBox** box : {&fromX_, &fromY_, &toX_, &toY_})
            *box = NumberBox(0, lens::kViewSize, 0, &dialog_);
        frames_ = NumberBox(pictures::kFewestSweepFrames, pictures::kMostSweepFrames,
                            proposed.frames, &dialog_);
        framesPerSecond_ =
            NumberBox(pictures::kMinimumFramesPerSecond, pictures::kMaximumFramesPerSecond,
                      proposed.framesPerSecond, &dialog_);
        auto* buttons = new QDialogButtonBox(&dialog_);
        buttons->addButton(Text("Weiter…"), QDialogButtonBox::AcceptRole);
        buttons->addButton(Text("Abbrechen"), QDialogButtonBox::RejectRole);
        QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog_, &QDialog::accept);
        QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog_, &QDialog::reject);
        layout_ = new QFormLayout(&dialog_);
        layout_->addRow(Text("Es läuft:"), kind_);
        layout_->addRow(Text("Brennweite von:"), from_);
        layout_->addRow(Text("bis:"), to_);
        layout_->addRow(Text("Linse von X, Y:"), Pair(fromX_, fromY_));
        layout_->addRow(Text("bis X, Y:"), Pair(toX_, toY_));
        layout_->addRow(Text("Anzahl der Bilder:"), frames_);
        layout_->addRow(Text("Bilder pro Sekunde:"), framesPerSecond_);
        layout_->addRow(buttons);
        // Called before the index signal is connected, so selecting the proposed kind here does
        // not replace proposed with a fresh proposal.
        Show(proposed);
        QObject::connect(kind_, &QComboBox::currentIndexChanged, &dialog_, [this](int index) {
            Show(ProposedAnimation(static_cast<Kind>(index), shown_));
        });
    }

    // Any ending other than accept, including closing the window, gives nullopt. All boxes are
    // read, including the hidden ones, and the kind comes from the combo index.
    std::optional<AnimationChoice> Ask() {
        if (dialog_.exec() != QDialog::Accepted) return std::nullopt;
        return AnimationChoice{from_->value(),
                               to_->value(),
                               frames_->value(),
                               framesPerSecond_->value(),
                               static_cast<Kind>(kind_->currentIndex()),
                               QPoint(fromX_->value(), fromY_->value()),
                               QPoint(toX_->value(), toY_->value())};
    }

private:
    QDoubleSpinBox* ValueBox() {
        auto* box = new QDoubleSpinBox(&dialog_);
        // Uses the same locale as Number, so the boxes show the same decimal sign as file names.
        box->setLocale(platform::NumberLocale());
        return box;
    }
    QWidget* Pair(QSpinBox* x, QSpinBox* y) {
        auto* pair = new QWidget(&dialog_);
        auto* row = new QHBoxLayout(pair);
        // Zero margins keep the pair of boxes in line with the single-box rows.
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(x);
        row->addWidget(y);
        return pair;
    }

    // The kind's boxes with its values; the frames stay as they are.
    void Show(const AnimationChoice& choice) {
        // When the user changes the kind, this index is already current, so the call emits no
        // signal and Show is not re-entered.
        kind_->setCurrentIndex(static_cast<int>(choice.kind));
        const Scale scale = ScaleOf(choice.kind, shown_);
        for (QDoubleSpinBox* box : {from_, to_}) {
            // Decimals come first because QDoubleSpinBox rounds range and value to them; the range
            // is set before the values so they are not clamped to the previous kind's range.
            box->setDecimals(scale.decimals);
            box->setRange(scale.lowest, scale.highest);
            box->setSingleStep(scale.step);
            box->setSuffix(scale.suffix);
        }
        from_->setValue(choice.from);
        to_->setValue(choice.to);
        fromX_->setValue(choice.fromCentre.x());
        fromY_->setValue(choice.fromCentre.y());
        toX_->setValue(choice.toCentre.x());
        toY_->setValue(choice.toCentre.y());
        const bool line = choice.kind == Kind::LensCentre;
        // Row numbers follow the addRow order in the constructor: rows 1 and 2 are the from/to
        // values, and rows 3 and 4 are the position pairs.
        for (int row : {1, 2}) layout_->setRowVisible(row, !line);
        for (int row : {3, 4}) layout_->setRowVisible(row, line);
        // Only the from label changes; the to label stays "bis:" for every kind.
        if (auto* label = qobject_cast<QLabel*>(layout_->labelForField(from_)))
            label->setText(choice.kind == Kind::FocalLength ? Text("Brennweite von:")
                                                            : Text("von:"));
    }

    // Every control is created with dialog_ as its parent, so dialog_ owns and deletes them.
    QDialog dialog_;
    // Held by value, so proposals made after the kind changes use the scene as it was when the
    // dialog opened.
    lens::Scene shown_;
    QFormLayout* layout_;
    QComboBox* kind_;
    QDoubleSpinBox* from_;
    QDoubleSpinBox* to_;
    QSpinBox *fromX_, *fromY_, *toX_, *toY_;
    QSpinBox* frames_;
    QSpinBox* framesPerSecond_;
};

}  // namespace

std::optional<AnimationChoice> AskAnimationChoice(QWidget* parent, const AnimationChoice& proposed,
                                                  const lens::Scene& shown) {
    // The dialog lives only for this call and is destroyed once Ask returns its result.
    return ChoiceDialog(parent, proposed, shown).Ask();
}
