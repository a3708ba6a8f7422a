// The lens model's field is the one the electrons see: fields written here, with physics known
// in closed form, passed through the model, give the landing points, turnings, field lines and
// ampere-turns that physics predicts for them.

#include "lens/lens_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "lens/current_loop_field.h"
#include "lens/electron_energy.h"
#include "lens/energy_paths.h"
#include "lens/lens_paths.h"
#include "lens/lens_rows.h"
#include "lens/model_row.h"
#include "lens/model_row_grid.h"
#include "textbook_electrons.h"

namespace {

using namespace lens::optics;

// B = B0 along the axis everywhere: the inside of a long solenoid, here one of length 4a,
// whose centre field is B0 = mu0 NI / (4a).
class UniformField final : public LensField {
public:
    Vec3 At(const Vec3&) const override { return {0, 0, 1}; }
    double OnAxis(double) const override { return 1; }
    double AxialIntegral(double z) const override { return z; }
    double Flux(double rho, double) const override { return rho * rho / 2; }
    double CentreFieldPerAmpereTurns() const override { return 0.25; }
    bool IsSameFieldAs(const LensField& other) const override {
        return dynamic_cast<const UniformField*>(&other) != nullptr;
    }
};

// The loop's field in a unit c times smaller: the same coil, so B0 a = mu0 NI / (2c).
class ScaledLoopField final : public LensField {
public:
    explicit ScaledLoopField(double c) : c_(c) {}
    Vec3 At(const Vec3& p) const override {
        const Vec3 b = loop_.At(p);
        return {c_ * b.x, c_ * b.y, c_ * b.z};
    }
    double OnAxis(double z) const override { return c_ * loop_.OnAxis(z); }
    double AxialIntegral(double z) const override { return c_ * loop_.AxialIntegral(z); }
    double Flux(double rho, double z) const override { return c_ * loop_.Flux(rho, z); }
    double CentreFieldPerAmpereTurns() const override { return 0.5 / c_; }
    bool IsSameFieldAs(const LensField& other) const override {
        const auto* scaled = dynamic_cast<const ScaledLoopField*>(&other);
        return scaled && scaled->c_ == c_;
    }

private:
    double c_;
    CurrentLoopField loop_;
};

// The program's places and scales with another field, its strengths divided by c.
LensModel WithField(std::shared_ptr<const LensField> field, double c = 1) {
    LensModel model = CurrentLoopLens();
    model.field = std::move(field);
    model.kappa1 /= c;
    model.deltaKappa /= c;
    return model;
}

LensModel UniformLens() { return WithField(std::make_shared<const UniformField>()); }

// In the uniform field an electron of unit speed launched from the axis at angle alpha runs on
// a helix of radius sin(alpha) / kappa whose direction turns by kappa per unit of path (towards
// -y for dv/ds = kappa v x B); this is where it crosses the plane `length` further along z.
ModelEntry HelixEntry(double alpha, double kappa, double length, double pixelsPerUnit) {
    const double radius = std::sin(alpha) / kappa;
    const double phase = kappa * length / std::cos(alpha);
    const double x = radius * std::sin(phase), y = -radius * (1 - std::cos(phase));
    return {pixelsPerUnit * x, -pixelsPerUnit * y};
}

ModelEntry HelixEntryOf(const LensModel& model, double kappa, int radius) {
    return HelixEntry((radius - 1) / model.f, kappa, model.l1 + model.l2, model.s);
}

double StrengthOfRow(const LensModel& model, double row) {
    return model.kappa1 + model.deltaKappa * (row - 1);
}

struct HelixCase {
    double focalLength;
    int radius;
};

class UniformFieldRows : public testing::TestWithParam<HelixCase> {};

TEST_P(UniformFieldRows, LandTheElectronsOnTheirHelices) {
    const LensModel model = UniformLens();
    const auto [focalLength, radius] = GetParam();
    const double row = 11 - focalLength;
    const ModelEntry expected = HelixEntryOf(model, StrengthOfRow(model, row), radius);
    const ModelEntry fixedStep = ComputeModelEntry(static_cast<int>(row), radius, model);
    EXPECT_NEAR(fixedStep.radial, expected.radial, 1e-3);
    EXPECT_NEAR(fixedStep.tangential, expected.tangential, 1e-3);
    const ModelEntry adaptive = ComputeModelRow(focalLength, model)[radius];
    EXPECT_NEAR(adaptive.radial, expected.radial, 2e-3);
    EXPECT_NEAR(adaptive.tangential, expected.tangential, 2e-3);
    const ModelEntry rows = lens::LensRows(model, nullptr, nullptr).ModelRow(focalLength)[radius];
    EXPECT_NEAR(rows.radial, expected.radial, 2e-3);
    EXPECT_NEAR(rows.tangential, expected.tangential, 2e-3);
}

INSTANTIATE_TEST_SUITE_P(FocalLengthsAndRadii, UniformFieldRows,
                         testing::Values(HelixCase{10, 2}, HelixCase{10, 300}, HelixCase{5, 100},
                                         HelixCase{5, 425}, HelixCase{1, 50}, HelixCase{1, 400}));

// Busch's turning is (kappa / 2) times the field's integral from pinhole to picture, here
// (kappa / 2) (l1 + l2), and the traced electrons near the axis land turned by it.
TEST(UniformField, TurnsTheElectronsNearTheAxisByBuschsAngle) {
    const LensModel model = UniformLens();
    for (double kappa : {1.0, 2.5, 4.2}) {
        const double busch = kappa / 2 * (model.l1 + model.l2);
        EXPECT_NEAR(BuschTurning(kappa, model), busch, 1e-12);
        const LandingPoint p =
            TraceElectronAdaptive(*model.field, 1e-4, kappa, {-model.l1, model.l2, 1e-12});
        const double landing = std::atan2(p.y, p.x);
        EXPECT_NEAR(std::remainder(landing + busch, std::numbers::pi), 0.0, 1e-6) << kappa;
    }
}

TEST(UniformField, DrawsTheElectronPathsOfTheModel) {
    const LensModel model = UniformLens();
    const LensPaths drawn = ComputeLensPaths(4, model);
    EXPECT_EQ(drawn.pinholeZ, -model.l1);
    EXPECT_EQ(drawn.pictureZ, model.l2);
    for (const DrawnPath& path : drawn.paths) {
        const ModelEntry expected = HelixEntryOf(model, drawn.kappa, path.radius);
        const ModelEntry end = EntryOfPathEnd(path.points.back(), drawn.pixelsPerLoopRadius);
        EXPECT_NEAR(end.radial, expected.radial, 1e-3) << path.radius;
        EXPECT_NEAR(end.tangential, expected.tangential, 1e-3) << path.radius;
    }
}

// At the same current, electrons of energy U (1 + d) see the strength kappa p(U) / p(U (1 + d)).
TEST(UniformField, EndsThePathsOfTheThreeEnergiesOnTheirHelices) {
    const LensModel model = UniformLens();
    const double volts = 20e3, spread = 0.08;
    const int radius = 250;
    const double kappa = StrengthOfRow(model, 11 - 6.5);
    for (const EnergyPath& path : ComputeEnergyPaths(6.5, radius, volts, spread, model)) {
        const double strength =
            kappa * textbook::MomentumOfKineticEnergy(volts) /
            textbook::MomentumOfKineticEnergy(volts * (1 + path.relativeEnergy));
        const ModelEntry expected = HelixEntryOf(model, strength, radius);
        const ModelEntry end = EntryOfPathEnd(path.points.back(), model.s);
        EXPECT_NEAR(end.radial, expected.radial, 1e-3) << path.relativeEnergy;
        EXPECT_NEAR(end.tangential, expected.tangential, 1e-3) << path.relativeEnergy;
    }
}

// A grid of the model's rows gives the model's rows, filled or not.
TEST(UniformField, GivesItsRowsThroughAGrid) {
    const LensModel model = UniformLens();
    const ModelRowGrid grid(model);
    const ModelRow row = grid.RowAt(3.7);
    for (int radius : {10, 200, 425}) {
        const ModelEntry expected = HelixEntryOf(model, StrengthOfRow(model, 11 - 3.7), radius);
        EXPECT_NEAR(row[radius].radial, expected.radial, 0.01) << radius;
        EXPECT_NEAR(row[radius].tangential, expected.tangential, 0.01) << radius;
    }
}

// Its field lines run parallel to the axis at their distance from it.
TEST(UniformField, HasStraightFieldLines) {
    const auto segments = FieldLineSegments(UniformField(), {0.4, 0.7}, 3, 2);
    ASSERT_GT(segments.size(), 400u);
    for (const PlaneSegment& s : segments) {
        const double distance = std::abs(s.from.x);
        EXPECT_TRUE(std::abs(distance - 0.4) < 1e-3 || std::abs(distance - 0.7) < 1e-3)
            << s.from.z << ", " << s.from.x;
        EXPECT_NEAR(s.to.x, s.from.x, 1e-3);
    }
}

// kappa = e B0 a / p with B0 a = mu0 NI / 4 for the solenoid: NI = 4 p kappa / (e mu0).
TEST(UniformField, TakesTheAmpereTurnsOfItsCoil) {
    const double eMu0 = textbook::kElementaryCharge * textbook::kVacuumPermeability;
    const UniformField field;
    for (double volts : {100.0, 10e3, 300e3}) {
        const double ampereTurns = 4 * textbook::MomentumOfKineticEnergy(volts) * 3.0 / eMu0;
        EXPECT_NEAR(AmpereTurnsOfLensStrength(3.0, volts, field) / ampereTurns, 1.0, 1e-9);
        EXPECT_NEAR(LensStrengthOfAmpereTurns(ampereTurns, volts, field), 3.0, 3e-9);
    }
}

// The loop's field in a unit c times smaller, at strengths c times smaller, is the same field:
// the electrons follow the same paths, turn by the same angle, the field lines are the same
// and so are the coil's ampere-turns.
TEST(ScaledLoopField, AtStrengthsScaledBackIsTheLoop) {
    constexpr double c = 2.5;
    const LensModel loop = CurrentLoopLens();
    const LensModel scaled = WithField(std::make_shared<const ScaledLoopField>(c), c);
    const ModelRow expected = ComputeModelRowCarefully(3.7, loop);
    const ModelRow row = ComputeModelRowCarefully(3.7, scaled);
    for (int radius = 1; radius <= lens::kLensRadii; radius += 8) {
        EXPECT_NEAR(row[radius].radial, expected[radius].radial, 1e-6) << radius;
        EXPECT_NEAR(row[radius].tangential, expected[radius].tangential, 1e-6) << radius;
    }
    const double kappa = LensStrengthOfFocalLength(3.7, loop);
    EXPECT_NEAR(BuschTurning(kappa / c, scaled), BuschTurning(kappa, loop), 1e-12);
    EXPECT_NEAR(
        AmpereTurnsOfFocalLength(3.7, 10e3, scaled) / AmpereTurnsOfFocalLength(3.7, 10e3, loop),
        1.0, 1e-12);
    const auto lines = FieldLineSegments(*scaled.field, {0.5}, 3, 2);
    const auto loopLines = FieldLineSegments(*loop.field, {0.5}, 3, 2);
    ASSERT_EQ(lines.size(), loopLines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_NEAR(lines[i].from.z, loopLines[i].from.z, 1e-9);
        EXPECT_NEAR(lines[i].from.x, loopLines[i].from.x, 1e-9);
    }
}

// Models are equal when their fields are the same field and their numbers are equal, whichever
// objects hold the fields; rows of equal models are rows of the same sources.
TEST(LensModel, IsEqualForTheSameFieldAndNumbers) {
    EXPECT_EQ(CurrentLoopLens(), CurrentLoopLens());
    EXPECT_FALSE(CurrentLoopLens() == UniformLens());
    EXPECT_EQ(UniformLens(), UniformLens());
    EXPECT_EQ(WithField(std::make_shared<const ScaledLoopField>(2)),
              WithField(std::make_shared<const ScaledLoopField>(2)));
    EXPECT_FALSE(WithField(std::make_shared<const ScaledLoopField>(2)) ==
                 WithField(std::make_shared<const ScaledLoopField>(3)));
    LensModel moved = CurrentLoopLens();
    moved.l2 += 0.1;
    EXPECT_FALSE(moved == CurrentLoopLens());
    const lens::LensRows rows(CurrentLoopLens(), nullptr, nullptr);
    EXPECT_TRUE(rows.SameSourcesAs(lens::LensRows(CurrentLoopLens(), nullptr, nullptr)));
    EXPECT_FALSE(rows.SameSourcesAs(lens::LensRows(UniformLens(), nullptr, nullptr)));
}

// The loop's axial field and its integral are the textbook ones: (1 + z^2)^(-3/2), and its
// integral by Simpson's rule.
TEST(CurrentLoopField, HasTheTextbookAxialFieldAndIntegral) {
    const CurrentLoopField loop;
    const auto textbook = [](double z) { return std::pow(1 + z * z, -1.5); };
    for (double z : {-2.0, -0.5, 0.3, 1.7}) {
        EXPECT_NEAR(loop.OnAxis(z), textbook(z), 1e-15) << z;
        EXPECT_NEAR(loop.At({0, 0, z}).z, textbook(z), 1e-12) << z;
        constexpr int kSteps = 2000;
        const double h = z / kSteps;
        double sum = textbook(0) + textbook(z);
        for (int i = 1; i < kSteps; ++i) sum += (i % 2 ? 4 : 2) * textbook(i * h);
        EXPECT_NEAR(loop.AxialIntegral(z), sum * h / 3, 1e-12) << z;
    }
}

}  // namespace
