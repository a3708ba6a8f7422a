#pragma once
// What the program remembers from one run to the next, kept in a QSettings store: the lens
// (centre, focal length, field, current's direction, loop radius), live mode, the smooth view,
// the electrons' voltage and energy spread, the folders last opened from and saved into (views
// and animations), the file type saved last and the paths window's place.  Each remembered value is
// one line in the Remember... functions: at the call its remembered value is given to its owner,
// and from then on every change is written.  A value that is missing, of the wrong kind or refused
// by its owner leaves the owner as it starts, and a store that cannot be read or written is not
// read or written: nothing stops the program.

#include <QByteArray>
#include <QObject>
#include <QSettings>
#include <QString>
#include <QVariant>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

class AnimationSaving;
class LensSettings;
class PathsWindow;
class PictureOpening;
class SceneSharing;
class ViewSharing;

class RememberedSettings : public QObject {
    Q_OBJECT
public:
    // The program's own store, under its name in the user's settings folder
    // ($XDG_CONFIG_HOME/magnetlinse/Magnetlinse.conf), as StoreAt gives it.
    static std::unique_ptr<QSettings> ProgramStore();
    // The store in the file at path, which is taken only while it is a regular file or does not
    // exist yet: none for a named pipe (reading would wait for a writer forever), a device, a
    // folder, ...; the program then starts as without a store and writes nothing.  So too for a
    // file larger than kLargestStoreBytes, which QSettings would read whole.
    static std::unique_ptr<QSettings> StoreAt(const QString& path);
    // The program's own store holds a few hundred bytes.
    static constexpr qint64 kLargestStoreBytes = 64 * 1024;

    explicit RememberedSettings(std::unique_ptr<QSettings> store, QObject* parent = nullptr);

    void RememberLens(LensSettings& settings);
    void RememberOpening(PictureOpening& opening);
    void RememberSaving(ViewSharing& sharing);
    void RememberAnimation(AnimationSaving& saving);
    // The folder of scene files and the browser page's address.
    void RememberScenes(SceneSharing& sharing);
    // The paths window is made on first use; it is remembered from then on.
    void RememberPathsWindow(PathsWindow& window);

    QSettings& store() const { return *store_; }

    // Gives owner the value kept under key (through set), then writes get's value there at
    // every changed signal.  get and set are member functions or callables taking the owner.
    template <typename Owner, typename Get, typename Set, typename Signal>
    void Remember(const QString& key, Owner* owner, Get get, Set set, Signal changed) {
        using Value = std::decay_t<std::invoke_result_t<Get, Owner&>>;
        if (const std::optional<Value> value = Read<Value>(key)) {
            try {
                std::invoke(set, *owner, *value);
            } catch (const std::exception&) {
                // The owner refuses it: it keeps its start value.
            }
        }
        connect(owner, changed, this, [this, key, owner, get] {
            store_->setValue(key, QVariant::fromValue(std::invoke(get, *owner)));
        });
    }

private:
    // The value under key if it is one of Value's kind.
    template <typename Value>
    std::optional<Value> Read(const QString& key) const;

    std::unique_ptr<QSettings> store_;
};

// The kinds of value a setting can have.
template <>
std::optional<bool> RememberedSettings::Read<bool>(const QString& key) const;
template <>
std::optional<QString> RememberedSettings::Read<QString>(const QString& key) const;
template <>
std::optional<QByteArray> RememberedSettings::Read<QByteArray>(const QString& key) const;
