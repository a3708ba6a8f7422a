#pragma once
// The figures a textbook gives for a magnetic lens, from its paraxial ray G: the ray that
// enters from far before the lens parallel to the axis at height 1.  In the frame that turns
// with the electrons (Larmor's) it obeys G'' = -beta^2 G with beta = e B / (2 p), which in the
// model's units is kappa * OnAxis(z) / 2.  Every length is in the field's length unit a (the
// loop's radius), measured along the axis from the lens's centre in the direction of travel.

#include "lens/lens_field.h"

namespace lens::optics {

struct LensFigures {
    // Where G first crosses the axis, and f_o = -1 / G' there.
    double objectiveFocalPoint = 0;
    double objectiveFocalLength = 0;
    // From G's asymptote far behind the lens: f_p = -1 / G'(infinity), and where the
    // asymptote crosses the axis.
    double projectiveFocalPoint = 0;
    double projectiveFocalLength = 0;
    // At the objective focal point: Scherzer's integral over G up to there,
    //   Cs = f_o^4 / 2 * integral of (3 beta^4 G^4 + beta'^2 G^4 - beta^2 G^2 G'^2) dz,
    // so that a ray entering parallel at height h meets the focal plane at -Cs (h / f_o)^3;
    // and Cc = f_o^2 * integral of beta^2 G^2 dz, so that electrons of momentum p (1 + d) meet
    // it at 2 d Cc h / f_o.
    double sphericalAberration = 0;
    double chromaticAberration = 0;
};

// The figures of the field at the lens strength kappa (of either sign: the current's direction
// changes none of them).  The whole axis is taken, the field's tails to infinity included.
// Throws std::domain_error for a lens too weak to bring G to the axis.
LensFigures ComputeLensFigures(double kappa, const LensField& field);

}  // namespace lens::optics
