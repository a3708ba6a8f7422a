/*
 * Keeps the three source pictures and the shown view, gives an empty one a white bitmap when it is
 * first read or drawn into, and signals each change so the image controls repaint.
 */
#include "ui/pictures.h"

#include <QPainter>
#include <utility>

namespace {

pictures::Picture WhiteBitmap(QSize size) {
    QImage white(size, QImage::Format_RGB32);
    white.fill(Qt::white);
    return {pictures::PictureKind::Bitmap, white};
}

}  // namespace

const pictures::Picture& Pictures::sourceForReading(Source source) {
    // Going through setSource keeps the white bitmap and fires sourceReplaced, so the view shows
    // it too.
    if (this->source(source).isEmpty())
        setSource(source, WhiteBitmap(source == Source::Own ? kOwnViewSize : kSampleViewSize));
    return this->source(source);
}

void Pictures::setSource(Source source, pictures::Picture picture) {
    sources_[Index(source)] = std::move(picture);
    emit sourceReplaced(source);
}

void Pictures::DrawView(const QImage& view) {
    // A view that covers the whole shown view is shared, not copied.
    if (view.size() == kResultViewSize && view.format() == QImage::Format_RGB32) {
        shownView_ = {pictures::PictureKind::Bitmap, view};
        emit shownViewChanged();
        return;
    }
    if (shownView_.isEmpty()) shownView_ = WhiteBitmap(kResultViewSize);
    // A smaller view covers only the top-left part, and the rest keeps what earlier views drew.
    QPainter(&shownView_.image).drawImage(0, 0, view);
    emit shownViewChanged();
}
