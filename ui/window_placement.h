#pragma once
// Where a second window opens beside the main window's layout, clear of the result view, and
// when it shows inside the main window instead.

#include <QRect>
#include <QSize>

// Whether the free strip right or left of layout (in screen coordinates) within available is at
// least minimumWidth wide.
bool HasRoomBeside(const QRect& layout, int minimumWidth, const QRect& available);

// The frame of a window that would like to be preferred large, within available and covering
// no part of resultView (both it and layout in screen coordinates): in the free strip right
// of the layout where that is at least minimumWidth wide, else in the one left of it, else over
// the source picture's side, left of the result view, made as narrow as that needs.  Its top is
// level with the layout's as far as available lets it.
QRect PlaceClearOf(const QRect& layout, const QRect& resultView, QSize preferred,
                   int minimumWidth, const QRect& available);

// The width of a panel at the right of a window windowWidth wide: two fifths of it, but never
// narrower than narrowest nor wider than half the window.
int PanelWidthBeside(int windowWidth, int narrowest);
