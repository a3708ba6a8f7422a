#include "ui/animation_saving.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QKeySequence>
#include <QLocale>
#include <QMenu>
#include <QProgressDialog>
#include <QPromise>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>
#include <QtConcurrent/QtConcurrentRun>
#include <cmath>
#include <exception>
#include <memory>

#include "lens/lens_table.h"
#include "platform/animated_gif.h"
#include "platform/application.h"
#include "platform/error_box.h"
#include "platform/focal_sweep.h"
#include "platform/focal_view.h"
#include "platform/language.h"
#include "ui/file_dialogs.h"
#include "ui/handler_connection.h"
#include "ui/lens_settings.h"
#include "ui/result_view.h"

namespace {

constexpr int kProposedFrames = 40;
constexpr int kProposedFramesPerSecond = 10;

QDoubleSpinBox* FocalLengthBox(double value, QWidget* parent) {
    auto* box = new QDoubleSpinBox(parent);
    box->setLocale(platform::NumberLocale());
    box->setDecimals(1);
    box->setSingleStep(0.1);
    box->setRange(lens::kShortestFocalLength, lens::kLongestFocalLength);
    box->setValue(value);
    return box;
}

QSpinBox* NumberBox(int lowest, int highest, int value, QWidget* parent) {
    auto* box = new QSpinBox(parent);
    box->setRange(lowest, highest);
    box->setValue(value);
    return box;
}

}  // namespace

std::optional<AnimationSaving::Choice> AskAnimationChoice(QWidget* parent,
                                                          const AnimationSaving::Choice& proposed) {
    QDialog dialog(parent);
    dialog.setWindowTitle(QCoreApplication::translate("AnimationSaving", "Animation speichern"));
    auto* from = FocalLengthBox(proposed.from, &dialog);
    auto* to = FocalLengthBox(proposed.to, &dialog);
    auto* frames = NumberBox(platform::kFewestSweepFrames, platform::kMostSweepFrames,
                             proposed.frames, &dialog);
    auto* framesPerSecond =
        NumberBox(platform::kMinimumFramesPerSecond, platform::kMaximumFramesPerSecond,
                  proposed.framesPerSecond, &dialog);
    auto* buttons = new QDialogButtonBox(&dialog);
    buttons->addButton(QCoreApplication::translate("AnimationSaving", "Weiter…"),
                       QDialogButtonBox::AcceptRole);
    buttons->addButton(QCoreApplication::translate("AnimationSaving", "Abbrechen"),
                       QDialogButtonBox::RejectRole);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto* layout = new QFormLayout(&dialog);
    layout->addRow(QCoreApplication::translate("AnimationSaving", "Brennweite von:"), from);
    layout->addRow(QCoreApplication::translate("AnimationSaving", "bis:"), to);
    layout->addRow(QCoreApplication::translate("AnimationSaving", "Anzahl der Bilder:"), frames);
    layout->addRow(QCoreApplication::translate("AnimationSaving", "Bilder pro Sekunde:"),
                   framesPerSecond);
    layout->addRow(buttons);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return AnimationSaving::Choice{from->value(), to->value(), frames->value(),
                                   framesPerSecond->value()};
}

AnimationSaving::AnimationSaving(const LensSettings& settings, ResultView& resultView,
                                 std::function<ImageView*()> chosenSource, QWidget* window,
                                 QMenu* viewMenu)
    : QObject(window),
      settings_(settings),
      resultView_(resultView),
      chosenSource_(std::move(chosenSource)),
      window_(window),
      askChoice_([window](const Choice& proposed) { return AskAnimationChoice(window, proposed); }),
      askSavePath_(
          [window](const QString& proposed) { return AskPathToSaveAnimation(window, proposed); }),
      folder_(QDir::homePath()) {
    auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), window);
    ConnectHandler(shortcut, &QShortcut::activated, this, [this] { SaveAnimation(); });
    viewMenu->addSeparator();
    QAction* save = viewMenu->addAction(tr("Animation speichern…\tStrg+Umschalt+S"));
    ConnectHandler(save, &QAction::triggered, this, [this] { SaveAnimation(); });
    connect(&watcher_, &QFutureWatcher<Outcome>::finished, this, &AnimationSaving::Finished);
}

AnimationSaving::~AnimationSaving() {
    watcher_.disconnect(this);
    watcher_.cancel();
    watcher_.waitForFinished();
}

AnimationSaving::Choice AnimationSaving::ProposedChoice() const {
    return {settings_.focalLength(), double(lens::kShortestFocalLength), kProposedFrames,
            kProposedFramesPerSecond};
}

QString AnimationSaving::ProposedSavePath(const Choice& choice) const {
    const auto text = [](double focalLength) {
        return LensSettings::FocalLengthText(int(std::lround(focalLength * LensSettings::kTenths)));
    };
    return QDir(folder_).filePath(QStringLiteral("magnetlinse-brennweite-%1-bis-%2.gif")
                                      .arg(text(choice.from), text(choice.to)));
}

void AnimationSaving::SaveAnimation() {
    if (progress_) {
        progress_->raise();
        progress_->activateWindow();
        return;
    }
    // The frames are made from copies of what the window shows now, which may change while
    // they are rendered; a picture that cannot be rendered is refused before anything is asked.
    std::shared_ptr<platform::FocalView> views = resultView_.FocalViewsOf(chosenSource_());
    const std::optional<Choice> choice = askChoice_(ProposedChoice());
    if (!choice) return;
    const QString path = askSavePath_(ProposedSavePath(*choice));
    if (path.isEmpty()) return;
    Start(std::move(views), *choice, path);
}

void AnimationSaving::Start(std::shared_ptr<platform::FocalView> views, const Choice& choice,
                            const QString& path) {
    const platform::FocalSweep sweep{choice.from, choice.to, choice.frames};
    const FrameWritten told = frameWritten_;
    watcher_.setFuture(QtConcurrent::run([views, sweep, framesPerSecond = choice.framesPerSecond,
                                          path, told](QPromise<Outcome>& promise) {
        const auto goOn = [&](int written) {
            promise.setProgressValue(written);
            if (told) told(written);
            return !promise.isCanceled();
        };
        Outcome outcome;
        try {
            // The file dialog has asked before a write-protected file is replaced.
            const std::optional<base::NotKept> written = platform::WriteFocalSweep(
                QFile::encodeName(path).toStdString(), sweep, framesPerSecond,
                [&views](double focalLength) { return views->Render(focalLength); }, goOn,
                base::WriteProtected::Replace);
            outcome.saved = written.has_value();
            if (written) outcome.notKept = *written;
        } catch (...) {
            outcome.failure = std::current_exception();
        }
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
    progress_->setWindowModality(Qt::NonModal);
    progress_->setAutoClose(false);
    progress_->setAutoReset(false);
    progress_->setValue(0);
    progress_->show();
    connect(&watcher_, &QFutureWatcher<Outcome>::progressValueChanged, progress_,
            &QProgressDialog::setValue);
    connect(progress_, &QProgressDialog::canceled, &watcher_, &QFutureWatcher<Outcome>::cancel);
}

// A given-up worker's result is dropped: it either gave up itself or failed, and the user has
// asked for nothing either way.
void AnimationSaving::Finished() {
    progress_->deleteLater();
    progress_ = nullptr;
    const bool hasOutcome = !watcher_.isCanceled() && watcher_.future().resultCount() > 0;
    const Outcome outcome = hasOutcome ? watcher_.result() : Outcome{};
    if (outcome.saved) folder_ = QFileInfo(savingPath_).absolutePath();
    emit finished(outcome.saved);
    if (outcome.failure) platform::RunHandler([&] { std::rethrow_exception(outcome.failure); });
    platform::ShowNotKept(outcome.notKept);
}
