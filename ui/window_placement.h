#pragma once
// Where a second window opens beside the main window's layout, clear of the result view.

#include <QRect>
#include <QSize>

// The frame of a window that would like to be preferred large, within available and covering
// no part of resultView (both it and layout in screen coordinates): in the free strip right
// of the layout where that is at least minimumWidth wide, else in the one left of it, else over
// the source picture's side, left of the result view, made as narrow as that needs.  Its top is
// level with the layout's as far as available lets it.
QRect PlaceClearOf(const QRect& layout, const QRect& resultView, QSize preferred,
                   int minimumWidth, const QRect& available);
