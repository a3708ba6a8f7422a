#include "ui/remembered_settings.h"

#include <QByteArray>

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
    return std::make_unique<QSettings>(QStringLiteral("magnetlinse"),
                                       QStringLiteral("Magnetlinse"));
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
