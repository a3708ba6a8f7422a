#pragma once
// The right view of the window and how its pictures are made: the renderer, ResultBitmap, the
// live rows on PaintBox1 while "Start" renders, and the finished view in Image2.  It renders
// with the lens settings as they stand: at a whole focal length the lens table's own row,
// between them the row the lens model gives (from the grid of model rows once it is filled).
// With "Geglättet" ticked it shows the smooth view instead (also above an energy spread of 0),
// made on a worker thread and shown when it is done, unless a newer view has been asked for by
// then.

#include <QImage>
#include <QObject>
#include <QPoint>
#include <memory>
#include <optional>

#include "base/message.h"
#include "lens/lens_table.h"
#include "lens/lens_view_renderer.h"
#include "lens/model_row_grid.h"
#include "platform/focal_view.h"
#include "ui/smooth_view_worker.h"

class ColouredResult;
class ImageView;
class LensSettings;
class PaintBox;

// Why no view through the lens is made without the lens table.
inline constexpr base::Text kNoLensTableMessage = GERMAN_TEXT(
    "ResultView",
    "Die Linsentabelle konnte beim Start nicht geladen werden. Ohne sie kann keine Ansicht durch "
    "die Linse berechnet werden");

class ResultView : public QObject {
    Q_OBJECT
public:
    // image and paintBox are the right view's layers; they and settings outlive this object.
    ResultView(const LensSettings& settings, ImageView* image, PaintBox* paintBox,
               QObject* parent = nullptr);
    ~ResultView() override;

    // The lens table to render with; none is rendered before it is given.  It must outlive
    // this object.
    void UseTable(const lens::TLensTable& table) { table_ = &table; }
    bool hasTable() const { return table_ != nullptr; }

    // Makes ResultBitmap anew: white, the size of the paint box.
    void CreateResultBitmap();
    QImage& ResultBitmap() { return resultBitmap_; }

    // "Start": renders the view through the lens of source's picture into ResultBitmap, showing
    // the rows on the paint box while they are done, then draws it into the result view.  Throws
    // base::Error for a source that is not a bitmap, with nothing written.  The smooth view is
    // only asked for: it is shown when the worker has made it.
    void RenderRowByRow(ImageView* source);
    // The same view, shown only when finished.
    void ShowViewNow(ImageView* source);

    // Views of source's picture as the settings stand but at any focal length, made on another
    // thread: the frames of an animation.  Throws base::Error for a source that is not a bitmap,
    // and kNoLensTableMessage before a table is given.
    std::unique_ptr<platform::FocalView> FocalViewsOf(ImageView* source) const;
    // The model rows between the whole focal lengths, filled on a thread of their own.
    const lens::optics::ModelRowGrid& modelRowGrid() const { return grid_; }
    // Waits until the smooth view asked for last (if any) has been made, and shows it: for
    // tests and benchmarks, which need to know what is shown.
    void WaitForSmoothView();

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
    void AskForSmoothView(ImageView* source);
    void SmoothViewMade(int requestNumber, const QImage& view);
    void DrawResultView();

    const LensSettings& settings_;
    ImageView* image_;
    PaintBox* paintBox_;
    const lens::TLensTable* table_ = nullptr;
    lens::LensViewRenderer renderer_;
    std::unique_ptr<ColouredResult> coloured_;  // above an energy spread of 0, made on first use
    QImage resultBitmap_;
    std::optional<int> shownTenths_;
    std::optional<QPoint> shownLensCentre_;

    struct ModelRow {
        int tenths;
        lens::TLensRow row;
    };
    std::optional<ModelRow> modelRow_;

    lens::optics::ModelRowGrid grid_;
    // The number of the view asked for last; a smooth view of an earlier one is not shown.
    int newestView_ = 0;
    struct SmoothSettings {
        int tenths = 0;
        QPoint lensCentre;
    };
    SmoothSettings newestSmooth_;  // those of the smooth view asked for last
    bool smoothViewInBitmap_ = false;
    SmoothViewWorker smoothWorker_;  // after the grid, which it uses
};
