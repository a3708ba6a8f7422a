/*
 * Gives the window's controls the names and descriptions a screen reader speaks. NameControls
 * looks up each control in a fixed table by object name and sets its accessible name and
 * description. The name is either a translated table entry or the button's own text. DescribeViews
 * sets the two views' descriptions once, then again whenever the lens centre changes or a new
 * result is shown. Table texts are only marked for translation and are translated at run time
 * under the "AccessibleNames" context, so the marking context and the lookup context must match.
 */
#include "ui/accessible_names.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QObject>
#include <QWidget>

#include "ui/lens_settings.h"
#include "ui/result_view.h"

namespace {

// One table row; control is compared with the widget's objectName, and a null name means the
// control's own text is used.
struct Naming {
    const char* control;
    const char* name;         // kOwnText: the text the control shows
    const char* description;  // empty where the name says it all
};

// A button's or box's name is its own text, in the interface's language already, without the
// ellipsis that only says a dialog follows.
constexpr const char* kOwnText = nullptr;

// A widget that is not a QAbstractButton gets an empty name. Every '&' is removed so mnemonic
// markers are not read aloud, and one trailing ellipsis is chopped, so "Öffnen…" becomes "Öffnen".
QString OwnText(const QWidget* control) {
    const auto* button = qobject_cast<const QAbstractButton*>(control);
    QString text = button ? button->text() : QString();
    text.remove(QChar(u'&'));
    if (text.endsWith(QChar(u'…'))) text.chop(1);
    return text;
}

// A row whose control is not in the window is skipped. Rows using kOwnText read the text once, at
// naming time, so a label changed later is not followed. Two rows may share a name, as Image2 and
// Shape3 do.
const Naming kNamings[] = {
    {"Image1", QT_TRANSLATE_NOOP("AccessibleNames", "Beispielbild 1"), ""},
    {"Image3", QT_TRANSLATE_NOOP("AccessibleNames", "Beispielbild 2"), ""},
    {"Image4", QT_TRANSLATE_NOOP("AccessibleNames", "Eigenes Bild"), ""},
    {"Shape1", QT_TRANSLATE_NOOP("AccessibleNames", "Bild, auf das die Linse blickt"), ""},
    {"Image2", QT_TRANSLATE_NOOP("AccessibleNames", "Ansicht durch die Linse"), ""},
    {"PaintBox1",
     QT_TRANSLATE_NOOP("AccessibleNames", "Ansicht durch die Linse, während sie berechnet wird"),
     ""},
    {"Shape3", QT_TRANSLATE_NOOP("AccessibleNames", "Ansicht durch die Linse"), ""},
    {"Shape2", QT_TRANSLATE_NOOP("AccessibleNames", "Linse"),
     QT_TRANSLATE_NOOP("AccessibleNames", "Der gelbe Kreis zeigt, wo die Linse steht")},
    {"Image6", QT_TRANSLATE_NOOP("AccessibleNames", "Copyright-Zeichen"), ""},
    {"RadioButton1", kOwnText,
     QT_TRANSLATE_NOOP("AccessibleNames", "Millimeterpapier mit einem Wort")},
    {"RadioButton2", kOwnText,
     QT_TRANSLATE_NOOP("AccessibleNames", "Ein Foto")},
    {"RadioButton3", kOwnText,
     QT_TRANSLATE_NOOP("AccessibleNames", "Ein Bild aus einer Datei")},
    {"Edit1", QT_TRANSLATE_NOOP("AccessibleNames", "Pfad des eigenen Bildes"),
     QT_TRANSLATE_NOOP("AccessibleNames", "Eine bmp-Datei von 600 x 600 Pixel")},
    {"Button3", kOwnText,
     QT_TRANSLATE_NOOP("AccessibleNames", "Lädt das Bild, dessen Pfad im Feld steht")},
    {"Memo1", QT_TRANSLATE_NOOP("AccessibleNames", "Hinweis zu eigenen Bildern"), ""},
    {"Button1", kOwnText,
     QT_TRANSLATE_NOOP("AccessibleNames", "Berechnet die Ansicht durch die Linse")},
    {"Button4", kOwnText,
     QT_TRANSLATE_NOOP("AccessibleNames", "Zeigt die Infoseite")},
    {"Button5", kOwnText,
     QT_TRANSLATE_NOOP("AccessibleNames", "Beendet das Programm")},
    {"Edit2", QT_TRANSLATE_NOOP("AccessibleNames", "Brennweite"),
     QT_TRANSLATE_NOOP("AccessibleNames", "Die eingestellte Brennweite in relativen Einheiten")},
    {"UpDown1", QT_TRANSLATE_NOOP("AccessibleNames", "Brennweite der Linse"),
     QT_TRANSLATE_NOOP("AccessibleNames", "Pfeile: Brennweite um eins kleiner oder größer")},
    {"Image5", QT_TRANSLATE_NOOP("AccessibleNames", "Infoseite"),
     QT_TRANSLATE_NOOP("AccessibleNames", "Erklärt, was das Programm zeigt")},
    {"Button2", kOwnText,
     QT_TRANSLATE_NOOP("AccessibleNames", "Schließt die Infoseite")},
    {"CheckBox1", kOwnText,
     QT_TRANSLATE_NOOP("AccessibleNames",
                       "Zeigt jede Änderung sofort in der Ansicht durch die Linse")},
    {"CheckBox2", kOwnText,
     QT_TRANSLATE_NOOP("AccessibleNames",
                       "Zeigt die geglättete Ansicht des Linsenmodells, ohne Moiré")},
    {"TrackBar1", QT_TRANSLATE_NOOP("AccessibleNames", "Brennweite in Zehnteln"),
     QT_TRANSLATE_NOOP("AccessibleNames", "Nur in der Live-Ansicht")},
    {"Button6", kOwnText,
     QT_TRANSLATE_NOOP("AccessibleNames", "Speichert die Ansicht durch die Linse als Bild")},
    {"Button7", kOwnText,
     QT_TRANSLATE_NOOP("AccessibleNames", "Öffnet das Fenster Elektronenbahnen")},
};

// An empty string gives an empty QString without a lookup, which clears a description; text must
// not be null, which is why kOwnText names never reach this function.
QString Translated(const char* text) {
    return *text ? QCoreApplication::translate("AccessibleNames", text) : QString();
}

// The first arg call fills %1 with x and the second fills the remaining %2 with y, so (120, 45)
// gives "Linse bei 120, 45".
QString LensPosition(QPoint centre) {
    return Translated(QT_TRANSLATE_NOOP("AccessibleNames", "Linse bei %1, %2"))
        .arg(centre.x())
        .arg(centre.y());
}

}  // namespace

void NameControls(QWidget* window) {
    for (const Naming& naming : kNamings) {
        // findChild searches recursively, so controls inside child widgets are found as well.
        auto* control = window->findChild<QWidget*>(QString::fromLatin1(naming.control));
        if (!control) continue;
        control->setAccessibleName(naming.name ? Translated(naming.name) : OwnText(control));
        // Set for every found row, so an empty description also clears an earlier one.
        control->setAccessibleDescription(Translated(naming.description));
    }
}

void DescribeViews(const LensSettings& settings, const ResultView& resultView, QWidget* leftView,
                   QWidget* rightView) {
    // The keyboard hint is a separate translated piece starting with ". ", appended after the
    // position text.
    const auto describeLeft = [&settings, leftView] {
        leftView->setAccessibleDescription(
            LensPosition(settings.lensCentre()) +
            Translated(QT_TRANSLATE_NOOP("AccessibleNames",
                                         ". Ein Klick setzt die Linse; die Pfeiltasten "
                                         "verschieben sie um ein Pixel, mit Umschalt um zehn")));
    };
    const auto describeRight = [&resultView, rightView] {
        rightView->setAccessibleDescription(
            Translated(QT_TRANSLATE_NOOP("AccessibleNames", "Brennweite %1, %2"))
                .arg(LensSettings::ShownFocalLengthText(resultView.shownFocalTenths()),
                     LensPosition(resultView.shownLensCentre())));
    };
    // Run once now so both views are described before either signal fires.
    describeLeft();
    describeRight();
    // Each view is the context object of its connection, so the lambda stops being called when
    // that view is destroyed; settings and resultView are captured by reference and must outlive
    // those connections.
    QObject::connect(&settings, &LensSettings::lensCentreChanged, leftView, describeLeft);
    QObject::connect(&resultView, &ResultView::viewShown, rightView, describeRight);
}
