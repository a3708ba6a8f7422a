/*
 * Keeps one worker thread that traces coloured channel rows ahead. Prepare stores the newest
 * request under the mutex, replacing one that has not started, and wakes Run. Run takes the
 * request, marks itself busy and calls Compute with the lock released. Compute asks Interrupted
 * before each row, so a newer request or the destructor stops it after the row in progress.
 * WaitUntilIdle waits on the same condition variable until nothing is waiting or busy.
 */
#include "lens/channel_rows_ahead.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

#include "lens/lens_table.h"

namespace lens {

namespace {

constexpr int kTenths = 10;

// The tenths of the scale, the one nearest focalLength first, then outwards on both sides.
std::vector<int> TenthsOutwardFrom(double focalLength) {
    const int first = kShortestFocalLength * kTenths, last = kLongestFocalLength * kTenths;
    // The focal length is rounded to whole tenths and clamped to the scale: 2.34 gives 23. The
    // order is then 23, 24, 22, 25, 21, and so on; once one end is passed, only the other side
    // goes on.
    const int start = std::clamp(static_cast<int>(std::lround(focalLength * kTenths)), first, last);
    std::vector<int> tenths{start};
    for (int step = 1; start - step >= first || start + step <= last; ++step) {
        if (start + step <= last) tenths.push_back(start + step);
        if (start - step >= first) tenths.push_back(start - step);
    }
    return tenths;
}

}  // namespace

ChannelRowsAhead::ChannelRowsAhead() {
#if !defined(__EMSCRIPTEN__) || defined(__EMSCRIPTEN_PTHREADS__)
    // A browser build without threads starts none. Prepare then stores nothing, and WaitUntilIdle
    // returns at once because nothing is ever waiting or busy.
    thread_ = std::thread([this] { Run(); });
#endif
}

ChannelRowsAhead::~ChannelRowsAhead() {
    {
        const std::lock_guard lock(mutex_);
        stop_ = true;
    }
    changed_.notify_all();
#if !defined(__EMSCRIPTEN__) || defined(__EMSCRIPTEN_PTHREADS__)
    thread_.join();
#endif
}

void ChannelRowsAhead::Prepare(const ViewDescription& view, [[maybe_unused]] const ViewRows& rows) {
    if (view.energySpread == 0) return;
#if !defined(__EMSCRIPTEN__) || defined(__EMSCRIPTEN_PTHREADS__)
    ViewDescription like = view;
    // The request carries no picture; the rows depend only on the rest of the view.
    like.picture = {};
    {
        const std::lock_guard lock(mutex_);
        waiting_ = Request{std::move(like), rows};
    }
    changed_.notify_all();
#endif
}

void ChannelRowsAhead::WaitUntilIdle() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !waiting_ && !busy_; });
}

bool ChannelRowsAhead::Interrupted() {
    const std::lock_guard lock(mutex_);
    return stop_ || waiting_.has_value();
}

void ChannelRowsAhead::Run() {
    std::unique_lock lock(mutex_);
    while (true) {
        changed_.wait(lock, [this] { return waiting_ || stop_; });
        if (stop_) return;
        // Taking the request out empties waiting_, so Interrupted reports only a request that
        // arrives later.
        const Request request = *std::exchange(waiting_, std::nullopt);
        busy_ = true;
        // The lock is released while tracing, so Prepare and Interrupted do not block for a whole
        // computation.
        lock.unlock();
        Compute(request);
        lock.lock();
        busy_ = false;
        changed_.notify_all();
    }
}

void ChannelRowsAhead::Compute(const Request& request) {
    const LensRows rows = request.rows.Of(request.view.field);
    ViewDescription view = request.view;
    for (int tenths : TenthsOutwardFrom(view.focalLength)) {
        // Dividing the whole tenths gives exactly the focal length the window sets, so the rows
        // traced are the very ones a view will ask for.
        view.focalLength = tenths / double(kTenths);  // as the window's settings give it
        const ChannelFocalLengths focal = ChannelFocalLengthsOf(view, rows.model());
        for (double channel : {focal.red, focal.blue}) {
            if (Interrupted()) return;
            rows.ModelRow(channel);
        }
    }
}

}  // namespace lens
