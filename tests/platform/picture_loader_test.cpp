/*
 * Checks how picture files are loaded. PictureKindForPath picks a kind from the last extension,
 * whatever its case. LoadPicture checks that extension, then opens the file, then decodes it by
 * kind. Each failure is compared by its full German message, so these tests fix the wording. The
 * LoadPicture fixture writes into a fresh QTemporaryDir for each test.
 */
#include "platform/picture_loader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <functional>

#include "base/errors.h"
#include "test_files.h"

namespace {

using platform::PictureKind;
using test_files::ByteVector;

// Runs action and returns the text of the base::Error it throws, or "(no error)" when it returns
// normally; any other exception type passes through and fails the test.
std::string MessageOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const base::Error& e) {
        return e.what();
    }
    return "(no error)";
}

struct ExtensionCase {
    const char* path;
    PictureKind kind;
};
void PrintTo(const ExtensionCase& c, std::ostream* os) { *os << c.path; }

class ExtensionTable : public testing::TestWithParam<ExtensionCase> {};

TEST_P(ExtensionTable, GivesTheKind) {
    EXPECT_EQ(platform::PictureKindForPath(GetParam().path), GetParam().kind);
}

// Matching ignores case and the folders before the name: "/a.b/symbol.Ico" is an icon despite the
// dot in a folder name, and "foto.tar.JPeG" is JPEG because only the last extension counts.
INSTANTIATE_TEST_SUITE_P(Loader, ExtensionTable,
                         testing::Values(ExtensionCase{"bild.bmp", PictureKind::Bitmap},
                                         ExtensionCase{"c:\\testbild.BMP", PictureKind::Bitmap},
                                         ExtensionCase{"/a.b/symbol.Ico", PictureKind::Icon},
                                         ExtensionCase{"zeichnung.wmf", PictureKind::Metafile},
                                         ExtensionCase{"zeichnung.EMF", PictureKind::Metafile},
                                         ExtensionCase{"foto.jpg", PictureKind::Jpeg},
                                         ExtensionCase{"foto.tar.JPeG", PictureKind::Jpeg}));

// The message quotes the extension exactly as typed, case included; a name with no dot shows
// "(.)", and "bild.bmp.txt" fails on ".txt" although ".bmp" comes earlier.
TEST(ExtensionTable, UnknownExtensionIsNamedAsTyped) {
    EXPECT_EQ(MessageOf([] { platform::PictureKindForPath("bild.PnG"); }),
              "Unbekannte Bilddateierweiterung (.PnG)");
    EXPECT_EQ(MessageOf([] { platform::PictureKindForPath("/tmp/bild"); }),
              "Unbekannte Bilddateierweiterung (.)");
    EXPECT_EQ(MessageOf([] { platform::PictureKindForPath("bild.bmp.txt"); }),
              "Unbekannte Bilddateierweiterung (.txt)");
}

class LoadPicture : public testing::Test {
protected:
    QString Path(const QString& name) const { return dir_.filePath(name); }
    QString Write(const QString& name, const ByteVector& bytes) const {
        return test_files::WriteFile(Path(name), bytes);
    }
    QString WriteQtImage(const QString& name, const char* format) const {
        QImage image(5, 3, QImage::Format_RGB32);
        image.fill(Qt::blue);
        image.save(Path(name), format);
        return Path(name);
    }

    QTemporaryDir dir_;
};

// The file does not exist, yet the message is about the extension, so the extension is checked
// before any open.
TEST_F(LoadPicture, UnknownExtensionBeforeTheFileIsOpened) {
    EXPECT_EQ(MessageOf([&] { platform::LoadPicture(Path("fehlt.gif")); }),
              "Unbekannte Bilddateierweiterung (.gif)");
}

TEST_F(LoadPicture, MissingFileGivesTheFullPathAndTheReason) {
    EXPECT_EQ(MessageOf([&] { platform::LoadPicture(Path("fehlt.bmp")); }),
              "Datei " + Path("fehlt.bmp").toStdString() +
                  " kann nicht geöffnet werden. Das System kann die angegebene Datei nicht finden");
}

TEST_F(LoadPicture, RelativePathIsShownInFull) {
    const std::string expected = QDir::current().filePath("c:\\testbild.bmp").toStdString();
    // The path is relative, so the expected message holds it joined to the current folder; if such
    // a file happens to exist, no open error could arise.
    if (QFile::exists("c:\\testbild.bmp")) GTEST_SKIP() << "the file exists here";
    EXPECT_EQ(MessageOf([] { platform::LoadPicture("c:\\testbild.bmp"); }),
              "Datei " + expected +
                  " kann nicht geöffnet werden. Das System kann die angegebene Datei nicht finden");
}

TEST_F(LoadPicture, FolderIsNoPicture) {
    QDir(dir_.path()).mkdir("ordner.bmp");
    EXPECT_EQ(MessageOf([&] { platform::LoadPicture(Path("ordner.bmp")); }),
              "Datei " + Path("ordner.bmp").toStdString() +
                  " kann nicht geöffnet werden. Der Name bezeichnet einen Ordner");
}

TEST_F(LoadPicture, UnreadableFileGivesAccessDenied) {
    // Permission bits do not stop the superuser, so the open would succeed.
    if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
    const QString path = Write("geheim.bmp", {});
    // With every permission bit cleared, the open fails with access denied.
    QFile::setPermissions(path, QFile::Permissions());
    EXPECT_EQ(MessageOf([&] { platform::LoadPicture(path); }),
              "Datei " + path.toStdString() + " kann nicht geöffnet werden. Zugriff verweigert");
}

// A zero-byte bitmap is not an error: the result keeps the Bitmap kind with a null image.
TEST_F(LoadPicture, EmptyBitmapIsAnEmptyBitmap) {
    const platform::Picture picture = platform::LoadPicture(Write("leer.bmp", {}));
    EXPECT_EQ(picture.kind, PictureKind::Bitmap);
    EXPECT_TRUE(picture.image.isNull());
}

// Thirteen bytes end before the 14-byte bitmap file header does, so reading fails as a stream
// error rather than as an invalid bitmap.
TEST_F(LoadPicture, ShortBitmapIsAStreamReadError) {
    EXPECT_EQ(MessageOf([&] { platform::LoadPicture(Write("kurz.bmp", ByteVector(13, 'B'))); }),
              "Stream-Lesefehler");
}

// Forty bytes are enough to read, but they do not begin with the "BM" signature, so the content is
// reported invalid.
TEST_F(LoadPicture, BitmapWithoutFileHeaderIsInvalid) {
    EXPECT_EQ(MessageOf([&] { platform::LoadPicture(Write("png.bmp", ByteVector(40, 'P'))); }),
              "Bitmap ist ungültig");
}

TEST_F(LoadPicture, BitmapFileDecodes) {
    test_files::Bitmap bitmap;
    bitmap.palette = {0x000000, 0xFFFFFF};
    bitmap.pixels = test_files::PaddedRows({{0, 1}, {1, 0}});
    const platform::Picture picture =
        platform::LoadPicture(Write("klein.BMP", test_files::BitmapFile(bitmap)));
    EXPECT_TRUE(picture.isBitmap());
    EXPECT_EQ(picture.image.size(), QSize(2, 2));
}

struct QtKindCase {
    const char* name;
    const char* format;
    PictureKind kind;
    const char* failure;
};
void PrintTo(const QtKindCase& c, std::ostream* os) { *os << c.name; }

// Reuses the temporary folder and file writers of the LoadPicture fixture, with one parameter per
// extension and Qt format pair.
class LoadQtPicture : public LoadPicture, public testing::WithParamInterface<QtKindCase> {};

TEST_P(LoadQtPicture, ReadsAGoodFile) {
    const QtKindCase& c = GetParam();
    const platform::Picture picture =
        platform::LoadPicture(WriteQtImage(QString("bild.") + c.name, c.format));
    EXPECT_EQ(picture.kind, c.kind);
    EXPECT_FALSE(picture.isBitmap());
    EXPECT_EQ(picture.image.size(), QSize(5, 3));
}

TEST_P(LoadQtPicture, NamesABadFile) {
    const QtKindCase& c = GetParam();
    // One hundred bytes of 0x55 are no valid file of any listed kind, so each kind's own invalid
    // message comes back.
    const QString path = Write(QString("kaputt.") + c.name, ByteVector(100, 0x55));
    EXPECT_EQ(MessageOf([&] { platform::LoadPicture(path); }), c.failure);
}

INSTANTIATE_TEST_SUITE_P(
    Loader, LoadQtPicture,
    testing::Values(QtKindCase{"ico", "ico", PictureKind::Icon, "Symbol ist ungültig"},
                    QtKindCase{"jpg", "jpeg", PictureKind::Jpeg, "JPEG-Bild ist ungültig"},
                    QtKindCase{"JPEG", "jpeg", PictureKind::Jpeg, "JPEG-Bild ist ungültig"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LoadPicture, BadMetafileIsNamed) {
    EXPECT_EQ(MessageOf([&] { platform::LoadPicture(Write("kaputt.wmf", ByteVector(30, 7))); }),
              "Metadatei ist ungültig");
}

}  // namespace
