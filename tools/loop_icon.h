#pragma once
// The program's icon, one drawing for every size: a grid turned more the nearer it lies to the
// centre, inside a copper ring, the turning image of a magnetic lens.

#include <QImage>
#include <QPainter>

// The side of the square the drawing fills, in the painter's units.
inline constexpr int kLoopIconSide = 256;

// How the grid lines are cut off at the ring: by the painter's clip (the pixel pictures; the
// window icon was drawn so) or as shapes of their own (for an SVG file, which keeps no clip).
enum class GridCut { ByClip, ByShape };

// Draws the icon into the square (0, 0)..(kLoopIconSide, kLoopIconSide) of the painter.
void DrawLoopIcon(QPainter& painter, GridCut cut);

// The icon drawn at kLoopIconSide pixels and scaled smoothly to side x side pixels.
QImage LoopIconPicture(int side);
