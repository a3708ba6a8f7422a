#include "ui/accessible_names.h"

#include <QObject>
#include <QWidget>

#include "ui/lens_settings.h"
#include "ui/result_view.h"

namespace {

struct Naming {
    const char* control;
    const char* name;
    const char* description;  // empty where the name says it all
};

const Naming kNamings[] = {
    {"Image1", "Beispielbild 1", ""},
    {"Image3", "Beispielbild 2", ""},
    {"Image4", "Eigenes Bild", ""},
    {"Shape1", "Bild, auf das die Linse blickt", ""},
    {"Image2", "Ansicht durch die Linse", ""},
    {"PaintBox1", "Ansicht durch die Linse, während sie berechnet wird", ""},
    {"Shape3", "Ansicht durch die Linse", ""},
    {"Shape2", "Linse", "Der gelbe Kreis zeigt, wo die Linse steht"},
    {"Image6", "Copyright-Zeichen", ""},
    {"RadioButton1", "Beispielbild 1", "Millimeterpapier mit einem Wort"},
    {"RadioButton2", "Beispielbild 2", "Ein Foto"},
    {"RadioButton3", "Eigenes Bild laden", "Ein Bild aus einer Datei"},
    {"Edit1", "Pfad des eigenen Bildes", "Eine bmp-Datei von 600 x 600 Pixel"},
    {"Button3", "Bild laden", "Lädt das Bild, dessen Pfad im Feld steht"},
    {"Memo1", "Hinweis zu eigenen Bildern", ""},
    {"Button1", "Start", "Berechnet die Ansicht durch die Linse"},
    {"Button4", "Info", "Zeigt die Infoseite"},
    {"Button5", "ENDE", "Beendet das Programm"},
    {"Edit2", "Brennweite", "Die eingestellte Brennweite in relativen Einheiten"},
    {"UpDown1", "Brennweite der Linse", "Pfeile: Brennweite um eins kleiner oder größer"},
    {"Image5", "Infoseite", "Erklärt, was das Programm zeigt"},
    {"Button2", "Weiter", "Schließt die Infoseite"},
    {"CheckBox1", "Live-Ansicht", "Zeigt jede Änderung sofort in der Ansicht durch die Linse"},
    {"CheckBox2", "Geglättet", "Zeigt die geglättete Ansicht des Linsenmodells, ohne Moiré"},
    {"TrackBar1", "Brennweite in Zehnteln", "Nur in der Live-Ansicht"},
    {"Button6", "Speichern", "Speichert die Ansicht durch die Linse als Bild"},
    {"Button7", "Bahnen", "Öffnet das Fenster Elektronenbahnen"},
};

QString LensPosition(QPoint centre) {
    return QStringLiteral("Linse bei %1, %2").arg(centre.x()).arg(centre.y());
}

}  // namespace

void NameControls(QWidget* window) {
    for (const Naming& naming : kNamings) {
        auto* control = window->findChild<QWidget*>(QString::fromLatin1(naming.control));
        if (!control) continue;
        control->setAccessibleName(QString::fromUtf8(naming.name));
        control->setAccessibleDescription(QString::fromUtf8(naming.description));
    }
}

void DescribeViews(const LensSettings& settings, const ResultView& resultView, QWidget* leftView,
                   QWidget* rightView) {
    const auto describeLeft = [&settings, leftView] {
        leftView->setAccessibleDescription(
            LensPosition(settings.lensCentre()) +
            QStringLiteral(". Ein Klick setzt die Linse; die Pfeiltasten verschieben sie um ein "
                           "Pixel, mit Umschalt um zehn"));
    };
    const auto describeRight = [&resultView, rightView] {
        rightView->setAccessibleDescription(
            QStringLiteral("Brennweite %1, %2")
                .arg(LensSettings::FocalLengthText(resultView.shownFocalTenths()),
                     LensPosition(resultView.shownLensCentre())));
    };
    describeLeft();
    describeRight();
    QObject::connect(&settings, &LensSettings::lensCentreChanged, leftView, describeLeft);
    QObject::connect(&resultView, &ResultView::viewShown, rightView, describeRight);
}
