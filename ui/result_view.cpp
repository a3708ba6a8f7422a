#include "ui/result_view.h"

#include <QCoreApplication>
#include <QPainter>
#include <cmath>
#include <cstring>
#include <memory>
#include <utility>

#include "base/errors.h"
#include "lens/pixels.h"
#include "pictures/picture_pixels.h"
#include "ui/lens_settings.h"
#include "ui/paint_box.h"
#include "ui/pictures.h"

namespace {

// While rendering row by row, the paint box is brought up to date after every band of this
// many rows.
constexpr int kLiveBandRows = 50;

}  // namespace

ResultView::ResultView(const LensSettings& settings, Pictures& pictures, PaintBox* paintBox,
                       QObject* parent)
    : QObject(parent),
      settings_(settings),
      pictures_(pictures),
      paintBox_(paintBox),
      rows_(nullptr, lens::ViewRows::Grids::FilledOnThread) {
    connect(&smoothWorker_, &SmoothViewWorker::viewMade, this, &ResultView::SmoothViewMade);
    connect(&settings_, &LensSettings::fieldChanged, this, &ResultView::PrepareRowsOfField);
    for (auto changed : {&LensSettings::fieldChanged, &LensSettings::energySpreadChanged,
                         &LensSettings::voltageChanged})
        connect(&settings_, changed, this, &ResultView::PrepareChannelRows);
    PrepareRowsOfField();
    PrepareChannelRows();
}

void ResultView::PrepareRowsOfField() { rows_.Of(settings_.field()); }

void ResultView::PrepareChannelRows() {
    channelRowsAhead_.Prepare(settings_.ViewOf(lens::SourcePicture{}), rows_);
}

ResultView::~ResultView() = default;

void ResultView::UseTable(const lens::TLensTable& table) {
    rows_ = rows_.WithLoopTable(std::make_shared<const lens::TLensTable>(table));
    PrepareChannelRows();
}

void ResultView::CreateResultBitmap() {
    resultBitmap_ = QImage(paintBox_->layoutSize(), QImage::Format_RGB32);
    resultBitmap_.fill(Qt::white);
}

ResultView::ShownScene ResultView::SceneOf(LensSettings::Source source) const {
    return {settings_.SceneOf(source), pictures_.source(source).image.cacheKey()};
}

bool ResultView::showsCurrentSettings() const {
    return shown_ && shown_->SameViewAs(SceneOf(settings_.source()));
}

lens::ViewDescription ResultView::ViewOf(LensSettings::Source source) const {
    return settings_.ViewOf(pictures::SourcePictureOf(pictures_.sourceForReading(source)));
}

void ResultView::RenderRowByRow(LensSettings::Source source) {
    lens::ViewDescription view = ViewOf(source);
    if (view.smooth) return AskForSmoothView(std::move(view), source);
    int firstUnshownRow = 1;
    Render(view, source, [&](int y) {
        if (y % kLiveBandRows != 0 && y != lens::kViewSize - 1) return;
        paintBox_->ShowLiveRows(resultBitmap_, firstUnshownRow, y);
        firstUnshownRow = y + 1;
    });
    paintBox_->EndLiveRows();
    DrawResultView();
}

void ResultView::ShowViewNow(LensSettings::Source source) {
    lens::ViewDescription view = ViewOf(source);
    if (view.smooth) return AskForSmoothView(std::move(view), source);
    Render(view, source, {});
    DrawResultView();
}

// The ViewDescription holds the source's pixels as they are now: a later change of the picture
// leaves them as they are for the worker.
void ResultView::AskForSmoothView(lens::ViewDescription view, LensSettings::Source source) {
    newestSmooth_ = SceneOf(source);
    smoothWorker_.Ask({++newestView_, std::move(view), rows_});
}

void ResultView::SmoothViewMade(int requestNumber, const QImage& view) {
    if (requestNumber != newestView_) return;
    if (view.size() == resultBitmap_.size() && view.format() == resultBitmap_.format()) {
        spareBitmap_ = std::exchange(resultBitmap_, view);  // the whole bitmap: taken, not copied
    } else {
        UnshareResultBitmap();
        QPainter(&resultBitmap_).drawImage(0, 0, view);
    }
    smoothViewInBitmap_ = true;
    shown_ = newestSmooth_;
    DrawResultView();
}

void ResultView::WaitForSmoothView() {
    smoothWorker_.WaitUntilIdle();
    QCoreApplication::sendPostedEvents(&smoothWorker_, QEvent::MetaCall);
}

void ResultView::Render(const lens::ViewDescription& view, LensSettings::Source source,
                        const lens::RowDone& rowDone) {
    ++newestView_;
    // The whole-pixel view leaves row and column 0 as they are, white but after a smooth view.
    UnshareResultBitmap();
    if (std::exchange(smoothViewInBitmap_, false)) resultBitmap_.fill(Qt::white);
    renderer_.Render(view, rows_, pictures::ResultPixelsOf(resultBitmap_), rowDone);
    shown_ = SceneOf(source);
}

// The view shown shares its pixels with ResultBitmap; writing into ResultBitmap would copy them
// all first.  Instead the next view is written into the spare bitmap (the one shown before,
// which nothing holds any more), with row and column 0 as ResultBitmap has them: the renderer
// leaves those as they are.
void ResultView::UnshareResultBitmap() {
    if (resultBitmap_.isDetached()) return;
    QImage next = spareBitmap_.isDetached() && spareBitmap_.size() == resultBitmap_.size()
                      ? std::move(spareBitmap_)
                      : QImage(resultBitmap_.size(), resultBitmap_.format());
    std::memcpy(next.scanLine(0), resultBitmap_.constScanLine(0),
                std::size_t(resultBitmap_.bytesPerLine()));
    for (int y = 1; y < next.height(); ++y)
        reinterpret_cast<QRgb*>(next.scanLine(y))[0] =
            reinterpret_cast<const QRgb*>(resultBitmap_.constScanLine(y))[0];
    spareBitmap_ = std::exchange(resultBitmap_, std::move(next));
}

void ResultView::DrawResultView() {
    pictures_.DrawView(resultBitmap_);
    emit viewShown();
}

std::unique_ptr<pictures::FocalView> ResultView::FocalViewsOf(LensSettings::Source source) const {
    if (!hasTable()) throw base::Error(kNoLensTableMessage);
    return std::make_unique<pictures::FocalView>(ViewOf(source), rows_);
}

QImage ResultView::shownView() const {
    const pictures::Picture& view = pictures_.shownView();
    if (!view.isEmpty()) return view.image;
    QImage white(Pictures::kResultViewSize, QImage::Format_RGB32);
    white.fill(Qt::white);
    return white;
}

int ResultView::shownFocalTenths() const {
    if (!shown_) return settings_.focalTenths();
    return static_cast<int>(std::lround(shown_->scene.focalLength * LensSettings::kTenths));
}

QPoint ResultView::shownLensCentre() const {
    return shown_ ? QPoint(shown_->scene.lensX, shown_->scene.lensY) : settings_.lensCentre();
}
