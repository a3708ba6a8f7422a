// Where the electron-path window opens: beside the main window's layout, never over the result
// view.

#include "ui/window_placement.h"

#include <gtest/gtest.h>

#include "tests/qt_printers.h"

namespace {

TEST(PlaceClearOfTest, BesideTheLayoutWhereThereIsRoomElseOverTheSourcePicture) {
    const QRect large(0, 19, 1920, 1061), small(0, 19, 1024, 749);
    const QSize paths(1016, 948);
    const struct {
        const char* where;
        QRect available, layout, resultView;
        QRect expected;
    } cases[] = {
        {"maximised: the strip right of the layout, as wide as it is", large,
         {0, 19, 1225, 745}, {616, 27, 601, 601}, {1225, 19, 695, 948}},
        {"room on the right", large, {0, 19, 800, 500}, {400, 27, 390, 390}, {800, 19, 1016, 948}},
        {"room on the left only", large, {1000, 100, 900, 600}, {1450, 108, 440, 440},
         {0, 100, 1000, 948}},
        {"a wide layout: over the source picture, left of the result view", large,
         {0, 19, 1744, 1061}, {877, 30, 856, 856}, {0, 19, 877, 948}},
        {"a small screen, kept on it", small, {0, 19, 1024, 623}, {515, 26, 502, 502},
         {0, 19, 515, 749}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        const QRect placed = PlaceClearOf(c.layout, c.resultView, paths, 640, c.available);
        EXPECT_EQ(placed, c.expected);
        EXPECT_FALSE(placed.intersects(c.resultView));
        EXPECT_TRUE(c.available.contains(placed));
    }
}

// Whether a strip beside the layout is wide enough: right or left, within the screen.
TEST(HasRoomBesideTest, EitherStripAtLeastTheNarrowest) {
    const QRect screen(0, 0, 1920, 1080);
    const struct {
        const char* where;
        QRect layout;
        bool room;
    } cases[] = {
        {"the layout at its size on a large screen", {0, 0, 1225, 745}, true},
        {"one pixel too little on the right", {0, 0, 1281, 745}, false},
        {"just enough on the right", {0, 0, 1280, 745}, true},
        {"just enough on the left", {640, 0, 1280, 745}, true},
        {"the layout filling the screen", {0, 0, 1920, 1080}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        EXPECT_EQ(HasRoomBeside(c.layout, 640, screen), c.room);
    }
}

// The panel takes two fifths of the window, never less than the narrowest nor more than half.
TEST(PanelWidthBesideTest, TwoFifthsWithinItsBounds) {
    const struct {
        int window, expected;
    } cases[] = {{1920, 768}, {1280, 512}, {1024, 500}, {800, 400}};
    for (const auto& c : cases) EXPECT_EQ(PanelWidthBeside(c.window, 500), c.expected) << c.window;
}

}  // namespace
