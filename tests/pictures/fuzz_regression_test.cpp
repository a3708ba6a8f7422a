// Hostile files kept as regression tests in fuzz_regressions/: hand-made ones that probe each
// limit of the readers (sizes, counts and offsets at their extremes, records cut short), and
// every input scripts/fuzz finds failing, once fixed.  fuzz_regressions/expected.txt says what
// each file gives: the exact message, or "loads".  A file without a line there fails, so a new
// finding cannot pass unnoticed.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <cctype>
#include <map>
#include <string>
#include <vector>

#include "base/errors.h"
#include "pictures/picture_loader.h"
#include "test_support.h"

namespace {

const QString kManifestName = "expected.txt";
const std::string kLoads = "loads";

QDir RegressionFolder() { return QDir(FUZZ_REGRESSIONS_DIR); }

std::vector<std::string> RegressionFiles() {
    std::vector<std::string> names;
    for (const QString& name : RegressionFolder().entryList(QDir::Files, QDir::Name))
        if (name != kManifestName) names.push_back(name.toStdString());
    return names;
}

struct Manifest {
    std::map<std::string, std::string> expected;  // file name -> message or "loads"
    std::vector<std::string> faults;              // lines that say nothing usable
};

void AddManifestLine(const QString& line, int number, Manifest& manifest) {
    const std::string where = "line " + std::to_string(number) + ": ";
    const qsizetype tab = line.indexOf('\t');
    if (tab <= 0 || tab == line.size() - 1) {
        manifest.faults.push_back(where + "not NAME<TAB>MESSAGE");
        return;
    }
    const std::string name = line.left(tab).toStdString();
    if (!manifest.expected.emplace(name, line.mid(tab + 1).toStdString()).second)
        manifest.faults.push_back(where + name + " named twice");
}

// One line a file, NAME<TAB>MESSAGE or NAME<TAB>loads; empty lines and lines starting with #
// are left out.
Manifest ReadManifest() {
    Manifest manifest;
    QFile file(RegressionFolder().filePath(kManifestName));
    if (!file.open(QIODevice::ReadOnly)) {
        manifest.faults.push_back("cannot read " + file.fileName().toStdString());
        return manifest;
    }
    const QStringList lines = QString::fromUtf8(file.readAll()).split('\n');
    for (int i = 0; i < lines.size(); ++i)
        if (!lines[i].isEmpty() && !lines[i].startsWith('#'))
            AddManifestLine(lines[i], i + 1, manifest);
    return manifest;
}

const Manifest& TheManifest() {
    static const Manifest manifest = ReadManifest();
    return manifest;
}

TEST(FuzzRegressionFolder, HoldsFiles) {
    EXPECT_FALSE(RegressionFiles().empty()) << "no files in " << FUZZ_REGRESSIONS_DIR;
}

TEST(FuzzRegressionFolder, ManifestIsWellFormed) {
    for (const std::string& fault : TheManifest().faults) ADD_FAILURE() << fault;
}

TEST(FuzzRegressionFolder, ManifestNamesOnlyFilesThatExist) {
    for (const auto& [name, expected] : TheManifest().expected)
        EXPECT_TRUE(RegressionFolder().exists(QString::fromStdString(name)))
            << kManifestName.toStdString() << " names the missing file " << name;
}

class FuzzRegression : public testing::TestWithParam<std::string> {};
// Without files, FuzzRegressionFolder.HoldsFiles fails instead.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(FuzzRegression);

TEST_P(FuzzRegression, GivesTheExpectedOutcome) {
    const auto line = TheManifest().expected.find(GetParam());
    ASSERT_NE(line, TheManifest().expected.end())
        << GetParam() << " has no line in " << kManifestName.toStdString();
    const QString path = RegressionFolder().filePath(QString::fromStdString(GetParam()));
    const std::string message = MessageOf<base::Error>([&] { pictures::LoadPicture(path); });
    EXPECT_EQ(message == "(no exception)" ? kLoads : message, line->second);
}

std::string TestNameOf(const std::string& fileName) {
    std::string name = fileName;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Loader, FuzzRegression, testing::ValuesIn(RegressionFiles()),
                         [](const auto& info) { return TestNameOf(info.param); });

}  // namespace
