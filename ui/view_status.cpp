/*
 * Shows in a label what the right view displays. That is the focal length or, off the scale, the
 * ampere-turns, together with the lens centre. It adds whether the view is out of date and what
 * differs from the start scene. Every setting change, picture replacement, finished view and
 * change of differences rebuilds the whole text, and an out-of-date view switches the text to the
 * out-of-date colour.
 */
#include "ui/view_status.h"

#include <cmath>

#include "platform/language.h"
#include "ui/lens_settings.h"
#include "ui/pictures.h"
#include "ui/result_view.h"
#include "ui/start_scene_reset.h"
#include "ui/strength_text.h"

namespace {

const QColor kCurrentColour(Qt::white);
const QColor kOutOfDateColour(255, 170, 60);

}  // namespace

ViewStatus::ViewStatus(const LensSettings& settings, const Pictures& pictures,
                       const ResultView& resultView, const StartSceneReset& reset,
                       QWidget* parent)
    : QLabel(parent), resultView_(resultView), reset_(reset) {
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    for (auto changed :
         {&LensSettings::focalLengthChanged, &LensSettings::lensCentreChanged,
          &LensSettings::sourceChanged, &LensSettings::voltageChanged,
          &LensSettings::energySpreadChanged, &LensSettings::fieldChanged,
          &LensSettings::currentDirectionChanged, &LensSettings::secondLensChanged})
        connect(&settings, changed, this, &ViewStatus::Show);
    connect(&settings, &LensSettings::smoothChanged, this, &ViewStatus::Show);
    connect(&pictures, &Pictures::sourceReplaced, this, &ViewStatus::Show);
    connect(&resultView, &ResultView::viewShown, this, &ViewStatus::Show);
    connect(&reset, &StartSceneReset::differencesChanged, this, &ViewStatus::Show);
    Show();
}

QString ViewStatus::FocalLengthText(int tenths) {
    // Splits the tenths into quotient and remainder by kTenths and joins them with the locale's
    // decimal mark; if kTenths is 10, 37 gives "3,7" or "3.7", and 30 keeps its zero as "3,0".
    return QStringLiteral("%1%2%3")
        .arg(tenths / LensSettings::kTenths)
        .arg(platform::NumberLocale().decimalPoint())
        .arg(tenths % LensSettings::kTenths);
}

void ViewStatus::Show() {
    const QString differences = reset_.Differences();
    const QString sinceStart =
        differences.isEmpty() ? QString() : tr("Anders als beim Start: %1").arg(differences);
    // Before any view is shown, only the start differences appear, in the current colour; with no
    // differences the label is empty.
    if (!resultView_.hasShownView()) return ShowText(sinceStart, true);
    const QPoint centre = resultView_.shownLensCentre();
    const lens::Scene shown = *resultView_.shownScene();
    const QString offScale = OffScaleText(shown.focalLength);
    QString text =
        offScale.isEmpty()
            ? tr("Ansicht: Brennweite %1 bei (%2, %3)")
                  .arg(FocalLengthText(resultView_.shownFocalTenths()))
                  .arg(centre.x())
                  .arg(centre.y())
            : tr("Ansicht: %1 (%2) bei (%3, %4)")
                  .arg(AmpereTurnsText(std::abs(shown.ampereTurns.value_or(0))), offScale)
                  .arg(centre.x())
                  .arg(centre.y());
    const bool current = resultView_.showsCurrentSettings();
    if (!current) text += tr(" – veraltet: „Start“ zeigt die neuen Einstellungen");
    if (!sinceStart.isEmpty()) text += QStringLiteral(" · ") + sinceStart;  // after "veraltet"
    ShowText(text, current);
}

void ViewStatus::ShowText(const QString& text, bool current) {
    setText(text);
    QPalette palette = this->palette();
    // The colour goes into WindowText, the palette role a QLabel draws its text with.
    palette.setColor(QPalette::WindowText, current ? kCurrentColour : kOutOfDateColour);
    setPalette(palette);
}
