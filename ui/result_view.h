#pragma once
// The right view of the window and how its pictures are made: the renderer, ResultBitmap, the
// live rows on PaintBox1 while "Start" renders, and the finished view in Image2.  It renders
// with the lens settings as they stand: at a whole focal length the lens table's own row,
// between them the row the lens model gives.

#include <QImage>
#include <QObject>
#include <QPoint>
#include <optional>

#include "lens/lens_table.h"
#include "lens/lens_view_renderer.h"

class ImageView;
class LensSettings;
class PaintBox;

class ResultView : public QObject {
    Q_OBJECT
public:
    // image and paintBox are the right view's layers; they and settings outlive this object.
    ResultView(const LensSettings& settings, ImageView* image, PaintBox* paintBox,
               QObject* parent = nullptr);

    // The lens table to render with; none is rendered before it is given.  It must outlive
    // this object.
    void UseTable(const lens::TLensTable& table) { table_ = &table; }
    bool hasTable() const { return table_ != nullptr; }

    // Makes ResultBitmap anew: white, the size of the paint box.
    void CreateResultBitmap();
    QImage& ResultBitmap() { return resultBitmap_; }

    // "Start": renders the view through the lens of source's picture into ResultBitmap, showing
    // the rows on the paint box while they are done, then draws it into the result view.  Throws
    // base::Error for a source that is not a bitmap, with nothing written.
    void RenderRowByRow(ImageView* source);
    // The same view, shown only when finished.
    void ShowViewNow(ImageView* source);

    // What the right view shows: the last view drawn into it, or white before the first.
    QImage shownView() const;
    // The focal length in tenths and the lens centre of the view shown; before the first, the
    // ones set.
    int shownFocalTenths() const;
    QPoint shownLensCentre() const;

signals:
    // A view has been drawn into the result view.
    void viewShown();

private:
    // The row of the focal length set; a model row is kept until the focal length changes.
    const lens::TLensRow& Row();
    void Render(ImageView* source, const lens::RowDone& rowDone);
    void DrawResultView();

    const LensSettings& settings_;
    ImageView* image_;
    PaintBox* paintBox_;
    const lens::TLensTable* table_ = nullptr;
    lens::LensViewRenderer renderer_;
    QImage resultBitmap_;
    std::optional<int> shownTenths_;
    std::optional<QPoint> shownLensCentre_;

    struct ModelRow {
        int tenths;
        lens::TLensRow row;
    };
    std::optional<ModelRow> modelRow_;
};
