#pragma once
// Model rows of one lens model at any focal length without tracing electrons: the rows of a fine
// grid of focal lengths (and with them lens strengths, which follow the focal length on a straight
// line), computed once on a thread of their own, and cubic interpolation between them.  Between
// neighbouring grid rows the entries change so smoothly that the interpolated row lies within
// a few thousandths of a pixel of ComputeModelRowCarefully, as close as ComputeModelRow does.
// The grid reaches beyond the focal lengths 1 to 10, as far as the colour channels of the
// largest energy spread do.
//
// Its owner (the window, the command line, a benchmark) keeps it for as long as rows are
// wanted; until the grid is filled, RowAt computes the row as ComputeModelRow does.  Where the
// standard library has no std::jthread (the browser build's libc++ 14, which runs without
// threads) the grid is filled where it is made, before the constructor returns.
//
// A grid may instead be filled by its owner, row by row (the browser edition's page, with rows
// a worker computes by ComputeGridRow).  Such a grid gives its own row only at exactly a grid
// focal length and computes every other row: it never interpolates, so each row it gives is
// the one ComputeModelRow gives, as magnetlinse-render's rows are.

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>
#include <version>

#include "lens/lens_table.h"
#include "lens/model_row.h"

namespace lens::optics {

class ModelRowGrid {
public:
    // Grid rows a unit of focal length: one every tenth, from -1.5 to 11.5.  The channels of
    // an energy spread of 10 % at focal lengths 1 and 10 lie within, at any voltage.
    static constexpr int kRowsPerFocalLength = 10;
    static constexpr int kShortestTenths = -15;
    static constexpr int kLongestTenths = 115;
    static constexpr int kGridRows = kLongestTenths - kShortestTenths + 1;

    // Starts filling the grid on a thread of its own.  filled, if given, is called on that
    // thread once every row is there (and not at all if the grid is destroyed before).
    explicit ModelRowGrid(const LensModel& model, std::function<void()> filled = {});
    // An empty grid, filled by its owner with SetRow, on the thread that uses it.
    struct FilledByOwner {};
    ModelRowGrid(const LensModel& model, FilledByOwner);
    // Stops the filling after the row in progress.
    ~ModelRowGrid();
    ModelRowGrid(const ModelRowGrid&) = delete;
    ModelRowGrid& operator=(const ModelRowGrid&) = delete;

    bool ready() const { return ready_.load(std::memory_order_acquire); }
    bool filledByOwner() const { return filledByOwner_; }

    // The focal length of grid row index (0 .. kGridRows - 1), as the window's tenths give it:
    // 37 / 10.0, not 1 + 2.7.
    static double GridFocalLength(int index);
    // Grid row index as the grid computes it, wherever it is computed.
    static ModelRow ComputeGridRow(int index, const LensModel& model);
    // Takes grid row index, made by ComputeGridRow of this grid's model, for a grid filled by
    // its owner; once every row is there, the grid is ready.
    void SetRow(int index, const ModelRow& row);
    // Whether the grid has row index.
    bool HasRow(int index) const { return filledByOwner_ ? bool(present_[index]) : ready(); }
    // Blocks until the grid is filled and filled has been called: for callers that have
    // nothing else to do.
    void WaitUntilReady() const;

    // Whether the grid's rows reach a focal length (on the straight line of strengths).
    static bool Covers(double focalLength);
    // The interpolated row at a focal length the grid covers, once the grid is filled; the
    // grid's own row at a grid focal length.  None before, or beyond the grid.  A grid filled by
    // its owner gives its own row at exactly a grid focal length once it has it, and no other.
    std::optional<ModelRow> RowIfReady(double focalLength) const;
    // The same, or else the row of that strength computed as ComputeModelRow computes it.
    ModelRow RowAt(double focalLength) const;
    // The grid's own row of exactly a grid focal length, once the grid has it: the row computed
    // for that focal length, never one interpolated.  None for any other focal length.
    std::optional<ModelRow> ExactRow(double focalLength) const;

private:
    // Fills the rows unless stopRequested says to stop before one.
    void Fill(const std::function<bool()>& stopRequested);

    // The grid's own row of exactly this focal length, if it has it.
    std::optional<ModelRow> OwnRowIfThere(double focalLength) const;

    LensModel model_;
    std::vector<ModelRow> rows_;
    bool filledByOwner_ = false;
    std::vector<bool> present_;  // for a grid filled by its owner: which rows are there
    int rowsPresent_ = 0;
    std::function<void()> filled_;
    std::atomic<bool> ready_{false};
    mutable std::mutex mutex_;
    mutable std::condition_variable finishedChanged_;
    bool finished_ = false;  // filled and told
#if defined(__cpp_lib_jthread)
    std::jthread filler_;  // started last, once everything it uses is there
#endif
};

}  // namespace lens::optics
