#include "ui/view_sharing.h"

#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeySequence>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>

#include "platform/picture_writer.h"
#include "ui/file_dialogs.h"
#include "ui/handler_connection.h"
#include "ui/lens_settings.h"
#include "ui/result_view.h"

namespace {

const QString kSaveTip = QStringLiteral("Ansicht durch die Linse als Bild speichern (Strg+S)");
const QString kViewTip = QStringLiteral(
    "Ansicht durch die Linse. Rechtsklick: speichern (Strg+S) oder kopieren (Strg+C)");

}  // namespace

ViewSharing::ViewSharing(ResultView& resultView, QWidget* window, QAbstractButton* saveButton,
                         const std::vector<QWidget*>& viewLayers)
    : QObject(window),
      resultView_(resultView),
      window_(window),
      askSavePath_(
          [window](const QString& proposed) { return AskPathToSavePicture(window, proposed); }),
      folder_(QDir::homePath()) {
    ConnectHandler(saveButton, &QAbstractButton::clicked, this, [this] { SaveView(); });
    saveButton->setToolTip(kSaveTip);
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
    QAction* save = viewMenu_->addAction(QStringLiteral("Ansicht speichern…\tStrg+S"));
    ConnectHandler(save, &QAction::triggered, this, [this] { SaveView(); });
    QAction* copy = viewMenu_->addAction(QStringLiteral("Ansicht kopieren\tStrg+C"));
    ConnectHandler(copy, &QAction::triggered, this, [this] { CopyView(); });
    for (QWidget* layer : viewLayers) {
        layer->setToolTip(kViewTip);
        layer->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(layer, &QWidget::customContextMenuRequested, this,
                [this, layer](QPoint at) { viewMenu_->popup(layer->mapToGlobal(at)); });
    }
}

QString ViewSharing::ProposedSavePath() const {
    const QString name = QStringLiteral("magnetlinse-brennweite-%1.png")
                             .arg(LensSettings::FocalLengthText(resultView_.shownFocalTenths()));
    return QDir(folder_).filePath(name);
}

void ViewSharing::SaveView() {
    const QString path = askSavePath_(ProposedSavePath());
    if (path.isEmpty()) return;
    platform::SavePicture(resultView_.shownView(), path, base::WriteProtected::Replace);  // asked about
    folder_ = QFileInfo(path).absolutePath();
}

void ViewSharing::CopyView() { QGuiApplication::clipboard()->setImage(resultView_.shownView()); }
