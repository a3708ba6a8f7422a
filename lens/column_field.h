#pragma once
// The field of two coaxial lenses: the sum of a first field centred on the origin and a second
// one, of its own kind and strength, centred elsewhere on the axis.  Their fields overlap and
// are added, never their effects; the electrons are traced through the sum as through one
// lens's field.  Lengths and field in the first field's units.

#include <memory>

#include "lens/lens_field.h"

namespace lens::optics {

class ColumnField final : public LensField {
public:
    // second contributes weight times its own field, centred at z = secondCentre.  A negative
    // weight is a second current that runs against the first one.
    ColumnField(std::shared_ptr<const LensField> first, std::shared_ptr<const LensField> second,
                double weight, double secondCentre);

    Vec3 At(const Vec3& p) const override;
    double OnAxis(double z) const override;
    double AxialIntegral(double z) const override;
    // rho * A_phi of the sum.
    double Flux(double rho, double z) const override;
    // The first field's: the strength of the column is the first lens's.
    double CentreFieldPerAmpereTurns() const override;
    bool IsSameFieldAs(const LensField& other) const override;

    const LensField& first() const { return *first_; }
    double weight() const { return weight_; }
    double secondCentre() const { return secondCentre_; }

private:
    std::shared_ptr<const LensField> first_, second_;
    double weight_;
    double secondCentre_;
    double firstFluxScale_, secondFluxScale_;  // Flux over rho * A_phi
};

}  // namespace lens::optics
