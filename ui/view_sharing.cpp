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
#include "ui/form1.h"
#include "ui/handler_connection.h"
#include "ui/image_view.h"
#include "ui/paint_box.h"
#include "ui/shape_view.h"

namespace {

const QString kSaveTip = QStringLiteral("Ansicht durch die Linse als Bild speichern (Strg+S)");
const QString kViewTip = QStringLiteral(
    "Ansicht durch die Linse. Rechtsklick: speichern (Strg+S) oder kopieren (Strg+C)");

}  // namespace

ViewSharing::ViewSharing(TForm1& form)
    : QObject(&form),
      form_(form),
      askSavePath_(
          [&form](const QString& proposed) { return AskPathToSavePicture(&form, proposed); }),
      folder_(QDir::homePath()) {
    ConnectHandler(form.Button6, &QPushButton::clicked, this, [this] { SaveView(); });
    form.Button6->setToolTip(kSaveTip);
    CreateShortcuts();
    CreateViewMenu();
}

void ViewSharing::CreateShortcuts() {
    auto* save = new QShortcut(QKeySequence::Save, &form_);
    ConnectHandler(save, &QShortcut::activated, this, [this] { SaveView(); });
    // In a text field Ctrl+C copies the field's text, as it should.
    auto* copy = new QShortcut(QKeySequence::Copy, &form_);
    ConnectHandler(copy, &QShortcut::activated, this, [this] { CopyView(); });
}

// The menu comes up wherever the right view is pressed, whichever of its layers lies on top.
void ViewSharing::CreateViewMenu() {
    viewMenu_ = new QMenu(&form_);
    QAction* save = viewMenu_->addAction(QStringLiteral("Ansicht speichern…\tStrg+S"));
    ConnectHandler(save, &QAction::triggered, this, [this] { SaveView(); });
    QAction* copy = viewMenu_->addAction(QStringLiteral("Ansicht kopieren\tStrg+C"));
    ConnectHandler(copy, &QAction::triggered, this, [this] { CopyView(); });
    for (QWidget* layer :
         {static_cast<QWidget*>(form_.Image2), static_cast<QWidget*>(form_.PaintBox1),
          static_cast<QWidget*>(form_.Shape3)}) {
        layer->setToolTip(kViewTip);
        layer->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(layer, &QWidget::customContextMenuRequested, this,
                [this, layer](QPoint at) { viewMenu_->popup(layer->mapToGlobal(at)); });
    }
}

// Before any rendering the view is empty and white; it is not drawn white for being saved.
QImage ViewSharing::View() const {
    const platform::Picture& view = form_.Image2->picture();
    if (!view.isEmpty()) return view.image;
    QImage white(form_.Image2->size(), QImage::Format_RGB32);
    white.fill(Qt::white);
    return white;
}

QString ViewSharing::ProposedSavePath() const {
    const QString name =
        QStringLiteral("magnetlinse-brennweite-%1.png").arg(form_.UpDown1->position());
    return QDir(folder_).filePath(name);
}

void ViewSharing::SaveView() {
    const QString path = askSavePath_(ProposedSavePath());
    if (path.isEmpty()) return;
    platform::SavePicture(View(), path, base::WriteProtected::Replace);  // asked about
    folder_ = QFileInfo(path).absolutePath();
}

void ViewSharing::CopyView() { QGuiApplication::clipboard()->setImage(View()); }
