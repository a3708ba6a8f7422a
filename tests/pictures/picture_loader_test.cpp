/*
 * Checks pictures::LoadPicture and pictures::PictureKindForPath: which extensions give which
 * PictureKind, and the message for each failure, from a bad extension through a missing, folder,
 * oversized or unreadable path to broken content. It also checks the kind and size of what loads.
 * Each case names a Put that prepares its path in a fresh temporary folder, and WithPath writes
 * that path into the %1 of the expected message before the comparison.
 */
#include "pictures/picture_loader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <functional>
#include <string>

#include "base/errors.h"
#include "test_files.h"
#include "test_support.h"

namespace {

using pictures::PictureKind;
using test_files::ByteVector;

// Puts something at a path in the test's folder: a file, a folder, or nothing.
using Put = std::function<void(const QString& path)>;

// kNothing leaves the path free for the missing-file case.
const Put kNothing = [](const QString&) {};
const Put kFolder = [](const QString& path) { QDir().mkdir(path); };

Put Bytes(const ByteVector& bytes) {
    // The lambda holds its own copy of the bytes, so it outlives the vector it was made from.
    return [bytes](const QString& path) { test_files::WriteFile(path, bytes); };
}

// A file of the given size that holds only zeros, without writing them.
Put Zeros(qint64 size) {
    return [size](const QString& path) {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        // resize extends the new empty file to size, and the added bytes read as zeros, so a file
        // over the limit costs no writing.
        file.resize(size);
    };
}

// A 5 × 3 blue picture written by Qt's writer of the given format.
Put QtPicture(const char* format) {
    return [format](const QString& path) {
        QImage image(5, 3, QImage::Format_RGB32);
        image.fill(Qt::blue);
        image.save(path, format);
    };
}

ByteVector TwoByTwoBitmap() {
    test_files::Bitmap bitmap;
    bitmap.palette = {0x000000, 0xFFFFFF};
    // Black and white in a 2 × 2 checker, one palette index per pixel.
    bitmap.pixels = test_files::PaddedRows({{0, 1}, {1, 0}});
    return test_files::BitmapFile(bitmap);
}

std::string WithPath(std::string message, const QString& path) {
    // Only the first %1 is replaced; a message without one is returned unchanged.
    const std::size_t at = message.find("%1");
    if (at != std::string::npos) message.replace(at, 2, path.toStdString());
    return message;
}

struct ExtensionCase {
    const char* path;
    PictureKind kind;
};
void PrintTo(const ExtensionCase& c, std::ostream* os) { *os << c.path; }

class ExtensionTable : public testing::TestWithParam<ExtensionCase> {};

TEST_P(ExtensionTable, GivesTheKind) {
    EXPECT_EQ(pictures::PictureKindForPath(GetParam().path), GetParam().kind);
}

// The extension is matched without regard to case, and only the part after the last dot of the
// file name counts, even when a folder name holds a dot.
INSTANTIATE_TEST_SUITE_P(Loader, ExtensionTable,
                         testing::Values(ExtensionCase{"bild.bmp", PictureKind::Bitmap},
                                         ExtensionCase{"c:\\testbild.BMP", PictureKind::Bitmap},
                                         ExtensionCase{"/a.b/symbol.Ico", PictureKind::Icon},
                                         ExtensionCase{"zeichnung.wmf", PictureKind::Metafile},
                                         ExtensionCase{"zeichnung.EMF", PictureKind::Metafile},
                                         ExtensionCase{"foto.jpg", PictureKind::Jpeg},
                                         ExtensionCase{"foto.tar.JPeG", PictureKind::Jpeg}));

struct UnknownExtensionCase {
    const char* path;
    const char* shownAs;
};
void PrintTo(const UnknownExtensionCase& c, std::ostream* os) { *os << c.path; }

class UnknownExtension : public testing::TestWithParam<UnknownExtensionCase> {};

TEST_P(UnknownExtension, IsNamedAsTyped) {
    EXPECT_EQ(MessageOf<base::Error>([] { pictures::PictureKindForPath(GetParam().path); }),
              std::string("Unbekannte Bilddateierweiterung (") + GetParam().shownAs + ")");
}

// .PnG is unknown to this lookup and is shown as typed. A name without an extension shows as "."
// even when its folder name has a dot.
INSTANTIATE_TEST_SUITE_P(Loader, UnknownExtension,
                         testing::Values(UnknownExtensionCase{"bild.PnG", ".PnG"},
                                         UnknownExtensionCase{"/tmp/bild", "."},
                                         UnknownExtensionCase{"/a.b/bild", "."},
                                         UnknownExtensionCase{"bild.bmp.txt", ".txt"}));

class LoadPicture : public testing::Test {
protected:
    QString Path(const QString& name) const { return dir_.filePath(name); }

    QTemporaryDir dir_;
};

struct FailureCase {
    const char* name;
    const char* fileName;
    Put put;
    std::string message;  // %1 stands for the file's full path
};
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

const std::string kNotFound =
    "Datei %1 kann nicht geöffnet werden. Das System kann die angegebene Datei nicht finden";

// fehlt.gif does not exist, yet its extension is refused first. A file of exactly
// kMaxPictureFileBytes passes the size check and fails only as a bitmap, so the limit itself is
// allowed. Thirteen bytes are one short of the 14-byte bitmap file header, and 40 bytes of P lack
// the BM mark.
const FailureCase kFailureCases[] = {
    {"UnknownExtensionBeforeTheFileIsOpened", "fehlt.gif", kNothing,
     "Unbekannte Bilddateierweiterung (.gif)"},
    {"MissingFile", "fehlt.bmp", kNothing, kNotFound},
    {"Folder", "ordner.bmp", kFolder,
     "Datei %1 kann nicht geöffnet werden. Der Name bezeichnet einen Ordner"},
    {"TooLarge", "riesig.bmp", Zeros(pictures::kMaxPictureFileBytes + 1),
     "Datei %1 ist zu groß für ein Bild (mehr als 64 MB)"},
    {"LargestIsRead", "riesig.bmp", Zeros(pictures::kMaxPictureFileBytes), "Bitmap ist ungültig"},
    {"ShortBitmap", "kurz.bmp", Bytes(ByteVector(13, 'B')), "Stream-Lesefehler"},
    {"BitmapWithoutFileHeader", "png.bmp", Bytes(ByteVector(40, 'P')), "Bitmap ist ungültig"},
    {"BadIcon", "kaputt.ico", Bytes(ByteVector(100, 0x55)), "Symbol ist ungültig"},
    {"BadJpg", "kaputt.jpg", Bytes(ByteVector(100, 0x55)), "JPEG-Bild ist ungültig"},
    {"BadJPEG", "kaputt.JPEG", Bytes(ByteVector(100, 0x55)), "JPEG-Bild ist ungültig"},
    {"BadMetafile", "kaputt.wmf", Bytes(ByteVector(30, 7)), "Metadatei ist ungültig"},
};

class LoadFailure : public LoadPicture, public testing::WithParamInterface<FailureCase> {};

TEST_P(LoadFailure, GivesItsMessage) {
    const FailureCase& c = GetParam();
    const QString path = Path(c.fileName);
    c.put(path);
    EXPECT_EQ(MessageOf<base::Error>([&] { pictures::LoadPicture(path); }),
              WithPath(c.message, path));
}

INSTANTIATE_TEST_SUITE_P(Loader, LoadFailure, testing::ValuesIn(kFailureCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct SuccessCase {
    const char* name;
    const char* fileName;
    Put put;
    PictureKind kind;
    QSize size;
};
void PrintTo(const SuccessCase& c, std::ostream* os) { *os << c.name; }

// An empty file loads as a 0 × 0 bitmap, while a 13-byte file fails with a read error.
const SuccessCase kSuccessCases[] = {
    // An empty bitmap file is an empty bitmap: the view shows nothing and renders nothing.
    {"EmptyBitmap", "leer.bmp", Bytes({}), PictureKind::Bitmap, QSize(0, 0)},
    {"Bitmap", "klein.BMP", Bytes(TwoByTwoBitmap()), PictureKind::Bitmap, QSize(2, 2)},
    {"Icon", "bild.ico", QtPicture("ico"), PictureKind::Icon, QSize(5, 3)},
    {"Jpg", "bild.jpg", QtPicture("jpeg"), PictureKind::Jpeg, QSize(5, 3)},
    {"JPEG", "bild.JPEG", QtPicture("jpeg"), PictureKind::Jpeg, QSize(5, 3)},
};

class LoadSuccess : public LoadPicture, public testing::WithParamInterface<SuccessCase> {};

TEST_P(LoadSuccess, GivesTheKindAndSize) {
    const SuccessCase& c = GetParam();
    const QString path = Path(c.fileName);
    c.put(path);
    const pictures::Picture picture = pictures::LoadPicture(path);
    EXPECT_EQ(picture.kind, c.kind);
    EXPECT_EQ(picture.image.size(), c.size);
}

INSTANTIATE_TEST_SUITE_P(Loader, LoadSuccess, testing::ValuesIn(kSuccessCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LoadPicture, RelativePathIsShownInFull) {
    // On a POSIX system c:\testbild.bmp is a relative file name, so the message joins it to the
    // current folder. The test is skipped if such a file exists there.
    if (QFile::exists("c:\\testbild.bmp")) GTEST_SKIP() << "the file exists here";
    EXPECT_EQ(MessageOf<base::Error>([] { pictures::LoadPicture("c:\\testbild.bmp"); }),
              WithPath(kNotFound, QDir::current().filePath("c:\\testbild.bmp")));
}

TEST_F(LoadPicture, UnreadableFileGivesAccessDenied) {
    if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
    const QString path = Path("geheim.bmp");
    test_files::WriteFile(path, {});
    // Clearing every permission makes the file unreadable to all but root, for whom the test is
    // skipped.
    QFile::setPermissions(path, QFile::Permissions());
    EXPECT_EQ(MessageOf<base::Error>([&] { pictures::LoadPicture(path); }),
              "Datei " + path.toStdString() + " kann nicht geöffnet werden. Zugriff verweigert");
}

}  // namespace
