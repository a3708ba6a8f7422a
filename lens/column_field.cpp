#include "lens/column_field.h"

#include <utility>

namespace lens::optics {

namespace {

// A field's Flux over rho * A_phi, which near the centre is rho^2 / 2.
double FluxScale(const LensField& field) {
    constexpr double kNearCentre = 1e-3;
    return field.Flux(kNearCentre, 0) / (kNearCentre * kNearCentre / 2);
}

}  // namespace

ColumnField::ColumnField(std::shared_ptr<const LensField> first,
                         std::shared_ptr<const LensField> second, double weight,
                         double secondCentre)
    : first_(std::move(first)),
      second_(std::move(second)),
      weight_(weight),
      secondCentre_(secondCentre),
      firstFluxScale_(FluxScale(*first_)),
      secondFluxScale_(FluxScale(*second_)) {}

Vec3 ColumnField::At(const Vec3& p) const {
    const Vec3 a = first_->At(p);
    const Vec3 b = second_->At({p.x, p.y, p.z - secondCentre_});
    return {a.x + weight_ * b.x, a.y + weight_ * b.y, a.z + weight_ * b.z};
}

double ColumnField::OnAxis(double z) const {
    return first_->OnAxis(z) + weight_ * second_->OnAxis(z - secondCentre_);
}

// Zero at the origin, as the interface asks: the second field's integral counts from its
// value at the origin.
double ColumnField::AxialIntegral(double z) const {
    return first_->AxialIntegral(z) + weight_ * (second_->AxialIntegral(z - secondCentre_) -
                                                 second_->AxialIntegral(-secondCentre_));
}

// Each field's flux function is rho * A_phi up to a factor of its own; brought to rho * A_phi
// by its value near the centre, rho^2 / 2 there, the two add as the fields do.
double ColumnField::Flux(double rho, double z) const {
    return first_->Flux(rho, z) / firstFluxScale_ +
           weight_ * second_->Flux(rho, z - secondCentre_) / secondFluxScale_;
}

double ColumnField::CentreFieldPerAmpereTurns() const {
    return first_->CentreFieldPerAmpereTurns();
}

bool ColumnField::IsSameFieldAs(const LensField& other) const {
    const auto* column = dynamic_cast<const ColumnField*>(&other);
    return column != nullptr && first_->IsSameFieldAs(*column->first_) &&
           second_->IsSameFieldAs(*column->second_) && weight_ == column->weight_ &&
           secondCentre_ == column->secondCentre_;
}

}  // namespace lens::optics
