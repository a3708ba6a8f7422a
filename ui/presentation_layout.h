#pragma once
// The window arranged for a presentation (full screen, or maximised with Ctrl+P): the two
// pictures as large as the screen lets them, and below them the controls in a strip arranged
// anew so that every text is at least 18 pixels high on a 1024 x 768 projector.  A wide screen
// takes the strip in one row, a narrow one in two.

#include <QSize>
#include <QString>
#include <map>

#include "ui/scaled_layout.h"

// One arrangement of the strip: its size at scale 1, and where every control stands.
struct StripArrangement {
    QSize size;
    std::map<QString, PresentationSpot> spots;
};

// Text heights of the strip at scale 1: the window's normal font and its bold one.
constexpr int kPresentationText = 18;
constexpr int kPresentationBoldText = 20;

// The controls in two rows, for 4:3 screens.
const StripArrangement& TwoRowStrip();
// The controls in one row, for wide screens.
const StripArrangement& OneRowStrip();

// The presentation that fills area: of the arrangements whose text keeps at least its height
// at scale 1, the one with the largest pictures (where none keeps it, the one with the largest
// pictures).  The strip grows with the screen's height beyond 768 pixels, as far as its width
// lets it.
Presentation PresentationFor(QSize area);
