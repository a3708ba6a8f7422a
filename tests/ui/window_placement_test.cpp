// Where the electron-path window opens beside the main window.

#include "ui/window_placement.h"

#include <gtest/gtest.h>

#include "tests/qt_printers.h"

namespace {

TEST(PlaceBesideTest, RightOfTheWindowThenLeftThenAtTheScreensRightEdge) {
    const QRect screen(0, 0, 1920, 1040);
    const QSize paths(600, 500);
    const struct {
        const char* where;
        QRect main;
        QPoint expected;
    } cases[] = {
        {"room on the right", {100, 50, 1000, 700}, {1100, 50}},
        {"room on the left only", {700, 50, 1000, 700}, {100, 50}},
        {"maximised: over the right view", {0, 0, 1920, 1040}, {1320, 0}},
        {"low window: kept on the screen", {0, 800, 1000, 200}, {1000, 540}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        EXPECT_EQ(PlaceBeside(c.main, paths, screen), c.expected);
    }
}

TEST(PlaceBesideTest, AWindowLargerThanTheScreenKeepsItsTopLeftOnIt) {
    const QRect screen(0, 0, 1024, 768);
    EXPECT_EQ(PlaceBeside({0, 0, 1024, 768}, {1100, 800}, screen), QPoint(0, 0));
}

}  // namespace
