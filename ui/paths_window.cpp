#include "ui/paths_window.h"

#include <QBuffer>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QSvgGenerator>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>
#include <cmath>
#include <span>

#include "base/file.h"
#include "platform/application.h"
#include "ui/last_folder.h"
#include "ui/lens_curves_view.h"
#include "ui/paths_drawing.h"

namespace {

// The field lines through these distances from the axis in the loop's plane (loop radii).
const std::vector<double> kFieldLineDistances = {0.3, 0.5, 0.66, 0.79, 0.9};
constexpr double kFieldZLimit = 4, kFieldXLimit = 1.8;

// A widget that paints one of the two drawings of the paths, once there are paths.
class PathsDrawing : public QWidget {
public:
    using Paint = std::function<void(QPainter&, const QRectF&)>;
    PathsDrawing(Paint paint, QSize minimum, QWidget* parent) : QWidget(parent), paint_(paint) {
        setMinimumSize(minimum);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        paint_(painter, QRectF(rect()));
    }

private:
    Paint paint_;
};

QString Number(double value, int decimals) {
    return QLocale(QLocale::German).toString(value, 'f', decimals);
}

QString AskPathWithDialog(QWidget* parent, const QString& proposedPath) {
    return QFileDialog::getSaveFileName(parent, QStringLiteral("Bild speichern"), proposedPath,
                                        QStringLiteral("PNG-Bild (*.png);;SVG-Grafik (*.svg)"));
}

std::span<const std::uint8_t> BytesOf(const QByteArray& bytes) {
    return {reinterpret_cast<const std::uint8_t*>(bytes.constData()),
            static_cast<std::size_t>(bytes.size())};
}

}  // namespace

PathsWindow::PathsWindow(const lens::TLensTable& table, QWidget* parent)
    : QWidget(parent, Qt::Tool),
      table_(table),
      fieldLines_(lens::optics::FieldLineSegments(kFieldLineDistances, kFieldZLimit, kFieldXLimit)),
      askPath_([this](QWidget* parent) { return AskPathWithDialog(parent, ProposedSavePath()); }),
      folder_(new LastFolder(this)) {
    setObjectName(QStringLiteral("PathsWindow"));
    setWindowTitle(QStringLiteral("Elektronenbahnen"));
    views_ = new QWidget(this);
    views_->setAutoFillBackground(true);
    views_->setPalette(QPalette(Qt::white));
    auto paintIfShown = [this](auto draw) {
        return [this, draw](QPainter& painter, const QRectF& area) {
            if (shown_) draw(painter, area, *shown_);
        };
    };
    sideView_ = new PathsDrawing(paintIfShown([this](QPainter& p, const QRectF& a, auto& paths) {
                                     DrawSideView(p, a, paths, fieldLines_);
                                 }),
                                 QSize(620, 330), views_);
    endView_ = new PathsDrawing(
        paintIfShown([](QPainter& p, const QRectF& a, auto& paths) { DrawEndView(p, a, paths); }),
        QSize(330, 330), views_);
    curves_ = new LensCurvesView(views_);
    curves_->setMinimumHeight(300);
    auto* grid = new QGridLayout(views_);
    grid->addWidget(sideView_, 0, 0);
    grid->addWidget(endView_, 0, 1);
    grid->addWidget(curves_, 1, 0, 1, 2);
    grid->setColumnStretch(0, 2);
    grid->setColumnStretch(1, 1);

    numbers_ = new QLabel(this);
    saveButton_ = new QPushButton(QStringLiteral("Bild speichern…"), this);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(numbers_, 1);
    bottom->addWidget(saveButton_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(views_, 1);
    layout->addLayout(bottom);
    resize(1000, 760);

    connect(&watcher_, &QFutureWatcher<lens::optics::LensPaths>::finished, this,
            [this] { platform::RunHandler([this] { TakeResult(); }); });
    connect(saveButton_, &QPushButton::clicked, this,
            [this] { platform::RunHandler([this] { SaveViews(); }); });
}

// A running computation holds no reference to the window; it is waited for so that no result
// arrives for a window that is gone.
PathsWindow::~PathsWindow() { watcher_.waitForFinished(); }

void PathsWindow::SetFocalLength(double focalLength) {
    lens::TableRowOfFocalLength(focalLength);  // throws for a focal length outside 1 .. 10
    focalLength_ = focalLength;
    if (isVisible()) StartComputing();
}

void PathsWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!shown_ || shown_->focalLength != focalLength_) StartComputing();
}

// One computation at a time: a change while one runs is taken up when it has finished, so a
// quick series of changes costs one computation beyond the running one.
void PathsWindow::StartComputing() {
    if (watcher_.isRunning()) return;
    const double focalLength = focalLength_;
    watcher_.setFuture(
        QtConcurrent::run([focalLength] { return lens::optics::ComputeLensPaths(focalLength); }));
}

void PathsWindow::TakeResult() {
    lens::optics::LensPaths paths = watcher_.result();
    if (paths.focalLength != focalLength_ && isVisible()) StartComputing();
    ShowPaths(std::move(paths));
}

void PathsWindow::ShowPaths(lens::optics::LensPaths paths) {
    shown_ = std::move(paths);
    curves_->Show(*shown_, CarriedRow(shown_->focalLength));
    numbers_->setText(NumbersLine(*shown_));
    sideView_->update();
    endView_->update();
    emit pathsShown(shown_->focalLength);
}

QString PathsWindow::NumbersLine(const lens::optics::LensPaths& paths) const {
    return QStringLiteral(
               "Brennweite %1     Linsenstärke κ = %2     Drehung bei 100 Pixel: %3 "
               "Grad     bei 400 Pixel: %4 Grad")
        .arg(Number(paths.focalLength, 1), Number(paths.kappa, 3),
             Number(lens::optics::TurningDegrees(paths.row[100]), 1),
             Number(lens::optics::TurningDegrees(paths.row[400]), 1));
}

// The table's row at a whole focal length, if the table has been loaded.
const lens::TLensRow* PathsWindow::CarriedRow(double focalLength) const {
    if (focalLength != std::round(focalLength)) return nullptr;
    const lens::TLensRow& row = table_[static_cast<int>(lens::TableRowOfFocalLength(focalLength))];
    return row == lens::TLensRow{} ? nullptr : &row;
}

QByteArray PathsWindow::ViewsAsPng() {
    QImage picture(views_->size(), QImage::Format_RGB32);
    picture.fill(Qt::white);
    views_->render(&picture);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

QByteArray PathsWindow::ViewsAsSvg() {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(views_->size());
    svg.setViewBox(QRect(QPoint(0, 0), views_->size()));
    svg.setTitle(windowTitle());
    QPainter painter(&svg);
    views_->render(&painter);
    painter.end();
    return bytes;
}

void PathsWindow::SaveViews() {
    QString path = askPath_(this);
    if (path.isEmpty()) return;
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix.isEmpty()) path += QStringLiteral(".png");
    const QByteArray bytes = suffix == QStringLiteral("svg") ? ViewsAsSvg() : ViewsAsPng();
    base::WriteFileAtomically(path.toStdString(), BytesOf(bytes));
    folder_->Follow(path);
}

QString PathsWindow::ProposedSavePath() const {
    return QDir(folder_->path()).filePath(QStringLiteral("elektronenbahnen.png"));
}

void PathsWindow::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    emit placeChanged();
}

void PathsWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    emit placeChanged();
}
