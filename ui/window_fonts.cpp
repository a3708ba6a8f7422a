#include "ui/window_fonts.h"

namespace {

QFont SansSerif(int pixelSize, bool bold, int stretch) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setStretch(stretch);
    return font;
}

}  // namespace

// Liberation Sans runs a little wider than the small font the layout was drawn for: at 95 %
// width "( relative Einheiten)" fits its 90 pixels and each line of the notice its memo.
QFont NormalFont() { return SansSerif(11, false, 95); }

QFont BoldFont() { return SansSerif(13, true, QFont::Unstretched); }
