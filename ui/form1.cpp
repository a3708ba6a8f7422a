#include "ui/form1.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSlider>
#include <algorithm>
#include <exception>
#include <future>
#include <utility>

#include "base/errors.h"
#include "pictures/picture_fitting.h"
#include "pictures/picture_loader.h"
#include "pictures/sample_pictures.h"
#include "platform/application.h"
#include "ui/accessible_names.h"
#include "ui/animation_saving.h"
#include "ui/control_tips.h"
#include "ui/energy_controls.h"
#include "ui/focal_slider.h"
#include "ui/image_view.h"
#include "ui/keyboard_use.h"
#include "ui/lens_choice.h"
#include "ui/lens_settings.h"
#include "ui/lens_table.h"
#include "ui/live_view.h"
#include "ui/memo.h"
#include "ui/paint_box.h"
#include "ui/panel.h"
#include "ui/paths_window.h"
#include "ui/paths_window_opening.h"
#include "ui/picture_opening.h"
#include "ui/pictures.h"
#include "ui/presentation_layout.h"
#include "ui/prompt_end.h"
#include "ui/remembered_settings.h"
#include "ui/result_view.h"
#include "ui/scene_comparison.h"
#include "ui/scene_sharing.h"
#include "ui/shape_view.h"
#include "ui/smooth_view_setting.h"
#include "ui/source_panel.h"
#include "ui/start_scene_reset.h"
#include "ui/strength_text.h"
#include "ui/view_sharing.h"
#include "ui/view_status.h"
#include "ui/window_fonts.h"
#include "ui/window_style.h"

namespace {

const QColor kWindowColour(93, 93, 93);
const QColor kPanelColour(65, 65, 65);

template <typename Control>
Control* Place(ScaledLayout& layout, Control* control, const char* name, int left, int top,
               int width, int height) {
    control->setObjectName(QString::fromLatin1(name));
    layout.Place(control, QRect(left, top, width, height));
    return control;
}

void SetTextColour(QWidget* control, const QColor& colour) {
    QPalette palette = control->palette();
    palette.setColor(QPalette::WindowText, colour);
    control->setPalette(palette);
}

QLabel* MakeLabel(const QString& text, const QFont& font, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setFont(font);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    SetTextColour(label, Qt::white);
    return label;
}

QRadioButton* MakeRadioButton(const QString& text, QWidget* parent) {
    auto* button = new QRadioButton(text, parent);
    button->setFont(BoldFont());
    SetTextColour(button, Qt::white);
    return button;
}

QPushButton* MakeButton(const QString& text, const QFont& font, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setFont(font);
    return button;
}

ImageView* MakeImage(QWidget* parent, bool handCursor) {
    auto* image = new ImageView(parent);
    if (handCursor) image->setCursor(Qt::PointingHandCursor);
    return image;
}

// The carried pictures name their format rather than leave the reader to infer it.
pictures::Picture CarriedPicture(pictures::PictureKind kind, const QString& resource,
                                 const char* format) {
    return {kind, QImage(resource, format)};
}

std::pair<pictures::Picture, pictures::Picture> LoadSamplePictures() {
    return {pictures::LoadSamplePicture(1), pictures::LoadSamplePicture(2)};
}

const TForm1::CreationHandler kFormCreate = [](TForm1& form) { form.FormCreate(); };

}  // namespace

TForm1::TForm1(QWidget* parent) : TForm1(LoadLensTable, kFormCreate, parent) {}

TForm1::TForm1(TableLoader loadTable, QWidget* parent)
    : TForm1(std::move(loadTable), kFormCreate, parent) {}

TForm1::TForm1(const CreationHandler& creationHandler, QWidget* parent)
    : TForm1(LoadLensTable, creationHandler, parent) {}

TForm1::TForm1(TableLoader loadTable, const CreationHandler& creationHandler, QWidget* parent)
    : QWidget(parent), loadTable_(std::move(loadTable)) {
    // Decoding the sample pictures takes as long as making the controls; both run at once.
    auto samplePictures = std::async(std::launch::async, LoadSamplePictures);
    SetUpWindow();
    // Creation order is stacking order and tab order.
    CreateViews();
    CreateSourcePanel();
    CreateButtonPanel();
    CreateFocalPanel();
    CreateInfoPanel();
    CreateExtrasPanel();
    controlsMade_ = true;
    // Made after the controls, so that it is the last child the window deletes.
    style_ = new WindowStyle;
    style_->setParent(this);
    ApplyWindowStyle(this, style_);
    CreateFeatures();
    ConnectHandlers();
    FollowSettings();
    FollowPictures();
    platform::RunHandler([&] {
        auto [picture1, picture2] = samplePictures.get();
        pictures_->setSource(LensSettings::Source::Sample1, std::move(picture1));
        pictures_->setSource(LensSettings::Source::Sample2, std::move(picture2));
    });
    platform::RunHandler([&] { creationHandler(*this); });
    sceneSharing->TakeStartScene();  // the lens as it starts
}

TForm1::~TForm1() = default;

void TForm1::SetUpWindow() {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Form1"));
    setWindowIcon(QIcon(QStringLiteral(":/window/magnetlinse.ico")));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, kWindowColour);
    setPalette(palette);
    setAutoFillBackground(true);
    setFont(NormalFont());
    // Where no window manager maximises the window, it still covers the screen's free area.
    setGeometry(screen()->availableGeometry());
    setWindowState(Qt::WindowMaximized);
}

void TForm1::CreateViews() {
    using Kind = ShapeView::Kind;
    using Fill = ShapeView::Fill;
    sample1View_ = Place(layout_, MakeImage(this, true), "Image1", 8, 8, 600, 600);
    resultImage_ = Place(layout_, MakeImage(this, false), "Image2", 616, 8, 600, 600);
    drawingBox_ = Place(layout_, new PaintBox(this), "PaintBox1", 616, 8, 600, 600);
    resultFrame_ = Place(layout_, new ShapeView(Kind::Rectangle, Fill::Clear, this), "Shape3", 616,
                         8, 601, 601);
    sample2View_ = Place(layout_, MakeImage(this, true), "Image3", 8, 8, 600, 600);
    sourceFrame_ =
        Place(layout_, new ShapeView(Kind::Rectangle, Fill::Clear, this), "Shape1", 8, 8, 601, 601);
    sourceFrame_->setCursor(Qt::PointingHandCursor);
    ownPictureView_ = Place(layout_, MakeImage(this, true), "Image4", 8, 8, 600, 601);
    lensMarker_ = Place(layout_, new ShapeView(Kind::Circle, Fill::YellowCrossHatch, this),
                        "Shape2", 280, 280, 40, 40);
    copyrightSign_ = Place(layout_, MakeImage(this, false), "Image6", 810, 624, 17, 17);
    copyrightSign_->setPicture(CarriedPicture(pictures::PictureKind::Bitmap,
                                              QStringLiteral(":/window/copyright.bmp"), "BMP"));
    // Two lines, so that the credit stays hidden under the info panel like everything left of it.
    creditLabel_ =
        Place(layout_, MakeLabel(tr("Die Magnetlinse-Autoren, 2026"), NormalFont(), this), "Label3",
              834, 624, 119, 26);
    creditLabel_->setWordWrap(true);
}

void TForm1::CreateSourcePanel() {
    sourceBox_ = Place(layout_, new Panel(kPanelColour, this), "Panel2", 8, 616, 433, 113);
    sample1Button_ = Place(layout_, MakeRadioButton(tr("Beispielbild 1"), sourceBox_),
                           "RadioButton1", 8, 8, 161, 17);
    sample1Button_->setChecked(true);
    sample2Button_ = Place(layout_, MakeRadioButton(tr("Beispielbild 2"), sourceBox_),
                           "RadioButton2", 8, 40, 161, 17);
    ownPictureButton_ = Place(layout_, MakeRadioButton(tr("Eigenes Bild laden"), sourceBox_),
                              "RadioButton3", 8, 72, 161, 17);
    ownPicturePath_ = Place(layout_, new QLineEdit(QStringLiteral("c:\\testbild.bmp"), sourceBox_),
                            "Edit1", 176, 68, 161, 21);
    ownPicturePath_->hide();
    loadButton_ = Place(layout_, MakeButton(tr("Bild laden"), NormalFont(), sourceBox_), "Button3",
                        344, 68, 73, 21);
    loadButton_->hide();
    ownPictureNotice_ = Place(layout_, new Memo(sourceBox_), "Memo1", 176, 0, 257, 65);
    ownPictureNotice_->setPlainText(
        tr("Achtung:\n"
           "Bevor ein Bild geladen wird, sollten Sie es mit einem \n"
           "Grafikprogramm so bearbeiten, dass es eine Größe \n"
           "von 600 x 600 Pixel hat und ein bmp-Typ ist."));
    ownPictureNotice_->setFrameStyle(QFrame::Box | QFrame::Plain);  // a flat, one-pixel border
    ownPictureNotice_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ownPictureNotice_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ownPictureNotice_->document()->setDocumentMargin(1);
    ownPictureNotice_->setTabChangesFocus(true);
    ownPictureNotice_->hide();
    // Below the path, shown with the own picture's controls only after a picture was fitted.
    fittingNote_ =
        Place(layout_, MakeLabel(QString(), NormalFont(), sourceBox_), "Label4", 176, 93, 249, 16);
    fittingNote_->hide();
}

void TForm1::CreateButtonPanel() {
    buttonBox_ = Place(layout_, new Panel(kPanelColour, this), "Panel1", 448, 616, 161, 113);
    startButton_ =
        Place(layout_, MakeButton(tr("Start"), BoldFont(), buttonBox_), "Button1", 24, 8, 113, 25);
    infoButton_ =
        Place(layout_, MakeButton(tr("Info"), BoldFont(), buttonBox_), "Button4", 24, 40, 113, 25);
    endButton_ =
        Place(layout_, MakeButton(tr("ENDE"), BoldFont(), buttonBox_), "Button5", 24, 72, 113, 25);
}

void TForm1::CreateFocalPanel() {
    focalBox_ = Place(layout_, new Panel(kPanelColour, this), "Panel3", 616, 616, 185, 113);
    focalTitle_ = Place(layout_, MakeLabel(tr("Brennweite der Linse"), BoldFont(), focalBox_),
                        "Label1", 16, 16, 145, 16);
    unitsNote_ = Place(layout_, MakeLabel(tr("( relative Einheiten)"), NormalFont(), focalBox_),
                       "Label2", 16, 34, 90, 13);
    focalLengthField_ = Place(layout_, new QLineEdit(focalBox_), "Edit2", 128, 68, 33, 21);
    focalLengthField_->setReadOnly(true);  // it shows the focal length; the up-down sets it
    focalUpDown_ = Place(layout_, new UpDown(1, 10, 5, focalBox_), "UpDown1", 16, 72, 97, 17);
}

void TForm1::CreateInfoPanel() {
    infoPanel_ = Place(layout_, new Panel(kPanelColour, this), "Panel4", 8, 8, 953, 729);
    infoPage_ = Place(layout_, MakeImage(infoPanel_, false), "Image5", 44, 8, 869, 681);
    infoPage_->setPicture(CarriedPicture(pictures::PictureKind::Jpeg,
                                         //: The info page in the language of the interface.
                                         tr(":/window/info.jpg"), "JPG"));
    continueButton_ = Place(layout_, MakeButton(tr("Weiter"), BoldFont(), infoPanel_), "Button2",
                            376, 696, 209, 25);
}

// The panel of what the program offers beyond the lens table's ten settings.  Left alone, it
// changes nothing: live mode is off at start and the slider works only in live mode.
void TForm1::CreateExtrasPanel() {
    extrasBox_ = Place(layout_, new Panel(kPanelColour, this), "Panel5", 968, 616, 249, 113);
    liveBox_ =
        Place(layout_, new QCheckBox(tr("Live-Ansicht"), extrasBox_), "CheckBox1", 16, 8, 105, 17);
    liveBox_->setFont(BoldFont());
    SetTextColour(liveBox_, Qt::white);
    smoothBox_ =
        Place(layout_, new QCheckBox(tr("Geglättet"), extrasBox_), "CheckBox2", 128, 8, 105, 17);
    smoothBox_->setFont(BoldFont());
    SetTextColour(smoothBox_, Qt::white);
    tenthsSlider_ =
        Place(layout_, new QSlider(Qt::Horizontal, extrasBox_), "TrackBar1", 16, 32, 217, 26);
    saveButton_ = Place(layout_, MakeButton(tr("Speichern…"), BoldFont(), extrasBox_), "Button6",
                        16, 72, 105, 25);
    pathsButton_ = Place(layout_, MakeButton(tr("Bahnen…"), BoldFont(), extrasBox_), "Button7", 128,
                         72, 105, 25);
}

template <typename Sender, typename Signal, typename... Args>
void TForm1::Wire(Sender* sender, Signal signal, void (TForm1::*handler)(Args...)) {
    connect(sender, signal, this, [this, handler](Args... args) {
        platform::RunHandler([&] { (this->*handler)(args...); });
    });
}

void TForm1::WireChecked(QRadioButton* button, void (TForm1::*handler)()) {
    connect(button, &QRadioButton::toggled, this, [this, handler](bool checked) {
        if (checked) platform::RunHandler([&] { (this->*handler)(); });
    });
}

void TForm1::ConnectHandlers() {
    // A press on any source view or on its frame places the lens.
    for (ImageView* view : {sample1View_, sample2View_, ownPictureView_})
        Wire(view, &ImageView::mouseDown, &TForm1::SourceMouseDown);
    Wire(sourceFrame_, &ShapeView::mouseDown, &TForm1::SourceMouseDown);
    WireChecked(sample1Button_, &TForm1::RadioButton1Click);
    WireChecked(sample2Button_, &TForm1::RadioButton2Click);
    WireChecked(ownPictureButton_, &TForm1::RadioButton3Click);
    Wire(loadButton_, &QPushButton::clicked, &TForm1::Button3Click);
    Wire(ownPicturePath_, &QLineEdit::returnPressed, &TForm1::Button3Click);
    Wire(startButton_, &QPushButton::clicked, &TForm1::Button1Click);
    Wire(infoButton_, &QPushButton::clicked, &TForm1::Button4Click);
    Wire(endButton_, &QPushButton::clicked, &TForm1::Button5Click);
    Wire(focalUpDown_, &UpDown::clicked, &TForm1::UpDown1Click);
    Wire(continueButton_, &QPushButton::clicked, &TForm1::Button2Click);
    Wire(pathsButton_, &QPushButton::clicked, &TForm1::Button7Click);
    connect(liveBox_, &QCheckBox::toggled, settings_, &LensSettings::setLive);
}

// The window's own state and the features that read it.  Each feature gets what it works on,
// not the window.
void TForm1::CreateFeatures() {
    settings_ = new LensSettings(this);
    pictures_ = new Pictures(this);
    sourcePanel_ = new SourcePanel(
        {sample1Button_, sample2Button_, ownPictureButton_, ownPicturePath_, loadButton_,
         ownPictureNotice_, fittingNote_, sample1View_, sample2View_, ownPictureView_},
        *settings_, *pictures_, this);
    resultView_ = new ResultView(*settings_, *pictures_, drawingBox_, this);
    focalSlider_ = new FocalSlider(*settings_, tenthsSlider_, this);
    liveView_ = new LiveView(
        *settings_, *pictures_, *resultView_,
        {sample1View_, {sample1View_, sample2View_, ownPictureView_, sourceFrame_}, lensMarker_},
        this);
    viewSharing =
        new ViewSharing(*resultView_, this, saveButton_, {resultImage_, drawingBox_, resultFrame_});
    animationSaving = new AnimationSaving(*settings_, *resultView_, this, viewSharing->viewMenu());
    new SmoothViewSetting(*settings_, smoothBox_, this);
    pictureOpening =
        new PictureOpening(this, [this](const QString& path, const OpenedPicture& opened) {
            ShowOpenedPicture(path, opened);
        });
    sceneSharing = new SceneSharing(*settings_, this, viewSharing->viewMenu(),
                                    [this](const QString& path) { LoadOwnPicture(path); });
    new SceneComparison(*settings_, *pictures_, *resultView_, this, viewSharing->viewMenu());
    // A scene file opened by Ctrl+O or dropped is a scene, not a picture.
    pictureOpening->setOtherFileOpener([this](const QString& path) {
        if (!SceneSharing::IsSceneFile(path)) return false;
        sceneSharing->OpenScene(path);
        return true;
    });
    new KeyboardUse(*settings_, {this,
                                 sourceFrame_,
                                 {sample1View_, sample2View_, ownPictureView_, lensMarker_},
                                 [this] { return infoPanel_->isVisible(); },
                                 [this] { Button2Click(); },
                                 [this] { Button5Click(); },
                                 [this] { startButton_->click(); },
                                 [this] { return isFullScreen(); },
                                 [this] { ToggleFullScreen(); },
                                 [this] { TogglePresentation(); }});
    new PromptEnd([this] { Button5Click(); }, this);
    pathsWindowOpening_ = new PathsWindowOpening(lensModel_, LensTable, *settings_, this,
                                                 [this] { return isPresenting(); }, resultFrame_);
    connect(pathsWindowOpening_, &PathsWindowOpening::panelChanged, this, &TForm1::FitLayout);
    // Below the panels, under the info panel.
    // "Zurücksetzen" at the end of the line below the panels, shown while the lens differs from
    // the start scene.
    auto* resetButton =
        Place(layout_, MakeButton({}, NormalFont(), this), "Button8", 1127, 731, 90, 14);
    auto* reset = new StartSceneReset(*settings_, *sceneSharing, resetButton);
    auto* status = new ViewStatus(*settings_, *pictures_, *resultView_, *reset, this);
    status->setFont(NormalFont());
    Place(layout_, status, "ViewStatus", 8, 731, 1209, 14);
    status->stackUnder(infoPanel_);
    resetButton->raise();
    resetButton->stackUnder(infoPanel_);
    GiveControlTips(this);
    NameControls(this);
    DescribeViews(*settings_, *resultView_, sourceFrame_, resultImage_);
    continueButton_->setFocus();  // "Weiter" first
}

// The controls show the settings, whoever changed them.
void TForm1::FollowSettings() {
    connect(settings_, &LensSettings::focalLengthChanged, this, &TForm1::ShowFocalLength);
    connect(settings_, &LensSettings::lensCentreChanged, this,
            [this] { MoveMarker(settings_->lensCentre()); });
    connect(settings_, &LensSettings::liveChanged, liveBox_, &QCheckBox::setChecked);
}

// The image controls paint the pictures, whoever replaced them.
void TForm1::FollowPictures() {
    connect(pictures_, &Pictures::shownViewChanged, this,
            [this] { resultImage_->setPicture(pictures_->shownView()); });
}

void TForm1::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    FitLayout();
}

void TForm1::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) FitLayout();
}

// Not while the controls are being made: a control whose font is set after it is placed would
// keep that font unscaled.  The paths, where they show as a panel at the right, leave the
// layout the rest.
void TForm1::FitLayout() {
    if (!controlsMade_) return;
    const QSize area = pathsWindowOpening_ ? pathsWindowOpening_->FitBesideLayout() : size();
    if (isPresenting())
        layout_.Present(this, PresentationFor(area));
    else
        layout_.SetFactor(this, ScaledLayout::FittingScale(area, false));
}

void TForm1::TogglePresentation() {
    presentation_ = !presentation_;
    FitLayout();
}

// An animation being saved is finished or given up first, as the user answers.
void TForm1::closeEvent(QCloseEvent* event) {
    if (animationSaving->DelayClose())
        event->ignore();
    else
        QWidget::closeEvent(event);
}

void TForm1::ToggleFullScreen() {
    if (isFullScreen())
        showMaximized();
    else
        showFullScreen();
}

void TForm1::Button2Click() {
    infoPanel_->hide();
    continueButton_->hide();
}

void TForm1::Button4Click() {
    infoPanel_->show();
    continueButton_->show();
}

void TForm1::Button5Click() { close(); }

// Without the lens table the window still starts as usual and shows why; only "Start" refuses.
void TForm1::FormCreate() {
    std::exception_ptr tableFailure;
    try {
        LensTable = loadTable_();
        resultView_->UseTable(LensTable);
    } catch (...) {
        tableFailure = std::current_exception();
    }
    SetStartValues();
    if (tableFailure) std::rethrow_exception(tableFailure);
}

// Until the first press the marker keeps its place from the window's design, whose centre
// lies 8 pixels above and left of the lens centre.
void TForm1::SetStartValues() {
    settings_->SetStartValues(LensSettings::kTenths * focalUpDown_->position(), QPoint(300, 300));
    ShowFocalLength();
    layout_.Move(lensMarker_, {280, 280});
    sample1View_->show();
    sample2View_->hide();
    resultView_->CreateResultBitmap();
}

// The focal length field shows the focal length ("5", "3,7"), or "<1" and ">10" for ampere-turns
// off the scale; the up-down stands at the nearest whole one.  Between whole ones it stands off
// its ends, so that either arrow is reported, also from 1,4 or 9,6.
void TForm1::ShowFocalLength() {
    const QString offScale = OffScaleFieldText(settings_->focalLength());
    focalLengthField_->setText(offScale.isEmpty()
                                   ? LensSettings::ShownFocalLengthText(settings_->focalTenths())
                                   : offScale);
    const int whole = settings_->wholeFocalLength();
    focalUpDown_->setPosition(
        settings_->isTableSetting()
            ? whole
            : std::clamp(whole, focalUpDown_->minimum() + 1, focalUpDown_->maximum() - 1));
}

// The marker's origin lies 8 pixels left of and above the pictures', so its corner at
// (X - 12, Y - 12) puts the centre of the 40 x 40 circle on the picture point (X, Y).
void TForm1::MoveMarker(QPoint picturePoint) {
    layout_.Move(lensMarker_, picturePoint - QPoint(12, 12));
}

void TForm1::PlaceLens(QPoint picturePoint) {
    settings_->setLensCentre(picturePoint);
    MoveMarker(settings_->lensCentre());
}

void TForm1::SourceMouseDown(Qt::MouseButton, QPoint position) { PlaceLens(position); }

// An arrow goes to the next whole focal length in its direction: from 3,7 to 4 or 3.
void TForm1::UpDown1Click(UpDown::Arrow arrow) {
    constexpr int kTenths = LensSettings::kTenths;
    const int tenths = settings_->focalTenths();
    const int whole = arrow == UpDown::Arrow::Up ? tenths / kTenths + 1 : (tenths - 1) / kTenths;
    settings_->setFocalTenths(kTenths *
                              std::clamp(whole, focalUpDown_->minimum(), focalUpDown_->maximum()));
}

void TForm1::Button7Click() { pathsWindowOpening_->Open(); }

void TForm1::RememberSettings(std::unique_ptr<QSettings> store) {
    remembered_ = new RememberedSettings(std::move(store), this);
    remembered_->RememberLens(*settings_);
    remembered_->RememberOpening(*pictureOpening);
    remembered_->RememberSaving(*viewSharing);
    remembered_->RememberAnimation(*animationSaving);
    remembered_->RememberScenes(*sceneSharing);
    pathsWindowOpening_->RememberIn(*remembered_);
}

// The picture chosen is the settings', which the radio buttons show.
void TForm1::Button1Click() {
    if (!resultView_->hasTable()) throw base::Error(kNoLensTableMessage);
    RenderLensView(settings_->source());
}

void TForm1::RenderLensView(LensSettings::Source source) { resultView_->RenderRowByRow(source); }

void TForm1::Button3Click() {
    pictureOpening->DropPending();  // the picture loaded last is the one shown
    sourcePanel_->LoadTypedPicture();
}

void TForm1::ShowOpenedPicture(const QString& path, const OpenedPicture& opened) {
    sourcePanel_->ShowFittedPicture(path, [&opened] { return opened.Take(); });
    settings_->setOwnPicturePath(path);
}

void TForm1::LoadOwnPicture(const QString& path) {
    pictureOpening->DropPending();
    sourcePanel_->ShowFittedPicture(path, [&path] { return pictures::OpenFittedPicture(path); });
    settings_->setOwnPicturePath(path);
}

void TForm1::RadioButton1Click() { sourcePanel_->ShowChoice(LensSettings::Source::Sample1); }

void TForm1::RadioButton2Click() { sourcePanel_->ShowChoice(LensSettings::Source::Sample2); }

void TForm1::RadioButton3Click() { sourcePanel_->ShowChoice(LensSettings::Source::Own); }

PathsWindow* TForm1::pathsWindow() const { return pathsWindowOpening_->window(); }
