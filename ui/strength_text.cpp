/*
 * Builds the short texts for a lens's strength: two off-scale labels and the ampere-turns. The
 * labels stay empty on the focal scale and otherwise pick their side by comparing with the
 * shortest focal length.
 */
#include "ui/strength_text.h"

#include <QCoreApplication>
#include <QLocale>

#include "lens/lens_table.h"
#include "lens/scene.h"
#include "platform/language.h"

namespace {

QString Text(const char* german) { return QCoreApplication::translate("StrengthText", german); }

}  // namespace

QString OffScaleText(double focalLength) {
    if (lens::IsOnFocalScale(focalLength)) return {};
    return focalLength < lens::kShortestFocalLength
               ? Text(QT_TRANSLATE_NOOP("StrengthText",
                                        "außerhalb der Skala: stärker als Brennweite 1"))
               : Text(QT_TRANSLATE_NOOP("StrengthText",
                                        "außerhalb der Skala: schwächer als Brennweite 10"));
}

QString OffScaleFieldText(double focalLength) {
    if (lens::IsOnFocalScale(focalLength)) return {};
    return focalLength < lens::kShortestFocalLength ? QStringLiteral("<1") : QStringLiteral(">10");
}

QString AmpereTurnsText(double ampereTurns) {
    QLocale locale = platform::NumberLocale();
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    // No decimals and no group separator, so 1864.4 gives "1864 A" and not a grouped thousands
    // form.
    return QStringLiteral("%1 A").arg(locale.toString(ampereTurns, 'f', 0));
}
