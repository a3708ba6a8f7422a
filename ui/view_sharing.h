#pragma once
// Keeping and sharing what the right view shows: "Speichern…" (Button6), Ctrl+S and the right
// view's context menu save it into a picture file, Ctrl+C and the menu copy it to the
// clipboard.  What is kept is the result view as it stands; before any rendering that is the
// empty, white view.

#include <QObject>
#include <QString>
#include <functional>
#include <vector>

class LastFolder;
class QAbstractButton;
class QMenu;
class QWidget;
class ResultView;

class ViewSharing : public QObject {
    Q_OBJECT
public:
    // Asks where to save, proposing a path; an empty answer means the user cancelled.
    using SavePathQuestion = std::function<QString(const QString& proposedPath)>;

    // Connects the save button, the window's shortcuts and the menu of the right view's layers.
    // The view is saved into the home folder first; the question is the toolkit's file dialog.
    ViewSharing(ResultView& resultView, QWidget* window, QAbstractButton* saveButton,
                const std::vector<QWidget*>& viewLayers);

    void setSavePathQuestion(SavePathQuestion question) { askSavePath_ = std::move(question); }

    // The path the save question proposes: the folder saved into last, and a name that tells
    // the focal length of the view shown with the extension of the file type saved last, such
    // as magnetlinse-brennweite-3.png or magnetlinse-brennweite-3,7.bmp.
    QString ProposedSavePath() const;

    // The folder saved into last, the home folder before.
    LastFolder& folder() const { return *folder_; }
    // The extension of the file type saved last: "png" (before), "bmp", "jpg" or "jpeg".
    QString fileType() const { return fileType_; }
    // Any other extension is ignored.
    void setFileType(const QString& extension);

    // Asks for a path and writes the view there; nothing happens when the user cancels.  A
    // failure throws with the program's message and leaves any existing file as it was.
    void SaveView();
    // Puts the view on the clipboard as an image.
    void CopyView();

    // The right view's context menu, "Ansicht speichern…" and "Ansicht kopieren".
    QMenu* viewMenu() const { return viewMenu_; }

signals:
    void fileTypeChanged();

private:
    void CreateShortcuts();
    void CreateViewMenu(const std::vector<QWidget*>& viewLayers);

    ResultView& resultView_;
    QWidget* window_;
    SavePathQuestion askSavePath_;
    LastFolder* folder_;
    QString fileType_ = QStringLiteral("png");
    QMenu* viewMenu_ = nullptr;
};
