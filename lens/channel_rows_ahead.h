#pragma once
// The rows of the colour channels of an energy spread, computed ahead.  With a spread, each
// focal length's red and blue rows lie between the grid's rows and are traced anew (about 10 ms
// each); a slider drag would trace two every frame.  Asked with a view, this computes on a
// thread of its own the channels' rows of every tenth of the scale, the view's focal length
// first and then outwards, into the rows the view takes them from (LensRows::ModelRow keeps
// them), so that the drag finds them there.  The rows are the very ones a view would compute.

#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <version>

#include "lens/view_description.h"
#include "lens/view_rows.h"

namespace lens {

class ChannelRowsAhead {
public:
    ChannelRowsAhead();
    // Stops after the row in progress.
    ~ChannelRowsAhead();
    ChannelRowsAhead(const ChannelRowsAhead&) = delete;
    ChannelRowsAhead& operator=(const ChannelRowsAhead&) = delete;

    // Computes the rows for views like view (its field, current, voltage and energy spread) from
    // rows; a newer request replaces this one after the row in progress.  Nothing to do without
    // a spread.  Where the build has no threads, nothing is computed ahead.
    void Prepare(const ViewDescription& view, const ViewRows& rows);
    // Blocks until every row asked for is there: for benchmarks, which measure the drag after.
    void WaitUntilIdle();

private:
    struct Request {
        ViewDescription view;  // without its picture
        ViewRows rows;
    };
    void Run();
    // Computes the rows of request, unless a newer one or the end stops it first.
    void Compute(const Request& request);
    bool Interrupted();

    std::mutex mutex_;
    std::condition_variable changed_;
    std::optional<Request> waiting_;
    bool busy_ = false;
    bool stop_ = false;
#if !defined(__EMSCRIPTEN__) || defined(__EMSCRIPTEN_PTHREADS__)
    std::thread thread_;  // last: it starts once everything it uses is there
#endif
};

}  // namespace lens
