#include "ui/picture_opening.h"

#include <QCoreApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QKeySequence>
#include <QMimeData>
#include <QShortcut>
#include <QWidget>
#include <QtConcurrent/QtConcurrentRun>

#include "base/errors.h"
#include "platform/application.h"
#include "platform/dropped_file.h"
#include "ui/file_dialogs.h"
#include "ui/handler_connection.h"
#include "ui/last_folder.h"

pictures::FittedPicture OpenedPicture::Take() const {
    if (failure) std::rethrow_exception(failure);
    return *picture;
}

namespace {

OpenedPicture Decode(const PictureOpening::DecodePicture& decode, const QString& path) {
    OpenedPicture opened;
    try {
        opened.picture = decode(path);
    } catch (...) {
        opened.failure = std::current_exception();
    }
    return opened;
}

}  // namespace

PictureOpening::PictureOpening(QWidget* window, ShowOpened show)
    : QObject(window),
      window_(window),
      show_(std::move(show)),
      askOpenPath_(
          [window](const QString& folder) { return AskPathToOpenPicture(window, folder); }),
      decode_([](const QString& path) { return pictures::OpenFittedPicture(path); }),
      folder_(new LastFolder(this)) {
    auto* open = new QShortcut(QKeySequence::Open, window);
    ConnectHandler(open, &QShortcut::activated, this, [this] { OpenPicture(); });
    AcceptDropsEverywhere();
}

// A drop anywhere on the window, the text fields included, goes to the window itself.
void PictureOpening::AcceptDropsEverywhere() {
    for (QWidget* control : window_->findChildren<QWidget*>()) control->setAcceptDrops(false);
    window_->setAcceptDrops(true);
    window_->installEventFilter(this);
}

void PictureOpening::OpenPicture() {
    const QString path = askOpenPath_(folder_->path());
    if (!path.isEmpty()) Load(path);
}

void PictureOpening::OpenDroppedFiles(const QList<QUrl>& urls) {
    if (urls.size() > 1)
        throw base::Error(GERMAN_TEXT(
            "PictureOpening",
            "Bitte nur eine Datei auf das Fenster ziehen: es kann nur ein Bild auf einmal "
            "geladen werden"));
    if (urls.isEmpty())
        throw base::Error(GERMAN_TEXT(
            "platform", "Nur eine Bilddatei dieses Rechners kann als eigenes Bild geladen werden"));
    Load(platform::LocalPathOfDroppedUrl(urls[0]));
}

// A picture still being decoded when the window goes is waited for: its worker reads a file
// and holds memory that should not outlive the window.
PictureOpening::~PictureOpening() {
    if (pending_) pending_->waitForFinished();
}

void PictureOpening::Load(const QString& path) {
    if (openOther_ && openOther_(path)) return;
    folder_->Follow(path);
    DropPending();  // an earlier picture still being decoded
    pending_ = new QFutureWatcher<OpenedPicture>(this);
    QFutureWatcher<OpenedPicture>* watcher = pending_;
    connect(watcher, &QFutureWatcherBase::finished, this,
            [this, path, watcher] { Show(path, watcher); });
    watcher->setFuture(QtConcurrent::run(Decode, decode_, path));
}

void PictureOpening::DropPending() {
    delete pending_;  // its finished signal goes with it; the worker ends on its own
    pending_ = nullptr;
}

void PictureOpening::FinishOpening() {
    if (!pending_) return;
    pending_->waitForFinished();
    QCoreApplication::sendPostedEvents(pending_);  // delivers its finished signal
}

void PictureOpening::Show(const QString& path, QFutureWatcher<OpenedPicture>* done) {
    const OpenedPicture opened = done->result();
    pending_ = nullptr;
    done->deleteLater();
    platform::RunHandler([&] { show_(path, opened); });
}

bool PictureOpening::eventFilter(QObject* watched, QEvent* event) {
    if (watched != window_) return false;
    switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove:
            // Everything is taken, so that a drop of something else can be explained.
            static_cast<QDragMoveEvent*>(event)->acceptProposedAction();
            return true;
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            drop->acceptProposedAction();
            // Loaded once the drop is over, so that the program that dragged is not kept
            // waiting while the picture loads or a message is shown.
            const QList<QUrl> urls = drop->mimeData()->urls();
            QMetaObject::invokeMethod(
                this, [this, urls] { platform::RunHandler([&] { OpenDroppedFiles(urls); }); },
                Qt::QueuedConnection);
            return true;
        }
        default:
            return false;
    }
}
