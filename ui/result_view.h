#pragma once
// How the right view's pictures are made: ResultBitmap, the live rows on PaintBox1 while "Start"
// renders, and the finished view, drawn into the shown view that Pictures holds (and Image2
// paints).  Each view is described by
// the lens settings as they stand (LensSettings::ViewOf) and made by one lens::ViewRenderer
// from the window's lens::ViewRows, which hold each field's rows.  The smooth view ("Geglättet") is made on a worker thread
// and shown when it is done, unless a newer view has been asked for by then.

#include <QImage>
#include <QObject>
#include <QPoint>
#include <memory>
#include <optional>

#include "base/message.h"
#include "lens/channel_rows_ahead.h"
#include "lens/lens_table.h"
#include "lens/model_row_grid.h"
#include "lens/view_description.h"
#include "lens/view_renderer.h"
#include "lens/view_rows.h"
#include "lens/scene.h"
#include "pictures/focal_view.h"
#include "ui/lens_settings.h"
#include "ui/smooth_view_worker.h"

class PaintBox;
class Pictures;

// Why no view through the lens is made without the lens table.
inline constexpr base::Text kNoLensTableMessage = GERMAN_TEXT(
    "ResultView",
    "Die Linsentabelle konnte beim Start nicht geladen werden. Ohne sie kann keine Ansicht durch "
    "die Linse berechnet werden");

class ResultView : public QObject {
    Q_OBJECT
public:
    // The views through the lens model are made of the source pictures and drawn into the shown
    // view of pictures; paintBox shows the rows while "Start" renders.  They and settings
    // outlive this object.
    ResultView(const LensSettings& settings, Pictures& pictures, PaintBox* paintBox,
               QObject* parent = nullptr);
    ~ResultView() override;

    // The lens table to render with (a copy is kept); none is rendered before it is given.
    void UseTable(const lens::TLensTable& table);
    bool hasTable() const { return rows_.hasLoopTable(); }

    // Makes ResultBitmap anew: white, the size of the paint box.
    void CreateResultBitmap();
    QImage& ResultBitmap() { return resultBitmap_; }

    // "Start": renders the view through the lens of source's picture into ResultBitmap, showing
    // the rows on the paint box while they are done, then draws it into the result view.  Throws
    // base::Error for a source that is not a bitmap, with nothing written.  The smooth view is
    // only asked for: it is shown when the worker has made it.
    void RenderRowByRow(LensSettings::Source source);
    // The same view, shown only when finished.
    void ShowViewNow(LensSettings::Source source);

    // Views of source's picture as the settings stand but at any focal length, made as the
    // window makes its views (smooth ones too), on any thread: the frames of an animation.
    // Throws base::Error for a source that is not a bitmap, and kNoLensTableMessage before a
    // table is given.
    std::unique_ptr<pictures::FocalView> FocalViewsOf(LensSettings::Source source) const;
    // The rows every view is made with.
    const lens::ViewRows& rows() const { return rows_; }
    // The loop's model rows at the tenths, filled on a thread of their own.
    const lens::optics::ModelRowGrid& modelRowGrid() const { return *rows_.loopGrid(); }
    // Waits until the smooth view asked for last (if any) has been made, and shows it: for
    // tests and benchmarks, which need to know what is shown.
    void WaitForSmoothView();
    // Waits until the rows of the colour channels of the energy spread set are computed for
    // every tenth of the scale (they are computed ahead, on a thread of their own, whenever the
    // spread, the voltage or the field changes): for benchmarks of a slider drag.
    void WaitForChannelRows() { channelRowsAhead_.WaitUntilIdle(); }

    // What the right view shows: the last view drawn into it, or white before the first.
    QImage shownView() const;
    // The focal length in tenths and the lens centre of the view shown; before the first, the
    // ones set.
    int shownFocalTenths() const;
    QPoint shownLensCentre() const;
    // The scene of the view shown, if any.
    std::optional<lens::Scene> shownScene() const {
        return shown_ ? std::optional<lens::Scene>(shown_->scene) : std::nullopt;
    }
    // Whether a view has been shown since the start.
    bool hasShownView() const { return shown_.has_value(); }
    // Whether the view shown was made with the settings and source picture as they are now:
    // "Start" would show it again.
    bool showsCurrentSettings() const;

signals:
    // A view has been drawn into the result view.
    void viewShown();

private:
    // The view of source's picture as the settings stand; throws for a picture that is not a
    // bitmap.
    lens::ViewDescription ViewOf(LensSettings::Source source) const;
    // source names the picture of view, for what the right view shows.
    void Render(const lens::ViewDescription& view, LensSettings::Source source,
                const lens::RowDone& rowDone);
    void AskForSmoothView(lens::ViewDescription view, LensSettings::Source source);
    void SmoothViewMade(int requestNumber, const QImage& view);
    // The bell's grid starts filling as soon as the bell is chosen, before its first view.
    void PrepareRowsOfField();
    // The channels' rows of an energy spread start being computed as soon as it is set.
    void PrepareChannelRows();
    void DrawResultView();
    // Makes ResultBitmap the only holder of its pixels before a view is written into it.
    void UnshareResultBitmap();

    const LensSettings& settings_;
    Pictures& pictures_;
    PaintBox* paintBox_;
    lens::ViewRows rows_;
    lens::ViewRenderer renderer_;
    QImage resultBitmap_;
    QImage spareBitmap_;  // the view shown before, written into next

    // The scene a view was made of and its picture's cache key, for what the right view shows.
    struct ShownScene {
        lens::Scene scene;
        qint64 picture = 0;
        bool SameViewAs(const ShownScene& other) const {
            return scene.SameViewAs(other.scene) && picture == other.picture;
        }
    };
    ShownScene SceneOf(LensSettings::Source source) const;
    std::optional<ShownScene> shown_;
    // The number of the view asked for last; a smooth view of an earlier one is not shown.
    int newestView_ = 0;
    ShownScene newestSmooth_;  // that of the smooth view asked for last
    bool smoothViewInBitmap_ = false;
    lens::ChannelRowsAhead channelRowsAhead_;
    SmoothViewWorker smoothWorker_;  // last: its thread uses the rows
};
