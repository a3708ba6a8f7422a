#include "ui/result_view.h"

#include <QCoreApplication>
#include <QPainter>
#include <memory>
#include <utility>

#include "base/errors.h"
#include "lens/model_row.h"
#include "lens/pixels.h"
#include "platform/picture_pixels.h"
#include "ui/coloured_result.h"
#include "ui/image_view.h"
#include "ui/lens_settings.h"
#include "ui/paint_box.h"

namespace {

// While rendering row by row, the paint box is brought up to date after every band of this
// many rows.
constexpr int kLiveBandRows = 50;

}  // namespace

ResultView::ResultView(const LensSettings& settings, ImageView* image, PaintBox* paintBox,
                       QObject* parent)
    : QObject(parent),
      settings_(settings),
      image_(image),
      paintBox_(paintBox),
      smoothWorker_(grid_) {
    connect(&smoothWorker_, &SmoothViewWorker::viewMade, this, &ResultView::SmoothViewMade);
}

ResultView::~ResultView() = default;

void ResultView::CreateResultBitmap() {
    resultBitmap_ = QImage(paintBox_->layoutSize(), QImage::Format_RGB32);
    resultBitmap_.fill(Qt::white);
}

const lens::TLensRow& ResultView::Row() {
    const int tenths = settings_.focalTenths();
    if (settings_.isTableSetting()) return (*table_)[settings_.FocalIndex()];
    if (!modelRow_ || modelRow_->tenths != tenths)
        modelRow_ = ModelRow{
            tenths, lens::optics::LensRowAtFocalLength(*table_, settings_.focalLength(), grid_)};
    return modelRow_->row;
}

void ResultView::RenderRowByRow(ImageView* source) {
    if (settings_.isSmooth()) return AskForSmoothView(source);
    int firstUnshownRow = 1;
    Render(source, [&](int y) {
        if (y % kLiveBandRows != 0 && y != lens::kViewSize - 1) return;
        paintBox_->ShowLiveRows(resultBitmap_, firstUnshownRow, y);
        firstUnshownRow = y + 1;
    });
    paintBox_->EndLiveRows();
    DrawResultView();
}

void ResultView::ShowViewNow(ImageView* source) {
    if (settings_.isSmooth()) return AskForSmoothView(source);
    Render(source, {});
    DrawResultView();
}

// The source's pixels are taken here, so that a picture that is not a bitmap is refused at
// once, and shared with the worker (a later change of the picture leaves them as they are).
void ResultView::AskForSmoothView(ImageView* source) {
    const platform::Picture& picture = source->pictureForReading();
    auto pixels = std::make_shared<const platform::SourceImagePixels>(picture);
    newestSmooth_ = {settings_.focalTenths(), settings_.lensCentre()};
    smoothWorker_.Ask({++newestView_, std::move(pixels), picture.image.cacheKey(),
                       settings_.focalLength(), settings_.lensCentre()});
}

void ResultView::SmoothViewMade(int requestNumber, const QImage& view) {
    if (requestNumber != newestView_) return;
    QPainter(&resultBitmap_).drawImage(0, 0, view);
    smoothViewInBitmap_ = true;
    shownTenths_ = newestSmooth_.tenths;
    shownLensCentre_ = newestSmooth_.lensCentre;
    DrawResultView();
}

void ResultView::WaitForSmoothView() {
    smoothWorker_.WaitUntilIdle();
    QCoreApplication::sendPostedEvents(&smoothWorker_, QEvent::MetaCall);
}

void ResultView::Render(ImageView* source, const lens::RowDone& rowDone) {
    ++newestView_;
    const platform::SourceImagePixels pixels(source->pictureForReading());
    // The renderers leave row and column 0 as they are, white but after a smooth view.
    if (std::exchange(smoothViewInBitmap_, false)) resultBitmap_.fill(Qt::white);
    if (settings_.energySpreadPercent() > 0) {
        if (!coloured_) coloured_ = std::make_unique<ColouredResult>();
        coloured_->Render(settings_, *table_, pixels.pixels(),
                          platform::ResultPixelsOf(resultBitmap_), rowDone);
    } else {
        renderer_.Render(pixels.pixels(), Row(), settings_.LensX(), settings_.LensY(),
                         platform::ResultPixelsOf(resultBitmap_), rowDone);
    }
    shownTenths_ = settings_.focalTenths();
    shownLensCentre_ = settings_.lensCentre();
}

// Draws ResultBitmap at (0, 0) into the picture of the result view, which at its first drawing
// takes a white bitmap of its own size.
void ResultView::DrawResultView() {
    platform::Picture result = image_->pictureForReading();
    QPainter(&result.image).drawImage(0, 0, resultBitmap_);
    image_->setPicture(std::move(result));
    emit viewShown();
}

std::unique_ptr<platform::FocalView> ResultView::FocalViewsOf(ImageView* source) const {
    if (!table_) throw base::Error(kNoLensTableMessage);
    return std::make_unique<platform::FocalView>(
        source->pictureForReading(), *table_, settings_.LensX(), settings_.LensY(),
        platform::ElectronEnergy{settings_.voltageKV() * 1e3,
                                 settings_.energySpreadPercent() / 100});
}

QImage ResultView::shownView() const {
    const platform::Picture& view = image_->picture();
    if (!view.isEmpty()) return view.image;
    QImage white(image_->size(), QImage::Format_RGB32);
    white.fill(Qt::white);
    return white;
}

int ResultView::shownFocalTenths() const { return shownTenths_.value_or(settings_.focalTenths()); }

QPoint ResultView::shownLensCentre() const {
    return shownLensCentre_.value_or(settings_.lensCentre());
}
