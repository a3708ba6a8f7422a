/*
 * Keeps the source radio buttons, the three picture views and the own-picture controls in step
 * with LensSettings and Pictures. ShowChoice runs when a choice is checked; it shows the matching
 * view and writes the source to the settings. A source change from anywhere comes back through
 * sourceChanged to CheckChosenSource, which checks the matching button. Loads go to Pictures, and
 * its sourceReplaced signal puts the new picture into the view for that source. The fitting note
 * shows only while the own choice is checked and the note has text.
 */
#include "ui/source_panel.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include "pictures/picture_fitting.h"
#include "pictures/picture_loader.h"
#include "ui/image_view.h"
#include "ui/pictures.h"

SourcePanel::SourcePanel(const Controls& controls, LensSettings& settings, Pictures& pictures,
                         QObject* parent)
    : QObject(parent), controls_(controls), settings_(settings), pictures_(pictures) {
    connect(&settings_, &LensSettings::sourceChanged, this, &SourcePanel::CheckChosenSource);
    connect(&pictures_, &Pictures::sourceReplaced, this, [this](LensSettings::Source source) {
        ViewOf(source)->setPicture(pictures_.source(source));
    });
}

void SourcePanel::ShowChoice(LensSettings::Source source) {
    ImageView* shown = ViewOf(source);
    for (ImageView* view : {controls_.sample1View, controls_.sample2View, controls_.ownView})
        view->setVisible(view == shown);
    const bool own = source == LensSettings::Source::Own;
    for (QWidget* control :
         {static_cast<QWidget*>(controls_.path), static_cast<QWidget*>(controls_.load),
          static_cast<QWidget*>(controls_.notice)})
        control->setVisible(own);
    // The note keeps its text while another choice is shown, so going back to the own picture
    // shows it again.
    controls_.fittingNote->setVisible(own && !controls_.fittingNote->text().isEmpty());
    settings_.setSource(source);
}

void SourcePanel::LoadTypedPicture() {
    pictures_.setSource(LensSettings::Source::Own, pictures::LoadPicture(controls_.path->text()));
    // A typed load is taken as it is, so any note left from an earlier fitted picture is cleared.
    ShowFittingNote({}, {});
}

void SourcePanel::ShowFittedPicture(const QString& path,
                                    const std::function<pictures::FittedPicture()>& open) {
    // The own source is chosen and the path filled in before open() runs, so if open throws, the
    // own choice stays and shows the old picture.
    settings_.setSource(LensSettings::Source::Own);
    controls_.path->setText(path);
    pictures::FittedPicture opened = open();
    pictures_.setSource(LensSettings::Source::Own, std::move(opened.picture));
    // A picture that needed no scaling clears the note; for a 1200 x 800 picture the note reads
    // "Eingepasst: 1200 x 800 → 600 x 600".
    if (!opened.resized) return ShowFittingNote({}, {});
    const QString size = QStringLiteral("%1 x %2")
                             .arg(opened.originalSize.width())
                             .arg(opened.originalSize.height());
    ShowFittingNote(
        tr("Eingepasst: %1 → 600 x 600").arg(size),
        tr("Das Bild hatte %1 Pixel. Es wurde unverzerrt auf 600 x 600 Pixel gebracht und "
           "mittig auf Weiß gesetzt.")
            .arg(size));
}

void SourcePanel::CheckChosenSource() {
    using Source = LensSettings::Source;
    const Source source = settings_.source();
    // Checking a button runs its handler, which shows its picture.
    (source == Source::Sample1   ? controls_.sample1
     : source == Source::Sample2 ? controls_.sample2
                                 : controls_.own)
        ->setChecked(true);
}

ImageView* SourcePanel::ViewOf(LensSettings::Source source) const {
    switch (source) {
        case LensSettings::Source::Sample1:
            return controls_.sample1View;
        case LensSettings::Source::Sample2:
            return controls_.sample2View;
        case LensSettings::Source::Own:
            break;
    }
    return controls_.ownView;
}

void SourcePanel::ShowFittingNote(const QString& note, const QString& explanation) {
    controls_.fittingNote->setText(note);
    controls_.fittingNote->setToolTip(explanation);
    controls_.fittingNote->setVisible(!note.isEmpty() && controls_.own->isChecked());
}
