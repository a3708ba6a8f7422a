#include "ui/paths_window.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>
#include <cmath>

#include "lens/bell_field.h"
#include "lens/column_field.h"
#include "lens/scene.h"
#include "pictures/picture_writer.h"
#include "platform/application.h"
#include "platform/error_box.h"
#include "platform/language.h"
#include "ui/energy_controls.h"
#include "ui/file_dialogs.h"
#include "ui/last_folder.h"
#include "ui/lens_choice.h"
#include "ui/lens_curves_view.h"
#include "ui/lens_legend.h"
#include "ui/lens_settings.h"
#include "ui/paths_drawing.h"
#include "ui/pointed_radius.h"
#include "ui/second_lens_controls.h"
#include "ui/strength_text.h"

namespace {

// The field lines of a model, as far along the axis as a second lens stands too.
std::vector<lens::optics::PlaneSegment> FieldLinesOf(
    const lens::optics::LensModel& model, const std::optional<SecondLensDrawing>& second) {
    return lens::optics::DrawnFieldLines(*model.field, second ? std::abs(second->z) : 0);
}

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
    return platform::NumberLocale().toString(value, 'f', decimals);
}

// Gives widget the program's font and colours with every property set, so that it keeps them
// inside a window of other ones (the program's own would count as unset and be inherited).
void KeepProgramLook(QWidget* widget) {
    QFont font = QApplication::font();
    font.setResolveMask(QFont::AllPropertiesResolved);
    widget->setFont(font);
    QPalette palette = QApplication::palette();
    palette.setResolveMask(~QPalette::ResolveMask(0));
    widget->setPalette(palette);
}

// The strip below the views in a saved picture that holds the line of numbers.
constexpr int kNumbersStripHeight = 32;
constexpr int kNumbersMargin = 10;

}  // namespace

PathsWindow::PathsWindow(const lens::optics::LensModel& model, const lens::TLensTable& table,
                         QWidget* parent)
    // A window of its own, not a tool window: those stay above the main window's controls.
    : QWidget(parent, Qt::Window),
      model_(model),
      computedModel_(model),
      table_(table),
      fieldLines_(FieldLinesOf(model, std::nullopt)),
      askPath_(AskPathToSaveDrawing),
      folder_(new LastFolder(this)) {
    setObjectName(QStringLiteral("PathsWindow"));
    setWindowTitle(tr("Elektronenbahnen"));
    KeepProgramLook(this);
    views_ = new QWidget(this);
    views_->setAutoFillBackground(true);
    views_->setPalette(QPalette(Qt::white));
    auto paintIfShown = [this](auto draw) {
        return [this, draw](QPainter& painter, const QRectF& area) {
            if (shown_) draw(painter, area, *shown_);
        };
    };
    sideView_ = new PathsDrawing(paintIfShown([this](QPainter& p, const QRectF& a, auto& paths) {
                                     DrawSideView(p, a, paths, fieldLines_, energyPaths_, FieldKind(),
                                                  second_);
                                 }),
                                 QSize(440, 230), views_);
    endView_ = new PathsDrawing(paintIfShown([this](QPainter& p, const QRectF& a, auto& paths) {
                                    DrawEndView(p, a, paths, energyPaths_);
                                }),
                                QSize(230, 230), views_);
    curves_ = new LensCurvesView(views_);
    grid_ = new QGridLayout(views_);

    numbers_ = new QLabel(this);
    numbers_->setToolTip(LensLegend::Kappa());
    saveButton_ = new QPushButton(tr("Bild speichern…"), this);
    // A panel inside the main window has no title bar: its title and "Schließen" stand above it.
    panelHeader_ = new QWidget(this);
    auto* title = new QLabel(windowTitle(), panelHeader_);
    QFont titleFont = title->font();
    titleFont.setBold(true);
    title->setFont(titleFont);
    closeButton_ = new QPushButton(tr("Schließen"), panelHeader_);
    auto* header = new QHBoxLayout(panelHeader_);
    header->addWidget(title, 1);
    header->addWidget(closeButton_);
    panelHeader_->hide();
    energy_ = new EnergyControls(model_, this);
    lensChoice_ = new LensChoice(this);
    secondLens_ = new SecondLensControls(this);
    Arrange(false);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(numbers_, 1);
    bottom->addWidget(saveButton_);
    // Where the window is smaller than its contents need, they scroll rather than shrink
    // below the size that keeps their numbers and titles readable.
    auto* content = new QWidget;
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(panelHeader_);
    outer->addWidget(scroll);
    auto* layout = new QVBoxLayout(content);
    layout->addWidget(views_, 1);
    layout->addWidget(MakeLensLegendLabel(this));
    layout->addLayout(bottom);
    layout->addWidget(energy_);
    layout->addWidget(lensChoice_);
    layout->addWidget(secondLens_);
    scroll->setWidget(content);
    numbers_->setWordWrap(true);
    resize(1000, 900);

    connect(&watcher_, &QFutureWatcher<lens::optics::LensPaths>::finished, this,
            [this] { platform::RunHandler([this] { TakeResult(); }); });
    connect(saveButton_, &QPushButton::clicked, this,
            [this] { platform::RunHandler([this] { SaveViews(); }); });
    connect(closeButton_, &QPushButton::clicked, this, &QWidget::close);
    for (auto changed : {&EnergyControls::voltageChanged, &EnergyControls::energySpreadChanged})
        connect(energy_, changed, this, [this] { ShowEnergyPaths(); });
    connect(energy_, &EnergyControls::pathsRadiusChanged, this, [this] { ShowEnergyPaths(); });
    // The paths of the three energies follow the radius pointed at on the lens curves.
    auto* pointed = new PointedRadius({curves_->displacementView(), curves_->turningView()}, this);
    connect(pointed, &PointedRadius::pointedAt, energy_,
            [this](int radius) { energy_->SetPathsRadius(radius); });
}

// A running computation holds no reference to the window; it is waited for so that no result
// arrives for a window that is gone.
PathsWindow::~PathsWindow() { watcher_.waitForFinished(); }

// Off the scale too: the ampere-turns of weaker and stronger lenses.
void PathsWindow::SetFocalLength(double focalLength) {
    if (!std::isfinite(focalLength)) throw std::invalid_argument("focal length not finite");
    focalLength_ = focalLength;
    energy_->SetFocalLength(focalLength);
    ShowEnergyPaths();
    if (isVisible()) StartComputing();
}

lens::optics::LensFieldKind PathsWindow::FieldKind() const {
    const auto* column = dynamic_cast<const lens::optics::ColumnField*>(model_.field.get());
    const lens::optics::LensField& first = column ? column->first() : *model_.field;
    return dynamic_cast<const lens::optics::BellField*>(&first)
               ? lens::optics::LensFieldKind::Bell
               : lens::optics::LensFieldKind::CurrentLoop;
}

void PathsWindow::SetLens(const lens::optics::LensModel& model,
                          const std::optional<SecondLensDrawing>& second) {
    if (model == model_ && second == second_) return;
    second_ = second;
    model_ = model;
    fieldLines_ = FieldLinesOf(model, second);
    energy_->SetModel(model);
    ShowEnergyPaths();
    if (isVisible()) StartComputing();
}

// Three paths are traced at once: they take about a millisecond.
void PathsWindow::ShowEnergyPaths() {
    energyPaths_ = energy_->EnergyPaths();
    sideView_->update();
    endView_->update();
}

void PathsWindow::ShowAsPanel(bool panel) {
    setParent(parentWidget(), panel ? Qt::Widget : Qt::Window);
    // A panel paints its own background over the main window's colour.
    setAutoFillBackground(panel);
    panelHeader_->setVisible(panel);
}

void PathsWindow::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    if (isWindow()) emit placeChanged();
}

void PathsWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const bool narrow = width() < kSideBySideWidth;
    if (narrow != stacked_) Arrange(narrow);
    if (isWindow()) emit placeChanged();
}

// Side by side: the side view and the end view in a row, the lens curves below; stacked, all
// one above the other.
void PathsWindow::Arrange(bool stacked) {
    stacked_ = stacked;
    for (QWidget* view : {static_cast<QWidget*>(sideView_), static_cast<QWidget*>(endView_),
                          static_cast<QWidget*>(curves_)})
        grid_->removeWidget(view);
    grid_->addWidget(sideView_, 0, 0);
    grid_->addWidget(endView_, stacked ? 1 : 0, stacked ? 0 : 1);
    grid_->addWidget(curves_, stacked ? 2 : 1, 0, 1, stacked ? 1 : 2);
    grid_->setColumnStretch(0, 2);
    grid_->setColumnStretch(1, stacked ? 0 : 1);
    curves_->SetStacked(stacked);
    energy_->SetStacked(stacked);
    lensChoice_->SetStacked(stacked);
}

void PathsWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!shown_ || shown_->focalLength != focalLength_ || !(computedModel_ == model_))
        StartComputing();
}

// One computation at a time: a change while one runs is taken up when it has finished, so a
// quick series of changes costs one computation beyond the running one.
void PathsWindow::StartComputing() {
    if (watcher_.isRunning()) return;
    const double focalLength = focalLength_;
    computedModel_ = model_;
    watcher_.setFuture(QtConcurrent::run([focalLength, model = model_] {
        return lens::optics::ComputeLensPaths(focalLength, model);
    }));
}

void PathsWindow::TakeResult() {
    lens::optics::LensPaths paths = watcher_.result();
    if ((paths.focalLength != focalLength_ || !(computedModel_ == model_)) && isVisible())
        StartComputing();
    ShowPaths(std::move(paths));
}

void PathsWindow::ShowPaths(lens::optics::LensPaths paths) {
    shown_ = std::move(paths);
    curves_->Show(*shown_, CarriedRow(shown_->focalLength),
                  lens::optics::HasReversedCurrent(computedModel_));
    numbers_->setText(NumbersLine(*shown_));
    sideView_->update();
    endView_->update();
    emit pathsShown(shown_->focalLength);
}

QString PathsWindow::NumbersLine(const lens::optics::LensPaths& paths) const {
    // The image's turning where the view looks at radius 100 and 400 (positive: the picture
    // appears turned clockwise), not the electrons' paraxial turning of --print-lens.
    // Off the scale the focal length on its line says nothing: the line says so instead.
    const QString offScale = OffScaleText(paths.focalLength);
    const QString strength =
        offScale.isEmpty()
            ? tr("Brennweite %1 (relative Einheiten)").arg(Number(paths.focalLength, 1))
            : offScale;
    return tr("%1     Linsenstärke κ = %2     Bilddrehung bei 100 Pixel: %3 Grad     bei 400 "
              "Pixel: %4 Grad")
        .arg(strength, Number(paths.kappa, 3),
             Number(lens::optics::TurningDegrees(paths.row[100]), 1),
             Number(lens::optics::TurningDegrees(paths.row[400]), 1));
}

// The table's row at a whole focal length, if the table has been loaded; the table is the loop's
// with the current forward.
const lens::TLensRow* PathsWindow::CarriedRow(double focalLength) const {
    // The table is the loop's; a reversed current shows it mirrored.
    const lens::optics::LensModel loop = lens::optics::CurrentLoopLens();
    if (focalLength != std::round(focalLength) || !lens::IsOnFocalScale(focalLength) ||
        !(computedModel_ == loop || computedModel_ == lens::optics::WithReversedCurrent(loop)))
        return nullptr;
    const lens::TLensRow& row = table_[static_cast<int>(lens::TableRowOfFocalLength(focalLength))];
    return row == lens::TLensRow{} ? nullptr : &row;
}

pictures::Drawing PathsWindow::ViewsDrawing() {
    const QSize views = views_->size();
    const QString numbers = numbers_->text();
    const QFont font = numbers_->font();
    QWidget* drawn = views_;
    return {QSize(views.width(), views.height() + kNumbersStripHeight), windowTitle(),
            [drawn, views, numbers, font](QPainter& painter) {
                drawn->render(&painter);
                painter.setFont(font);
                painter.setPen(Qt::black);
                painter.drawText(QRect(kNumbersMargin, views.height(),
                                       views.width() - 2 * kNumbersMargin, kNumbersStripHeight),
                                 Qt::AlignLeft | Qt::AlignVCenter, numbers);
            }};
}

QString PathsWindow::ProposedSavePath() const {
    return QDir(folder_->path())
        //: A file name: %1 is the focal length.
        .filePath(tr("elektronenbahnen-brennweite-%1.png")
                      .arg(LensSettings::ShownFocalLengthText(
                          int(std::lround(focalLength_ * LensSettings::kTenths)))));
}

void PathsWindow::SaveViews() {
    const QString path = askPath_(this, ProposedSavePath());
    if (path.isEmpty()) return;
    // The question has asked before a write-protected file is replaced.
    const base::NotKept notKept =
        pictures::SaveDrawing(ViewsDrawing(), path, base::WriteProtected::Replace);
    folder_->Follow(path);
    platform::ShowNotKept(notKept);
}
