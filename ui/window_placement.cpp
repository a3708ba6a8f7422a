/*
 * Works out, in screen coordinates, where a second window opens beside the main layout. RoomRight
 * and RoomLeft measure the free strips beside the layout inside the available area. HasRoomBeside
 * and PlaceClearOf both use them, so the side one accepts is the side the other picks. QRect's
 * right() is the last pixel inside, so each room counts only pixels outside the layout.
 */
#include "ui/window_placement.h"

#include <algorithm>

namespace {

int RoomRight(const QRect& layout, const QRect& available) {
    return available.right() - layout.right();
}

int RoomLeft(const QRect& layout, const QRect& available) {
    return layout.left() - available.left();
}

}  // namespace

bool HasRoomBeside(const QRect& layout, int minimumWidth, const QRect& available) {
    return RoomRight(layout, available) >= minimumWidth ||
           RoomLeft(layout, available) >= minimumWidth;
}

QRect PlaceClearOf(const QRect& layout, const QRect& resultView, QSize preferred,
                   int minimumWidth, const QRect& available) {
    const int rightRoom = RoomRight(layout, available);
    const int leftRoom = RoomLeft(layout, available);
    int left, width;
    if (rightRoom >= minimumWidth) {
        // The first column after the layout's last one.
        left = layout.right() + 1;
        width = std::min(preferred.width(), rightRoom);
    } else if (leftRoom >= minimumWidth) {
        width = std::min(preferred.width(), leftRoom);
        left = layout.left() - width;
    } else {
        left = available.left();
        // At least 1 wide even when the result view starts at the available area's left edge. With
        // resultView.left() 400 and available.left() 0, the width is at most 400.
        width = std::clamp(preferred.width(), 1, std::max(1, resultView.left() - available.left()));
    }
    const int height = std::min(preferred.height(), available.height());
    // Height never exceeds the available height, so the upper bound (the lowest top that still
    // fits) is never above the lower one, as std::clamp needs.
    const int top = std::clamp(layout.top(), available.top(), available.bottom() + 1 - height);
    return {left, top, width, height};
}

int PanelWidthBeside(int windowWidth, int narrowest) {
    // For a 1000-wide window and narrowest 300 this gives 400; with narrowest 600, the half (500)
    // wins.
    return std::min(std::max(windowWidth * 2 / 5, narrowest), windowWidth / 2);
}
