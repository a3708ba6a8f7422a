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
#include "ui/prompt_end.h"
#include "ui/remembered_settings.h"
#include "ui/result_view.h"
#include "ui/shape_view.h"
#include "ui/smooth_view_setting.h"
#include "ui/source_panel.h"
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
platform::Picture CarriedPicture(platform::PictureKind kind, const QString& resource,
                                 const char* format) {
    return {kind, QImage(resource, format)};
}

std::pair<platform::Picture, platform::Picture> LoadSamplePictures() {
    return {platform::LoadSamplePicture(1), platform::LoadSamplePicture(2)};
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
    Image1 = Place(layout_, MakeImage(this, true), "Image1", 8, 8, 600, 600);
    Image2 = Place(layout_, MakeImage(this, false), "Image2", 616, 8, 600, 600);
    PaintBox1 = Place(layout_, new PaintBox(this), "PaintBox1", 616, 8, 600, 600);
    Shape3 = Place(layout_, new ShapeView(Kind::Rectangle, Fill::Clear, this), "Shape3", 616, 8,
                   601, 601);
    Image3 = Place(layout_, MakeImage(this, true), "Image3", 8, 8, 600, 600);
    Shape1 =
        Place(layout_, new ShapeView(Kind::Rectangle, Fill::Clear, this), "Shape1", 8, 8, 601, 601);
    Shape1->setCursor(Qt::PointingHandCursor);
    Image4 = Place(layout_, MakeImage(this, true), "Image4", 8, 8, 600, 601);
    Shape2 = Place(layout_, new ShapeView(Kind::Circle, Fill::YellowCrossHatch, this), "Shape2",
                   280, 280, 40, 40);
    Image6 = Place(layout_, MakeImage(this, false), "Image6", 810, 624, 17, 17);
    Image6->setPicture(CarriedPicture(platform::PictureKind::Bitmap,
                                      QStringLiteral(":/window/copyright.bmp"), "BMP"));
    // Two lines, so that the credit stays hidden under the info panel like everything left of it.
    Label3 = Place(layout_, MakeLabel(tr("Die Magnetlinse-Autoren, 2026"), NormalFont(), this),
                   "Label3", 834, 624, 119, 26);
    Label3->setWordWrap(true);
}

void TForm1::CreateSourcePanel() {
    Panel2 = Place(layout_, new Panel(kPanelColour, this), "Panel2", 8, 616, 433, 113);
    RadioButton1 = Place(layout_, MakeRadioButton(tr("Beispielbild 1"), Panel2), "RadioButton1", 8,
                         8, 161, 17);
    RadioButton1->setChecked(true);
    RadioButton2 = Place(layout_, MakeRadioButton(tr("Beispielbild 2"), Panel2), "RadioButton2", 8,
                         40, 161, 17);
    RadioButton3 = Place(layout_, MakeRadioButton(tr("Eigenes Bild laden"), Panel2), "RadioButton3",
                         8, 72, 161, 17);
    Edit1 = Place(layout_, new QLineEdit(QStringLiteral("c:\\testbild.bmp"), Panel2), "Edit1", 176,
                  68, 161, 21);
    Edit1->hide();
    Button3 = Place(layout_, MakeButton(tr("Bild laden"), NormalFont(), Panel2), "Button3", 344, 68,
                    73, 21);
    Button3->hide();
    Memo1 = Place(layout_, new Memo(Panel2), "Memo1", 176, 0, 257, 65);
    Memo1->setPlainText(
        tr("Achtung:\n"
           "Bevor ein Bild geladen wird, sollten Sie es mit einem \n"
           "Grafikprogramm so bearbeiten, dass es eine Größe \n"
           "von 600 x 600 Pixel hat und ein bmp-Typ ist."));
    Memo1->setFrameStyle(QFrame::Box | QFrame::Plain);  // a flat, one-pixel border
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->document()->setDocumentMargin(1);
    Memo1->setTabChangesFocus(true);
    Memo1->hide();
    // Below the path, shown with the own picture's controls only after a picture was fitted.
    Label4 = Place(layout_, MakeLabel(QString(), NormalFont(), Panel2), "Label4", 176, 93, 249, 16);
    Label4->hide();
}

void TForm1::CreateButtonPanel() {
    Panel1 = Place(layout_, new Panel(kPanelColour, this), "Panel1", 448, 616, 161, 113);
    Button1 =
        Place(layout_, MakeButton(tr("Start"), BoldFont(), Panel1), "Button1", 24, 8, 113, 25);
    Button4 =
        Place(layout_, MakeButton(tr("Info"), BoldFont(), Panel1), "Button4", 24, 40, 113, 25);
    Button5 =
        Place(layout_, MakeButton(tr("ENDE"), BoldFont(), Panel1), "Button5", 24, 72, 113, 25);
}

void TForm1::CreateFocalPanel() {
    Panel3 = Place(layout_, new Panel(kPanelColour, this), "Panel3", 616, 616, 185, 113);
    Label1 = Place(layout_, MakeLabel(tr("Brennweite der Linse"), BoldFont(), Panel3), "Label1", 16,
                   16, 145, 16);
    Label2 = Place(layout_, MakeLabel(tr("( relative Einheiten)"), NormalFont(), Panel3), "Label2",
                   16, 34, 90, 13);
    Edit2 = Place(layout_, new QLineEdit(Panel3), "Edit2", 128, 68, 33, 21);
    Edit2->setReadOnly(true);  // it shows the focal length; the up-down sets it
    UpDown1 = Place(layout_, new UpDown(1, 10, 5, Panel3), "UpDown1", 16, 72, 97, 17);
}

void TForm1::CreateInfoPanel() {
    Panel4 = Place(layout_, new Panel(kPanelColour, this), "Panel4", 8, 8, 953, 729);
    Image5 = Place(layout_, MakeImage(Panel4, false), "Image5", 44, 8, 869, 681);
    Image5->setPicture(CarriedPicture(platform::PictureKind::Jpeg,
                                      //: The info page in the language of the interface.
                                      tr(":/window/info.jpg"), "JPG"));
    Button2 =
        Place(layout_, MakeButton(tr("Weiter"), BoldFont(), Panel4), "Button2", 376, 696, 209, 25);
}

// The panel of what the program offers beyond the lens table's ten settings.  Left alone, it
// changes nothing: live mode is off at start and the slider works only in live mode.
void TForm1::CreateExtrasPanel() {
    Panel5 = Place(layout_, new Panel(kPanelColour, this), "Panel5", 968, 616, 249, 113);
    CheckBox1 =
        Place(layout_, new QCheckBox(tr("Live-Ansicht"), Panel5), "CheckBox1", 16, 8, 105, 17);
    CheckBox1->setFont(BoldFont());
    SetTextColour(CheckBox1, Qt::white);
    CheckBox2 =
        Place(layout_, new QCheckBox(tr("Geglättet"), Panel5), "CheckBox2", 128, 8, 105, 17);
    CheckBox2->setFont(BoldFont());
    SetTextColour(CheckBox2, Qt::white);
    TrackBar1 = Place(layout_, new QSlider(Qt::Horizontal, Panel5), "TrackBar1", 16, 32, 217, 26);
    Button6 = Place(layout_, MakeButton(tr("Speichern…"), BoldFont(), Panel5), "Button6", 16, 72,
                    105, 25);
    Button7 =
        Place(layout_, MakeButton(tr("Bahnen…"), BoldFont(), Panel5), "Button7", 128, 72, 105, 25);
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
    for (ImageView* view : {Image1, Image3, Image4})
        Wire(view, &ImageView::mouseDown, &TForm1::SourceMouseDown);
    Wire(Shape1, &ShapeView::mouseDown, &TForm1::SourceMouseDown);
    WireChecked(RadioButton1, &TForm1::RadioButton1Click);
    WireChecked(RadioButton2, &TForm1::RadioButton2Click);
    WireChecked(RadioButton3, &TForm1::RadioButton3Click);
    Wire(Button3, &QPushButton::clicked, &TForm1::Button3Click);
    Wire(Edit1, &QLineEdit::returnPressed, &TForm1::Button3Click);
    Wire(Button1, &QPushButton::clicked, &TForm1::Button1Click);
    Wire(Button4, &QPushButton::clicked, &TForm1::Button4Click);
    Wire(Button5, &QPushButton::clicked, &TForm1::Button5Click);
    Wire(UpDown1, &UpDown::clicked, &TForm1::UpDown1Click);
    Wire(Button2, &QPushButton::clicked, &TForm1::Button2Click);
    Wire(Button7, &QPushButton::clicked, &TForm1::Button7Click);
    connect(CheckBox1, &QCheckBox::toggled, settings_, &LensSettings::setLive);
}

// The window's own state and the features that read it.  Each feature gets what it works on,
// not the window.
void TForm1::CreateFeatures() {
    settings_ = new LensSettings(this);
    pictures_ = new Pictures(this);
    sourcePanel_ = new SourcePanel({RadioButton1, RadioButton2, RadioButton3, Edit1, Button3, Memo1,
                                    Label4, Image1, Image3, Image4},
                                   *settings_, *pictures_, this);
    resultView_ = new ResultView(lensModel_, *settings_, *pictures_, PaintBox1, this);
    focalSlider_ = new FocalSlider(*settings_, TrackBar1, this);
    liveView_ = new LiveView(*settings_, *pictures_, *resultView_,
                             {Image1, {Image1, Image3, Image4, Shape1}, Shape2}, this);
    viewSharing = new ViewSharing(*resultView_, this, Button6, {Image2, PaintBox1, Shape3});
    animationSaving = new AnimationSaving(*settings_, *resultView_, this, viewSharing->viewMenu());
    new SmoothViewSetting(*settings_, CheckBox2, this);
    pictureOpening =
        new PictureOpening(this, [this](const QString& path) { LoadOwnPicture(path); });
    new KeyboardUse(*settings_, {this,
                                 Shape1,
                                 {Image1, Image3, Image4, Shape2},
                                 [this] { return Panel4->isVisible(); },
                                 [this] { Button2Click(); },
                                 [this] { Button5Click(); },
                                 [this] { ToggleFullScreen(); }});
    new PromptEnd([this] { Button5Click(); }, this);
    pathsWindowOpening_ =
        new PathsWindowOpening(lensModel_, LensTable, *settings_, this, layout_, Shape3);
    // Below the panels, under the info panel.
    auto* status = new ViewStatus(*settings_, *pictures_, *resultView_, this);
    status->setFont(NormalFont());
    Place(layout_, status, "ViewStatus", 8, 731, 1209, 14);
    status->stackUnder(Panel4);
    GiveControlTips(this);
    NameControls(this);
    DescribeViews(*settings_, *resultView_, Shape1, Image2);
    Button2->setFocus();  // "Weiter" first
}

// The controls show the settings, whoever changed them.
void TForm1::FollowSettings() {
    connect(settings_, &LensSettings::focalLengthChanged, this, &TForm1::ShowFocalLength);
    connect(settings_, &LensSettings::lensCentreChanged, this,
            [this] { MoveMarker(settings_->lensCentre()); });
    connect(settings_, &LensSettings::liveChanged, CheckBox1, &QCheckBox::setChecked);
}

// The image controls paint the pictures, whoever replaced them.
void TForm1::FollowPictures() {
    connect(pictures_, &Pictures::shownViewChanged, this,
            [this] { Image2->setPicture(pictures_->shownView()); });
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
// keep that font unscaled.
void TForm1::FitLayout() {
    if (!controlsMade_) return;
    layout_.SetFactor(this, ScaledLayout::FittingScale(size(), isFullScreen()));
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
    Panel4->hide();
    Button2->hide();
}

void TForm1::Button4Click() {
    Panel4->show();
    Button2->show();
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
    settings_->SetStartValues(LensSettings::kTenths * UpDown1->position(), QPoint(300, 300));
    ShowFocalLength();
    layout_.Move(Shape2, {280, 280});
    Image1->show();
    Image3->hide();
    resultView_->CreateResultBitmap();
}

// Edit2 shows the focal length ("5", "3,7"); the up-down stands at the nearest whole one.
// Between whole ones it stands off its ends, so that either arrow is reported, also from 1,4
// or 9,6.
void TForm1::ShowFocalLength() {
    Edit2->setText(LensSettings::ShownFocalLengthText(settings_->focalTenths()));
    const int whole = settings_->wholeFocalLength();
    UpDown1->setPosition(settings_->isTableSetting()
                             ? whole
                             : std::clamp(whole, UpDown1->minimum() + 1, UpDown1->maximum() - 1));
}

// The marker's origin lies 8 pixels left of and above the pictures', so its corner at
// (X - 12, Y - 12) puts the centre of the 40 x 40 circle on the picture point (X, Y).
void TForm1::MoveMarker(QPoint picturePoint) {
    layout_.Move(Shape2, picturePoint - QPoint(12, 12));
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
    settings_->setFocalTenths(kTenths * std::clamp(whole, UpDown1->minimum(), UpDown1->maximum()));
}

void TForm1::Button7Click() { pathsWindowOpening_->Open(); }

void TForm1::RememberSettings(std::unique_ptr<QSettings> store) {
    remembered_ = new RememberedSettings(std::move(store), this);
    remembered_->RememberLens(*settings_);
    remembered_->RememberOpening(*pictureOpening);
    remembered_->RememberSaving(*viewSharing);
    remembered_->RememberAnimation(*animationSaving);
    pathsWindowOpening_->RememberIn(*remembered_);
}

void TForm1::Button1Click() {
    if (!resultView_->hasTable()) throw base::Error(kNoLensTableMessage);
    using Source = LensSettings::Source;
    if (RadioButton1->isChecked()) RenderLensView(Source::Sample1);
    if (RadioButton2->isChecked()) RenderLensView(Source::Sample2);
    if (RadioButton3->isChecked()) RenderLensView(Source::Own);
}

void TForm1::RenderLensView(LensSettings::Source source) { resultView_->RenderRowByRow(source); }

void TForm1::Button3Click() { sourcePanel_->LoadTypedPicture(); }

void TForm1::LoadOwnPicture(const QString& path) { sourcePanel_->OpenFittedPicture(path); }

void TForm1::RadioButton1Click() { sourcePanel_->ShowChoice(LensSettings::Source::Sample1); }

void TForm1::RadioButton2Click() { sourcePanel_->ShowChoice(LensSettings::Source::Sample2); }

void TForm1::RadioButton3Click() { sourcePanel_->ShowChoice(LensSettings::Source::Own); }

PathsWindow* TForm1::pathsWindow() const { return pathsWindowOpening_->window(); }
