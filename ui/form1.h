#pragma once
// TForm1: the program's one window, its controls and its handlers.  Controls are named after
// their kind with a running number and handlers after the control and the event they serve.

#include <QImage>
#include <QPoint>
#include <QWidget>
#include <cstdint>
#include <functional>

#include "lens/lens_view_renderer.h"
#include "ui/up_down.h"

class FocalSlider;
class ImageView;
class LiveView;
class PaintBox;
class PathsWindow;
class Panel;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QCheckBox;
class QPushButton;
class QSlider;
class QRadioButton;
class PictureOpening;
class ShapeView;
class WindowStyle;
class ViewSharing;

class TForm1 : public QWidget {
    Q_OBJECT
public:
    using CreationHandler = std::function<void(TForm1&)>;

    // Builds the window with all its controls, then runs FormCreate.  An exception leaving
    // FormCreate is shown in the error box and the window is built all the same.  The window
    // opens maximised when shown; where nothing maximises it, it covers the screen's free area.
    explicit TForm1(QWidget* parent = nullptr);
    // The same with another creation handler in place of FormCreate (tests use it).
    explicit TForm1(const CreationHandler& creationHandler, QWidget* parent = nullptr);
    ~TForm1() override;

    // The controls, in the order they are created.  Among the controls of the window itself a
    // later one lies above an earlier one, and the panels come last: they lie above every view,
    // with the info panel Panel4 on top.  Keyboard focus follows the same order.
    ImageView* Image1 = nullptr;    // left view: sample picture 1
    ImageView* Image2 = nullptr;    // right view: the result
    PaintBox* PaintBox1 = nullptr;  // right view: drawn on while a rendering runs
    ShapeView* Shape3 = nullptr;    // frame around the right view
    ImageView* Image3 = nullptr;    // left view: sample picture 2
    ShapeView* Shape1 = nullptr;    // frame around the left view
    ImageView* Image4 = nullptr;    // left view: own picture
    ShapeView* Shape2 = nullptr;    // lens marker
    ImageView* Image6 = nullptr;    // the small copyright sign
    QLabel* Label3 = nullptr;       // credit line
    Panel* Panel2 = nullptr;        // source-picture controls
    QRadioButton* RadioButton1 = nullptr;
    QRadioButton* RadioButton2 = nullptr;
    QRadioButton* RadioButton3 = nullptr;
    QLineEdit* Edit1 = nullptr;       // path of an own picture
    QPushButton* Button3 = nullptr;   // "Bild laden"
    QPlainTextEdit* Memo1 = nullptr;  // notice on own pictures
    Panel* Panel1 = nullptr;          // main buttons
    QPushButton* Button1 = nullptr;   // "Start"
    QPushButton* Button4 = nullptr;   // "Info"
    QPushButton* Button5 = nullptr;   // "ENDE"
    Panel* Panel3 = nullptr;          // focal length
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* Edit2 = nullptr;      // shows the focal length
    UpDown* UpDown1 = nullptr;       // sets the focal length
    Panel* Panel4 = nullptr;         // info panel
    ImageView* Image5 = nullptr;     // the info page
    QPushButton* Button2 = nullptr;  // "Weiter"
    Panel* Panel5 = nullptr;         // live view, any focal length, saving, electron paths
    QCheckBox* CheckBox1 = nullptr;  // "Live-Ansicht"
    QSlider* TrackBar1 = nullptr;    // focal length in tenths, in live mode
    QPushButton* Button6 = nullptr;  // "Speichern…"
    QPushButton* Button7 = nullptr;  // "Bahnen…"

    // The values the window's handlers share, for as long as the window lives.  They keep
    // these values until FormCreate has set them.
    std::uint8_t FocalIndex = 0;  // lens table row, 11 minus the focal length shown
    std::int32_t LensX = 0;       // lens centre in source-picture coordinates
    std::int32_t LensY = 0;
    QImage ResultBitmap;  // the off-screen result, created by FormCreate

    // Saving and copying the result view; opening an own picture by dialog or by a drop.
    ViewSharing* viewSharing = nullptr;
    PictureOpening* pictureOpening = nullptr;

    // Handlers of the window.
    void Button2Click();  // "Weiter": hides the info panel
    void Button4Click();  // "Info": shows the info panel
    void Button5Click();  // "ENDE": closes the window, which ends the program

    // Handlers of the source pictures and the lens.
    void FormCreate();
    void Image1MouseDown(Qt::MouseButton button, QPoint position);
    void Image3MouseDown(Qt::MouseButton button, QPoint position);
    void Image4MouseDown(Qt::MouseButton button, QPoint position);
    void Shape1MouseDown(Qt::MouseButton button, QPoint position);
    void UpDown1Click(UpDown::Arrow arrow);
    void Button1Click();  // "Start"
    void Button3Click();  // "Bild laden"
    void Button7Click();  // "Bahnen…": opens or raises the electron-path window
    void RadioButton1Click();
    void RadioButton2Click();
    void RadioButton3Click();

    // Renders the view through the lens of the picture of source into ResultBitmap, showing
    // the rows on PaintBox1 while they are done, then draws the result into Image2.
    void RenderLensView(ImageView* source);
    // A rendering with row, shown only when finished: ResultBitmap is drawn into Image2 at once.
    void ShowLensView(ImageView* source, const lens::TLensRow& row);
    // Puts the lens centre and its marker on a picture point.
    void PlaceLens(QPoint picturePoint);
    // Whether FormCreate loaded the lens table; no view is rendered without it.
    bool lensTableLoaded() const { return lensTableLoaded_; }

    // Live mode, driven by CheckBox1.
    LiveView* liveView() const { return liveView_; }
    // The focal length in tenths, driven by TrackBar1 in live mode.
    FocalSlider* focalSlider() const { return focalSlider_; }

private:
    void SetStartValues();
    void TakeFocalLength();
    void DrawResultView();
    void ShowSourceControls(ImageView* view, bool ownPictureControls);

    lens::LensViewRenderer renderer_;
    LiveView* liveView_ = nullptr;
    FocalSlider* focalSlider_ = nullptr;
    PathsWindow* pathsWindow_ = nullptr;  // made on first use, a child of the window

    void SetUpWindow();
    void CreateViews();
    void CreateSourcePanel();
    void CreateButtonPanel();
    void CreateFocalPanel();
    void CreateInfoPanel();
    void CreateExtrasPanel();
    void ConnectHandlers();

    // Connects a signal to a handler that runs inside platform::RunHandler.
    template <typename Sender, typename Signal, typename... Args>
    void Wire(Sender* sender, Signal signal, void (TForm1::*handler)(Args...));
    // A radio button's handler runs when the button becomes checked.
    void WireChecked(QRadioButton* button, void (TForm1::*handler)());

    WindowStyle* style_ = nullptr;  // the look of the window and its controls; its child
    bool lensTableLoaded_ = false;  // set by FormCreate; "Start" refuses to render without it
};

// The main window while it exists.
extern TForm1* Form1;
