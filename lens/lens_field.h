#pragma once
// The magnetic field of a lens, rotationally symmetric about the z axis.  Lengths are in units
// of the lens's own length a (the loop's radius), the field in units of its value B0 at the
// lens's centre, the origin.  The electrons see it through the strength kappa = e B0 a / p:
// their path depends on the field only through kappa times the field in these units.

namespace lens::optics {

struct Vec3 {
    double x = 0, y = 0, z = 0;
};

// What the electron optics asks of a field.  A field is immutable: one may be shared by the
// threads that trace through it.
class LensField {
public:
    virtual ~LensField() = default;

    // The field at point p.
    virtual Vec3 At(const Vec3& p) const = 0;
    // B_z on the axis, B(z) / B0.
    virtual double OnAxis(double z) const = 0;
    // The integral of OnAxis from the centre to z (negative for z < 0).
    virtual double AxialIntegral(double z) const = 0;
    // A flux function: rho * A_phi, up to a constant factor, whose contours in a plane through
    // the axis are the field lines.
    virtual double Flux(double rho, double z) const = 0;
    // B0 a / (mu0 NI): how the centre field follows the ampere-turns NI of the coil that makes
    // the field.
    virtual double CentreFieldPerAmpereTurns() const = 0;
    // Whether other is this field: of the same kind, with the same parameters.
    virtual bool IsSameFieldAs(const LensField& other) const = 0;

protected:
    LensField() = default;
    LensField(const LensField&) = default;
    LensField& operator=(const LensField&) = default;
};

// The integral of B_z / B0 along the axis from z = from to z = to.
double IntegralOfAxialField(const LensField& field, double from, double to);

}  // namespace lens::optics
