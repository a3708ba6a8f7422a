#pragma once
// The window's layout at any scale.  Every control keeps the geometry and font the layout
// gives it; where the window has less room than the layout, all of them are shown smaller by
// one factor (the picture views draw their pictures scaled and map pointer positions back to
// picture pixels), and in full screen larger, to fill the screen.  At factor 1 every control
// has exactly its layout geometry and font.

#include <QFont>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <map>
#include <optional>

class QWidget;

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

    double factor() const { return factor_; }
    // Shows window (whose own font is scaled too) and every placed control at factor.
    void SetFactor(QWidget* window, double factor);

private:
    struct Placed {
        QRect geometry;
        std::optional<QFont> layoutFont;  // kept once the control is first scaled
    };
    void Show(QWidget* control, Placed& placed);

    std::map<const QWidget*, Placed> placed_;
    std::optional<QFont> windowFont_;
    double factor_ = 1;
};
