/*
 * Splits a range of rows between the calling thread and one helper thread started by the
 * constructor. The two meet through mutex_ and changed_: Split sets work_ and the helper's band,
 * and Help runs that band and clears work_ to hand it back. The destructor sets stop_ and joins,
 * so the helper leaves its loop only between bands.
 */
#include "lens/row_bands.h"

namespace lens {

namespace {

#if !defined(__EMSCRIPTEN__) || defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kHasThreads = true;
#else
constexpr bool kHasThreads = false;
#endif

}  // namespace

RowBands::RowBands() {
#if !defined(__EMSCRIPTEN__) || defined(__EMSCRIPTEN_PTHREADS__)
    // On one core no helper starts, helper_ stays unjoinable, and Split runs every row itself.
    if (std::thread::hardware_concurrency() > 1) helper_ = std::thread([this] { Help(); });
#endif
}

RowBands::~RowBands() {
#if !defined(__EMSCRIPTEN__) || defined(__EMSCRIPTEN_PTHREADS__)
    {
        const std::lock_guard lock(mutex_);
        stop_ = true;
    }
    changed_.notify_all();
    if (helper_.joinable()) helper_.join();
#endif
}

void RowBands::Split(int yBegin, int yEnd, const Work& work) {
    bool helped = false;
#if !defined(__EMSCRIPTEN__) || defined(__EMSCRIPTEN_PTHREADS__)
    helped = helper_.joinable();
#endif
    // A single row or an empty range cannot be halved, so the caller runs it alone.
    if (!kHasThreads || !helped || yEnd - yBegin < 2) return work(yBegin, yEnd);
    // The lower half goes to the helper: rows 0 .. 600 give the helper 0 .. 299 and the caller 300
    // .. 599.
    const int middle = yBegin + (yEnd - yBegin) / 2;
    {
        const std::lock_guard lock(mutex_);
        work_ = &work;
        bandBegin_ = yBegin;
        bandEnd_ = middle;
    }
    changed_.notify_all();
    work(middle, yEnd);
    std::unique_lock lock(mutex_);
    // Returning before Help clears work_ would leave the helper with a reference to work that may
    // already be gone.
    changed_.wait(lock, [this] { return work_ == nullptr; });
}

void RowBands::Help() {
    std::unique_lock lock(mutex_);
    while (true) {
        changed_.wait(lock, [this] { return work_ != nullptr || stop_; });
        if (stop_) return;
        const Work& work = *work_;
        const int begin = bandBegin_, end = bandEnd_;
        lock.unlock();
        work(begin, end);
        lock.lock();
        work_ = nullptr;
        changed_.notify_all();
    }
}

}  // namespace lens
