#pragma once
// Scenes in the window: a scene file (NAME.magnetlinse) opened from the view's menu, by
// Ctrl+Shift+O or a drop, or named on the command line at the start, sets the lens as the scene
// says (and opens its own picture); the scene as the lens is set is saved into a scene file
// (Ctrl+Alt+S) or copied as the browser edition's link (Ctrl+Shift+L), to the page's address
// set once, else "index.html".  The scene the window started with (the one opened at the start,
// else the window's own start values) is kept: "Zurücksetzen" returns to it, and what differs
// from it can be named.

#include <QObject>
#include <QString>
#include <functional>

#include "lens/scene.h"

class LastFolder;
class LensSettings;
class QMenu;
class QWidget;

class SceneSharing : public QObject {
    Q_OBJECT
public:
    // Loads the picture file at a path as the own picture; throws base::Error.
    using LoadOwnPicture = std::function<void(const QString& path)>;
    using PathQuestion = std::function<QString(const QString& proposed)>;

    // The start scene is the settings' scene as they stand now, until TakeStartScene.
    SceneSharing(LensSettings& settings, QWidget* window, QMenu* viewMenu, LoadOwnPicture load);

    static bool IsSceneFile(const QString& path);

    // Sets the lens as the scene file at path says.  Throws base::Error with the program's
    // message, and changes nothing, for a file that is no scene or whose picture cannot be opened.
    void OpenScene(const QString& path);
    // The same at the start: the scene becomes the start scene too.
    void StartWithScene(const QString& path);
    // The scene as the lens is set now becomes the start scene.
    void TakeStartScene();
    // Asks for a scene file and opens it, or saves the scene into the file asked for.
    void AskAndOpenScene();
    void AskAndSaveScene();
    // The browser edition's link to the scene, onto the clipboard.
    void CopyLink();
    QString Link() const;

    // Returns the lens to the start scene (its picture stays as it is shown).
    void ResetToStartScene();
    const lens::Scene& startScene() const { return startScene_; }

    // The browser page's address, as the user set it ("https://…/index.html"); empty for
    // "index.html".
    QString pageAddress() const { return pageAddress_; }
    void setPageAddress(const QString& address);
    void AskPageAddress();

    LastFolder& folder() const { return *folder_; }
    void setOpenPathQuestion(PathQuestion question) { askOpenPath_ = std::move(question); }
    void setSavePathQuestion(PathQuestion question) { askSavePath_ = std::move(question); }

signals:
    void pageAddressChanged();
    void startSceneChanged();

private:
    void CreateActions(QMenu* viewMenu);
    void Apply(const lens::Scene& scene);

    LensSettings& settings_;
    QWidget* window_;
    LoadOwnPicture loadOwnPicture_;
    PathQuestion askOpenPath_, askSavePath_;
    LastFolder* folder_;
    lens::Scene startScene_;
    QString pageAddress_;
};
