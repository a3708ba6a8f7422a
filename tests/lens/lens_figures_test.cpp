// The bell-shaped field and the lens's own figures against physics written here: the field
// against Maxwell's equations and the near-axis expansion of its axial profile, the figures of
// the bell against Glaser's closed forms, those of the loop against a paraxial ray integrated
// here, and the aberration coefficients of both against traces of electrons.

#include "lens/lens_figures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "lens/bell_field.h"
#include "lens/current_loop_field.h"
#include "lens/electron_energy.h"
#include "lens/lens_model.h"
#include "lens/model_row.h"
#include "paraxial_reference.h"
#include "textbook_electrons.h"

namespace {

using namespace lens::optics;
using namespace reference;
constexpr double kPi = std::numbers::pi;

// ---------------------------------------------------------------------------------------------
// The bell-shaped field b(z) = 1 / (1 + z^2) and its derivatives.

double Bell(double z) { return 1 / (1 + z * z); }
double BellSlope(double z) { return -2 * z / std::pow(1 + z * z, 2); }
double BellSecond(double z) { return (6 * z * z - 2) / std::pow(1 + z * z, 3); }
double BellThird(double z) { return 24 * z * (1 - z * z) / std::pow(1 + z * z, 4); }
double BellFourth(double z) {
    return 24 * (5 * z * z * z * z - 10 * z * z + 1) / std::pow(1 + z * z, 5);
}

struct FieldPoint {
    double rho, z;
};

class BellFieldAtPoints : public testing::TestWithParam<FieldPoint> {};

// Near the axis the field is the expansion of its axial profile:
// B_rho = -rho/2 b' + rho^3/16 b''', B_z = b - rho^2/4 b'' + rho^4/64 b''''.
TEST_P(BellFieldAtPoints, NearTheAxisFollowsTheExpansionOfItsProfile) {
    const double z = GetParam().z, rho = 0.02;
    const Vec3 b = BellField().At({rho, 0, z});
    EXPECT_NEAR(b.x, -rho / 2 * BellSlope(z) + rho * rho * rho / 16 * BellThird(z), 1e-9);
    EXPECT_NEAR(b.y, 0, 1e-15);
    EXPECT_NEAR(
        b.z, Bell(z) - rho * rho / 4 * BellSecond(z) + std::pow(rho, 4) / 64 * BellFourth(z), 1e-9);
    EXPECT_DOUBLE_EQ(BellField().At({0, 0, z}).z, Bell(z));
}

// div B = 0 and curl B = 0 (no current where the electrons fly), by central differences, out to
// the radii the widest paths reach; and the flux function's contours are the field lines.
TEST_P(BellFieldAtPoints, HasNoSourcesNoCurlAndItsFluxFunctionGivesIt) {
    const BellField field;
    const auto [rho, z] = GetParam();
    const double d = 1e-5;
    const Vec3 p{rho * 0.6, rho * 0.8, z};
    const auto at = [&](double dx, double dy, double dz) {
        return field.At({p.x + dx, p.y + dy, p.z + dz});
    };
    const double divergence = (at(d, 0, 0).x - at(-d, 0, 0).x + at(0, d, 0).y - at(0, -d, 0).y +
                               at(0, 0, d).z - at(0, 0, -d).z) /
                              (2 * d);
    EXPECT_NEAR(divergence, 0, 1e-7);
    const double curlX =
        (at(0, d, 0).z - at(0, -d, 0).z - at(0, 0, d).y + at(0, 0, -d).y) / (2 * d);
    const double curlY =
        (at(0, 0, d).x - at(0, 0, -d).x - at(d, 0, 0).z + at(-d, 0, 0).z) / (2 * d);
    const double curlZ =
        (at(d, 0, 0).y - at(-d, 0, 0).y - at(0, d, 0).x + at(0, -d, 0).x) / (2 * d);
    EXPECT_NEAR(curlX, 0, 1e-7);
    EXPECT_NEAR(curlY, 0, 1e-7);
    EXPECT_NEAR(curlZ, 0, 1e-7);
    // B_z = (1/rho) d psi / d rho, B_rho = -(1/rho) d psi / dz.
    const Vec3 b = field.At({rho, 0, z});
    EXPECT_NEAR((field.Flux(rho + d, z) - field.Flux(rho - d, z)) / (2 * d) / rho, b.z, 1e-7);
    EXPECT_NEAR(-(field.Flux(rho, z + d) - field.Flux(rho, z - d)) / (2 * d) / rho, b.x, 1e-7);
}

INSTANTIATE_TEST_SUITE_P(Points, BellFieldAtPoints,
                         testing::Values(FieldPoint{0.05, -3}, FieldPoint{0.3, -0.7},
                                         FieldPoint{0.6, 0}, FieldPoint{0.8, 0.2},
                                         FieldPoint{0.9, 1.5}, FieldPoint{1.4, 2.0},
                                         FieldPoint{0.5, 6}));

TEST(BellFieldTest, IsExcitedAsTheLoopWithTheSameAmpereTurns) {
    // B0 = mu0 NI / (pi a); its whole axial integral is mu0 NI.
    EXPECT_DOUBLE_EQ(BellField().CentreFieldPerAmpereTurns(), 1 / kPi);
    EXPECT_NEAR(BellField().AxialIntegral(1e12) - BellField().AxialIntegral(-1e12), kPi, 1e-9);
    const LensModel bell = BellShapedLens(), loop = CurrentLoopLens();
    for (double f : {1.0, 4.5, 10.0})
        EXPECT_NEAR(AmpereTurnsOfFocalLength(f, 1e4, bell), AmpereTurnsOfFocalLength(f, 1e4, loop),
                    1e-9 * AmpereTurnsOfFocalLength(f, 1e4, loop));
}

// What makes the bell's field, as the paths window draws it: a flat winding in the plane z = 0
// beyond the ring.  Across that plane the radial field jumps by the sheet's current density,
// 2 B0 / (rho sqrt(rho^2 - 1)) (the poles of the profile 1 / (1 + zeta^2) at zeta = +-i, met by
// z + i rho cos t), and those densities add up to the coil's ampere-turns, pi B0 a / mu0;
// inside the ring and on the axis nothing jumps.
TEST(BellFieldTest, IsTheFieldOfAFlatWindingDensestAtTheRing) {
    for (double rho : {1.05, 1.3, 2.0, 4.0}) {
        const double above = BellField().At({rho, 0, 1e-7}).x;
        const double below = BellField().At({rho, 0, -1e-7}).x;
        EXPECT_NEAR(above - below, 2 / (rho * std::sqrt(rho * rho - 1)), 1e-4) << rho;
    }
    for (double rho : {0.3, 0.9})
        EXPECT_NEAR(BellField().At({rho, 0, 1e-7}).x, BellField().At({rho, 0, -1e-7}).x, 1e-5);
    // The jumps summed from the ring to rho = 50 (with rho = 1 / cos u, d rho = rho sqrt(rho^2 - 1)
    // du): 2 acos(1 / 50) of the pi B0 a / mu0 ampere-turns that excite B0.
    const double last = std::acos(1.0 / 50);
    constexpr int kSteps = 400;
    double sum = 0;
    for (int k = 0; k < kSteps; ++k) {
        const double u = last * (k + 0.5) / kSteps, rho = 1 / std::cos(u);
        const double jump =
            BellField().At({rho, 0, 1e-9}).x - BellField().At({rho, 0, -1e-9}).x;
        sum += jump * rho * std::sqrt(rho * rho - 1) * (last / kSteps);
    }
    EXPECT_NEAR(sum, 2 * last, 1e-3);
    EXPECT_NEAR(2 * last, kPi, 0.05) << "nearly all of the winding lies within 50 loop radii";
}

// ---------------------------------------------------------------------------------------------
// The bell's figures are Glaser's closed forms, at k = kappa / pi with the loop's kappa at the
// same ampere-turns.

class BellFigures : public testing::TestWithParam<double> {};

TEST_P(BellFigures, AreGlasersClosedForms) {
    const double focalLength = GetParam();
    const double k = textbook::StrengthOfFocalLength(focalLength) / kPi;
    const LensModel model = BellShapedLens();
    const LensFigures figures =
        ComputeLensFigures(LensStrengthOfFocalLength(focalLength, model), *model.field);
    const GlaserFigures glaser = Glaser(k);
    EXPECT_NEAR(figures.objectiveFocalPoint, glaser.zF, 1e-7);
    EXPECT_NEAR(figures.objectiveFocalLength, glaser.fo, 1e-7);
    EXPECT_NEAR(figures.projectiveFocalLength, glaser.fp, 1e-7 * std::abs(glaser.fp));
    EXPECT_NEAR(figures.projectiveFocalPoint, glaser.zFp, 1e-7 * std::abs(glaser.zFp));
}

INSTANTIATE_TEST_SUITE_P(FocalLengths, BellFigures, testing::Values(1.0, 2.5, 5.0, 7.3, 10.0));

// ---------------------------------------------------------------------------------------------
// The loop's are those of the parallel ray integrated in the test.

class LoopFigures : public testing::TestWithParam<double> {};

TEST_P(LoopFigures, AreThoseOfTheParallelRayIntegratedHere) {
    const double focalLength = GetParam();
    const double kappa = textbook::StrengthOfFocalLength(focalLength);
    const LensModel model = CurrentLoopLens();
    const LensFigures figures =
        ComputeLensFigures(LensStrengthOfFocalLength(focalLength, model), *model.field);
    const Paraxial ray = ParaxialLoopRay(kappa);
    EXPECT_NEAR(figures.objectiveFocalPoint, ray.zF, 1e-6);
    EXPECT_NEAR(figures.objectiveFocalLength, ray.fo, 1e-6);
    // The ray here leaves the field at z = 100, which moves its asymptote by about 1e-6.
    EXPECT_NEAR(figures.projectiveFocalLength, ray.fp, 1e-5 * std::abs(ray.fp));
    EXPECT_NEAR(figures.projectiveFocalPoint, ray.zFp, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(FocalLengths, LoopFigures, testing::Values(1.0, 3.0, 6.5, 10.0));

// At focal length 1 the loop's objective focal length is about 0.65 a, its projective one about
// 2.15 a: the program's relative focal length is neither.
TEST(LoopFiguresTest, AtFocalLengthOneDifferGreatly) {
    const LensModel model = CurrentLoopLens();
    const LensFigures figures =
        ComputeLensFigures(LensStrengthOfFocalLength(1, model), *model.field);
    EXPECT_NEAR(figures.objectiveFocalLength, 0.65, 0.01);
    EXPECT_NEAR(figures.projectiveFocalLength, 2.15, 0.01);
}

TEST(LensFiguresTest, DoNotDependOnTheCurrentsDirection) {
    for (const LensModel& model : {CurrentLoopLens(), BellShapedLens()}) {
        const double kappa = LensStrengthOfFocalLength(4, model);
        const LensFigures forward = ComputeLensFigures(kappa, *model.field);
        const LensFigures reversed = ComputeLensFigures(-kappa, *model.field);
        EXPECT_EQ(forward.objectiveFocalLength, reversed.objectiveFocalLength);
        EXPECT_EQ(forward.sphericalAberration, reversed.sphericalAberration);
        EXPECT_EQ(forward.projectiveFocalPoint, reversed.projectiveFocalPoint);
    }
}

// ---------------------------------------------------------------------------------------------
// Electrons traced here through the field in space, dv/ds = kappa v x B at unit speed, launched
// parallel to the axis at height h far before the lens with no canonical angular momentum:
// their turning speed is -kappa psi / rho, psi = rho^2 b / 2 - rho^4 b'' / 16 near the axis.

struct TracedLens {
    const LensField& field;
    double kappa;
    double (*profile)(double z);
    double (*axialIntegral)(double z);
};

struct Electron {
    std::array<double, 6> s;  // x, y, z, vx, vy, vz
};

std::array<double, 6> Motion(const std::array<double, 6>& s, const TracedLens& lens) {
    const Vec3 b = lens.field.At({s[0], s[1], s[2]});
    const double k = lens.kappa;
    return {s[3],
            s[4],
            s[5],
            k * (s[4] * b.z - s[5] * b.y),
            k * (s[5] * b.x - s[3] * b.z),
            k * (s[3] * b.y - s[4] * b.x)};
}

std::array<double, 6> Step(const std::array<double, 6>& s, double h, const TracedLens& lens) {
    const auto add = [](const std::array<double, 6>& a, double f, const std::array<double, 6>& d) {
        std::array<double, 6> r;
        for (int i = 0; i < 6; ++i) r[i] = a[i] + f * d[i];
        return r;
    };
    const auto k1 = Motion(s, lens);
    const auto k2 = Motion(add(s, h / 2, k1), lens);
    const auto k3 = Motion(add(s, h / 2, k2), lens);
    const auto k4 = Motion(add(s, h, k3), lens);
    std::array<double, 6> r;
    for (int i = 0; i < 6; ++i) r[i] = s[i] + h / 6 * (k1[i] + 2 * k2[i] + 2 * k3[i] + k4[i]);
    return r;
}

// Far enough before the lens for the bell's slow tail: launched at -40 a, the traced Cs of the bell
// falls short by 7e-4, at -80 a by 2e-4, at -160 a by 4e-5 (with the loop's unchanged).
constexpr double kLaunchZ = -160;

// Where the electron entering at height h meets the plane z = zPlane, as a signed distance
// from the axis along the direction the paraxial (Larmor) turning gives there.
double TransverseLanding(double h, double zPlane, const TracedLens& lens) {
    const double z = kLaunchZ, d = 1e-3;
    const double second =
        (lens.profile(z + d) - 2 * lens.profile(z) + lens.profile(z - d)) / (d * d);
    const double psi = h * h / 2 * lens.profile(z) - std::pow(h, 4) / 16 * second;
    const double turning = -lens.kappa * psi / h;
    std::array<double, 6> s{h, 0, z, 0, turning, std::sqrt(1 - turning * turning)};
    // Steps of 1e-3 a near the lens, longer far from it, where the field changes slowly.
    const auto stepAt = [](double z) { return 1e-3 * std::max(1.0, std::abs(z) / 4); };
    double ds = stepAt(s[2]);
    while (true) {
        ds = stepAt(s[2]);
        const auto next = Step(s, ds, lens);
        if (next[2] >= zPlane) break;
        s = next;
    }
    double lo = 0, hi = ds;
    for (int i = 0; i < 60; ++i) {
        const double mid = (lo + hi) / 2;
        (Step(s, mid, lens)[2] < zPlane ? lo : hi) = mid;
    }
    const auto end = Step(s, lo, lens);
    const double larmor =
        -lens.kappa / 2 * (lens.axialIntegral(zPlane) - lens.axialIntegral(kLaunchZ));
    return end[0] * std::cos(larmor) + end[1] * std::sin(larmor);
}

double BellIntegral(double z) { return std::atan(z); }
double LoopIntegral(double z) { return z / std::sqrt(1 + z * z); }

// The least-squares coefficients of 1, t^2, t^4, t^6 through the points (t, y).
std::array<double, 4> EvenFit(const std::vector<double>& t, const std::vector<double>& y) {
    double a[4][5] = {};
    for (std::size_t n = 0; n < t.size(); ++n) {
        const double basis[4] = {1, t[n] * t[n], std::pow(t[n], 4), std::pow(t[n], 6)};
        for (int i = 0; i < 4; ++i) {
            for (int j = 0; j < 4; ++j) a[i][j] += basis[i] * basis[j];
            a[i][4] += basis[i] * y[n];
        }
    }
    for (int i = 0; i < 4; ++i)
        for (int r = i + 1; r < 4; ++r) {
            const double f = a[r][i] / a[i][i];
            for (int c = i; c < 5; ++c) a[r][c] -= f * a[i][c];
        }
    std::array<double, 4> x{};
    for (int i = 3; i >= 0; --i) {
        double sum = a[i][4];
        for (int j = i + 1; j < 4; ++j) sum -= a[i][j] * x[j];
        x[i] = sum / a[i][i];
    }
    return x;
}

struct TraceCase {
    bool bell;
    double focalLength;
};

class AberrationTrace : public testing::TestWithParam<TraceCase> {
protected:
    // The lens, and its focal point and length from Glaser's forms or the ray integrated here.
    void SetUp() override {
        const auto [bell, focalLength] = GetParam();
        model_ = bell ? BellShapedLens() : CurrentLoopLens();
        kappa_ = LensStrengthOfFocalLength(focalLength, model_);
        const double loopKappa = textbook::StrengthOfFocalLength(focalLength);
        if (bell) {
            const GlaserFigures g = Glaser(loopKappa / kPi);
            zF_ = g.zF, fo_ = g.fo;
        } else {
            const Paraxial p = ParaxialLoopRay(loopKappa);
            zF_ = p.zF, fo_ = p.fo;
        }
        figures_ = ComputeLensFigures(kappa_, *model_.field);
    }
    TracedLens Traced(double kappa) const {
        return GetParam().bell ? TracedLens{*model_.field, kappa, Bell, BellIntegral}
                               : TracedLens{*model_.field, kappa, Loop, LoopIntegral};
    }

    LensModel model_;
    double kappa_ = 0, zF_ = 0, fo_ = 0;
    LensFigures figures_;
};

// Entering at heights 0.01 a .. 0.1 a, the electrons meet the focal plane at
// -Cs (h / f_o)^3 plus higher orders (and a trace of the launch far before the lens, linear in h).
TEST_P(AberrationTrace, SphericalAberrationIsWhereWideRaysMeetTheFocalPlane) {
    std::vector<double> t, y;
    const double widest = 0.1;
    for (int i = 1; i <= 10; ++i) {
        const double h = widest * i / 10;
        t.push_back(h / widest);
        y.push_back(TransverseLanding(h, zF_, Traced(kappa_)) / h);
    }
    const double cs = -EvenFit(t, y)[1] / (widest * widest) * std::pow(fo_, 3);
    EXPECT_GT(cs, 0);
    EXPECT_NEAR(figures_.sphericalAberration, cs, 1e-3 * cs);
}

// Electrons of momentum p (1 + d) are focused as the strength kappa / (1 + d) focuses: at the
// focal plane they meet 2 d Cc h / f_o from the axis.
TEST_P(AberrationTrace, ChromaticAberrationIsWhereOtherEnergiesMeetTheFocalPlane) {
    const double h = 1e-3, d = 1e-4;
    const double faster = TransverseLanding(h, zF_, Traced(kappa_ / (1 + d)));
    const double slower = TransverseLanding(h, zF_, Traced(kappa_ / (1 - d)));
    const double cc = (faster - slower) / (4 * d) * fo_ / h;
    EXPECT_GT(cc, 0);
    EXPECT_NEAR(figures_.chromaticAberration, cc, 1e-3 * cc);
}

INSTANTIATE_TEST_SUITE_P(Lenses, AberrationTrace,
                         testing::Values(TraceCase{true, 1}, TraceCase{true, 5},
                                         TraceCase{true, 10}, TraceCase{false, 1},
                                         TraceCase{false, 5}, TraceCase{false, 10}),
                         [](const auto& info) {
                             return std::string(info.param.bell ? "Bell" : "Loop") +
                                    std::to_string(int(info.param.focalLength));
                         });

// ---------------------------------------------------------------------------------------------
// Near the view centre each lens turns the view by the paraxial (Larmor) angle between pinhole
// and picture, (kappa / 2) times the axial field's integral, plus 180 degrees where the ray has
// crossed the axis, and magnifies it as the paraxial ray from the pinhole: H'' = -beta^2 H with
// H = 0 and H' = 1 at the pinhole, integrated here.

struct ParaxialLanding {
    double height;   // H at the picture plane, per unit of launch angle
    double turning;  // radians
};

ParaxialLanding ParaxialFromPinhole(double kappa, double (*profile)(double),
                                    double (*axialIntegral)(double), const LensModel& model) {
    const auto beta2 = [&](double z) { return kappa * kappa / 4 * profile(z) * profile(z); };
    const int steps = 40000;
    const double h = (model.l2 + model.l1) / steps;
    double z = -model.l1, y = 0, p = 1;
    for (int i = 0; i < steps; ++i) {
        const double k1y = p, k1p = -beta2(z) * y;
        const double k2y = p + h / 2 * k1p, k2p = -beta2(z + h / 2) * (y + h / 2 * k1y);
        const double k3y = p + h / 2 * k2p, k3p = -beta2(z + h / 2) * (y + h / 2 * k2y);
        const double k4y = p + h * k3p, k4p = -beta2(z + h) * (y + h * k3y);
        y += h / 6 * (k1y + 2 * k2y + 2 * k3y + k4y);
        p += h / 6 * (k1p + 2 * k2p + 2 * k3p + k4p);
        z += h;
    }
    return {y, kappa / 2 * (axialIntegral(model.l2) - axialIntegral(-model.l1))};
}

double Wrapped(double radians) { return std::remainder(radians, 2 * kPi); }

struct CentreCase {
    bool bell;
    double focalLength;
    bool reversed;
};

class ViewNearTheCentre : public testing::TestWithParam<CentreCase> {};

TEST_P(ViewNearTheCentre, TurnsByLarmorsAngleAndMagnifiesAsTheParaxialRay) {
    const auto [bell, focalLength, reversed] = GetParam();
    const LensModel forward = bell ? BellShapedLens() : CurrentLoopLens();
    const LensModel model = reversed ? WithReversedCurrent(forward) : forward;
    // The strength from the loop's scale: the bell's is 2/pi of it at the same ampere-turns.
    const double loopKappa = textbook::StrengthOfFocalLength(focalLength) * (reversed ? -1 : 1);
    const double kappa = bell ? loopKappa * 2 / kPi : loopKappa;
    const ParaxialLanding paraxial = bell ? ParaxialFromPinhole(kappa, Bell, BellIntegral, model)
                                          : ParaxialFromPinhole(kappa, Loop, LoopIntegral, model);
    const int radius = 3;
    const ModelEntry entry = ComputeModelRow(focalLength, model)[radius];
    const double alpha = (radius - 1) / model.f;
    // The table's entry is (S x, -S y) for a landing point (x, y) of an electron launched
    // towards +x, and Larmor's turning is towards -y for a positive strength.
    const double expectedTurning = Wrapped(paraxial.turning + (paraxial.height < 0 ? kPi : 0));
    EXPECT_NEAR(Wrapped(std::atan2(entry.tangential, entry.radial) - expectedTurning), 0, 1e-4);
    EXPECT_NEAR(std::hypot(entry.radial, entry.tangential),
                model.s * std::abs(paraxial.height) * std::tan(alpha),
                1e-4 * model.s * std::abs(paraxial.height) * alpha);
}

INSTANTIATE_TEST_SUITE_P(Lenses, ViewNearTheCentre,
                         testing::Values(CentreCase{true, 1, false}, CentreCase{true, 5, false},
                                         CentreCase{true, 10, false}, CentreCase{false, 1, false},
                                         CentreCase{false, 10, false}, CentreCase{true, 3, true},
                                         CentreCase{false, 3, true}));

}  // namespace
