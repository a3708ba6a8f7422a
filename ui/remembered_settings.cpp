/*
 * Ties settings in a QSettings INI store to the live objects they belong to. Each Remember call
 * names a key, an owner, a getter and a setter that convert to and from the stored value, and the
 * owner's change signal. Each Remember* method registers the keys of one part of the window. The
 * Read specialisations accept only the stored types they can use and give nothing for anything
 * else. StoreAt refuses a path whose file is unusable before QSettings reads it.
 */
#include "ui/remembered_settings.h"

#include <sys/stat.h>

#include <QByteArray>
#include <QFile>
#include <QStandardPaths>
#include <QStringList>
#include <cerrno>
#include <stdexcept>

#include "ui/animation_saving.h"
#include "ui/last_folder.h"
#include "ui/lens_settings.h"
#include "ui/paths_window.h"
#include "ui/picture_opening.h"
#include "ui/scene_sharing.h"
#include "ui/view_sharing.h"

namespace {

// A folder's path lives in a LastFolder.
void RememberFolder(RememberedSettings& remembered, const QString& key, LastFolder& folder) {
    // The key holds the folder's path as text, given back through setPath.
    remembered.Remember(key, &folder, &LastFolder::path, &LastFolder::setPath,
                        &LastFolder::pathChanged);
}

// A number is kept as its shortest exact text; the owner's setter refuses one out of range.
template <typename Owner>
void RememberNumber(RememberedSettings& remembered, const QString& key, Owner* owner,
                    double (Owner::*get)() const, void (Owner::*set)(double),
                    void (Owner::*changed)()) {
    // Seventeen significant digits give back the same double: 0.1 is stored as 0.10000000000000001
    // and reads back as exactly 0.1.
    remembered.Remember(
        key, owner, [get](const Owner& o) { return QString::number((o.*get)(), 'g', 17); },
        [set](Owner& o, const QString& text) {
            // Text that is not a number throws before the setter is called, so the owner keeps its
            // value.
            bool ok = false;
            const double value = text.toDouble(&ok);
            if (!ok) throw std::invalid_argument("no number");
            (o.*set)(value);
        },
        changed);
}

// The lens centre as "x,y" in picture pixels.
QString PointText(QPoint point) { return QStringLiteral("%1,%2").arg(point.x()).arg(point.y()); }

// Exactly two integer parts are needed: 12,34 gives (12, 34), while 12 or 1,2,3 throw. value()
// yields an empty, failing part where one is missing, instead of reading past the list.
QPoint PointOfText(const QString& text) {
    const QStringList parts = text.split(QLatin1Char(','));
    bool xOk = false, yOk = false;
    const QPoint point(parts.value(0).toInt(&xOk), parts.value(1).toInt(&yOk));
    if (parts.size() != 2 || !xOk || !yOk) throw std::invalid_argument("no point");
    return point;
}

}  // namespace

// An INI store gives back values read from its file as text, so after a restart a bool comes back
// as the string true or false. Any other text or type counts as nothing stored.
template <>
std::optional<bool> RememberedSettings::Read<bool>(const QString& key) const {
    const QVariant value = store_->value(key);
    if (value.typeId() == QMetaType::Bool) return value.toBool();
    if (value.typeId() != QMetaType::QString) return std::nullopt;
    if (value.toString() == QLatin1String("true")) return true;
    if (value.toString() == QLatin1String("false")) return false;
    return std::nullopt;
}

// Only a string counts; a missing key gives an invalid QVariant and so no value.
template <>
std::optional<QString> RememberedSettings::Read<QString>(const QString& key) const {
    const QVariant value = store_->value(key);
    if (value.typeId() != QMetaType::QString) return std::nullopt;
    return value.toString();
}

// Only a byte array counts, as saveGeometry gives for the paths window's place.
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
    // An existing path must be a regular file no larger than kLargestStoreBytes. A missing one is
    // accepted, since nothing is read. Any other stat failure, such as no permission, refuses the
    // store. A directory at the path, or a file one byte over the limit, gives nullptr.
    const bool usable = ::stat(QFile::encodeName(path).constData(), &info) == 0
                            ? S_ISREG(info.st_mode) && info.st_size <= kLargestStoreBytes
                            : errno == ENOENT;
    if (!usable) return nullptr;
    return std::make_unique<QSettings>(path, QSettings::IniFormat);
}

RememberedSettings::RememberedSettings(std::unique_ptr<QSettings> store, QObject* parent)
    : QObject(parent), store_(std::move(store)) {}

// The keys are grouped by prefix, which an INI store writes as sections such as [lens].
void RememberedSettings::RememberLens(LensSettings& settings) {
    Remember(QStringLiteral("view/live"), &settings, &LensSettings::isLive, &LensSettings::setLive,
             &LensSettings::liveChanged);
    Remember(
        QStringLiteral("lens/centre"), &settings,
        [](const LensSettings& s) { return PointText(s.lensCentre()); },
        [](LensSettings& s, const QString& text) { s.setLensCentre(PointOfText(text)); },
        &LensSettings::lensCentreChanged);
    // Whole tenths are stored as plain integer text; text that is not an integer throws before
    // setFocalTenths is reached.
    Remember(
        QStringLiteral("lens/focalTenths"), &settings,
        [](const LensSettings& s) { return QString::number(s.focalTenths()); },
        [](LensSettings& s, const QString& text) {
            bool ok = false;
            const int tenths = text.toInt(&ok);
            if (!ok) throw std::invalid_argument("no number");
            s.setFocalTenths(tenths);
        },
        &LensSettings::focalLengthChanged);
    Remember(QStringLiteral("view/smooth"), &settings, &LensSettings::isSmooth,
             &LensSettings::setSmooth, &LensSettings::smoothChanged);
    RememberNumber(*this, QStringLiteral("electrons/voltageKV"), &settings,
                   &LensSettings::voltageKV, &LensSettings::setVoltageKV,
                   &LensSettings::voltageChanged);
    RememberNumber(*this, QStringLiteral("electrons/energySpreadPercent"), &settings,
                   &LensSettings::energySpreadPercent, &LensSettings::setEnergySpreadPercent,
                   &LensSettings::energySpreadChanged);
    using lens::optics::LensFieldKind;
    // Bell is written as bell and every other kind as loop. Reading accepts only these two names
    // and throws on anything else.
    Remember(
        QStringLiteral("lens/field"), &settings,
        [](const LensSettings& s) {
            return s.field() == LensFieldKind::Bell ? QStringLiteral("bell")
                                                    : QStringLiteral("loop");
        },
        [](LensSettings& s, const QString& name) {
            if (name != QLatin1String("bell") && name != QLatin1String("loop"))
                throw std::invalid_argument("no lens field");
            s.setField(name == QLatin1String("bell") ? LensFieldKind::Bell
                                                     : LensFieldKind::CurrentLoop);
        },
        &LensSettings::fieldChanged);
    Remember(QStringLiteral("lens/currentReversed"), &settings, &LensSettings::isCurrentReversed,
             &LensSettings::setCurrentReversed, &LensSettings::currentDirectionChanged);
    RememberNumber(*this, QStringLiteral("lens/loopRadiusMM"), &settings,
                   &LensSettings::loopRadiusMM, &LensSettings::setLoopRadiusMM,
                   &LensSettings::loopRadiusChanged);
}

void RememberedSettings::RememberOpening(PictureOpening& opening) {
    RememberFolder(*this, QStringLiteral("open/folder"), opening.folder());
}

void RememberedSettings::RememberSaving(ViewSharing& sharing) {
    RememberFolder(*this, QStringLiteral("save/folder"), sharing.folder());
    Remember(QStringLiteral("save/fileType"), &sharing, &ViewSharing::fileType,
             &ViewSharing::setFileType, &ViewSharing::fileTypeChanged);
}

void RememberedSettings::RememberAnimation(AnimationSaving& saving) {
    RememberFolder(*this, QStringLiteral("animation/folder"), saving.folder());
}

void RememberedSettings::RememberScenes(SceneSharing& sharing) {
    RememberFolder(*this, QStringLiteral("scene/folder"), sharing.folder());
    Remember(QStringLiteral("scene/pageAddress"), &sharing, &SceneSharing::pageAddress,
             &SceneSharing::setPageAddress, &SceneSharing::pageAddressChanged);
}

// The place is the byte array from saveGeometry, handed back to restoreGeometry, with placeChanged
// as its change signal.
void RememberedSettings::RememberPathsWindow(PathsWindow& window) {
    RememberFolder(*this, QStringLiteral("paths/folder"), window.folder());
    Remember(QStringLiteral("paths/place"), &window, &QWidget::saveGeometry,
             &QWidget::restoreGeometry, &PathsWindow::placeChanged);
}
