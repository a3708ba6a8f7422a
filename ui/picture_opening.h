#pragma once
// Opening an own picture without typing its path: Ctrl+O asks for it in a file dialog, and a
// picture file dropped onto the window is taken as well.  Either way the window loads it as an
// own picture of any kind and size, fitted into 600 x 600 (TForm1::LoadOwnPicture).

#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>
#include <functional>

class LastFolder;
class QWidget;

class PictureOpening : public QObject {
    Q_OBJECT
public:
    // Loads the picture file at a path as the own picture.
    using LoadOwnPicture = std::function<void(const QString& path)>;
    // Asks for a picture file, starting in folder; an empty answer means the user cancelled.
    using OpenPathQuestion = std::function<QString(const QString& folder)>;

    // Connects Ctrl+O and makes the whole window a drop target.  The question starts in the
    // home folder, later in the folder of the picture opened last.
    PictureOpening(QWidget* window, LoadOwnPicture load);

    void setOpenPathQuestion(OpenPathQuestion question) { askOpenPath_ = std::move(question); }
    // Where the question starts.
    LastFolder& folder() const { return *folder_; }

    // Asks for a picture file and loads it; nothing happens when the user cancels.
    void OpenPicture();
    // Loads the dropped files, which must be exactly one local file; anything else throws
    // base::Error with a German message and changes nothing.
    void OpenDroppedFiles(const QList<QUrl>& urls);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void AcceptDropsEverywhere();
    void Load(const QString& path);

    QWidget* window_;
    LoadOwnPicture load_;
    OpenPathQuestion askOpenPath_;
    LastFolder* folder_;
};
