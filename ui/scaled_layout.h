#pragma once
// The window's layout at any scale.  Every control keeps the geometry and font the layout
// gives it; where the window has less room than the layout, all of them are shown smaller by
// one factor (the picture views draw their pictures scaled and map pointer positions back to
// picture pixels), and in full screen larger, to fill the screen.  At factor 1 every control
// has exactly its layout geometry and font.  For a presentation (Present) the pictures fill
// the screen and the controls stand in a strip below them, arranged anew for text that reads
// from the back of a room.

#include <QFont>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <map>
#include <optional>

class QWidget;

// Where a control stands in a presentation, and the pixel height of its text (0: it has none).
struct PresentationSpot {
    enum class In {
        Strip,     // a control of the window itself, from the strip's top-left, at its scale
        Panel,     // a control in a panel of the strip, at the strip's scale
        Pictures,  // a control among the pictures, at their factor, its text at the strip's scale
    };
    In in = In::Strip;
    QRect geometry;
    int textPixels = 0;
};

// A presentation's arrangement at one window size: the pictures (and every control without a
// spot) at pictureFactor; the spots' controls below them, at stripScale from stripTop.
struct Presentation {
    double pictureFactor = 1;
    int stripTop = 0;
    double stripScale = 1;
    const std::map<QString, PresentationSpot>* spots = nullptr;  // by object name

    bool operator==(const Presentation&) const = default;
};

class ScaledLayout {
public:
    // The area the layout covers, its margins included.
    static constexpr QSize kDesignSize{1225, 745};

    // The factor that fits the layout into area: the smaller of the width and height ratios,
    // at most 1 unless mayGrow.
    static double FittingScale(QSize area, bool mayGrow);

    // Gives control the layout geometry (in its parent's layout coordinates) and shows it at
    // the current factor.
    void Place(QWidget* control, const QRect& geometry);
    // Moves control to a top-left point of the layout.
    void Move(QWidget* control, QPoint topLeft);
    // The layout geometry of a placed control.
    QRect LayoutGeometry(const QWidget* control) const;

    // The factor the pictures are shown at.
    double factor() const { return factor_; }
    // Shows window (whose own font is scaled too) and every placed control at factor.
    void SetFactor(QWidget* window, double factor);
    // Shows the window and its controls as presentation arranges them.
    void Present(QWidget* window, const Presentation& presentation);
    bool isPresenting() const { return presentation_.has_value(); }

private:
    struct Placed {
        QRect geometry;
        std::optional<QFont> layoutFont;  // kept once the control is first scaled
    };
    void Show(QWidget* control, Placed& placed);
    void ShowAll(QWidget* window);
    const PresentationSpot* SpotOf(const QWidget* control) const;
    void ShowAtSpot(QWidget* control, Placed& placed, const PresentationSpot& spot);
    QFont LayoutFont(const QWidget* control, Placed& placed) const;

    std::map<const QWidget*, Placed> placed_;
    std::optional<QFont> windowFont_;
    double factor_ = 1;
    std::optional<Presentation> presentation_;
};
