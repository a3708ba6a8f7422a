/*
 * Supplies four translated German explanations, looked up under the context "LensLegend" because
 * the struct has no Q_OBJECT of its own. It also lays them out as a two-by-two rich-text table in
 * a label that wraps.
 */
#include "ui/lens_legend.h"

#include <QCoreApplication>
#include <QLabel>

QString LensLegend::Kappa() {
    return QCoreApplication::translate(
        "LensLegend",
        "κ (Linsenstärke): wie stark das Feld die Elektronen ablenkt – mehr Strom oder "
        "langsamere Elektronen machen κ größer");
}

QString LensLegend::ViewRadius() {
    return QCoreApplication::translate(
        "LensLegend",
        "Blickradius: wie weit ein Punkt der Ansicht von ihrer Mitte entfernt "
        "ist, in Pixeln");
}

QString LensLegend::Radial() {
    return QCoreApplication::translate(
        "LensLegend",
        "Radial: wie weit der gesehene Punkt des Bildes von der Linsenmitte "
        "entfernt liegt, in Pixeln");
}

QString LensLegend::Tangential() {
    return QCoreApplication::translate(
        "LensLegend",
        "Tangential: wie weit er quer dazu verschoben ist – daran sieht man, "
        "wie die Linse das Bild dreht");
}

QLabel* MakeLensLegendLabel(QWidget* parent) {
    auto* label = new QLabel(parent);
    // The object name lets the label be looked up by name.
    label->setObjectName(QStringLiteral("LensLegend"));
    label->setTextFormat(Qt::RichText);
    label->setWordWrap(true);  // on a small screen the lines wrap, and the window fits
    // Each text is HTML-escaped because the label reads rich text. The right padding keeps the two
    // columns apart.
    const auto cell = [](const QString& text) {
        return QStringLiteral("<td style=\"padding-right: 18px\">%1</td>")
            .arg(text.toHtmlEscaped());
    };
    // κ and the view radius form the first row, radial and tangential the second.
    label->setText(QStringLiteral("<table><tr>%1%2</tr><tr>%3%4</tr></table>")
                       .arg(cell(LensLegend::Kappa()), cell(LensLegend::ViewRadius()),
                            cell(LensLegend::Radial()), cell(LensLegend::Tangential())));
    return label;
}
