#include "ui/dialog_title.h"

#include <QApplication>
#include <QFontMetrics>
#include <QWidget>
#include <cmath>

namespace {

// The window manager's title font is not known: a bold one somewhat larger than the
// application's, and room for three buttons and a window menu.
constexpr double kTitleFontGrowth = 1.3;
constexpr int kTitleBarButtonsWidth = 150;

}  // namespace

void KeepTitleWhole(QWidget* dialog) {
    QFont font = QApplication::font();
    font.setBold(true);
    const int title = QFontMetrics(font).horizontalAdvance(dialog->windowTitle());
    dialog->setMinimumWidth(std::max(
        dialog->minimumWidth(), int(std::ceil(title * kTitleFontGrowth)) + kTitleBarButtonsWidth));
}
