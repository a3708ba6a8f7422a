/*
 * Wires the save button, the Ctrl+S and Ctrl+C shortcuts and a context menu on each layer of the
 * right view to two actions. SaveView asks for a path through a replaceable question and writes
 * the result view's image there. CopyView puts that image on the clipboard. The proposed path
 * combines the last folder, the shown focal length and the last file type. Once a picture is
 * written, the folder and, for a known extension, the file type follow the chosen path.
 */
#include "ui/view_sharing.h"

#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeySequence>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>

#include "pictures/picture_writer.h"
#include "platform/error_box.h"
#include "ui/file_dialogs.h"
#include "ui/handler_connection.h"
#include "ui/last_folder.h"
#include "ui/lens_settings.h"
#include "ui/result_view.h"

namespace {}  // namespace

ViewSharing::ViewSharing(ResultView& resultView, QWidget* window, QAbstractButton* saveButton,
                         const std::vector<QWidget*>& viewLayers)
    : QObject(window),
      resultView_(resultView),
      window_(window),
      askSavePath_(
          [window](const QString& proposed) { return AskPathToSavePicture(window, proposed); }),
      folder_(new LastFolder(this)) {
    ConnectHandler(saveButton, &QAbstractButton::clicked, this, [this] { SaveView(); });
    saveButton->setToolTip(tr("Ansicht durch die Linse als Bild speichern (Strg+S)"));
    CreateShortcuts();
    CreateViewMenu(viewLayers);
}

void ViewSharing::CreateShortcuts() {
    auto* save = new QShortcut(QKeySequence::Save, window_);
    ConnectHandler(save, &QShortcut::activated, this, [this] { SaveView(); });
    // In a text field Ctrl+C copies the field's text, as it should.
    auto* copy = new QShortcut(QKeySequence::Copy, window_);
    ConnectHandler(copy, &QShortcut::activated, this, [this] { CopyView(); });
}

// The menu comes up wherever the right view is pressed, whichever of its layers lies on top.
void ViewSharing::CreateViewMenu(const std::vector<QWidget*>& viewLayers) {
    viewMenu_ = new QMenu(window_);
    QAction* save = viewMenu_->addAction(tr("Ansicht speichern…\tStrg+S"));
    ConnectHandler(save, &QAction::triggered, this, [this] { SaveView(); });
    QAction* copy = viewMenu_->addAction(tr("Ansicht kopieren\tStrg+C"));
    ConnectHandler(copy, &QAction::triggered, this, [this] { CopyView(); });
    const QString viewTip =
        tr("Ansicht durch die Linse. Rechtsklick: speichern (Strg+S) oder kopieren (Strg+C)");
    for (QWidget* layer : viewLayers) {
        layer->setToolTip(viewTip);
        layer->setContextMenuPolicy(Qt::CustomContextMenu);
        // Each layer maps the point with its own mapToGlobal, so the menu opens at the pointer
        // whichever layer received the click.
        connect(layer, &QWidget::customContextMenuRequested, this,
                [this, layer](QPoint at) { viewMenu_->popup(layer->mapToGlobal(at)); });
    }
}

QString ViewSharing::ProposedSavePath() const {
    const QString name =
        //: A file name: %1 is the focal length, %2 the file type.
        tr("magnetlinse-brennweite-%1.%2")
            .arg(LensSettings::ShownFocalLengthText(resultView_.shownFocalTenths()), fileType_);
    return QDir(folder_->path()).filePath(name);
}

void ViewSharing::SaveView() {
    const QString path = askSavePath_(ProposedSavePath());
    // An empty path is a cancelled question: nothing is written, and the folder and file type stay
    // as they were.
    if (path.isEmpty()) return;
    const base::NotKept notKept = pictures::SavePicture(resultView_.shownView(), path,
                                                        base::WriteProtected::Replace);  // asked
    // Folder and type follow only after SavePicture returns, so a save that throws changes
    // neither.
    folder_->Follow(path);
    // The suffix is lowered, so "Bild.PNG" sets "png"; a suffix outside the list, such as "tif",
    // leaves the last type.
    setFileType(QFileInfo(path).suffix().toLower());
    platform::ShowNotKept(notKept);
}

void ViewSharing::setFileType(const QString& extension) {
    const QStringList saved{QStringLiteral("png"), QStringLiteral("bmp"), QStringLiteral("jpg"),
                            QStringLiteral("jpeg")};
    // Returning on an equal extension keeps fileTypeChanged from firing when nothing changed.
    if (extension == fileType_ || !saved.contains(extension)) return;
    fileType_ = extension;
    emit fileTypeChanged();
}

void ViewSharing::CopyView() { QGuiApplication::clipboard()->setImage(resultView_.shownView()); }
