#include "lens/column_figures.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace lens::optics {

namespace {

// The rays are followed through two pieces of the axis, each in u = atan(z - c) around its
// lens's centre c: from -infinity to halfway between the lenses around the first, from there
// to +infinity around the second.  Each ray h is kept as the parameters of its tangent line,
// h = q + z g with g = h': then q' = z beta^2 h and g' = -beta^2 h, finite and smooth in u up to
// the ends (a bell's tail falls only as 1/z^2; cutting it off would move the focal points).
constexpr double kStepInU = std::numbers::pi / 8000;
constexpr double kEndInU = std::numbers::pi / 2 - 1e-9;  // |z - c| = 1e9
constexpr int kBisections = 60;
// Where the axial integrals are taken as their limits at infinity.
constexpr double kFar = 1e12;

struct Ray {
    double q = 0, g = 0;
    double HeightAt(double z) const { return q + z * g; }
};

struct Rays {
    Ray a, b;
};

Rays operator+(const Rays& x, const Rays& y) {
    return {{x.a.q + y.a.q, x.a.g + y.a.g}, {x.b.q + y.b.q, x.b.g + y.b.g}};
}
Rays operator*(double k, const Rays& x) { return {{k * x.a.q, k * x.a.g}, {k * x.b.q, k * x.b.g}}; }

double Beta(const Column& column, double z) {
    return (column.first.kappa * column.first.field->OnAxis(z - column.first.centre) +
            column.second.kappa * column.second.field->OnAxis(z - column.second.centre)) /
           2;
}

// One piece of the axis: z = centre + tan(u) for u from begin to end.
struct Piece {
    double centre, begin, end;
    double AxisPosition(double u) const { return centre + std::tan(u); }
};

Ray RayDerivative(const Ray& ray, double z, double b2dz) {
    const double h = ray.HeightAt(z);
    return {z * b2dz * h, -b2dz * h};
}

Rays Derivative(const Column& column, const Piece& piece, double u, const Rays& s) {
    const double z = piece.AxisPosition(u);
    const double beta = Beta(column, z);
    const double b2dz = beta * beta / (std::cos(u) * std::cos(u));  // beta^2 dz/du
    return {RayDerivative(s.a, z, b2dz), RayDerivative(s.b, z, b2dz)};
}

Rays RungeKuttaStep(const Column& column, const Piece& piece, double u, const Rays& s, double h) {
    const Rays k1 = Derivative(column, piece, u, s);
    const Rays k2 = Derivative(column, piece, u + h / 2, s + (h / 2) * k1);
    const Rays k3 = Derivative(column, piece, u + h / 2, s + (h / 2) * k2);
    const Rays k4 = Derivative(column, piece, u + h, s + h * k3);
    return s + (h / 6) * (k1 + 2 * k2 + 2 * k3 + k4);
}

// The step from u within (0, h] that ends where ray a crosses the axis.
double StepToCrossing(const Column& column, const Piece& piece, double u, const Rays& s, double h) {
    const bool above = s.a.HeightAt(piece.AxisPosition(u)) > 0;
    double lo = 0, hi = h;
    for (int i = 0; i < kBisections; ++i) {
        const double mid = (lo + hi) / 2;
        const Rays there = RungeKuttaStep(column, piece, u, s, mid);
        ((there.a.HeightAt(piece.AxisPosition(u + mid)) > 0) == above ? lo : hi) = mid;
    }
    return (lo + hi) / 2;
}

// Follows both rays from z = from (or -infinity) to +infinity; returns them there and where
// ray a first crossed the axis after leaving it.
struct Followed {
    Rays rays;
    std::optional<double> crossing;
};

Followed Follow(const Column& column, Rays s, std::optional<double> from) {
    const double middle = (column.first.centre + column.second.centre) / 2;
    std::optional<double> crossing;
    // The sign of ray a's height since its last step, none while it has had none.
    std::optional<bool> above;
    const auto walk = [&](const Piece& piece) {
        const int steps = static_cast<int>(std::ceil((piece.end - piece.begin) / kStepInU));
        const double h = (piece.end - piece.begin) / steps;
        for (int i = 0; i < steps; ++i) {
            const double u = piece.begin + i * h;
            const Rays next = RungeKuttaStep(column, piece, u, s, h);
            const double height = next.a.HeightAt(piece.AxisPosition(u + h));
            if (!crossing && above && (height > 0) != *above)
                crossing = piece.AxisPosition(u + StepToCrossing(column, piece, u, s, h));
            if (height != 0) above = height > 0;
            s = next;
        }
    };
    const double c1 = column.first.centre, c2 = column.second.centre;
    if (!from || *from < middle)
        walk({c1, from ? std::atan(*from - c1) : -kEndInU, std::atan(middle - c1)});
    walk({c2, std::atan(std::max(from.value_or(middle), middle) - c2), kEndInU});
    return {s, crossing};
}

// The integral of beta from z to +infinity.
double LarmorAngleFrom(const Column& column, double z) {
    double angle = 0;
    for (const ColumnLens* lens : {&column.first, &column.second})
        angle += lens->kappa / 2 *
                 (lens->field->AxialIntegral(kFar) - lens->field->AxialIntegral(z - lens->centre));
    return angle;
}

}  // namespace

ColumnFigures ComputeColumnFigures(const Column& column) {
    const Ray g = Follow(column, {{1, 0}, {1, 0}}, std::nullopt).rays.a;
    return {.focalLength = -1 / g.g,
            .focalPoint = -g.q / g.g,
            .rotation = LarmorAngleFrom(column, -kFar)};
}

ColumnImage ComputeColumnImage(const Column& column, double objectZ) {
    // a leaves the axial point at slope 1, b the point at height 1 parallel to the axis.
    const Followed followed = Follow(column, {{-objectZ, 1}, {1, 0}}, objectZ);
    const Ray& a = followed.rays.a;
    const double image = -a.q / a.g;
    return {.intermediateImage = followed.crossing,
            .finalImage = image,
            .magnification = followed.rays.b.HeightAt(image),
            .rotation = LarmorAngleFrom(column, objectZ)};
}

}  // namespace lens::optics
