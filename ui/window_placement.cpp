#include "ui/window_placement.h"

#include <algorithm>

QPoint PlaceBeside(const QRect& mainFrame, QSize size, const QRect& available) {
    int x;
    if (mainFrame.right() + 1 + size.width() <= available.right() + 1)
        x = mainFrame.right() + 1;
    else if (mainFrame.left() - size.width() >= available.left())
        x = mainFrame.left() - size.width();
    else
        x = std::max(available.left(), available.right() + 1 - size.width());
    const int lowestTop = std::max(available.top(), available.bottom() + 1 - size.height());
    return {x, std::clamp(mainFrame.top(), available.top(), lowestTop)};
}
