/*
 * Shows two scenes through the lens side by side in a window of their own, each side with a query
 * field, a button that takes the main window's scene, a label and a fitted view. A typed or taken
 * query goes through ShowQuery, which reads it, checks that the lens table is loaded and that the
 * scene's picture is open in the main window, then renders it with the ResultView's rows and
 * relabels both sides. Each label names only how its scene differs from the other side's. The
 * window is made when first needed, and SaveSideBySide draws both labels and views into one
 * picture.
 */
#include "ui/scene_comparison.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QStringList>
#include <algorithm>
#include <exception>

#include "lens/scene_query.h"
#include "pictures/focal_view.h"
#include "pictures/picture_pixels.h"
#include "pictures/picture_writer.h"
#include "platform/error_box.h"
#include "platform/language.h"
#include "ui/file_dialogs.h"
#include "ui/handler_connection.h"
#include "ui/lens_settings.h"
#include "ui/pictures.h"
#include "ui/result_view.h"
#include "ui/start_scene_reset.h"

namespace {

// Views are rendered and saved at this side length; on screen FittedView only shrinks them. The
// saved picture is 2 × 600 + 20 = 1220 pixels wide.
constexpr int kViewSize = 600;
constexpr int kGap = 20;  // between the two views of the saved picture

QString Text(const char* german) { return QCoreApplication::translate("SceneComparison", german); }

// Six significant digits with the locale's decimal point: 2.5 becomes "2,5" where the comma is
// used.
QString Number(double value) {
    return QString::number(value, 'g', 6).replace(QLatin1Char('.'),
                                                  platform::NumberLocale().decimalPoint());
}

// Any other picture is named by its file name alone, without its folder.
QString PictureName(const std::string& source) {
    if (source == lens::Scene::kSample1)
        return Text(QT_TRANSLATE_NOOP("SceneComparison", "Beispielbild 1"));
    if (source == lens::Scene::kSample2)
        return Text(QT_TRANSLATE_NOOP("SceneComparison", "Beispielbild 2"));
    return QFileInfo(QString::fromStdString(source)).fileName();
}

// The ampere-turns, when the scene has them, are named instead of the focal length.
QString StrengthOf(const lens::Scene& scene) {
    if (scene.ampereTurns)
        return Text(QT_TRANSLATE_NOOP("SceneComparison", "%1 Amperewindungen"))
            .arg(Number(*scene.ampereTurns));
    return Text(QT_TRANSLATE_NOOP("SceneComparison", "Brennweite %1")).arg(Number(scene.focalLength));
}

// The view magnetlinse-render gives for scene, of picture, with rows.
QImage SceneView(const lens::Scene& scene, const pictures::Picture& picture,
                 const lens::ViewRows& rows) {
    pictures::FocalView view(scene.ViewOf(pictures::SourcePictureOf(picture)), rows);
    return view.Render(scene.focalLength);
}

// A view scaled to the room it has, never beyond its own size.
class FittedView : public QLabel {
public:
    explicit FittedView(QWidget* parent) : QLabel(parent) {
        setMinimumSize(150, 150);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }
    void setView(const QImage& view) {
        view_ = view;
        update();
    }
    QSize sizeHint() const override { return {kViewSize, kViewSize}; }

protected:
    void paintEvent(QPaintEvent*) override {
        if (view_.isNull()) return;
        // The side is the smallest of width, height and 600, centred across and set at the top:
        // 800×400 gives a 400 square at x 200. Smoothing is used only when the view is shrunk.
        const int side = std::min({width(), height(), kViewSize});
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, side < kViewSize);
        painter.drawImage(QRect((width() - side) / 2, 0, side, side), view_);
    }

private:
    QImage view_;
};

}  // namespace

// Builds the label from scene's own values where they differ from other's: picture, lens centre,
// strength, then what DifferencesFromStart gives. Two scenes that differ only in a focal length of
// 3 read "Brennweite 3".
QString ComparisonLabel(const lens::Scene& scene, const lens::Scene& other) {
    QStringList differences;
    if (scene.source != other.source) differences << PictureName(scene.source);
    // A change in either coordinate names both.
    if (scene.lensX != other.lensX || scene.lensY != other.lensY)
        differences << Text(QT_TRANSLATE_NOOP("SceneComparison", "Linse bei %1, %2"))
                           .arg(scene.lensX)
                           .arg(scene.lensY);
    if (scene.focalLength != other.focalLength || scene.ampereTurns != other.ampereTurns)
        differences << StrengthOf(scene);
    const QString others = DifferencesFromStart(other, scene);
    if (!others.isEmpty()) differences << others;
    if (differences.isEmpty()) return Text(QT_TRANSLATE_NOOP("SceneComparison", "gleiche Szene"));
    return differences.join(QStringLiteral(", "));
}

SceneComparison::SceneComparison(const LensSettings& settings, Pictures& pictures,
                                 const ResultView& resultView, QWidget* window, QMenu* viewMenu)
    : QObject(window),
      settings_(settings),
      pictures_(pictures),
      resultView_(resultView),
      mainWindow_(window),
      askSavePath_([this](const QString& proposed) {
          // window_ is read at each call, so the dialog belongs to the comparison window made by
          // then.
          return AskPathToSavePicture(window_.get(), proposed);
      }) {
    // Set on the main window, so the key works from there.
    auto* open = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V), window);
    ConnectHandler(open, &QShortcut::activated, this, [this] { Open(); });
    QAction* action = viewMenu->addAction(tr("Vergleich…\tStrg+Umschalt+V"));
    ConnectHandler(action, &QAction::triggered, this, [this] { Open(); });
}

SceneComparison::~SceneComparison() = default;

QWidget* SceneComparison::window() const { return window_.get(); }

void SceneComparison::Open() {
    // A side already shown keeps its scene. A side whose first query was refused is still unshown,
    // so it tries the window's scene again.
    if (!window_) CreateWindow();
    for (Side side : {Left, Right})
        if (!sides_[side].shown) TakeWindowScene(side);
    window_->show();
    window_->raise();
    window_->activateWindow();
}

void SceneComparison::CreateWindow() {
    // A window of its own, not above the main window: either may be in front.
    window_ = std::make_unique<QWidget>();
    window_->setWindowTitle(tr("Vergleich"));
    auto* layout = new QGridLayout(window_.get());
    layout->addWidget(CreateSide(Left), 0, 0);
    layout->addWidget(CreateSide(Right), 0, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* save = new QPushButton(tr("Bild speichern…"), window_.get());
    save->setToolTip(tr("Beide Ansichten mit ihren Beschriftungen als ein Bild speichern"));
    ConnectHandler(save, &QPushButton::clicked, this, [this] { SaveSideBySide(); });
    auto* close = new QPushButton(tr("Schließen"), window_.get());
    // Closing hides the window; the sides' scenes and views stay for the next Open.
    connect(close, &QPushButton::clicked, window_.get(), &QWidget::close);
    buttons->addWidget(save);
    buttons->addWidget(close);
    layout->addLayout(buttons, 1, 0, 1, 2);
    auto* closeKey = new QShortcut(QKeySequence(Qt::Key_Escape), window_.get());
    connect(closeKey, &QShortcut::activated, window_.get(), &QWidget::close);
}

QWidget* SceneComparison::CreateSide(Side side) {
    auto* panel = new QWidget(window_.get());
    auto* layout = new QGridLayout(panel);
    // The widgets made here are owned by the panel; sides_ keeps only pointers to them.
    SideState& state = sides_[side];
    state.queryField = new QLineEdit(panel);
    state.queryField->setAccessibleName(side == Left ? tr("Szene links") : tr("Szene rechts"));
    state.queryField->setToolTip(
        tr("Die Szene wie in der Adresse der Browserseite, z. B. focal=3&field=bell. "
           "Eingabetaste: zeigen"));
    ConnectHandler(state.queryField, &QLineEdit::returnPressed, this,
                   [this, side] { ShowQuery(side, sides_[side].queryField->text()); });
    auto* take = new QPushButton(tr("Szene des Fensters"), panel);
    take->setToolTip(tr("Die Szene, wie die Linse im Hauptfenster eingestellt ist"));
    ConnectHandler(take, &QPushButton::clicked, this, [this, side] { TakeWindowScene(side); });
    state.label = new QLabel(panel);
    state.label->setWordWrap(true);
    state.picture = new FittedView(panel);
    state.picture->setAccessibleName(side == Left ? tr("Ansicht links") : tr("Ansicht rechts"));
    layout->addWidget(state.queryField, 0, 0);
    layout->addWidget(take, 0, 1);
    layout->addWidget(state.label, 1, 0, 1, 2);
    layout->addWidget(state.picture, 2, 0, 1, 2);
    layout->setRowStretch(2, 1);
    return panel;
}

// Sample pictures match by their fixed names; any other source matches only the main window's own
// picture path, exactly. Otherwise the result is null, and ShowQuery turns it into a refusal that
// names the picture.
const pictures::Picture* SceneComparison::PictureOf(const lens::Scene& scene) const {
    using Source = LensSettings::Source;
    if (scene.source == lens::Scene::kSample1) return &pictures_.sourceForReading(Source::Sample1);
    if (scene.source == lens::Scene::kSample2) return &pictures_.sourceForReading(Source::Sample2);
    const QString own = settings_.ownPicturePath();
    if (!own.isEmpty() && QString::fromStdString(scene.source) == own)
        return &pictures_.sourceForReading(Source::Own);
    return nullptr;
}

void SceneComparison::TakeWindowScene(Side side) {
    if (!window_) CreateWindow();
    // The scene is written as a query, so the field holds the same text a browser page's address
    // would.
    ShowQuery(side, QString::fromStdString(lens::WriteSceneQuery(settings_.CurrentScene())));
}

bool SceneComparison::ShowQuery(Side side, const QString& query) {
    if (!window_) CreateWindow();
    SideState& state = sides_[side];
    state.queryField->setText(query);
    // The first failing check decides the refusal: an unreadable query, then a missing table, then
    // a picture that is not open. The last check also sets picture for Show.
    const lens::SceneQueryRead read = lens::TryReadSceneQuery(query.toStdString());
    QString refusal;
    const pictures::Picture* picture = nullptr;
    if (read.refusal)
        refusal = platform::TranslatedMessage(*read.refusal);
    else if (!resultView_.hasTable())
        refusal = platform::TranslatedMessage(base::Message(kNoLensTableMessage, {}));
    else if (!(picture = PictureOf(read.query.scene)))
        refusal = tr("Das Bild „%1“ ist im Fenster nicht geöffnet")
                      .arg(PictureName(read.query.scene.source));
    // Whatever the rendering throws, such as an error for a picture that is not a bitmap, becomes
    // the label's text instead.
    if (refusal.isEmpty()) {
        try {
            Show(side, read.query.scene, *picture);
            return true;
        } catch (const std::exception&) {
            refusal = platform::ExceptionMessage(std::current_exception());
        }
    }
    // A refused side keeps its earlier view, scene and shown state. Only the label turns red, and
    // the field keeps the refused text.
    state.label->setText(refusal);
    state.label->setStyleSheet(QStringLiteral("color: #b00000"));
    return false;
}

void SceneComparison::Show(Side side, const lens::Scene& scene, const pictures::Picture& picture) {
    SideState& state = sides_[side];
    // Rendered before the scene and shown flag are set, so a throw leaves the side as it was.
    state.view = SceneView(scene, picture, resultView_.rows());
    state.scene = scene;
    state.shown = true;
    static_cast<FittedView*>(state.picture)->setView(state.view);
    // Both labels are rebuilt, since each one depends on the other side's scene.
    Relabel();
}

void SceneComparison::Relabel() {
    for (Side side : {Left, Right}) {
        SideState& state = sides_[side];
        if (!state.shown) continue;
        // Clears the red of an earlier refusal.
        state.label->setStyleSheet({});
        state.label->setText(label(side));
    }
}

QString SceneComparison::label(Side side) const {
    const SideState& other = sides_[1 - side];
    // With the other side not shown, the scene is compared with itself, so only what
    // DifferencesFromStart gives is named.
    return ComparisonLabel(sides_[side].scene, other.shown ? other.scene : sides_[side].scene);
}

QString SceneComparison::query(Side side) const {
    return QString::fromStdString(lens::WriteSceneQuery(sides_[side].scene));
}

QImage SceneComparison::SideBySide() const {
    QFont font = window_ ? window_->font() : QFont();
    font.setPixelSize(20);
    // Two lines of 20-pixel text, enough room for a label that wraps once.
    const int labelHeight = QFontMetrics(font).height() * 2;
    QImage picture(2 * kViewSize + kGap, labelHeight + kViewSize, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setFont(font);
    painter.setPen(Qt::black);
    for (Side side : {Left, Right}) {
        const int left = side * (kViewSize + kGap);
        painter.drawText(QRect(left, 0, kViewSize, labelHeight),
                         Qt::AlignCenter | Qt::TextWordWrap, label(side));
        // Each view is drawn at its own size, directly below its label.
        painter.drawImage(left, labelHeight, sides_[side].view);
    }
    return picture;
}

void SceneComparison::SaveSideBySide() {
    const QString path =
        askSavePath_(QDir(QDir::homePath()).filePath(tr("magnetlinse-vergleich.png")));
    // An empty path means the dialog was cancelled; nothing is drawn or written.
    if (path.isEmpty()) return;
    platform::ShowNotKept(
        pictures::SavePicture(SideBySide(), path, base::WriteProtected::Replace));  // asked
}
