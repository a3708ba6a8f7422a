#pragma once
// Saving an animation of the right view as the focal length runs, or the voltage at a fixed coil,
// the coil's current or the lens along a line (AnimationChoice): "Animation speichern…" in the
// right view's context menu and Ctrl+Shift+S ask what runs between which ends, the number of
// frames and the frames a second, then for a file.  Each frame is the view "Start" shows of
// its scene.  The frames are rendered and
// written on a worker thread, one after the other, while a progress dialog shows how far it
// has come; the window stays usable meanwhile.  "Abbrechen" gives up and leaves no file, and
// a failure leaves none either and is shown in the error box.  Giving up and putting the file in
// place exclude each other: whichever comes first decides the outcome, and what is reported is
// what is on disk.  Closing the window while an animation is being saved asks whether to finish
// it or to give it up, and the window closes once it has ended.

#include <QFutureWatcher>
#include <QObject>
#include <QString>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

#include "base/file.h"
#include "lens/scene.h"
#include "ui/animation_choice.h"

class LastFolder;
class LensSettings;
class QMenu;
class QProgressDialog;
class QWidget;
class ResultView;
namespace pictures {
class FocalView;
}

class AnimationSaving : public QObject {
    Q_OBJECT
public:
    using Choice = AnimationChoice;
    // Asks for the animation, proposing one; none means the user cancelled.
    using ChoiceQuestion = std::function<std::optional<Choice>(const Choice& proposed)>;
    // Asks where to save, proposing a path; an empty answer means the user cancelled.
    using SavePathQuestion = std::function<QString(const QString& proposedPath)>;
    // Told on the worker thread after each frame is written, with the number written.
    using FrameWritten = std::function<void(int framesWritten)>;
    // Told on the worker thread once the animation's file is in place.
    using FilePlaced = std::function<void()>;
    // What to do with an animation being saved when the window is to close.
    enum class OnClose { Finish, GiveUp };
    using CloseQuestion = std::function<OnClose()>;

    // Adds the entry to viewMenu and the shortcut to window.  The frames are views of the
    // chosen source's picture as resultView makes them; they all outlive this object.
    AnimationSaving(const LensSettings& settings, ResultView& resultView, QWidget* window,
                    QMenu* viewMenu);
    // Gives up an animation still being saved and waits for the worker to end.
    ~AnimationSaving() override;

    void setChoiceQuestion(ChoiceQuestion question) { askChoice_ = std::move(question); }
    void setSavePathQuestion(SavePathQuestion question) { askSavePath_ = std::move(question); }
    void setFrameWritten(FrameWritten told) { frameWritten_ = std::move(told); }
    void setFilePlaced(FilePlaced told) { filePlaced_ = std::move(told); }
    void setCloseQuestion(CloseQuestion question) { askOnClose_ = std::move(question); }

    // From the focal length set to 1, 40 frames, 10 a second.
    Choice ProposedChoice() const;
    // The folder saved into last (at first the home folder) and a name that tells what runs,
    // such as magnetlinse-brennweite-3,7-bis-1.gif.
    QString ProposedSavePath(const Choice& choice) const;
    // The folder saved into last, the home folder before.
    LastFolder& folder() const { return *folder_; }

    // Asks, then starts saving and returns; nothing happens when the user cancels.  While an
    // animation is being saved, its progress dialog is brought to the front instead.
    void SaveAnimation();
    bool isSaving() const { return progress_ != nullptr; }
    // The progress dialog while an animation is being saved, else none.
    QProgressDialog* progressDialog() const { return progress_; }

    // For the window that is to close: false when nothing is being saved.  Otherwise asks
    // whether to finish the animation or to give it up, closes the window once it has ended
    // either way, and answers true: the window is to stay open until then.
    bool DelayClose();

signals:
    // The animation has been saved (true), or given up or failed (false).
    void finished(bool saved);

private:
    // What the worker ends with: whether the file was saved, and what went wrong if anything.
    struct Outcome {
        bool saved = false;
        std::exception_ptr failure;
        base::NotKept notKept;  // what the saved file could not take over
    };
    // Whether the animation being saved is given up or its file put in place; shared by the
    // window and the worker.
    class Decision;

    void Start(std::shared_ptr<pictures::FocalView> views, const lens::Scene& shown,
               const Choice& choice, const QString& path);
    void ShowProgress(int frames);
    void Finished();

    const LensSettings& settings_;
    ResultView& resultView_;
    QWidget* window_;
    ChoiceQuestion askChoice_;
    SavePathQuestion askSavePath_;
    FrameWritten frameWritten_;
    FilePlaced filePlaced_;
    CloseQuestion askOnClose_;
    LastFolder* folder_;
    QString savingPath_;
    QFutureWatcher<Outcome> watcher_;
    QProgressDialog* progress_ = nullptr;
    std::shared_ptr<Decision> decision_;  // of the animation being saved, or of the last one
    bool closeWhenEnded_ = false;
};

// The toolkit dialog that asks for an animation: from, to, frames and frames a second.
std::optional<AnimationSaving::Choice> AskAnimationChoice(QWidget* parent,
                                                          const AnimationSaving::Choice& proposed);
// The toolkit's question box that asks, as the window closes, whether to finish the animation
// being saved or to give it up.
AnimationSaving::OnClose AskOnClose(QWidget* parent);
