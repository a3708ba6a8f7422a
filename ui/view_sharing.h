#pragma once
// Keeping and sharing what the right view shows: "Speichern…" (Button6), Ctrl+S and the right
// view's context menu save it into a picture file, Ctrl+C and the menu copy it to the
// clipboard.  What is kept is the result view as it stands, Image2's picture; before any
// rendering that is the empty, white view.

#include <QObject>
#include <QString>
#include <functional>

class QMenu;
class TForm1;

class ViewSharing : public QObject {
    Q_OBJECT
public:
    // Asks where to save, proposing a path; an empty answer means the user cancelled.
    using SavePathQuestion = std::function<QString(const QString& proposedPath)>;

    // Connects the form's save button, shortcuts and the right view's menu.  The view is saved
    // into the home folder first; the question is the toolkit's file dialog.
    explicit ViewSharing(TForm1& form);

    void setSavePathQuestion(SavePathQuestion question) { askSavePath_ = std::move(question); }

    // The path the save question proposes: the folder saved into last, and a name that tells
    // the focal length, such as magnetlinse-brennweite-3.png.
    QString ProposedSavePath() const;

    // Asks for a path and writes the view there; nothing happens when the user cancels.  A
    // failure throws with the program's message and leaves any existing file as it was.
    void SaveView();
    // Puts the view on the clipboard as an image.
    void CopyView();

    // The right view's context menu, "Ansicht speichern…" and "Ansicht kopieren".
    QMenu* viewMenu() const { return viewMenu_; }

private:
    void CreateShortcuts();
    void CreateViewMenu();
    QImage View() const;

    TForm1& form_;
    SavePathQuestion askSavePath_;
    QString folder_;
    QMenu* viewMenu_ = nullptr;
};
