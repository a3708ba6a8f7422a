#pragma once
// The source-picture panel: the three choices of picture and, for the own picture, its path,
// "Bild laden", the notice and the note that it was fitted.  It shows the chosen picture's view
// and the controls that go with it, and loads the own picture in its two ways:
// - "Bild laden" (or Enter in the path) loads the file as it is, the 600 x 600 bmp file the
//   notice asks for;
// - Ctrl+O and a drop open a picture of any kind and size, fitted into 600 x 600.

#include <QObject>
#include <QString>
#include <functional>

#include "pictures/picture_fitting.h"
#include "ui/lens_settings.h"

class ImageView;
class Pictures;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

class SourcePanel : public QObject {
    Q_OBJECT
public:
    struct Controls {
        QRadioButton* sample1;
        QRadioButton* sample2;
        QRadioButton* own;
        QLineEdit* path;
        QPushButton* load;
        QPlainTextEdit* notice;
        QLabel* fittingNote;
        ImageView* sample1View;
        ImageView* sample2View;
        ImageView* ownView;
    };
    // The controls, settings and pictures outlive this object.
    SourcePanel(const Controls& controls, LensSettings& settings, Pictures& pictures,
                QObject* parent);

    // A choice was checked: its view and controls are shown and the settings follow.
    void ShowChoice(LensSettings::Source source);
    // "Bild laden": the file named in the path, as it is; a failed load leaves the old picture.
    void LoadTypedPicture();
    // Ctrl+O or a drop, once the picture is decoded: "Eigenes Bild laden" is chosen, the path
    // goes into the path field and the picture that opened gives, of any kind and size fitted
    // into a 600 x 600 bitmap, is shown; the note tells when it had to be scaled to fit.
    // opened throws for a picture that could not be read, which leaves the old picture.
    void ShowFittedPicture(const QString& path,
                           const std::function<pictures::FittedPicture()>& opened);

private:
    // The radio buttons follow the settings, whoever changed them.
    void CheckChosenSource();
    ImageView* ViewOf(LensSettings::Source source) const;
    // An empty note hides the label.
    void ShowFittingNote(const QString& note, const QString& explanation);

    Controls controls_;
    LensSettings& settings_;
    Pictures& pictures_;
};
