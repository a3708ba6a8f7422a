#include "ui/file_dialogs.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include "platform/picture_fitting.h"

namespace {

struct FileType {
    QString filter;
    QString suffix;
    QStringList extensions;
};

const FileType kSaveTypes[] = {
    {QStringLiteral("PNG-Bild (*.png)"), QStringLiteral("png"), {QStringLiteral("png")}},
    {QStringLiteral("BMP-Bild (*.bmp)"), QStringLiteral("bmp"), {QStringLiteral("bmp")}},
    {QStringLiteral("JPEG-Bild (*.jpg *.jpeg)"),
     QStringLiteral("jpg"),
     {QStringLiteral("jpg"), QStringLiteral("jpeg")}},
};

// The type of a file name's extension; PNG for any other.
const FileType& TypeOfPath(const QString& path) {
    const QString extension = QFileInfo(path).suffix().toLower();
    for (const FileType& type : kSaveTypes)
        if (type.extensions.contains(extension)) return type;
    return kSaveTypes[0];
}

// The program's texts are German; the toolkit's dialog takes the labels it has room for.
void SetUpDialog(QFileDialog& dialog, const QString& acceptLabel) {
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setLabelText(QFileDialog::Accept, acceptLabel);
    dialog.setLabelText(QFileDialog::Reject, QStringLiteral("Abbrechen"));
    dialog.setLabelText(QFileDialog::FileName, QStringLiteral("Dateiname:"));
    dialog.setLabelText(QFileDialog::FileType, QStringLiteral("Dateityp:"));
    dialog.setLabelText(QFileDialog::LookIn, QStringLiteral("Suchen in:"));
}

QString SuffixOfFilter(const QString& filter) {
    for (const FileType& type : kSaveTypes)
        if (type.filter == filter) return type.suffix;
    return kSaveTypes[0].suffix;
}

// When the user picks another file type, the name typed so far takes its extension, so that
// the type chosen is the type written.  The name field is the dialog's "fileNameEdit".
void FollowFileType(QFileDialog& dialog) {
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& f) {
        const QString suffix = SuffixOfFilter(f);
        dialog.setDefaultSuffix(suffix);
        auto* nameField = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (!nameField || nameField->text().isEmpty()) return;
        const QString base = QFileInfo(nameField->text()).completeBaseName();
        nameField->setText(base + '.' + suffix);
    });
}

bool AgreesToReplace(QWidget* parent, const QString& path) {
    QMessageBox box(QMessageBox::Question, QStringLiteral("Ansicht speichern"),
                    QStringLiteral("Die Datei \"%1\" gibt es schon. Soll sie ersetzt werden?")
                        .arg(QFileInfo(path).fileName()),
                    QMessageBox::NoButton, parent);
    QPushButton* replace = box.addButton(QStringLiteral("Ersetzen"), QMessageBox::AcceptRole);
    box.addButton(QStringLiteral("Abbrechen"), QMessageBox::RejectRole);
    box.exec();
    return box.clickedButton() == replace;
}

}  // namespace

QString OpenFilter() {
    return QStringLiteral("Bilder (%1)").arg(platform::FittablePicturePatterns().join(' '));
}

QString AskPathToSavePicture(QWidget* parent, const QString& proposedPath) {
    QFileDialog dialog(parent, QStringLiteral("Ansicht speichern"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    SetUpDialog(dialog, QStringLiteral("Speichern"));
    // The dialog's own question would be in English.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    QStringList filters;
    for (const FileType& type : kSaveTypes) filters << type.filter;
    dialog.setNameFilters(filters);
    const FileType& proposedType = TypeOfPath(proposedPath);
    dialog.selectNameFilter(proposedType.filter);
    dialog.setDefaultSuffix(proposedType.suffix);
    dialog.setDirectory(QFileInfo(proposedPath).absolutePath());
    dialog.selectFile(QFileInfo(proposedPath).fileName());
    FollowFileType(dialog);
    while (dialog.exec() == QDialog::Accepted) {
        const QString path = dialog.selectedFiles().value(0);
        if (!QFileInfo::exists(path) || AgreesToReplace(parent, path)) return path;
    }
    return {};
}

QString AskPathToOpenPicture(QWidget* parent, const QString& folder) {
    QFileDialog dialog(parent, QStringLiteral("Bild öffnen"), folder);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    SetUpDialog(dialog, QStringLiteral("Öffnen"));
    dialog.setNameFilters({OpenFilter(), QStringLiteral("Alle Dateien (*)")});
    if (dialog.exec() != QDialog::Accepted) return {};
    return dialog.selectedFiles().value(0);
}
