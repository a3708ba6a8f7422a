#pragma once
// Opening an own picture without typing its path: Ctrl+O asks for it in a file dialog, and a
// picture file dropped onto the window is taken as well.  Either way the picture, of any kind
// and size, is decoded and fitted into 600 x 600 on a worker thread, so that the window stays
// usable while a large picture is read; the window is handed the outcome on its own thread
// (TForm1::ShowOpenedPicture).  A picture opened while another is still being decoded wins:
// the earlier one is dropped when it is done.

#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>
#include <exception>
#include <functional>
#include <optional>

#include "pictures/picture_fitting.h"

class LastFolder;
class QWidget;
template <typename T>
class QFutureWatcher;

// A picture file as its decoding ended: the fitted picture, or why it could not be read.
struct OpenedPicture {
    std::optional<pictures::FittedPicture> picture;
    std::exception_ptr failure;

    // The fitted picture; throws what the decoding threw.
    pictures::FittedPicture Take() const;
};

class PictureOpening : public QObject {
    Q_OBJECT
public:
    // Takes an opened picture on the window's thread, inside platform::RunHandler.
    using ShowOpened = std::function<void(const QString& path, const OpenedPicture& opened)>;
    // Asks for a picture file, starting in folder; an empty answer means the user cancelled.
    using OpenPathQuestion = std::function<QString(const QString& folder)>;
    // Decodes the picture file at path fitted into 600 x 600, on a worker thread; throws
    // base::Error with the message to show.
    using DecodePicture = std::function<pictures::FittedPicture(const QString& path)>;

    // Connects Ctrl+O and makes the whole window a drop target.  The question starts in the
    // home folder, later in the folder of the picture opened last.
    PictureOpening(QWidget* window, ShowOpened show);
    ~PictureOpening() override;

    void setOpenPathQuestion(OpenPathQuestion question) { askOpenPath_ = std::move(question); }
    void setDecoder(DecodePicture decode) { decode_ = std::move(decode); }
    // Offered each file first: answers whether it opened the file itself (a scene file), so that
    // it is not decoded as a picture.
    using OtherFileOpener = std::function<bool(const QString& path)>;
    void setOtherFileOpener(OtherFileOpener open) { openOther_ = std::move(open); }
    // Where the question starts.
    LastFolder& folder() const { return *folder_; }

    // Asks for a picture file and starts opening it; nothing happens when the user cancels.
    void OpenPicture();
    // Starts opening the dropped files, which must be exactly one local file; anything else
    // throws base::Error with a German message and changes nothing.
    void OpenDroppedFiles(const QList<QUrl>& urls);

    // Drops the picture being decoded, if any: a picture loaded otherwise since ("Bild laden",
    // a scene's picture) wins over it.
    void DropPending();
    // Whether a picture is being decoded.
    bool isOpening() const { return pending_ != nullptr; }
    // Waits until the picture being decoded is done and hands it to the window.
    void FinishOpening();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void AcceptDropsEverywhere();
    void Load(const QString& path);
    void Show(const QString& path, QFutureWatcher<OpenedPicture>* done);

    QWidget* window_;
    ShowOpened show_;
    OpenPathQuestion askOpenPath_;
    DecodePicture decode_;
    OtherFileOpener openOther_;
    LastFolder* folder_;
    QFutureWatcher<OpenedPicture>* pending_ = nullptr;
};
