#pragma once
// The rows of a view shared between two threads: the caller's and one helper made once, which
// waits between views.  The renderers' rows are independent of each other, so two bands of rows
// made side by side give the same pixels as one pass.  Where the build has no threads (the
// browser edition) or the processor one core, the caller makes every row itself.

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace lens {

class RowBands {
public:
    // Work on rows yBegin .. yEnd - 1.
    using Work = std::function<void(int yBegin, int yEnd)>;

    RowBands();
    // Waits for the helper to finish and stop.
    ~RowBands();
    RowBands(const RowBands&) = delete;
    RowBands& operator=(const RowBands&) = delete;

    // Runs work on rows yBegin .. yEnd - 1 in two bands, the lower one on the helper, and returns
    // once both are done.  Not to be called by two threads at a time.
    void Split(int yBegin, int yEnd, const Work& work);

private:
    void Help();

    std::mutex mutex_;
    std::condition_variable changed_;
    const Work* work_ = nullptr;  // the helper's band while it has one
    int bandBegin_ = 0, bandEnd_ = 0;
    bool stop_ = false;
#if !defined(__EMSCRIPTEN__) || defined(__EMSCRIPTEN_PTHREADS__)
    std::thread helper_;  // last: it starts once everything it uses is there
#endif
};

}  // namespace lens
