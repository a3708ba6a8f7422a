// The file dialogs as they come up: the file type the save question starts with, and the
// kinds of picture the open question lists.

#include "ui/file_dialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QTimer>
#include <functional>

#include "tests/temporary_working_folder.h"

namespace {

// Looks at the dialog once it is up, then cancels it.
void WhenShown(const std::function<void(QFileDialog&)>& look) {
    QTimer::singleShot(0, [look] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        look(*dialog);
        dialog->reject();
    });
}

TEST(SaveDialogTest, StartsWithTheFileTypeOfTheProposedName) {
    TemporaryWorkingFolder working("magnetlinse-dialogs");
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
        WhenShown([&](QFileDialog& dialog) {
            EXPECT_EQ(dialog.selectedNameFilter(), c.filter);
            EXPECT_EQ(dialog.defaultSuffix(), c.suffix);
        });
        const QString proposed = QString::fromStdString((working.path() / c.name).string());
        EXPECT_EQ(AskPathToSavePicture(nullptr, proposed), QString());
    }
}

TEST(OpenFilterTest, ListsEveryPictureItOpens) {
    WhenShown([](QFileDialog& dialog) {
        ASSERT_EQ(dialog.nameFilters().size(), 2);
        EXPECT_EQ(dialog.nameFilters()[0], OpenFilter());
        for (const char* pattern : {"*.bmp", "*.emf", "*.gif", "*.jpeg", "*.jpg", "*.png", "*.tif",
                                    "*.tiff", "*.webp", "*.wmf"})
            EXPECT_TRUE(OpenFilter().contains(QString::fromLatin1(pattern))) << pattern;
        EXPECT_EQ(dialog.nameFilters()[1], "Alle Dateien (*)");
    });
    EXPECT_EQ(AskPathToOpenPicture(nullptr, QDir::homePath()), QString());
}

}  // namespace
