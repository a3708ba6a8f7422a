/*
 * Renders smooth views on one background thread that is fed through a single waiting slot. Ask
 * overwrites the slot, and Run takes the request out under the mutex. Run then renders with the
 * mutex released and queues viewMade back to this object's thread. The slot and busy_ are only
 * touched under the mutex, and each change is followed by notify_all, which wakes both the thread
 * and WaitUntilIdle.
 */
#include "ui/smooth_view_worker.h"

#include <utility>

#include "pictures/picture_pixels.h"

SmoothViewWorker::SmoothViewWorker(QObject* parent)
    : QObject(parent), thread_([this](std::stop_token stop) { Run(stop); }) {}

SmoothViewWorker::~SmoothViewWorker() {
    {
        const std::lock_guard lock(mutex_);
        // Stop is requested under the lock, so Run cannot test its wait condition between the
        // request and the notify and then sleep through the wake.
        thread_.request_stop();
    }
    changed_.notify_all();
    thread_.join();
}

void SmoothViewWorker::Ask(Request request) {
    {
        const std::lock_guard lock(mutex_);
        waiting_ = std::move(request);
    }
    changed_.notify_all();
}

void SmoothViewWorker::WaitUntilIdle() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !waiting_ && !busy_; });
}

void SmoothViewWorker::Run(const std::stop_token& stop) {
    std::unique_lock lock(mutex_);
    while (true) {
        changed_.wait(lock, [&] { return waiting_ || stop.stop_requested(); });
        if (stop.stop_requested()) return;
        const Request request = *std::exchange(waiting_, std::nullopt);
        busy_ = true;
        lock.unlock();
        const QImage view = Make(request);
        // Queued to the window's thread; dropped if this object is gone by then.
        QMetaObject::invokeMethod(
            this, [this, number = request.number, view] { emit viewMade(number, view); },
            Qt::QueuedConnection);
        lock.lock();
        busy_ = false;
        changed_.notify_all();
    }
}

QImage SmoothViewWorker::Make(const Request& request) {
    // The smooth view writes every pixel.
    QImage view(lens::kViewSize, lens::kViewSize, QImage::Format_RGB32);
    renderer_.Render(request.view, request.rows, pictures::ResultPixelsOf(view));
    return view;
}
