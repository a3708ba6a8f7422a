#include "ui/animation_saving.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeySequence>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPromise>
#include <QPushButton>
#include <QShortcut>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <atomic>
#include <exception>
#include <memory>

#include "base/errors.h"
#include "lens/lens_table.h"
#include "lens/scene_sweep.h"
#include "pictures/animated_gif.h"
#include "pictures/focal_sweep.h"
#include "pictures/focal_view.h"
#include "platform/application.h"
#include "platform/error_box.h"
#include "platform/language.h"
#include "ui/dialog_title.h"
#include "ui/file_dialogs.h"
#include "ui/handler_connection.h"
#include "ui/last_folder.h"
#include "ui/lens_settings.h"
#include "ui/result_view.h"

AnimationSaving::OnClose AskOnClose(QWidget* parent) {
    QMessageBox box(
        QMessageBox::Question,
        QCoreApplication::translate("AnimationSaving", "Animation speichern"),
        QCoreApplication::translate(
            "AnimationSaving",
            "Die Animation wird noch gespeichert. Soll sie fertig gespeichert werden, bevor das "
            "Fenster geschlossen wird, oder soll das Speichern abgebrochen werden? Beim "
            "Abbrechen bleibt keine Datei zurück."),
        QMessageBox::NoButton, parent);
    QPushButton* finish =
        box.addButton(QCoreApplication::translate("AnimationSaving", "Fertig speichern"),
                      QMessageBox::AcceptRole);
    QPushButton* giveUp =
        box.addButton(QCoreApplication::translate("AnimationSaving", "Speichern abbrechen"),
                      QMessageBox::DestructiveRole);
    // Escape loses nothing: the window still closes, once the animation is saved.
    box.setDefaultButton(finish);
    box.setEscapeButton(finish);
    box.exec();
    return box.clickedButton() == giveUp ? AnimationSaving::OnClose::GiveUp
                                         : AnimationSaving::OnClose::Finish;
}

// Giving up and putting the file in place exclude each other: the first of them decides, once,
// so that a cancel coming as the last frame is written either leaves nothing or comes too late.
class AnimationSaving::Decision {
public:
    // From the window.
    void GiveUp() { Settle(State::GivenUp); }
    // From the worker after the last frame: true when the file is to be put in place.
    bool Keep() { return Settle(State::Kept); }
    bool givenUp() const { return state_ == State::GivenUp; }

private:
    enum class State { Open, GivenUp, Kept };
    bool Settle(State decided) {
        State open = State::Open;
        return state_.compare_exchange_strong(open, decided) || open == decided;
    }
    std::atomic<State> state_{State::Open};
};

AnimationSaving::AnimationSaving(const LensSettings& settings, ResultView& resultView,
                                 QWidget* window, QMenu* viewMenu)
    : QObject(window),
      settings_(settings),
      resultView_(resultView),
      window_(window),
      askChoice_([this, window](const Choice& proposed) {
          return AskAnimationChoice(window, proposed, settings_.CurrentScene());
      }),
      askSavePath_(
          [window](const QString& proposed) { return AskPathToSaveAnimation(window, proposed); }),
      askOnClose_([window] { return AskOnClose(window); }),
      folder_(new LastFolder(this)) {
    auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), window);
    ConnectHandler(shortcut, &QShortcut::activated, this, [this] { SaveAnimation(); });
    viewMenu->addSeparator();
    QAction* save = viewMenu->addAction(tr("Animation speichern…\tStrg+Umschalt+S"));
    ConnectHandler(save, &QAction::triggered, this, [this] { SaveAnimation(); });
    connect(&watcher_, &QFutureWatcher<Outcome>::finished, this, &AnimationSaving::Finished);
}

AnimationSaving::~AnimationSaving() {
    watcher_.disconnect(this);
    if (decision_) decision_->GiveUp();
    watcher_.waitForFinished();
}

// A focal length off the scale (of ampere-turns typed) is proposed as its end of the scale.
AnimationSaving::Choice AnimationSaving::ProposedChoice() const {
    lens::Scene shown = settings_.CurrentScene();
    shown.focalLength = std::clamp(shown.focalLength, double(lens::kShortestFocalLength),
                                   double(lens::kLongestFocalLength));
    return ProposedAnimation(lens::SceneSweep::Kind::FocalLength, shown);
}

QString AnimationSaving::ProposedSavePath(const Choice& choice) const {
    return QDir(folder_->path()).filePath(AnimationFileName(choice));
}

void AnimationSaving::SaveAnimation() {
    if (progress_) {
        progress_->raise();
        progress_->activateWindow();
        return;
    }
    // The frames are made from copies of what the window shows now, which may change while
    // they are rendered; a picture that cannot be rendered is refused before anything is asked.
    std::shared_ptr<pictures::FocalView> views = resultView_.FocalViewsOf(settings_.source());
    const lens::Scene shown = settings_.CurrentScene();
    const std::optional<Choice> choice = askChoice_(ProposedChoice());
    if (!choice) return;
    if (const std::optional<int> frame = lens::FirstFrameOutOfRange(shown, SweepOf(*choice)))
        throw base::Error(base::Message(
            GERMAN_TEXT("AnimationSaving",
                        "Bild %1 der Animation läge außerhalb des Bereichs der Linse: die Spule "
                        "trägt höchstens das Dreifache der Durchflutung der Brennweite 1"),
            {base::Decimal(*frame + 1)}));
    const QString path = askSavePath_(ProposedSavePath(*choice));
    if (path.isEmpty()) return;
    Start(std::move(views), shown, *choice, path);
}

void AnimationSaving::Start(std::shared_ptr<pictures::FocalView> views, const lens::Scene& shown,
                            const Choice& choice, const QString& path) {
    const lens::SceneSweep sweep = SweepOf(choice);
    decision_ = std::make_shared<Decision>();
    watcher_.setFuture(QtConcurrent::run([views, shown, sweep,
                                          framesPerSecond = choice.framesPerSecond, path,
                                          decision = decision_, told = frameWritten_,
                                          placed = filePlaced_](QPromise<Outcome>& promise) {
        // Going on after the last frame puts the file in place.
        const auto goOn = [&](int written) {
            promise.setProgressValue(written);
            if (told) told(written);
            return written < sweep.frames ? !decision->givenUp() : decision->Keep();
        };
        Outcome outcome;
        try {
            // The file dialog has asked before a write-protected file is replaced.
            const std::optional<base::NotKept> written = pictures::WriteFrames(
                QFile::encodeName(path).toStdString(), sweep.frames, framesPerSecond,
                [&](int frame) { return views->Render(lens::SceneOfFrame(shown, sweep, frame)); },
                goOn, base::WriteProtected::Replace);
            outcome.saved = written.has_value();
            if (written) outcome.notKept = *written;
        } catch (...) {
            outcome.failure = std::current_exception();
        }
        if (outcome.saved && placed) placed();
        promise.addResult(outcome);
    }));
    savingPath_ = path;
    ShowProgress(choice.frames);
}

// Not modal: the window stays usable while the frames are made.
void AnimationSaving::ShowProgress(int frames) {
    progress_ =
        new QProgressDialog(tr("Animation wird gespeichert…"), tr("Abbrechen"), 0, frames, window_);
    progress_->setWindowTitle(tr("Animation speichern"));
    KeepTitleWhole(progress_);
    progress_->setWindowModality(Qt::NonModal);
    progress_->setAutoClose(false);
    progress_->setAutoReset(false);
    progress_->setValue(0);
    progress_->show();
    connect(&watcher_, &QFutureWatcher<Outcome>::progressValueChanged, progress_,
            &QProgressDialog::setValue);
    connect(progress_, &QProgressDialog::canceled, this,
            [decision = decision_] { decision->GiveUp(); });
}

// The worker's outcome is what is on disk: given up in time, there is no file; kept, the file
// stands, whether or not a cancel came after.
void AnimationSaving::Finished() {
    progress_->deleteLater();
    progress_ = nullptr;
    const Outcome outcome = watcher_.result();
    if (outcome.saved) folder_->Follow(savingPath_);
    emit finished(outcome.saved);
    // The failure of a frame rendered after a cancel is no news to the user.
    if (outcome.failure && !decision_->givenUp())
        platform::RunHandler([&] { std::rethrow_exception(outcome.failure); });
    platform::ShowNotKept(outcome.notKept);
    if (closeWhenEnded_) {
        closeWhenEnded_ = false;
        window_->close();
    }
}

bool AnimationSaving::DelayClose() {
    if (!isSaving()) return false;
    const OnClose answer = askOnClose_();
    if (!isSaving()) return false;  // it ended while the question was open
    if (answer == OnClose::GiveUp) {
        decision_->GiveUp();  // the dialog's own cancel tells nobody
        progress_->cancel();
    } else {
        progress_->raise();
        progress_->activateWindow();
    }
    closeWhenEnded_ = true;
    return true;
}
