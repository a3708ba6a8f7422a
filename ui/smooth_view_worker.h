#pragma once
// Makes smooth views on a thread of its own, so that the window never waits for one.  The
// newest request wins: a request made while a view is being made replaces any that still
// waits, and each finished view is handed to the window's thread with the number of its
// request, for the window to drop views of requests it has since replaced.

#include <QImage>
#include <QObject>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

#include "lens/view_rows.h"
#include "lens/view_description.h"
#include "lens/view_renderer.h"

class SmoothViewWorker : public QObject {
    Q_OBJECT
public:
    struct Request {
        int number = 0;
        lens::ViewDescription view;  // its picture's key keeps the mipmap for the same pixels
        lens::ViewRows rows;
    };

    explicit SmoothViewWorker(QObject* parent = nullptr);
    // Waits for the view being made, if any.
    ~SmoothViewWorker() override;

    void Ask(Request request);
    // Blocks until no request waits and none is being made; the views made are then queued
    // for the window's thread.
    void WaitUntilIdle();

signals:
    // On the window's thread.
    void viewMade(int requestNumber, const QImage& view);

private:
    void Run(const std::stop_token& stop);
    QImage Make(const Request& request);

    lens::ViewRenderer renderer_;  // the worker's own
    std::mutex mutex_;
    std::condition_variable changed_;
    std::optional<Request> waiting_;
    bool busy_ = false;
    std::jthread thread_;  // last: it starts once everything it uses is there
};
