/*
 * Gives the window's controls their tool tips from a fixed table that pairs a control's object
 * name with a German text marked for translation. Several controls share one text, such as the
 * four picture controls sharing the click tip. GiveControlTips looks each name up among the
 * window's descendants and translates its text in the "ControlTips" context as it sets it.
 */
#include "ui/control_tips.h"

#include <QCoreApplication>
#include <QWidget>

namespace {

// One entry: the object name a control must carry and the untranslated source text, both pointing
// to string literals.
struct Tip {
    const char* control;
    const char* text;
};

// QT_TRANSLATE_NOOP only marks the text for the translation tools and yields it unchanged. The
// translating is done in GiveControlTips, so the context named here must stay the one passed
// there.
constexpr const char* kPictureTip = QT_TRANSLATE_NOOP(
    "ControlTips",
    "Ein Klick setzt die Linse auf diesen Punkt des Bildes. Die Pfeiltasten verschieben sie um "
    "ein Pixel, mit Umschalt um zehn.");
constexpr const char* kViewTip = QT_TRANSLATE_NOOP(
    "ControlTips",
    "Die Ansicht durch die Linse: was eine kleine Lochkamera hinter der Linse vom Bild sieht. "
    "Rechtsklick: speichern oder kopieren.");
constexpr const char* kFocalLengthTip = QT_TRANSLATE_NOOP(
    "ControlTips",
    "„Brennweite“ ist hier eine relative Stärke der Linse, keine Länge: 1 ist die stärkste "
    "Linse, 10 die schwächste.");

// A name that no control of the window carries is passed over. A name listed twice would end with
// the text of its later entry, since the later setToolTip replaces the earlier.
const Tip kTips[] = {
    {"Image1", kPictureTip},
    {"Image3", kPictureTip},
    {"Image4", kPictureTip},
    {"Shape1", kPictureTip},
    {"Shape2", QT_TRANSLATE_NOOP("ControlTips",
                                 "Die Linse. Ein Klick ins Bild setzt sie an eine andere Stelle.")},
    {"Image2", kViewTip},
    {"PaintBox1", kViewTip},
    {"Shape3", kViewTip},
    {"RadioButton1", QT_TRANSLATE_NOOP("ControlTips", "Millimeterpapier mit einem Wort als Bild")},
    {"RadioButton2", QT_TRANSLATE_NOOP("ControlTips", "Ein Foto als Bild")},
    {"RadioButton3",
     QT_TRANSLATE_NOOP("ControlTips",
                       "Ein eigenes Bild: Pfad eingeben und „Bild laden“ drücken, Strg+O "
                       "drücken oder eine Bilddatei auf das Fenster ziehen")},
    {"Edit1", QT_TRANSLATE_NOOP("ControlTips",
                                "Der Pfad des eigenen Bildes; die Eingabetaste lädt es")},
    {"Button3", QT_TRANSLATE_NOOP("ControlTips", "Lädt das Bild, dessen Pfad links steht")},
    {"Button1", QT_TRANSLATE_NOOP("ControlTips",
                                  "Berechnet die Ansicht durch die Linse, wie Linse und "
                                  "Brennweite jetzt eingestellt sind")},
    {"Button4", QT_TRANSLATE_NOOP("ControlTips", "Erklärt, was das Programm zeigt")},
    {"Button5", QT_TRANSLATE_NOOP("ControlTips", "Beendet das Programm (Strg+Q)")},
    {"Button2", QT_TRANSLATE_NOOP("ControlTips", "Schließt die Erklärung (Esc)")},
    {"Label1", kFocalLengthTip},
    {"Label2", kFocalLengthTip},
    {"Edit2", kFocalLengthTip},
    {"UpDown1", QT_TRANSLATE_NOOP("ControlTips",
                                  "Stellt die Brennweite ein: links die stärkere Linse, rechts "
                                  "die schwächere. Relative Einheiten, keine Länge.")},
    {"CheckBox1", QT_TRANSLATE_NOOP("ControlTips",
                                    "Die Ansicht folgt jeder Änderung sofort, auch beim Ziehen "
                                    "der Linse, und der Schieber stellt die Brennweite in "
                                    "Zehnteln ein")},
    {"CheckBox2", QT_TRANSLATE_NOOP("ControlTips",
                                    "Zeigt die Ansicht geglättet: aus dem Linsenmodell ohne "
                                    "Rundung auf ganze Pixel berechnet, ohne Treppen und Moiré")},
    {"TrackBar1",
     QT_TRANSLATE_NOOP("ControlTips",
                       "Die Brennweite in Zehnteln. Nur mit „Live-Ansicht“: ohne sie zeigt erst "
                       "„Start“ eine Ansicht, aus der Linsentabelle mit ihren zehn ganzen "
                       "Brennweiten, die die Pfeile einstellen.")},
    {"Button6", QT_TRANSLATE_NOOP("ControlTips",
                                  "Speichert die Ansicht als Bild (Strg+S); eine Animation über "
                                  "die Brennweiten speichert Strg+Umschalt+S")},
    {"Button7", QT_TRANSLATE_NOOP("ControlTips", "Elektronenbahnen und Linsenkurven")},
    {"ViewStatus", QT_TRANSLATE_NOOP("ControlTips",
                                     "Was die Ansicht rechts zeigt, und ob sich die "
                                     "Einstellungen seitdem geändert haben")},
};

}  // namespace

// The tips are translated when they are set, so a change of language afterwards shows only after
// another call.
void GiveControlTips(QWidget* window) {
    for (const Tip& tip : kTips)
        if (auto* control = window->findChild<QWidget*>(QString::fromLatin1(tip.control)))
            control->setToolTip(QCoreApplication::translate("ControlTips", tip.text));
}
