// The application title: the program file's name without folder and without everything from
// the first ".", every letter after the first in lower case; the first stays as it is.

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
                         ::testing::Values(TitleCase{"magnetlinse", "magnetlinse"},
                                           TitleCase{"/usr/bin/magnetlinse", "magnetlinse"},
                                           TitleCase{"MAGNETLINSE.EXE", "Magnetlinse"},
                                           TitleCase{"./MAGNETLINSE.EXE", "Magnetlinse"},
                                           TitleCase{"mAGNET.x.y", "magnet"},
                                           TitleCase{"/opt/mAgNeT.linse.exe", "magnet"},
                                           TitleCase{"/a.b/C", "C"}, TitleCase{"/a.b/c", "c"},
                                           TitleCase{"bin/ÜBERSICHT", "Übersicht"},
                                           TitleCase{"bin/übersicht", "übersicht"},
                                           TitleCase{"/usr/bin/.hidden", ""}, TitleCase{"", ""}));

}  // namespace
