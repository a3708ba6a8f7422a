#include "ui/remembered_settings.h"

#include <sys/stat.h>

#include <QByteArray>
#include <QFile>
#include <QStandardPaths>
#include <cerrno>

#include "ui/last_folder.h"
#include "ui/lens_settings.h"
#include "ui/paths_window.h"
#include "ui/picture_opening.h"
#include "ui/view_sharing.h"

namespace {

// A folder's path lives in a LastFolder.
void RememberFolder(RememberedSettings& remembered, const QString& key, LastFolder& folder) {
    remembered.Remember(key, &folder, &LastFolder::path, &LastFolder::setPath,
                        &LastFolder::pathChanged);
}

}  // namespace

template <>
std::optional<bool> RememberedSettings::Read<bool>(const QString& key) const {
    const QVariant value = store_->value(key);
    if (value.typeId() == QMetaType::Bool) return value.toBool();
    if (value.typeId() != QMetaType::QString) return std::nullopt;
    if (value.toString() == QLatin1String("true")) return true;
    if (value.toString() == QLatin1String("false")) return false;
    return std::nullopt;
}

template <>
std::optional<QString> RememberedSettings::Read<QString>(const QString& key) const {
    const QVariant value = store_->value(key);
    if (value.typeId() != QMetaType::QString) return std::nullopt;
    return value.toString();
}

template <>
std::optional<QByteArray> RememberedSettings::Read<QByteArray>(const QString& key) const {
    const QVariant value = store_->value(key);
    if (value.typeId() != QMetaType::QByteArray) return std::nullopt;
    return value.toByteArray();
}

std::unique_ptr<QSettings> RememberedSettings::ProgramStore() {
    // Where QSettings puts the store of this organisation and application.
    return StoreAt(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                   QStringLiteral("/magnetlinse/Magnetlinse.conf"));
}

std::unique_ptr<QSettings> RememberedSettings::StoreAt(const QString& path) {
    // QSettings reads the file as soon as it is made.
    struct stat info {};
    const bool usable = ::stat(QFile::encodeName(path).constData(), &info) == 0
                            ? S_ISREG(info.st_mode)
                            : errno == ENOENT;
    if (!usable) return nullptr;
    return std::make_unique<QSettings>(path, QSettings::IniFormat);
}

RememberedSettings::RememberedSettings(std::unique_ptr<QSettings> store, QObject* parent)
    : QObject(parent), store_(std::move(store)) {}

void RememberedSettings::RememberLens(LensSettings& settings) {
    Remember(QStringLiteral("view/live"), &settings, &LensSettings::isLive, &LensSettings::setLive,
             &LensSettings::liveChanged);
}

void RememberedSettings::RememberOpening(PictureOpening& opening) {
    RememberFolder(*this, QStringLiteral("open/folder"), opening.folder());
}

void RememberedSettings::RememberSaving(ViewSharing& sharing) {
    RememberFolder(*this, QStringLiteral("save/folder"), sharing.folder());
    Remember(QStringLiteral("save/fileType"), &sharing, &ViewSharing::fileType,
             &ViewSharing::setFileType, &ViewSharing::fileTypeChanged);
}

void RememberedSettings::RememberPathsWindow(PathsWindow& window) {
    RememberFolder(*this, QStringLiteral("paths/folder"), window.folder());
    Remember(QStringLiteral("paths/place"), &window, &QWidget::saveGeometry,
             &QWidget::restoreGeometry, &PathsWindow::placeChanged);
}
