// The application title: the program file's name without folder and without everything from
// the first ".", every letter after the first in lower case.

#include "platform/app_title.h"

#include <gtest/gtest.h>

#include "tests/qt_printers.h"

namespace {

struct TitleCase {
    const char* programPath;
    const char* title;
};

void PrintTo(const TitleCase& c, std::ostream* os) { *os << '"' << c.programPath << '"'; }

class ApplicationTitleTest : public ::testing::TestWithParam<TitleCase> {};

TEST_P(ApplicationTitleTest, FromProgramPath) {
    const TitleCase& c = GetParam();
    EXPECT_EQ(platform::ApplicationTitle(QString::fromUtf8(c.programPath)),
              QString::fromUtf8(c.title));
}

INSTANTIATE_TEST_SUITE_P(Cases, ApplicationTitleTest,
                         ::testing::Values(TitleCase{"magnetlinse", "Magnetlinse"},
                                           TitleCase{"/usr/bin/magnetlinse", "Magnetlinse"},
                                           TitleCase{"./MAGNETLINSE.EXE", "Magnetlinse"},
                                           TitleCase{"/opt/mAgNeT.linse.exe", "Magnet"},
                                           TitleCase{"/a.b/c", "C"},
                                           TitleCase{"bin/ÜBERSICHT", "Übersicht"},
                                           TitleCase{"/usr/bin/.hidden", ""}, TitleCase{"", ""}));

}  // namespace
