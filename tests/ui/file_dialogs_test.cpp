// The save question as the user meets it: the toolkit's dialog, a name typed without its
// extension, and the question about replacing the file that name ends up as.

#include "ui/file_dialogs.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <vector>

#include "tests/temporary_working_folder.h"
#include "tests/test_support.h"

namespace fs = std::filesystem;

namespace {

// Answers the modal windows that come up, one after the other, each with the next action.
class ModalAnswers {
public:
    using Answer = std::function<void(QWidget* modal)>;
    // A zero-interval timer keeps firing while the code under test waits inside a modal dialog's
    // event loop, so each new modal window is answered from within that loop.
    explicit ModalAnswers(std::vector<Answer> answers) : answers_(std::move(answers)) {
        timer_.setInterval(0);
        QObject::connect(&timer_, &QTimer::timeout, [this] { AnswerNewModal(); });
        timer_.start();
    }
    // Number of answers used so far; each test compares it with the number of windows it expected.
    std::size_t answered() const { return next_; }

private:
    void AnswerNewModal() {
        QWidget* modal = QApplication::activeModalWidget();
        // Nothing is done when no modal is up, when the modal was already answered and is still
        // open, or when all answers are used.
        if (!modal || modal == last_ || next_ >= answers_.size()) return;
        // The modal is recorded before the answer runs, because the answer usually closes it.
        last_ = modal;
        answers_[next_++](modal);
    }

    std::vector<Answer> answers_;
    std::size_t next_ = 0;
    QWidget* last_ = nullptr;
    QTimer timer_;
};

ModalAnswers::Answer TypeNameAndSave(const QString& name) {
    return [name](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        // Typed into the dialog's name field, found by its object name, so the dialog treats the
        // name as the user's entry.
        dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(name);
        static_cast<QDialog*>(dialog)->accept();  // as "Speichern" does
    };
}

ModalAnswers::Answer Cancel() {
    // Rejects whatever modal dialog is up.
    return [](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); };
}

// Records the question's text and presses the button labelled button.
ModalAnswers::Answer AnswerQuestion(QString& question, const QString& button) {
    // question is captured by reference, so the caller's string must outlive the answers; every
    // button with the given text is clicked.
    return [&question, button](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        question = box->text();
        for (QAbstractButton* b : box->buttons())
            if (b->text() == button) b->click();
    };
}

class SaveQuestionTest : public ::testing::Test {
protected:
    // The proposed name lies in the temporary working folder, where the tests' relative file names
    // also resolve.
    QString Proposed() const { return QDir::current().filePath(QStringLiteral("vorschlag.png")); }
    // Each test runs inside a fresh working folder of its own, so files like bahnen.png start out
    // absent.
    TemporaryWorkingFolder working_{"magnetlinse-save-question"};
};

TEST_F(SaveQuestionTest, AsksAboutTheFileTheNameWithItsExtensionNames) {
    WriteFile("bahnen.png", "old");
    // Both questions must behave alike, so their function pointers share one signature.
    for (const auto ask : {AskPathToSavePicture, AskPathToSaveDrawing}) {
        QString question;
        ModalAnswers answers({TypeNameAndSave(QStringLiteral("bahnen")),
                              AnswerQuestion(question, QStringLiteral("Abbrechen")), Cancel()});
        EXPECT_EQ(ask(nullptr, Proposed()), QString());
        EXPECT_EQ(answers.answered(), 3u);
        EXPECT_EQ(
            question,
            QStringLiteral("Die Datei \"bahnen.png\" gibt es schon. Soll sie ersetzt werden?"));
    }
    // Declining the replacement leaves the old file untouched.
    EXPECT_EQ(ReadFile("bahnen.png"), "old");
}

TEST_F(SaveQuestionTest, SaysSoWhenTheFileIsWriteProtected) {
    WriteFile("fest.png", "old");
    // 0444 makes the file read-only for everyone.
    fs::permissions("fest.png", fs::perms(0444));
    QString question;
    ModalAnswers answers({TypeNameAndSave(QStringLiteral("fest.png")),
                          AnswerQuestion(question, QStringLiteral("Ersetzen"))});
    // Agreeing to replace a write-protected file returns its path; whether writing then succeeds
    // is up to the caller.
    EXPECT_EQ(AskPathToSavePicture(nullptr, Proposed()),
              QDir::current().filePath(QStringLiteral("fest.png")));
    EXPECT_EQ(question, QStringLiteral("Die Datei \"fest.png\" ist schreibgeschützt. Soll sie "
                                       "trotzdem ersetzt werden?"));
}

// Saving there is refused: asking first whether to replace it would be asking in vain.
TEST_F(SaveQuestionTest, ANamedPipeIsAnsweredWithoutAQuestion) {
    // ASSERT, so the loop never runs against a missing pipe.
    ASSERT_EQ(::mkfifo("rohr.png", 0644), 0);
    for (const auto ask : {AskPathToSavePicture, AskPathToSaveDrawing}) {
        ModalAnswers answers({TypeNameAndSave(QStringLiteral("rohr.png")), Cancel()});
        EXPECT_EQ(ask(nullptr, Proposed()), QDir::current().filePath(QStringLiteral("rohr.png")));
        // Only the file dialog was answered: no question about replacing came up for the pipe.
        EXPECT_EQ(answers.answered(), 1u);
    }
}

TEST_F(SaveQuestionTest, ANewNameIsAnsweredWithoutAQuestion) {
    ModalAnswers answers({TypeNameAndSave(QStringLiteral("neu"))});
    EXPECT_EQ(AskPathToSaveDrawing(nullptr, Proposed()),
              QDir::current().filePath(QStringLiteral("neu.png")));
    EXPECT_EQ(answers.answered(), 1u);
}

// Looks at the file dialog that comes up, then cancels it.
ModalAnswers::Answer LookAndCancel(const std::function<void(QFileDialog&)>& look) {
    return [look](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        look(*dialog);
        dialog->reject();
    };
}

TEST_F(SaveQuestionTest, StartsWithTheFileTypeOfTheProposedName) {
    // The proposed name's extension selects the starting filter and default suffix: ".jpeg" gives
    // the JPEG filter with suffix "jpg", and a name without extension falls back to PNG.
    const struct {
        const char* name;
        const char* filter;
        const char* suffix;
    } cases[] = {
        {"blick.png", "PNG-Bild (*.png)", "png"},
        {"blick.bmp", "BMP-Bild (*.bmp)", "bmp"},
        {"blick.jpeg", "JPEG-Bild (*.jpg *.jpeg)", "jpg"},
        {"blick", "PNG-Bild (*.png)", "png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ModalAnswers answers({LookAndCancel([&](QFileDialog& dialog) {
            EXPECT_EQ(dialog.selectedNameFilter(), c.filter);
            EXPECT_EQ(dialog.defaultSuffix(), c.suffix);
        })});
        // Each dialog is cancelled, so the result is empty; only what the dialog showed on opening
        // is checked.
        EXPECT_EQ(AskPathToSavePicture(nullptr, QDir::current().filePath(c.name)), QString());
        EXPECT_EQ(answers.answered(), 1u);
    }
}

TEST(OpenQuestionTest, ListsEveryPictureItOpens) {
    const ModalAnswers answers({LookAndCancel([](QFileDialog& dialog) {
        // Exactly two filters: the picture filter first and all files second.
        ASSERT_EQ(dialog.nameFilters().size(), 2);
        EXPECT_EQ(dialog.nameFilters()[0], OpenFilter());
        EXPECT_EQ(dialog.nameFilters()[1], "Alle Dateien (*)");
    })});
    for (const char* pattern : {"*.bmp", "*.emf", "*.gif", "*.jpeg", "*.jpg", "*.png", "*.tif",
                                "*.tiff", "*.webp", "*.wmf"})
        EXPECT_TRUE(OpenFilter().contains(QString::fromLatin1(pattern))) << pattern;
    // The open question starts in the home folder; cancelling returns an empty path.
    EXPECT_EQ(AskPathToOpenPicture(nullptr, QDir::homePath()), QString());
}

}  // namespace
