// The table file: the carried bytes written to "daten" in the current folder and read back.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "base/errors.h"
#include "lens/lens_table.h"
#include "test_support.h"
#include "tests/temporary_working_folder.h"

namespace fs = std::filesystem;

namespace {

std::string CarriedAsString() {
    auto bytes = CarriedLensTableBytes();
    return {bytes.begin(), bytes.end()};
}

// Runs each test in a fresh temporary folder as the current folder.
class LoadLensTableTest : public ::testing::Test {
protected:
    // What the program does at start-up.
    void LoadLensTable() {
        LensTable = lens::WriteAndReadBackTable(CarriedLensTableBytes(), "daten");
    }

    lens::TLensTable LensTable;
    TemporaryWorkingFolder working_{"magnetlinse-table"};
    const fs::path& folder_ = working_.path();
};

TEST_F(LoadLensTableTest, WritesTheCarriedBytesAndReadsThemBack) {
    LoadLensTable();
    EXPECT_EQ(ReadFile(folder_ / "daten"), CarriedAsString());
    EXPECT_EQ(LensTable, lens::LensTableFromBytes(CarriedLensTableBytes()));
}

TEST_F(LoadLensTableTest, ReplacesADatenFileLeftFromBefore) {
    for (const std::string& old : {std::string(50000, 'x'), std::string("kurz"), std::string()}) {
        WriteFile(folder_ / "daten", old);
        LoadLensTable();
        EXPECT_EQ(ReadFile(folder_ / "daten"), CarriedAsString()) << old.size();
        EXPECT_EQ(LensTable, lens::LensTableFromBytes(CarriedLensTableBytes()));
    }
}

TEST_F(LoadLensTableTest, GivesThePinnedEntries) {
    LoadLensTable();
    EXPECT_EQ(LensTable[1][1], (lens::TLensEntry{0, 0}));
    EXPECT_EQ(LensTable[10][2], (lens::TLensEntry{0, 0}));
    EXPECT_EQ(LensTable[6][299], (lens::TLensEntry{132, 42}));
    EXPECT_EQ(LensTable[6][300], (lens::TLensEntry{133, 43}));
    EXPECT_EQ(LensTable[10][424], (lens::TLensEntry{-13, 23}));
}

TEST_F(LoadLensTableTest, AFileThatCannotBeCreatedGivesTheCreationMessage) {
    WriteFile(folder_ / "plain", "a file, not a folder");
    const std::string path = (folder_ / "plain" / "daten").string();
    EXPECT_EQ(
        MessageOf<base::FileCreateError>(
            [&] { LensTable = lens::WriteAndReadBackTable(CarriedLensTableBytes(), path); }),
        "Datei \"" + path +
            "\" kann nicht erstellt werden. Das System kann den angegebenen Pfad nicht finden");
    EXPECT_EQ(LensTable, lens::TLensTable{});
}

TEST_F(LoadLensTableTest, AFolderThatRefusesNewFilesGivesTheCreationMessage) {
    fs::current_path("/proc");  // refuses new files, to root as well
    const std::string message = MessageOf<base::FileCreateError>([this] { LoadLensTable(); });
    EXPECT_EQ(message.rfind("Datei \"/proc/daten\" kann nicht erstellt werden. ", 0), 0u)
        << message;
}

TEST_F(LoadLensTableTest, ASymbolicLinkIsRefusedAndItsTargetStaysUntouched) {
    WriteFile(folder_ / "precious", "do not overwrite");
    fs::create_symlink(folder_ / "precious", folder_ / "daten");
    EXPECT_EQ(MessageOf<base::FileCreateError>([this] { LoadLensTable(); }),
              "Datei \"" + (folder_ / "daten").string() +
                  "\" kann nicht erstellt werden. Die Datei ist eine symbolische Verknüpfung");
    EXPECT_EQ(ReadFile(folder_ / "precious"), "do not overwrite");
}

TEST_F(LoadLensTableTest, ANamedPipeOrFolderIsRefusedWithTheCreationMessage) {
    // Opening a pipe without a writer would wait for one forever.
    ASSERT_EQ(::mkfifo("daten", 0644), 0);
    EXPECT_EQ(MessageOf<base::FileCreateError>([this] { LoadLensTable(); }),
              "Datei \"" + (folder_ / "daten").string() +
                  "\" kann nicht erstellt werden. Der Name bezeichnet keine gewöhnliche Datei");
    EXPECT_TRUE(fs::is_fifo(folder_ / "daten"));
    fs::remove(folder_ / "daten");
    fs::create_directory(folder_ / "daten");
    EXPECT_EQ(MessageOf<base::FileCreateError>([this] { LoadLensTable(); }),
              "Datei \"" + (folder_ / "daten").string() +
                  "\" kann nicht erstellt werden. Der Name bezeichnet einen Ordner");
}

TEST_F(LoadLensTableTest, AReadOnlyDatenGivesTheCreationMessage) {
    if (geteuid() == 0) GTEST_SKIP() << "root may write any file";
    WriteFile(folder_ / "daten", "old");
    fs::permissions(folder_ / "daten", fs::perms::owner_read);
    EXPECT_EQ(MessageOf<base::FileCreateError>([this] { LoadLensTable(); }),
              "Datei \"" + (folder_ / "daten").string() +
                  "\" kann nicht erstellt werden. Zugriff verweigert");
}

TEST_F(LoadLensTableTest, ReadingErrorsGiveTheIoMessages) {
    WriteFile(folder_ / "short", std::string(33999, '\0'));
    EXPECT_EQ(MessageOf<base::InOutError>([] { lens::ReadLensTableFile("short"); }),
              "Versuch hinter dem Dateiende zu lesen");
    EXPECT_EQ(MessageOf<base::InOutError>([] { lens::ReadLensTableFile("missing"); }),
              "Datei nicht gefunden");
    // A longer file holds one whole record.
    WriteFile(folder_ / "long", CarriedAsString() + "tail");
    EXPECT_EQ(lens::ReadLensTableFile("long"), lens::LensTableFromBytes(CarriedLensTableBytes()));
}

TEST(InOutMessage, FollowsTheCodeTable) {
    const std::pair<int, const char*> cases[] = {
        {2, "Datei nicht gefunden"},
        {3, "Ungültiger Dateiname"},
        {4, "Zu viele geöffnete Dateien"},
        {5, "Dateizugriff verweigert"},
        {100, "Versuch hinter dem Dateiende zu lesen"},
        {101, "Zu wenig Speicherplatz"},
        {106, "Ungültige numerische Eingabe"},
        {32, "E/A-Fehler 32"},
    };
    for (const auto& [code, message] : cases) EXPECT_EQ(base::InOutMessage(code), message);
}

TEST(InOutCodeFromErrno, MapsTheCommonCauses) {
    const std::pair<int, int> cases[] = {{ENOENT, 2},   {ENOTDIR, 3}, {ENAMETOOLONG, 3},
                                         {EMFILE, 4},   {EACCES, 5},  {EROFS, 5},
                                         {ENOSPC, 101}, {EIO, 1005},  {EXDEV, EXDEV}};
    for (const auto& [e, code] : cases) EXPECT_EQ(base::InOutCodeFromErrno(e), code) << e;
}

}  // namespace
