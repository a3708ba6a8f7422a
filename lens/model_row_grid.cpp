/*
 * Gives model rows at any focal length, either traced or from a grid of 131 rows one tenth apart
 * (tenths -15 to 115). A grid is filled either by Fill, on its own jthread or inside the
 * constructor, or by its owner through SetRow. Either way, ready_ is stored with release ordering,
 * then finished_ is set under the mutex and waiters are woken for WaitUntilReady. RowIfReady
 * returns a grid row when the focal length is on the grid and otherwise interpolates four rows. An
 * owner-filled grid only ever returns exact rows, and RowAt traces whenever the grid gives
 * nothing.
 */
#include "lens/model_row_grid.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace lens::optics {

namespace {

// The row of any focal length on the straight line of strengths, as ComputeModelRow gives it
// within 1 .. 10.
ModelRow ComputeRowOfFocalLength(double focalLength, const LensModel& model) {
    // Focal length f is row 11 - f on the line of strengths, so 1.0 is row 10 and 3.7 is row 7.3;
    // grid lengths such as -1.5 give rows beyond 10.
    return ComputeModelRowOfStrength(LensStrengthOfRow(11 - focalLength, model), model);
}

// Within this of a grid focal length (in grid steps) a focal length takes the grid's row:
// 3.7 is not exactly 37 tenths in binary.
constexpr double kOnGrid = 1e-9;

// The four-point Lagrange weights of grid rows first .. first + 3 at position t (0 .. 3)
// counted from the first.
std::array<double, 4> CubicWeights(double t) {
    // These are Lagrange weights for nodes 0..3 and they sum to 1; at t = 1.5 they are (-0.0625,
    // 0.5625, 0.5625, -0.0625).
    return {-(t - 1) * (t - 2) * (t - 3) / 6, t * (t - 2) * (t - 3) / 2, -t * (t - 1) * (t - 3) / 2,
            t * (t - 1) * (t - 2) / 6};
}

}  // namespace

ModelRowGrid::ModelRowGrid(const LensModel& model, std::function<void()> filled)
    : model_(model), rows_(kGridRows), filled_(std::move(filled)) {
#if defined(__cpp_lib_jthread)
    // The thread checks stop before each row, so the destructor's request_stop takes effect after
    // the row in progress.
    filler_ = std::jthread(
        [this](std::stop_token stop) { Fill([&stop] { return stop.stop_requested(); }); });
#else
    // Without jthread, filled_ runs before the constructor returns.
    Fill([] { return false; });
#endif
}

ModelRowGrid::ModelRowGrid(const LensModel& model, FilledByOwner)
    : model_(model), rows_(kGridRows), filledByOwner_(true), present_(kGridRows, false) {}

double ModelRowGrid::GridFocalLength(int index) {
    // Index 52 gives 37 / 10.0 = 3.7, the same double that the window's tenths produce.
    return static_cast<double>(kShortestTenths + index) / kRowsPerFocalLength;
}

ModelRow ModelRowGrid::ComputeGridRow(int index, const LensModel& model) {
    return ComputeRowOfFocalLength(GridFocalLength(index), model);
}

void ModelRowGrid::SetRow(int index, const ModelRow& row) {
    rows_[index] = row;
    // Setting a row again replaces it without counting it twice.
    if (!present_[index]) {
        present_[index] = true;
        ++rowsPresent_;
    }
    // The ready() test wakes waiters only once, even if rows are set again after the grid is full.
    if (rowsPresent_ < kGridRows || ready()) return;
    ready_.store(true, std::memory_order_release);
    {
        const std::lock_guard lock(mutex_);
        finished_ = true;
    }
    finishedChanged_.notify_all();
}

std::optional<ModelRow> ModelRowGrid::OwnRowIfThere(double focalLength) const {
    if (!Covers(focalLength)) return std::nullopt;
    // 3.7 gives lround(37) + 15 = 52; the exact comparison below rejects anything like 3.7000001.
    const auto index =
        static_cast<int>(std::lround(focalLength * kRowsPerFocalLength)) - kShortestTenths;
    if (index < 0 || index >= kGridRows || (filledByOwner_ ? !present_[index] : !ready()) ||
        GridFocalLength(index) != focalLength)
        return std::nullopt;
    return rows_[index];
}

std::optional<ModelRow> ModelRowGrid::ExactRow(double focalLength) const {
    return OwnRowIfThere(focalLength);
}

ModelRowGrid::~ModelRowGrid() {
#if defined(__cpp_lib_jthread)
    if (filler_.joinable()) {  // a grid filled by its owner has no thread
        filler_.request_stop();
        filler_.join();
    }
#endif
}

void ModelRowGrid::Fill(const std::function<bool()>& stopRequested) {
    for (int i = 0; i < kGridRows; ++i) {
        if (stopRequested()) return;
        rows_[i] = ComputeRowOfFocalLength(GridFocalLength(i), model_);
    }
    // ready_ is set before filled_ runs, so the callback sees a ready grid; finished_ is set after
    // it, so WaitUntilReady returns only once the callback is done.
    ready_.store(true, std::memory_order_release);
    if (filled_) filled_();
    {
        const std::lock_guard lock(mutex_);
        finished_ = true;
    }
    finishedChanged_.notify_all();
}

void ModelRowGrid::WaitUntilReady() const {
    std::unique_lock lock(mutex_);
    finishedChanged_.wait(lock, [this] { return finished_; });
}

bool ModelRowGrid::Covers(double focalLength) {
    return focalLength * kRowsPerFocalLength >= kShortestTenths - kOnGrid &&
           focalLength * kRowsPerFocalLength <= kLongestTenths + kOnGrid;
}

std::optional<ModelRow> ModelRowGrid::RowIfReady(double focalLength) const {
    if (filledByOwner_) return OwnRowIfThere(focalLength);
    if (!ready() || !Covers(focalLength)) return std::nullopt;
    // For 3.75 the position is 52.5, so first is 51 and t is 1.5. The clamp keeps rows first ..
    // first + 3 inside the grid, so t can reach 0 or 3 at the ends.
    const double position = focalLength * kRowsPerFocalLength - kShortestTenths;
    const double nearest = std::round(position);
    if (std::abs(position - nearest) < kOnGrid) return rows_[static_cast<int>(nearest)];
    const int first = std::clamp(static_cast<int>(std::floor(position)) - 1, 0, kGridRows - 4);
    const std::array<double, 4> w = CubicWeights(position - first);
    ModelRow row;
    for (int radius = 1; radius <= lens::kLensRadii; ++radius) {
        ModelEntry& entry = row[radius];
        for (int k = 0; k < 4; ++k) {
            entry.radial += w[k] * rows_[first + k][radius].radial;
            entry.tangential += w[k] * rows_[first + k][radius].tangential;
        }
    }
    return row;
}

ModelRow ModelRowGrid::RowAt(double focalLength) const {
    if (std::optional<ModelRow> row = RowIfReady(focalLength)) return *row;
    return ComputeRowOfFocalLength(focalLength, model_);
}

}  // namespace lens::optics
