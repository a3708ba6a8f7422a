// Hostile files kept as regression tests in fuzz_regressions/: hand-made ones that probe each
// limit of the readers (sizes, counts and offsets at their extremes, records cut short), and
// every input scripts/fuzz finds failing, once fixed.  Each must load or give a message.

#include <gtest/gtest.h>

#include <QDir>

#include "base/errors.h"
#include "platform/picture_loader.h"

namespace {

std::vector<std::string> RegressionFiles() {
    std::vector<std::string> names;
    for (const QString& name : QDir(FUZZ_REGRESSIONS_DIR).entryList(QDir::Files, QDir::Name))
        names.push_back(name.toStdString());
    return names;
}

class FuzzRegression : public testing::TestWithParam<std::string> {};
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(FuzzRegression);

TEST_P(FuzzRegression, LoadsOrGivesAMessage) {
    const QString path = QDir(FUZZ_REGRESSIONS_DIR).filePath(QString::fromStdString(GetParam()));
    try {
        platform::LoadPicture(path);
    } catch (const base::Error& e) {
        EXPECT_GT(std::string(e.what()).size(), 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(Loader, FuzzRegression, testing::ValuesIn(RegressionFiles()),
                         [](const auto& info) {
                             std::string name = info.param;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

}  // namespace
