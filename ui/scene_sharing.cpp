/*
 * Carries scenes between the lens settings and the outside. A scene file sets the picture source
 * first and then the lens values. The current scene goes back out into a file, or becomes a query
 * after the page address. The start scene is kept for a reset. Menu entries and window shortcuts
 * call the same handlers, and the path questions are function members that the setters can
 * replace. Each file opened or saved moves the LastFolder, which proposes where the next question
 * starts.
 */
#include "ui/scene_sharing.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QInputDialog>
#include <QKeySequence>
#include <QMenu>
#include <QShortcut>
#include <QWidget>

#include "base/errors.h"
#include "lens/scene_file.h"
#include "lens/scene_query.h"
#include "platform/error_box.h"
#include "ui/file_dialogs.h"
#include "ui/handler_connection.h"
#include "ui/last_folder.h"
#include "ui/lens_settings.h"

namespace {

// Paths reach the scene file functions in the file system's 8-bit encoding; OpenScene reverses it
// with QFile::decodeName for the picture path.
std::string Bytes(const QString& path) { return QFile::encodeName(path).toStdString(); }

}  // namespace

// Parented to the window, the object is deleted with it and owns the LastFolder; the start scene
// is the settings' scene at construction.
SceneSharing::SceneSharing(LensSettings& settings, QWidget* window, QMenu* viewMenu,
                           LoadOwnPicture load)
    : QObject(window),
      settings_(settings),
      window_(window),
      loadOwnPicture_(std::move(load)),
      askOpenPath_([window](const QString& folder) { return AskPathToOpenScene(window, folder); }),
      askSavePath_(
          [window](const QString& proposed) { return AskPathToSaveScene(window, proposed); }),
      folder_(new LastFolder(this)),
      startScene_(settings.CurrentScene()) {
    CreateActions(viewMenu);
}

void SceneSharing::CreateActions(QMenu* viewMenu) {
    viewMenu->addSeparator();
    // One menu entry and, for a non-empty key sequence, a window-wide shortcut reach the same
    // handler; the text after the tab only labels the entry, and the QShortcut makes the keys
    // work.
    const auto add = [&](const QString& text, QKeySequence keys, auto handler) {
        QAction* action = viewMenu->addAction(text);
        ConnectHandler(action, &QAction::triggered, this, handler);
        if (keys.isEmpty()) return;
        auto* shortcut = new QShortcut(keys, window_);
        ConnectHandler(shortcut, &QShortcut::activated, this, handler);
    };
    add(tr("Szene öffnen…\tStrg+Umschalt+O"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O),
        [this] { AskAndOpenScene(); });
    add(tr("Szene speichern…\tStrg+Alt+S"), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_S),
        [this] { AskAndSaveScene(); });
    add(tr("Link zur Szene kopieren\tStrg+Umschalt+L"),
        QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_L), [this] { CopyLink(); });
    // The empty QKeySequence ends add after the menu entry, so the page address has no shortcut.
    add(tr("Adresse der Browserseite…"), QKeySequence(), [this] { AskPageAddress(); });
}

bool SceneSharing::IsSceneFile(const QString& path) {
    // The extension is compared without regard to case, so NAME.MAGNETLINSE counts too.
    return path.endsWith(QString::fromUtf8(lens::kSceneFileExtension.data(),
                                           lens::kSceneFileExtension.size()),
                         Qt::CaseInsensitive);
}

// The picture first: a picture that cannot be opened leaves the lens as it is.
void SceneSharing::OpenScene(const QString& path) {
    const lens::Scene scene = lens::ReadSceneFile(Bytes(path));
    if (!scene.showsSample()) {
        const QString picture = QFile::decodeName(QByteArray::fromStdString(scene.source));
        loadOwnPicture_(picture);
        settings_.setOwnPicturePath(picture);
        settings_.setSource(LensSettings::Source::Own);
    } else {
        // Every sample source other than kSample2 selects the first sample.
        settings_.setSource(scene.source == lens::Scene::kSample2 ? LensSettings::Source::Sample2
                                                                 : LensSettings::Source::Sample1);
    }
    Apply(scene);
    // The folder follows only once the scene is applied; an exception thrown earlier leaves it
    // where it was.
    folder_->Follow(path);
}

void SceneSharing::StartWithScene(const QString& path) {
    OpenScene(path);
    // TakeStartScene reads the settings after OpenScene, so the start scene holds the values as
    // the settings took them, and startSceneChanged is emitted.
    TakeStartScene();
}

void SceneSharing::TakeStartScene() {
    startScene_ = settings_.CurrentScene();
    emit startSceneChanged();
}

void SceneSharing::Apply(const lens::Scene& scene) {
    try {
        settings_.SetSceneValues(scene);
    } catch (const std::invalid_argument&) {
        // A scene read from its text lies within every range the window takes.
    }
}

void SceneSharing::AskAndOpenScene() {
    const QString path = askOpenPath_(folder_->path());
    // An empty path, as from a cancelled question, opens nothing.
    if (!path.isEmpty()) OpenScene(path);
}

void SceneSharing::AskAndSaveScene() {
    //: A file name.
    const QString proposed = QDir(folder_->path()).filePath(tr("szene.magnetlinse"));
    const QString path = askSavePath_(proposed);
    if (path.isEmpty()) return;
    // The scene is written as the settings stand now; the folder follows the path whatever
    // WriteSceneFile reports, and its NotKept result is then shown.
    const base::NotKept notKept = lens::WriteSceneFile(Bytes(path), settings_.CurrentScene());
    folder_->Follow(path);
    platform::ShowNotKept(notKept);
}

QString SceneSharing::Link() const {
    // With no address set the link is relative: a scene written as focal=3&field=bell gives
    // index.html?focal=3&field=bell.
    const QString page =
        pageAddress_.isEmpty() ? QStringLiteral("index.html") : pageAddress_;
    return page + QLatin1Char('?') +
           QString::fromStdString(lens::WriteSceneQuery(settings_.CurrentScene()));
}

void SceneSharing::CopyLink() { QGuiApplication::clipboard()->setText(Link()); }

void SceneSharing::ResetToStartScene() {
    lens::Scene scene = startScene_;
    // Only the start scene's values return; the source now shown replaces the start one, so the
    // picture stays.
    scene.source = settings_.CurrentScene().source;
    Apply(scene);
}

void SceneSharing::setPageAddress(const QString& address) {
    const QString trimmed = address.trimmed();
    // The address is compared after trimming, so entering the same address with surrounding spaces
    // emits nothing.
    if (trimmed == pageAddress_) return;
    pageAddress_ = trimmed;
    emit pageAddressChanged();
}

void SceneSharing::AskPageAddress() {
    bool accepted = false;
    const QString address = QInputDialog::getText(
        window_, tr("Adresse der Browserseite"),
        tr("Die Adresse der Browserseite, zu der die Links führen (leer: index.html):"),
        QLineEdit::Normal, pageAddress_, &accepted);
    // A cancelled dialog keeps the address; an accepted empty one returns the links to index.html.
    if (accepted) setPageAddress(address);
}
