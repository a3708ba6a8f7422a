#pragma once
// TForm1: the program's one window, its controls and its handlers.  The window builds its
// controls and hands them to the features that work them; the controls themselves are its own.
// Each control's object name is its kind with a running number (Image1, Button3, ...): the
// tests, the accessible names, the tips and the look find the controls by it.  The members that
// hold them are named by their role, and the handlers after the object name of the control and
// the event they serve (Button1Click).

#include <QPoint>
#include <QWidget>
#include <functional>
#include <memory>

#include "lens/lens_model.h"
#include "lens/lens_table.h"
#include "ui/lens_settings.h"
#include "ui/scaled_layout.h"
#include "ui/up_down.h"

class AnimationSaving;
class FocalSlider;
class ImageView;
class LiveView;
class PaintBox;
class PathsWindow;
class PathsWindowOpening;
class Pictures;
class Panel;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QCheckBox;
class QPushButton;
class QSlider;
class QRadioButton;
class QSettings;
class RememberedSettings;
class PictureOpening;
struct OpenedPicture;
class SceneSharing;
class ResultView;
class ShapeView;
class SourcePanel;
class WindowStyle;
class ViewSharing;

class TForm1 : public QWidget {
    Q_OBJECT
public:
    using CreationHandler = std::function<void(TForm1&)>;
    // Gives the lens table, or throws the message that tells why it cannot.
    using TableLoader = std::function<lens::TLensTable()>;

    // Builds the window with all its controls, then runs FormCreate, which loads the lens table
    // with LoadLensTable.  An exception leaving FormCreate (or the decoding of the sample
    // pictures) is shown in the error box and the window is built all the same.  The window
    // opens maximised when shown; where nothing maximises it, it covers the screen's free area.
    explicit TForm1(QWidget* parent = nullptr);
    // The same with another loader of the lens table.
    explicit TForm1(TableLoader loadTable, QWidget* parent = nullptr);
    // The same with another creation handler in place of FormCreate (tests use it).
    explicit TForm1(const CreationHandler& creationHandler, QWidget* parent = nullptr);
    ~TForm1() override;

    // The lens table, all zero until FormCreate has loaded it, never changed afterwards.
    lens::TLensTable LensTable;

    // What the lens is set to (FocalIndex, LensX, LensY, ...): the controls write it, every
    // feature reads it.
    LensSettings& settings() const { return *settings_; }
    // The source pictures and the view shown on the right, which the image controls paint.
    Pictures& pictures() const { return *pictures_; }
    // The right view: the renderer, ResultBitmap and the views shown.
    ResultView& resultView() const { return *resultView_; }

    // Saving and copying the result view; opening an own picture by dialog or by a drop.
    ViewSharing* viewSharing = nullptr;
    PictureOpening* pictureOpening = nullptr;
    // Saving an animation of the right view as the focal length runs.
    AnimationSaving* animationSaving = nullptr;
    // Scene files opened and saved, the scene's link, the start scene.
    SceneSharing* sceneSharing = nullptr;

    // Handlers of the window.
    void Button2Click();  // "Weiter": hides the info panel
    void Button4Click();  // "Info": shows the info panel
    void Button5Click();  // "ENDE": closes the window, which ends the program

    // Handlers of the source pictures and the lens.
    void FormCreate();
    // A press on a source view (Image1, Image3, Image4) or its frame (Shape1): places the lens.
    void SourceMouseDown(Qt::MouseButton button, QPoint position);
    void UpDown1Click(UpDown::Arrow arrow);
    void Button1Click();  // "Start"
    void Button3Click();  // "Bild laden"
    void Button7Click();  // "Bahnen…": opens or raises the electron-path window
    void RadioButton1Click();
    void RadioButton2Click();
    void RadioButton3Click();

    // Renders the view through the lens of the picture of source into ResultBitmap, showing
    // the rows on the drawing box (PaintBox1) while they are done, then draws the result into
    // the shown view.
    void RenderLensView(LensSettings::Source source);
    // Puts the lens centre and its marker on a picture point.
    void PlaceLens(QPoint picturePoint);
    // Ctrl+O and a drop open an own picture of any kind and size, fitted into 600 x 600 on a
    // worker, and show it here once it is decoded, while "Bild laden" (Button3Click) loads
    // the file named in the path field (Edit1) as it is (SourcePanel).
    void ShowOpenedPicture(const QString& path, const OpenedPicture& opened);
    // A scene's picture file, opened at once and fitted into 600 x 600 as Ctrl+O fits it.
    void LoadOwnPicture(const QString& path);

    // Live mode, driven by the "Live-Ansicht" box (CheckBox1).
    LiveView* liveView() const { return liveView_; }
    // The electron-path window, once "Bahnen…" has made it.
    PathsWindow* pathsWindow() const;

    // From now on keeps the lens settings, the folders of opening and saving (views and
    // animations), the file type saved last and the paths window's place in store, taking what
    // it holds first.  Without it (as in tests) the window remembers nothing.
    void RememberSettings(std::unique_ptr<QSettings> store);
    RememberedSettings* rememberedSettings() const { return remembered_; }

    // The layout of the controls, shown smaller where the window has less room than it needs,
    // and arranged for a presentation in full screen or after Ctrl+P.
    const ScaledLayout& layout() const { return layout_; }
    // F11: full screen, which is always a presentation, and back.
    void ToggleFullScreen();
    // Ctrl+P: the pictures fill the window and the controls stand below them with larger text,
    // also in a window that is not full screen; and back to the described layout.
    void TogglePresentation();
    bool isPresenting() const { return presentation_ || isFullScreen(); }

protected:
    void resizeEvent(QResizeEvent* event) override;
    // Entering or leaving full screen may come after the resize it brings.
    void changeEvent(QEvent* event) override;
    // While an animation is being saved, the window closes only once it has ended.
    void closeEvent(QCloseEvent* event) override;

private:
    TForm1(TableLoader loadTable, const CreationHandler& creationHandler, QWidget* parent);
    void SetStartValues();
    void FitLayout();
    void ShowFocalLength();
    void MoveMarker(QPoint picturePoint);
    void CreateFeatures();
    void FollowSettings();
    void FollowPictures();

    TableLoader loadTable_;
    ScaledLayout layout_;
    bool controlsMade_ = false;
    bool presentation_ = false;  // asked for by Ctrl+P
    // The lens every view and the paths window show.
    const lens::optics::LensModel lensModel_ = lens::optics::CurrentLoopLens();
    LensSettings* settings_ = nullptr;
    Pictures* pictures_ = nullptr;
    ResultView* resultView_ = nullptr;
    LiveView* liveView_ = nullptr;
    FocalSlider* focalSlider_ = nullptr;
    PathsWindowOpening* pathsWindowOpening_ = nullptr;
    SourcePanel* sourcePanel_ = nullptr;
    RememberedSettings* remembered_ = nullptr;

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

    // The controls, in the order they are created, with their object names.  Among the
    // controls of the window itself a later one lies above an earlier one, and the panels come
    // last: they lie above every view, with the info panel on top.  Keyboard focus follows the
    // same order.
    ImageView* sample1View_ = nullptr;            // Image1: left view, sample picture 1
    ImageView* resultImage_ = nullptr;            // Image2: right view, the result
    PaintBox* drawingBox_ = nullptr;              // PaintBox1: right view while a rendering runs
    ShapeView* resultFrame_ = nullptr;            // Shape3: frame around the right view
    ImageView* sample2View_ = nullptr;            // Image3: left view, sample picture 2
    ShapeView* sourceFrame_ = nullptr;            // Shape1: frame around the left view
    ImageView* ownPictureView_ = nullptr;         // Image4: left view, own picture
    ShapeView* lensMarker_ = nullptr;             // Shape2: lens marker
    ImageView* copyrightSign_ = nullptr;          // Image6: the small copyright sign
    QLabel* creditLabel_ = nullptr;               // Label3: credit line
    Panel* sourceBox_ = nullptr;                  // Panel2: source-picture controls
    QRadioButton* sample1Button_ = nullptr;       // RadioButton1: "Beispielbild 1"
    QRadioButton* sample2Button_ = nullptr;       // RadioButton2: "Beispielbild 2"
    QRadioButton* ownPictureButton_ = nullptr;    // RadioButton3: "Eigenes Bild laden"
    QLineEdit* ownPicturePath_ = nullptr;         // Edit1: path of an own picture
    QPushButton* loadButton_ = nullptr;           // Button3: "Bild laden"
    QPlainTextEdit* ownPictureNotice_ = nullptr;  // Memo1: notice on own pictures
    QLabel* fittingNote_ = nullptr;               // Label4: tells that an own picture was fitted
    Panel* buttonBox_ = nullptr;                  // Panel1: main buttons
    QPushButton* startButton_ = nullptr;          // Button1: "Start"
    QPushButton* infoButton_ = nullptr;           // Button4: "Info"
    QPushButton* endButton_ = nullptr;            // Button5: "ENDE"
    Panel* focalBox_ = nullptr;                   // Panel3: focal length
    QLabel* focalTitle_ = nullptr;                // Label1: "Brennweite der Linse"
    QLabel* unitsNote_ = nullptr;                 // Label2: "( relative Einheiten)"
    QLineEdit* focalLengthField_ = nullptr;       // Edit2: shows the focal length
    UpDown* focalUpDown_ = nullptr;               // UpDown1: sets the focal length
    Panel* infoPanel_ = nullptr;                  // Panel4: info panel
    ImageView* infoPage_ = nullptr;               // Image5: the info page
    QPushButton* continueButton_ = nullptr;       // Button2: "Weiter"
    Panel* extrasBox_ = nullptr;                  // Panel5: live view, slider, saving, paths
    QCheckBox* liveBox_ = nullptr;                // CheckBox1: "Live-Ansicht"
    QCheckBox* smoothBox_ = nullptr;              // CheckBox2: "Geglättet", the smooth view
    QSlider* tenthsSlider_ = nullptr;             // TrackBar1: focal length in tenths, in live mode
    QPushButton* saveButton_ = nullptr;           // Button6: "Speichern…"
    QPushButton* pathsButton_ = nullptr;          // Button7: "Bahnen…"

    WindowStyle* style_ = nullptr;  // the look of the window and its controls; its child
};
