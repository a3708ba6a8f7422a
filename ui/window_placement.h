#pragma once
// Where a second window opens beside the main window.

#include <QPoint>
#include <QRect>
#include <QSize>

// The top-left corner for a window of size beside mainFrame within available: to its right
// where there is room, else to its left, else at available's right edge (over the right view,
// not the picture the lens is placed on); level with mainFrame's top as far as available lets
// it.
QPoint PlaceBeside(const QRect& mainFrame, QSize size, const QRect& available);
