// The window, the paths window and the save question in English: the texts the user reads are
// the English ones, and no German text with an English translation is left.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTimer>
#include <algorithm>
#include <memory>

#include "platform/language.h"
#include "tests/error_box_recorder.h"
#include "tests/translation_file.h"
#include "tests/ui/form_controls.h"
#include "ui/animation_saving.h"
#include "ui/file_dialogs.h"
#include "ui/form1.h"
#include "ui/image_view.h"
#include "ui/lens_settings.h"
#include "ui/paths_window.h"
#include "ui/result_view.h"
#include "ui/view_sharing.h"
#include "ui/shape_view.h"

namespace {

// Every text a widget and its children show or tell assistive technology.
QStringList TextsOf(QWidget* top) {
    // Collects title, tooltip, accessible name and description for each widget, plus the text of
    // buttons, labels and plain text fields.
    QStringList texts;
    QList<QWidget*> widgets = top->findChildren<QWidget*>();
    // findChildren leaves out the widget itself, so it is added at the front.
    widgets.prepend(top);
    for (QWidget* widget : widgets) {
        texts << widget->windowTitle() << widget->toolTip() << widget->accessibleName()
              << widget->accessibleDescription();
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) texts << button->text();
        if (auto* label = qobject_cast<QLabel*>(widget)) texts << label->text();
        if (auto* memo = qobject_cast<QPlainTextEdit*>(widget)) texts << memo->toPlainText();
    }
    // Removes the empty entries left by every widget with no tooltip or title, so they do not
    // count as texts.
    texts.removeAll(QString());
    return texts;
}

// The German texts whose English translation differs from them.
QStringList GermanTexts() {
    // Sources whose translation is identical are left out, so a word that is the same in both
    // languages does not count as German.
    QStringList german;
    for (const TranslatedText& text : ReadTranslationFile(QStringLiteral(ENGLISH_TS)))
        if (text.translation != text.source) german << text.source;
    return german;
}

// The English translations object lives as long as each test, and the windows built in the test
// take their texts from it.
class EnglishWindowTest : public ::testing::Test {
protected:
    const platform::Translations english_{platform::Language::English};
    // Records error boxes instead of showing them; a test can then require that none came up.
    ErrorBoxRecorder recorder_;
};

TEST_F(EnglishWindowTest, TheWindowSpeaksEnglish) {
    TForm1 form;
    const FormControls controls(form);
    EXPECT_EQ(controls.RadioButton1->text(), "Sample picture 1");
    EXPECT_EQ(controls.RadioButton3->text(), "Load own picture");
    EXPECT_EQ(controls.Button5->text(), "EXIT");
    EXPECT_EQ(controls.Button2->text(), "Continue");
    EXPECT_EQ(controls.CheckBox1->text(), "Live view");
    EXPECT_EQ(controls.Label1->text(), "Focal length of lens");
    EXPECT_TRUE(controls.Memo1->toPlainText().startsWith("Note:\n"));
    EXPECT_EQ(controls.Button1->accessibleDescription(), "Computes the view through the lens");
    EXPECT_TRUE(controls.Shape1->accessibleDescription().startsWith(
        "Lens at 0, 0. A click places the lens; the arrow keys move it"))
        << controls.Shape1->accessibleDescription().toStdString();
    EXPECT_EQ(controls.Image5->picture().image, QImage(":/window/info_en.jpg", "JPG"));
    // The window's title is the program's as in German.
    EXPECT_EQ(form.windowTitle(), "Form1");

    const QStringList german = GermanTexts();
    // A lower bound on the number of German texts, so that an unreadable translation file cannot
    // make the loop below pass without checking anything.
    ASSERT_GT(german.size(), 100);
    for (const QString& text : TextsOf(&form))
        EXPECT_FALSE(german.contains(text)) << text.toStdString();
    EXPECT_TRUE(recorder_.shown.empty());
}

TEST_F(EnglishWindowTest, ThePathsWindowSpeaksEnglish) {
    TForm1 form;
    PathsWindow paths(lens::optics::CurrentLoopLens(), form.LensTable);
    QSignalSpy shown(&paths, &PathsWindow::pathsShown);
    paths.SetFocalLength(5);
    paths.show();
    // If the paths are not shown yet, waits up to 30 s for pathsShown; the || skips the wait when
    // they already are.
    ASSERT_TRUE(paths.shownPaths() || shown.wait(30000));
    EXPECT_EQ(paths.windowTitle(), "Electron paths");
    const QStringList texts = TextsOf(&paths);
    EXPECT_TRUE(texts.contains("Save picture…")) << texts.join(" | ").toStdString();
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const QString& text) {
        // Only the prefix is checked, because the lens strength value follows it.
        return text.startsWith("Focal length 5.0 (relative units)     Lens strength κ = ");
    })) << texts.join(" | ").toStdString();
    const QStringList german = GermanTexts();
    for (const QString& text : texts) EXPECT_FALSE(german.contains(text)) << text.toStdString();
}

TEST_F(EnglishWindowTest, TheSaveQuestionSpeaksEnglish) {
    QString title;
    QStringList filters, labels;
    // A zero-delay timer runs inside the dialog's own event loop, after the save question has
    // opened and while AskPathToSavePicture is still waiting for it.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        // A failed ASSERT here leaves only the lambda; the dialog then stays open.
        ASSERT_NE(dialog, nullptr);
        title = dialog->windowTitle();
        filters = dialog->nameFilters();
        for (auto label : {QFileDialog::Accept, QFileDialog::Reject, QFileDialog::FileName,
                           QFileDialog::FileType, QFileDialog::LookIn})
            labels << dialog->labelText(label);
        // Rejecting the dialog makes the question return an empty path, which the next line
        // checks.
        dialog->reject();
    });
    EXPECT_EQ(AskPathToSavePicture(nullptr, QDir::temp().filePath("view.png")), QString());
    EXPECT_EQ(title, "Save view");
    EXPECT_EQ(filters, (QStringList{"PNG picture (*.png)", "BMP picture (*.bmp)",
                                    "JPEG picture (*.jpg *.jpeg)"}));
    EXPECT_EQ(labels, (QStringList{"Save", "Cancel", "File name:", "File type:", "Look in:"}));
}

// The names the save questions propose are English, with the decimal point of the interface.
TEST_F(EnglishWindowTest, ProposedFileNamesAreEnglish) {
    TForm1 form;
    // Tenths 37 is focal length 3.7, which appears in every proposed name below.
    form.settings().setFocalTenths(37);
    // Renders a view from the first sample, so there is something to save.
    form.resultView().ShowViewNow(LensSettings::Source::Sample1);
    EXPECT_EQ(QFileInfo(form.viewSharing->ProposedSavePath()).fileName(),
              "magnetlinse-focal-length-3.7.png");
    EXPECT_EQ(QFileInfo(form.animationSaving->ProposedSavePath(
                            form.animationSaving->ProposedChoice()))
                  .fileName(),
              "magnetlinse-focal-length-3.7-to-1.gif");
    PathsWindow paths(lens::optics::CurrentLoopLens(), form.LensTable);
    paths.SetFocalLength(3.7);
    EXPECT_EQ(QFileInfo(paths.ProposedSavePath()).fileName(),
              "electron-paths-focal-length-3.7.png");
}

// A screen reader names a button or box by the text the user sees, in the same language.
TEST_F(EnglishWindowTest, ButtonsAreNamedByTheirOwnTexts) {
    TForm1 form;
    const FormControls controls(form);
    EXPECT_EQ(controls.Button5->accessibleName(), "EXIT");
    EXPECT_EQ(controls.Button6->accessibleName(), "Save");
    EXPECT_EQ(controls.Button7->accessibleName(), "Paths");
    EXPECT_EQ(controls.CheckBox2->accessibleName(), "Smoothed");
    // The third radio button's name is compared with its own text rather than a literal.
    EXPECT_EQ(controls.RadioButton3->accessibleName(), controls.RadioButton3->text());
}

}  // namespace
