#include "ui/file_dialogs.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <iterator>
#include <span>

#include "base/file.h"
#include "pictures/picture_fitting.h"

namespace {

QString Tr(const char* text) { return QCoreApplication::translate("FileDialogs", text); }

struct FileType {
    const char* filter;  // German; shown translated
    QString suffix;
};

const FileType kSaveTypes[] = {
    {QT_TRANSLATE_NOOP("FileDialogs", "PNG-Bild (*.png)"), QStringLiteral("png")},
    {QT_TRANSLATE_NOOP("FileDialogs", "BMP-Bild (*.bmp)"), QStringLiteral("bmp")},
    {QT_TRANSLATE_NOOP("FileDialogs", "JPEG-Bild (*.jpg *.jpeg)"), QStringLiteral("jpg")},
    {QT_TRANSLATE_NOOP("FileDialogs", "SVG-Grafik (*.svg)"), QStringLiteral("svg")},
};
constexpr std::size_t kPictureTypes = 3;  // the raster types; a drawing may be an SVG as well

const FileType kAnimationType = {QT_TRANSLATE_NOOP("FileDialogs", "GIF-Animation (*.gif)"),
                                 QStringLiteral("gif")};

const FileType kSceneType = {QT_TRANSLATE_NOOP("FileDialogs", "Szene (*.magnetlinse)"),
                             QStringLiteral("magnetlinse")};

// The program's texts are German; the toolkit's dialog takes the labels it has room for.
void SetUpDialog(QFileDialog& dialog, const QString& acceptLabel) {
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setLabelText(QFileDialog::Accept, acceptLabel);
    dialog.setLabelText(QFileDialog::Reject,
                        QCoreApplication::translate("FileDialogs", "Abbrechen"));
    dialog.setLabelText(QFileDialog::FileName,
                        QCoreApplication::translate("FileDialogs", "Dateiname:"));
    dialog.setLabelText(QFileDialog::FileType,
                        QCoreApplication::translate("FileDialogs", "Dateityp:"));
    dialog.setLabelText(QFileDialog::LookIn,
                        QCoreApplication::translate("FileDialogs", "Suchen in:"));
}

// The file types a question offers: the raster pictures, and an SVG for a drawing.
std::span<const FileType> SaveTypes(bool drawing) {
    return std::span(kSaveTypes).first(drawing ? std::size(kSaveTypes) : kPictureTypes);
}

QString SuffixOfFilter(const QString& filter) {
    for (const FileType& type : kSaveTypes)
        if (Tr(type.filter) == filter) return type.suffix;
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

// A write-protected file was meant to stay as it is: the question says so.
bool AgreesToReplace(QWidget* parent, const QString& title, const QString& path) {
    const QString question =
        base::IsWriteProtectedFile(QFile::encodeName(path).toStdString())
            ? QCoreApplication::translate(
                  "FileDialogs",
                  "Die Datei \"%1\" ist schreibgeschützt. Soll sie trotzdem ersetzt werden?")
            : QCoreApplication::translate(
                  "FileDialogs", "Die Datei \"%1\" gibt es schon. Soll sie ersetzt werden?");
    QMessageBox box(QMessageBox::Question, title, question.arg(QFileInfo(path).fileName()),
                    QMessageBox::NoButton, parent);
    QPushButton* replace = box.addButton(QCoreApplication::translate("FileDialogs", "Ersetzen"),
                                         QMessageBox::AcceptRole);
    box.addButton(QCoreApplication::translate("FileDialogs", "Abbrechen"), QMessageBox::RejectRole);
    box.exec();
    return box.clickedButton() == replace;
}

// The type among types that a file name's extension stands for; the first for any other.
const FileType& TypeOfPath(std::span<const FileType> types, const QString& path) {
    const QString pattern = QStringLiteral("*.") + QFileInfo(path).suffix().toLower();
    for (const FileType& type : types) {
        const QString patterns = Tr(type.filter).section(QLatin1Char('('), 1).chopped(1);
        if (patterns.split(QLatin1Char(' ')).contains(pattern)) return type;
    }
    return types[0];
}

// The dialog adds the chosen type's extension to a name without one before it answers, so the
// question about an existing file is asked for the name that is written.
QString AskPathToSave(QWidget* parent, const QString& title, const QString& proposedPath,
                      std::span<const FileType> types) {
    QFileDialog dialog(parent, title);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    SetUpDialog(dialog, QCoreApplication::translate("FileDialogs", "Speichern"));
    // The dialog's own question would be in English.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    QStringList filters;
    for (const FileType& type : types) filters << Tr(type.filter);
    dialog.setNameFilters(filters);
    const FileType& proposedType = TypeOfPath(types, proposedPath);
    dialog.selectNameFilter(Tr(proposedType.filter));
    dialog.setDefaultSuffix(proposedType.suffix);
    dialog.setDirectory(QFileInfo(proposedPath).absolutePath());
    dialog.selectFile(QFileInfo(proposedPath).fileName());
    FollowFileType(dialog);
    while (dialog.exec() == QDialog::Accepted) {
        const QString path = dialog.selectedFiles().value(0);
        // A named pipe, a device, ... is refused by the save at once: nothing to ask about.
        const QFileInfo chosen(path);
        if (!chosen.exists() || !chosen.isFile() || AgreesToReplace(parent, title, path))
            return path;
    }
    return {};
}

}  // namespace

QString OpenFilter() {
    return QCoreApplication::translate("FileDialogs", "Bilder (%1)")
        .arg(pictures::FittablePicturePatterns().join(' '));
}

QString AskPathToSavePicture(QWidget* parent, const QString& proposedPath) {
    return AskPathToSave(parent, QCoreApplication::translate("FileDialogs", "Ansicht speichern"),
                         proposedPath, SaveTypes(false));
}

QString AskPathToSaveDrawing(QWidget* parent, const QString& proposedPath) {
    return AskPathToSave(parent, QCoreApplication::translate("FileDialogs", "Bild speichern"),
                         proposedPath, SaveTypes(true));
}

QString AskPathToSaveAnimation(QWidget* parent, const QString& proposedPath) {
    return AskPathToSave(parent, QCoreApplication::translate("FileDialogs", "Animation speichern"),
                         proposedPath, std::span(&kAnimationType, 1));
}

namespace {

// A file to open, of the kinds filter names or any other.
QString AskPathToOpen(QWidget* parent, const QString& title, const QString& folder,
                      const QString& filter) {
    QFileDialog dialog(parent, title, folder);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    SetUpDialog(dialog, QCoreApplication::translate("FileDialogs", "Öffnen"));
    dialog.setNameFilters({filter, QCoreApplication::translate("FileDialogs", "Alle Dateien (*)")});
    if (dialog.exec() != QDialog::Accepted) return {};
    return dialog.selectedFiles().value(0);
}

}  // namespace

QString AskPathToOpenPicture(QWidget* parent, const QString& folder) {
    return AskPathToOpen(parent, QCoreApplication::translate("FileDialogs", "Bild öffnen"), folder,
                         OpenFilter());
}

QString AskPathToSaveScene(QWidget* parent, const QString& proposedPath) {
    return AskPathToSave(parent, QCoreApplication::translate("FileDialogs", "Szene speichern"),
                         proposedPath, std::span(&kSceneType, 1));
}

QString AskPathToOpenScene(QWidget* parent, const QString& folder) {
    return AskPathToOpen(parent, QCoreApplication::translate("FileDialogs", "Szene öffnen"), folder,
                         QCoreApplication::translate("FileDialogs", kSceneType.filter));
}
