#include "ui/result_view.h"

#include <QPainter>

#include "lens/model_row.h"
#include "lens/pixels.h"
#include "platform/picture_pixels.h"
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
    : QObject(parent), settings_(settings), image_(image), paintBox_(paintBox) {}

void ResultView::CreateResultBitmap() {
    resultBitmap_ = QImage(paintBox_->layoutSize(), QImage::Format_RGB32);
    resultBitmap_.fill(Qt::white);
}

const lens::TLensRow& ResultView::Row() {
    const int tenths = settings_.focalTenths();
    if (settings_.isTableSetting()) return (*table_)[settings_.FocalIndex()];
    if (!modelRow_ || modelRow_->tenths != tenths)
        modelRow_ =
            ModelRow{tenths, lens::optics::LensRowAtFocalLength(*table_, settings_.focalLength())};
    return modelRow_->row;
}

void ResultView::RenderRowByRow(ImageView* source) {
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
    Render(source, {});
    DrawResultView();
}

void ResultView::Render(ImageView* source, const lens::RowDone& rowDone) {
    const platform::SourceImagePixels pixels(source->pictureForReading());
    const lens::TLensRow& row = Row();
    renderer_.Render(pixels.pixels(), row, settings_.LensX(), settings_.LensY(),
                     platform::ResultPixelsOf(resultBitmap_), rowDone);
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
