// The table file: lens::WriteAndReadBackTable writes the table bytes to a file and reads them
// back, refusing what is not a regular file; lens::ReadLensTableFile reads one record.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <utility>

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

lens::TLensTable WriteCarried(const std::string& fileName) {
    return lens::WriteAndReadBackTable(CarriedLensTableBytes(), fileName);
}

std::string CreationMessage(const fs::path& file, const std::string& reason) {
    return "Datei \"" + file.string() + "\" kann nicht erstellt werden. " + reason;
}

// What a folder holds, by name: the kind of each entry, the content of a regular file, the
// target of a symbolic link.  Nothing is followed and no pipe is opened.
std::map<std::string, std::pair<fs::file_type, std::string>> FolderHolding(const fs::path& folder) {
    std::map<std::string, std::pair<fs::file_type, std::string>> holding;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        const fs::file_type type = entry.symlink_status().type();
        std::string content;
        if (type == fs::file_type::regular) content = ReadFile(entry.path());
        if (type == fs::file_type::symlink) content = fs::read_symlink(entry.path()).string();
        holding[entry.path().filename().string()] = {type, content};
    }
    return holding;
}

// Each test in a fresh temporary folder as the current folder.
class TableFileTest : public ::testing::Test {
protected:
    TemporaryWorkingFolder working_{"magnetlinse-table"};
    const fs::path& folder_ = working_.path();
};

TEST_F(TableFileTest, WritesTheBytesOverWhateverFileWasThereAndReadsThemBack) {
    const std::string leftFromBefore[] = {std::string(50000, 'x'), "kurz", ""};
    EXPECT_EQ(WriteCarried("daten"), Carried());
    EXPECT_EQ(ReadFile(folder_ / "daten"), CarriedAsString());
    for (const std::string& old : leftFromBefore) {
        WriteFile(folder_ / "daten", old);
        EXPECT_EQ(WriteCarried("daten"), Carried()) << old.size();
        EXPECT_EQ(ReadFile(folder_ / "daten"), CarriedAsString()) << old.size();
    }
}

// A name that is not a regular file is refused with the creation message, and whatever is
// there is left as it was.
TEST_F(TableFileTest, RefusesWhatIsNotARegularFileAndLeavesItUntouched) {
    struct Case {
        const char* what;
        void (*make)(const fs::path& daten);
        const char* reason;
    };
    const Case cases[] = {
        {"symbolic link",
         [](const fs::path& daten) {
             WriteFile(daten.parent_path() / "precious", "do not overwrite");
             fs::create_symlink("precious", daten);
         },
         "Die Datei ist eine symbolische Verknüpfung"},
        // Opening a pipe without a writer would wait for one forever.
        {"named pipe", [](const fs::path& daten) { ASSERT_EQ(::mkfifo(daten.c_str(), 0644), 0); },
         "Der Name bezeichnet keine gewöhnliche Datei"},
        {"folder", [](const fs::path& daten) { fs::create_directory(daten); },
         "Der Name bezeichnet einen Ordner"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path daten = folder_ / "daten";
        c.make(daten);
        const auto before = FolderHolding(folder_);
        EXPECT_EQ(MessageOf<base::FileCreateError>([] { WriteCarried("daten"); }),
                  CreationMessage(daten, c.reason));
        EXPECT_EQ(FolderHolding(folder_), before);
        fs::remove_all(daten);
    }
}

// A new file takes the name: the other name of a hard-linked table file keeps its content.
TEST_F(TableFileTest, AHardLinkedTableFileLeavesItsOtherNameAlone) {
    WriteFile(folder_ / "precious", "do not overwrite");
    fs::create_hard_link(folder_ / "precious", folder_ / "daten");
    EXPECT_EQ(WriteCarried("daten"), Carried());
    EXPECT_EQ(ReadFile(folder_ / "daten"), CarriedAsString());
    EXPECT_EQ(ReadFile(folder_ / "precious"), "do not overwrite");
    EXPECT_EQ(FolderHolding(folder_).size(), 2u);
}

TEST_F(TableFileTest, AFileThatCannotBeCreatedGivesTheCreationMessage) {
    WriteFile(folder_ / "plain", "a file, not a folder");
    const fs::path underAFile = folder_ / "plain" / "daten";
    EXPECT_EQ(MessageOf<base::FileCreateError>([&] { WriteCarried(underAFile.string()); }),
              CreationMessage(underAFile, "Das System kann den angegebenen Pfad nicht finden"));

    fs::current_path("/proc");  // refuses new files, to root as well
    const std::string message = MessageOf<base::FileCreateError>([] { WriteCarried("daten"); });
    EXPECT_EQ(message.rfind(CreationMessage("/proc/daten", ""), 0), 0u) << message;
}

TEST_F(TableFileTest, AReadOnlyFileGivesTheCreationMessage) {
    if (geteuid() == 0) GTEST_SKIP() << "root may write any file";
    WriteFile(folder_ / "daten", "old");
    fs::permissions(folder_ / "daten", fs::perms::owner_read);
    EXPECT_EQ(MessageOf<base::FileCreateError>([] { WriteCarried("daten"); }),
              CreationMessage(folder_ / "daten", "Zugriff verweigert"));
    EXPECT_EQ(ReadFile(folder_ / "daten"), "old");
}

TEST_F(TableFileTest, ReadingErrorsGiveTheIoMessages) {
    WriteFile(folder_ / "short", std::string(33999, '\0'));
    EXPECT_EQ(MessageOf<base::InOutError>([] { lens::ReadLensTableFile("short"); }),
              "Versuch hinter dem Dateiende zu lesen");
    EXPECT_EQ(MessageOf<base::InOutError>([] { lens::ReadLensTableFile("missing"); }),
              "Datei nicht gefunden");
    // A longer file holds one whole record.
    WriteFile(folder_ / "long", CarriedAsString() + "tail");
    EXPECT_EQ(lens::ReadLensTableFile("long"), Carried());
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
    for (const auto& [code, message] : cases) EXPECT_EQ(base::InOutMessage(code).German(), message);
}

TEST(InOutCodeFromErrno, MapsTheCommonCauses) {
    const std::pair<int, int> cases[] = {{ENOENT, 2},   {ENOTDIR, 3}, {ENAMETOOLONG, 3},
                                         {EMFILE, 4},   {EACCES, 5},  {EROFS, 5},
                                         {ENOSPC, 101}, {EIO, 1005},  {EXDEV, EXDEV}};
    for (const auto& [e, code] : cases) EXPECT_EQ(base::InOutCodeFromErrno(e), code) << e;
}

}  // namespace
