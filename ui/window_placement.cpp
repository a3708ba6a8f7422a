#include "ui/window_placement.h"

#include <algorithm>

QRect PlaceClearOf(const QRect& layout, const QRect& resultView, QSize preferred,
                   int minimumWidth, const QRect& available) {
    const int rightRoom = available.right() - layout.right();
    const int leftRoom = layout.left() - available.left();
    int left, width;
    if (rightRoom >= minimumWidth) {
        left = layout.right() + 1;
        width = std::min(preferred.width(), rightRoom);
    } else if (leftRoom >= minimumWidth) {
        width = std::min(preferred.width(), leftRoom);
        left = layout.left() - width;
    } else {
        left = available.left();
        width = std::clamp(preferred.width(), 1, std::max(1, resultView.left() - available.left()));
    }
    const int height = std::min(preferred.height(), available.height());
    const int top = std::clamp(layout.top(), available.top(), available.bottom() + 1 - height);
    return {left, top, width, height};
}
