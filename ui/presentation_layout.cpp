/*
 * Chooses between a one-row and a two-row arrangement of the control strip for a given area.
 * PresentationWith scales each arrangement to the area and works out how large the pictures can
 * then be. PresentationFor keeps the arrangement whose text stays readable, with the largest
 * pictures. Both arrangements are built once and live for the whole run, since each result points
 * at their spots.
 */
#include "ui/presentation_layout.h"

#include <algorithm>
#include <array>

namespace {

using In = PresentationSpot::In;

// The pictures' part of the window's layout: both pictures with their margins.
constexpr QSize kPicturesArea(1225, 616);
// The screen height at which the strip has scale 1.
constexpr int kReferenceHeight = 768;

// The last number of each spot is one of these text heights, or 28 for Edit2, or 0 for the panels,
// the track bar, the up-down and the image.
constexpr int N = kPresentationText, B = kPresentationBoldText;

// "Weiter" on the info panel, at the pictures' factor with a button tall enough for its text.
const std::pair<const QString, PresentationSpot> kContinueButton{
    QStringLiteral("Button2"), {In::Pictures, {376, 690, 209, 36}, B}};

// The strip is 1024 pixels wide, the width of a 1024 x 768 screen, so there it gets scale 1. The
// spots live in a map keyed by name, so the order written here is not kept.
StripArrangement MakeTwoRowStrip() {
    return {{1024, 290},
            {
                {QStringLiteral("Panel2"), {In::Strip, {8, 4, 478, 254}, 0}},
                {QStringLiteral("RadioButton1"), {In::Panel, {8, 6, 250, 28}, B}},
                {QStringLiteral("RadioButton2"), {In::Panel, {8, 38, 250, 28}, B}},
                {QStringLiteral("RadioButton3"), {In::Panel, {8, 70, 250, 28}, B}},
                {QStringLiteral("Memo1"), {In::Panel, {8, 102, 462, 88}, N}},
                {QStringLiteral("Edit1"), {In::Panel, {8, 194, 300, 28}, N}},
                {QStringLiteral("Button3"), {In::Panel, {316, 194, 154, 28}, N}},
                {QStringLiteral("Label4"), {In::Panel, {8, 226, 462, 24}, N}},
                {QStringLiteral("Panel1"), {In::Strip, {494, 4, 160, 116}, 0}},
                {QStringLiteral("Button1"), {In::Panel, {10, 4, 140, 34}, B}},
                {QStringLiteral("Button4"), {In::Panel, {10, 42, 140, 34}, B}},
                {QStringLiteral("Button5"), {In::Panel, {10, 80, 140, 34}, B}},
                {QStringLiteral("Panel3"), {In::Strip, {662, 4, 354, 116}, 0}},
                {QStringLiteral("Label1"), {In::Panel, {10, 4, 334, 26}, B}},
                {QStringLiteral("Label2"), {In::Panel, {10, 32, 334, 24}, N}},
                {QStringLiteral("UpDown1"), {In::Panel, {10, 72, 190, 34}, 0}},
                {QStringLiteral("Edit2"), {In::Panel, {210, 64, 100, 46}, 28}},
                {QStringLiteral("Panel5"), {In::Strip, {494, 124, 522, 130}, 0}},
                {QStringLiteral("CheckBox1"), {In::Panel, {10, 6, 240, 28}, B}},
                {QStringLiteral("CheckBox2"), {In::Panel, {260, 6, 240, 28}, B}},
                {QStringLiteral("TrackBar1"), {In::Panel, {10, 40, 502, 34}, 0}},
                {QStringLiteral("Button6"), {In::Panel, {10, 84, 240, 36}, B}},
                {QStringLiteral("Button7"), {In::Panel, {260, 84, 240, 36}, B}},
                {QStringLiteral("ViewStatus"), {In::Strip, {8, 262, 560, 24}, N}},
                {QStringLiteral("Button8"), {In::Strip, {576, 262, 150, 24}, N}},
                {QStringLiteral("Image6"), {In::Strip, {734, 266, 17, 17}, 0}},
                {QStringLiteral("Label3"), {In::Strip, {756, 262, 260, 24}, N}},
                kContinueButton,
            }};
}

// Wider than its controls: on a 1920-pixel screen the strip grows by no more than the pictures
// leave room for, so that they stay 850 pixels wide also in a maximised window.
StripArrangement MakeOneRowStrip() {
    // At 1800 x 174 this row is much flatter than the two-row strip, which leaves more height for
    // the pictures once the width lets it scale up.
    return {{1800, 174},
            {
                {QStringLiteral("Panel2"), {In::Strip, {8, 4, 748, 138}, 0}},
                {QStringLiteral("RadioButton1"), {In::Panel, {8, 6, 250, 28}, B}},
                {QStringLiteral("RadioButton2"), {In::Panel, {8, 40, 250, 28}, B}},
                {QStringLiteral("RadioButton3"), {In::Panel, {8, 74, 250, 28}, B}},
                {QStringLiteral("Memo1"), {In::Panel, {266, 2, 474, 86}, N}},
                {QStringLiteral("Edit1"), {In::Panel, {266, 88, 300, 24}, N}},
                {QStringLiteral("Button3"), {In::Panel, {572, 88, 168, 24}, N}},
                {QStringLiteral("Label4"), {In::Panel, {266, 112, 474, 22}, N}},
                {QStringLiteral("Panel1"), {In::Strip, {764, 4, 160, 138}, 0}},
                {QStringLiteral("Button1"), {In::Panel, {10, 6, 140, 36}, B}},
                {QStringLiteral("Button4"), {In::Panel, {10, 50, 140, 36}, B}},
                {QStringLiteral("Button5"), {In::Panel, {10, 94, 140, 36}, B}},
                {QStringLiteral("Panel3"), {In::Strip, {932, 4, 300, 138}, 0}},
                {QStringLiteral("Label1"), {In::Panel, {10, 6, 280, 26}, B}},
                {QStringLiteral("Label2"), {In::Panel, {10, 34, 280, 24}, N}},
                {QStringLiteral("UpDown1"), {In::Panel, {10, 84, 170, 36}, 0}},
                {QStringLiteral("Edit2"), {In::Panel, {190, 76, 100, 48}, 28}},
                {QStringLiteral("Panel5"), {In::Strip, {1240, 4, 412, 138}, 0}},
                {QStringLiteral("CheckBox1"), {In::Panel, {10, 6, 190, 28}, B}},
                {QStringLiteral("CheckBox2"), {In::Panel, {210, 6, 190, 28}, B}},
                {QStringLiteral("TrackBar1"), {In::Panel, {10, 42, 392, 34}, 0}},
                {QStringLiteral("Button6"), {In::Panel, {10, 92, 190, 36}, B}},
                {QStringLiteral("Button7"), {In::Panel, {210, 92, 190, 36}, B}},
                {QStringLiteral("ViewStatus"), {In::Strip, {8, 146, 1100, 24}, N}},
                {QStringLiteral("Button8"), {In::Strip, {1116, 146, 200, 24}, N}},
                {QStringLiteral("Image6"), {In::Strip, {1326, 150, 17, 17}, 0}},
                {QStringLiteral("Label3"), {In::Strip, {1348, 146, 304, 24}, N}},
                kContinueButton,
            }};
}

// The strip scale is the height ratio to 768, raised to at least 1 and then capped so the strip
// fits the width. The pictures take the smaller of the width ratio and the height left under the
// strip. Traced for 1024 x 768: the one-row strip gets 0.569, is 99 pixels high, and gives
// pictures min(0.836, 669/616) = 0.836. The two-row strip gets 1, is 290 pixels high, and gives
// pictures min(0.836, 478/616) = 0.776.
Presentation PresentationWith(const StripArrangement& strip, QSize area) {
    const double height = double(area.height()) / kReferenceHeight;
    const double scale =
        std::min(std::max(1.0, height), double(area.width()) / strip.size.width());
    const double stripHeight = scale * strip.size.height();
    const double pictures =
        std::min(double(area.width()) / kPicturesArea.width(),
                 (area.height() - stripHeight) / kPicturesArea.height());
    // The picture height is rounded to whole pixels, so 0.776 × 616 gives 478. The spots pointer
    // refers to the strip passed in, which here is always one of the static arrangements.
    return {pictures, int(std::lround(pictures * kPicturesArea.height())), scale, &strip.spots};
}

}  // namespace

// A function-local static is built on the first call only, so the spot map a Presentation points
// at stays valid until the program ends.
const StripArrangement& TwoRowStrip() {
    static const StripArrangement strip = MakeTwoRowStrip();
    return strip;
}

const StripArrangement& OneRowStrip() {
    static const StripArrangement strip = MakeOneRowStrip();
    return strip;
}

Presentation PresentationFor(QSize area) {
    const std::array<Presentation, 2> choices = {PresentationWith(OneRowStrip(), area),
                                                 PresentationWith(TwoRowStrip(), area)};
    // A strip that keeps scale 1 or more beats one that shrinks; between equals the larger picture
    // factor wins. At 1024 x 768 only two rows read, so they win despite smaller pictures. At 1920
    // x 1080 both read (scales 1.067 and 1.406), and one row wins with 1.452 against 1.091.
    const auto better = [](const Presentation& a, const Presentation& b) {
        const bool aReads = a.stripScale >= 1, bReads = b.stripScale >= 1;
        if (aReads != bReads) return aReads;
        return a.pictureFactor > b.pictureFactor;
    };
    // Equal factors go to the one-row strip, since better is false for them.
    return better(choices[1], choices[0]) ? choices[1] : choices[0];
}
