/*
 * Compares the current settings with the start scene held by SceneSharing and turns the
 * differences into a comma-separated text. StartSceneReset recomputes that text whenever a
 * compared setting or the start scene changes. It shows or hides the button from the result and
 * emits differencesChanged so the status line can follow. A click asks SceneSharing to return to
 * the start scene.
 */
#include "ui/start_scene_reset.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QStringList>

#include "platform/language.h"
#include "ui/handler_connection.h"
#include "ui/lens_settings.h"
#include "ui/scene_sharing.h"

namespace {

QString Number(double value) {
    // Six significant digits, with the dot swapped for the interface's decimal mark, so 2.5 shows
    // as "2,5" where that locale uses a comma.
    return QString::number(value, 'g', 6).replace(QLatin1Char('.'),
                                                  platform::NumberLocale().decimalPoint());
}

QString Text(const char* german) {
    return QCoreApplication::translate("StartSceneReset", german);
}

}  // namespace

QString DifferencesFromStart(const lens::Scene& start, const lens::Scene& now) {
    QStringList differences;
    // Each differing part names its current value, not the start's, in this fixed order; an
    // unchanged part adds nothing, so equal scenes give an empty string.
    if (now.field != start.field)
        differences << (now.field == lens::optics::LensFieldKind::Bell
                            ? Text(QT_TRANSLATE_NOOP("StartSceneReset", "Glockenfeld"))
                            : Text(QT_TRANSLATE_NOOP("StartSceneReset", "Stromschleife")));
    if (now.energySpreadPercent != start.energySpreadPercent)
        differences << Text(QT_TRANSLATE_NOOP("StartSceneReset", "Energiebreite %1 %"))
                           .arg(Number(now.energySpreadPercent));
    if (now.smooth != start.smooth)
        differences << (now.smooth ? Text(QT_TRANSLATE_NOOP("StartSceneReset", "geglättet"))
                                   : Text(QT_TRANSLATE_NOOP("StartSceneReset", "nicht geglättet")));
    if (now.voltageKV != start.voltageKV)
        differences << Text(QT_TRANSLATE_NOOP("StartSceneReset", "%1 kV")).arg(Number(now.voltageKV));
    if (now.reversedCurrent != start.reversedCurrent)
        differences << (now.reversedCurrent
                            ? Text(QT_TRANSLATE_NOOP("StartSceneReset", "Strom umgekehrt"))
                            : Text(QT_TRANSLATE_NOOP("StartSceneReset", "Strom vorwärts")));
    if (now.secondLens != start.secondLens)
        differences << (now.secondLens
                            ? Text(QT_TRANSLATE_NOOP("StartSceneReset", "zweite Linse"))
                            : Text(QT_TRANSLATE_NOOP("StartSceneReset", "ohne zweite Linse")));
    return differences.join(QStringLiteral(", "));
}

StartSceneReset::StartSceneReset(const LensSettings& settings, SceneSharing& sharing,
                                 QPushButton* button)
    : QObject(button), settings_(settings), sharing_(sharing), button_(button) {
    button_->setText(tr("Zurücksetzen"));
    button_->setAccessibleName(button_->text());
    button_->setToolTip(tr("Feld, Energiebreite, Glättung, Spannung und Strom wie beim Start"));
    ConnectHandler(button_, &QPushButton::clicked, this, [this] { sharing_.ResetToStartScene(); });
    for (auto changed : {&LensSettings::voltageChanged, &LensSettings::energySpreadChanged,
                         &LensSettings::fieldChanged, &LensSettings::currentDirectionChanged,
                         &LensSettings::secondLensChanged})
        connect(&settings_, changed, this, &StartSceneReset::Follow);
    connect(&settings_, &LensSettings::smoothChanged, this, &StartSceneReset::Follow);
    connect(&sharing_, &SceneSharing::startSceneChanged, this, &StartSceneReset::Follow);
    // Run once so that the button starts in the right state for settings restored before this
    // object existed.
    Follow();
}

QString StartSceneReset::Differences() const {
    return DifferencesFromStart(sharing_.startScene(), settings_.CurrentScene());
}

// Hidden, it is no stop on the way of the Tab key either.
void StartSceneReset::Follow() {
    // Only the emptiness of the text decides the button; differencesChanged is emitted on every
    // call, even when the text stayed the same.
    const bool differs = !Differences().isEmpty();
    button_->setVisible(differs);
    button_->setFocusPolicy(differs ? Qt::StrongFocus : Qt::NoFocus);
    emit differencesChanged();
}
