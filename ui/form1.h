#pragma once
// TForm1: the program's one window, its controls and its handlers.  Controls are named after
// their kind with a running number and handlers after the control and the event they serve.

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
    QLabel* Label4 = nullptr;         // tells that the own picture was fitted into 600 x 600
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
    QCheckBox* CheckBox2 = nullptr;  // "Geglättet": the smooth view
    QSlider* TrackBar1 = nullptr;    // focal length in tenths, in live mode
    QPushButton* Button6 = nullptr;  // "Speichern…"
    QPushButton* Button7 = nullptr;  // "Bahnen…"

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

    // Handlers of the window.
    void Button2Click();  // "Weiter": hides the info panel
    void Button4Click();  // "Info": shows the info panel
    void Button5Click();  // "ENDE": closes the window, which ends the program

    // Handlers of the source pictures and the lens.
    void FormCreate();
    // A press on a source view (Image1, Image3, Image4) or its frame Shape1: places the lens.
    void SourceMouseDown(Qt::MouseButton button, QPoint position);
    void UpDown1Click(UpDown::Arrow arrow);
    void Button1Click();  // "Start"
    void Button3Click();  // "Bild laden"
    void Button7Click();  // "Bahnen…": opens or raises the electron-path window
    void RadioButton1Click();
    void RadioButton2Click();
    void RadioButton3Click();

    // Renders the view through the lens of the picture of source into ResultBitmap, showing
    // the rows on PaintBox1 while they are done, then draws the result into the shown view.
    void RenderLensView(LensSettings::Source source);
    // Puts the lens centre and its marker on a picture point.
    void PlaceLens(QPoint picturePoint);
    // Ctrl+O and a drop open an own picture of any kind and size, fitted into 600 x 600, while
    // "Bild laden" (Button3Click) loads the file named in Edit1 as it is (SourcePanel).
    void LoadOwnPicture(const QString& path);

    // Live mode, driven by CheckBox1.
    LiveView* liveView() const { return liveView_; }
    // The electron-path window, once "Bahnen…" has made it.
    PathsWindow* pathsWindow() const;

    // From now on keeps the lens settings, the folders of opening and saving, the file type
    // saved last and the paths window's place in store, taking what it holds first.  Without it (as in
    // tests) the window remembers nothing.
    void RememberSettings(std::unique_ptr<QSettings> store);
    RememberedSettings* rememberedSettings() const { return remembered_; }

    // The layout of the controls, shown smaller where the window has less room than it needs
    // and larger in full screen.
    const ScaledLayout& layout() const { return layout_; }
    // F11: full screen, where the layout grows to fill the screen, and back.
    void ToggleFullScreen();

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

    WindowStyle* style_ = nullptr;  // the look of the window and its controls; its child
};
