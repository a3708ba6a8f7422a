#pragma once
// The main window's controls as the tests reach them: by their object names, which the window
// gives each control (Image1, Button3, ...), as the accessible names and the tips find them.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QWidget>

#include "ui/image_view.h"
#include "ui/paint_box.h"
#include "ui/panel.h"
#include "ui/shape_view.h"
#include "ui/up_down.h"

// The control of that object name and kind inside window; a test fails where there is none.
template <typename Control>
Control* ControlOf(const QWidget& window, const char* objectName) {
    auto* control = window.findChild<Control*>(QString::fromLatin1(objectName));
    if (!control) ADD_FAILURE() << "The window has no control " << objectName << " of its kind.";
    return control;
}

// All the controls of the main window, looked up once, each under its object name.
class FormControls {
    // First, so that it is set before the controls are looked up in it.
    const QWidget& window_;

public:
    explicit FormControls(const QWidget& window) : window_(window) {}

    ImageView* Image1 = Find<ImageView>("Image1");      // left view: sample picture 1
    ImageView* Image2 = Find<ImageView>("Image2");      // right view: the result
    PaintBox* PaintBox1 = Find<PaintBox>("PaintBox1");  // right view while a rendering runs
    ShapeView* Shape3 = Find<ShapeView>("Shape3");      // frame around the right view
    ImageView* Image3 = Find<ImageView>("Image3");      // left view: sample picture 2
    ShapeView* Shape1 = Find<ShapeView>("Shape1");      // frame around the left view
    ImageView* Image4 = Find<ImageView>("Image4");      // left view: own picture
    ShapeView* Shape2 = Find<ShapeView>("Shape2");      // lens marker
    ImageView* Image6 = Find<ImageView>("Image6");      // the small copyright sign
    QLabel* Label3 = Find<QLabel>("Label3");            // credit line
    Panel* Panel2 = Find<Panel>("Panel2");              // source-picture controls
    QRadioButton* RadioButton1 = Find<QRadioButton>("RadioButton1");
    QRadioButton* RadioButton2 = Find<QRadioButton>("RadioButton2");
    QRadioButton* RadioButton3 = Find<QRadioButton>("RadioButton3");
    QLineEdit* Edit1 = Find<QLineEdit>("Edit1");            // path of an own picture
    QPushButton* Button3 = Find<QPushButton>("Button3");    // "Bild laden"
    QPlainTextEdit* Memo1 = Find<QPlainTextEdit>("Memo1");  // notice on own pictures
    QLabel* Label4 = Find<QLabel>("Label4");                // the note on a fitted picture
    Panel* Panel1 = Find<Panel>("Panel1");                  // main buttons
    QPushButton* Button1 = Find<QPushButton>("Button1");    // "Start"
    QPushButton* Button4 = Find<QPushButton>("Button4");    // "Info"
    QPushButton* Button5 = Find<QPushButton>("Button5");    // "ENDE"
    Panel* Panel3 = Find<Panel>("Panel3");                  // focal length
    QLabel* Label1 = Find<QLabel>("Label1");
    QLabel* Label2 = Find<QLabel>("Label2");
    QLineEdit* Edit2 = Find<QLineEdit>("Edit2");          // shows the focal length
    UpDown* UpDown1 = Find<UpDown>("UpDown1");            // sets the focal length
    Panel* Panel4 = Find<Panel>("Panel4");                // info panel
    ImageView* Image5 = Find<ImageView>("Image5");        // the info page
    QPushButton* Button2 = Find<QPushButton>("Button2");  // "Weiter"
    Panel* Panel5 = Find<Panel>("Panel5");  // live view, any focal length, saving, electron paths
    QCheckBox* CheckBox1 = Find<QCheckBox>("CheckBox1");  // "Live-Ansicht"
    QCheckBox* CheckBox2 = Find<QCheckBox>("CheckBox2");  // "Geglättet": the smooth view
    QSlider* TrackBar1 = Find<QSlider>("TrackBar1");      // focal length in tenths, in live mode
    QPushButton* Button6 = Find<QPushButton>("Button6");  // "Speichern…"
    QPushButton* Button7 = Find<QPushButton>("Button7");  // "Bahnen…"

private:
    template <typename Control>
    Control* Find(const char* objectName) const {
        return ControlOf<Control>(window_, objectName);
    }
};
