#pragma once
// The window's two fonts.  Its layout was drawn for "MS Sans Serif", which Linux does not have;
// Liberation Sans (from fonts-liberation2, with Arial's widths) at the same pixel heights takes
// its place.

#include <QFont>

// 8 point: 11 pixels high, 95 % wide.
QFont NormalFont();

// 10 point bold: 13 pixels high, bold.
QFont BoldFont();
