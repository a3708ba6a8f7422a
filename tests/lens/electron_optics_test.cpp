#include "lens/electron_optics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "lens/current_loop_field.h"
#include "lens/model_row.h"

using namespace lens::optics;

namespace {

const CurrentLoopField kLoop;

Vec3 LoopField(const Vec3& p) { return kLoop.At(p); }

TEST(LoopField, OnTheAxisIsTheTextbookField) {
    for (double z : {-3.0, -1.0, -0.25, 0.0, 0.5, 2.0}) {
        const Vec3 b = LoopField({0, 0, z});
        EXPECT_NEAR(b.z, std::pow(1 + z * z, -1.5), 1e-12) << "z = " << z;
        EXPECT_EQ(b.x, 0);
        EXPECT_EQ(b.y, 0);
    }
}

// The field of the loop by the law of Biot and Savart, summed over n equal pieces of the wire:
// B = mu0 I / (4 pi) * integral of dl x R / |R|^3, which is (1 / (2 pi)) * that integral in
// units of the centre field mu0 I / (2a).  The integrand is smooth and periodic in the angle
// along the wire, so the sum converges faster than any power of 1/n away from the wire.
Vec3 BiotSavart(const Vec3& p, int n = 4096) {
    Vec3 sum{0, 0, 0};
    const double step = 2 * std::numbers::pi / n;
    for (int i = 0; i < n; ++i) {
        const double phi = (i + 0.5) * step;
        const Vec3 wire{std::cos(phi), std::sin(phi), 0};
        const Vec3 along{-std::sin(phi), std::cos(phi), 0};
        const Vec3 r{p.x - wire.x, p.y - wire.y, p.z - wire.z};
        const double distance = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z);
        const double weight = step / (2 * std::numbers::pi * distance * distance * distance);
        sum.x += weight * (along.y * r.z - along.z * r.y);
        sum.y += weight * (along.z * r.x - along.x * r.z);
        sum.z += weight * (along.x * r.y - along.y * r.x);
    }
    return sum;
}

// Near the axis the radial component is small beside the terms it is made of, and the field
// switches from its closed form to an expansion in rho at 1e-3: both sides of the switch, and
// points farther out, against the wire's own field.  Just inside the switch an expansion short
// of its rho^3 term is off by about 1e-6 of the radial component, one exact to rho^3 by about
// rho^4 = 1e-12; just outside, the closed form keeps the radial component to about 1e-9.
TEST(LoopField, NearTheAxisIsTheFieldOfTheWire) {
    for (double z : {-1.2, 0.0, 0.3, 0.7, 2.5}) {
        for (double rho : {1e-6, 5e-4, 0.99e-3, 1.01e-3, 2e-3, 0.05, 0.3}) {
            SCOPED_TRACE("rho = " + std::to_string(rho) + ", z = " + std::to_string(z));
            // Off the x axis too, so that the radial component is split into x and y.
            const Vec3 p{rho * 0.6, rho * 0.8, z};
            const Vec3 b = LoopField(p);
            const Vec3 wire = BiotSavart(p);
            const double radial = (b.x * p.x + b.y * p.y) / rho;
            const double wireRadial = (wire.x * p.x + wire.y * p.y) / rho;
            EXPECT_NEAR(radial, wireRadial, 1e-8 * std::abs(wireRadial) + 1e-15);
            EXPECT_NEAR(b.x * p.y - b.y * p.x, 0, 1e-15) << "no azimuthal component";
            EXPECT_NEAR(b.z, wire.z, 1e-12 * std::abs(wire.z));
        }
    }
}

TEST(LoopField, IsSymmetricAboutTheAxisAndTheLoopPlane) {
    const Vec3 b = LoopField({0.3, 0.4, 0.8});
    const Vec3 turned = LoopField({-0.4, 0.3, 0.8});  // the same point turned by 90 degrees
    EXPECT_NEAR(turned.x, -b.y, 1e-14);
    EXPECT_NEAR(turned.y, b.x, 1e-14);
    EXPECT_NEAR(turned.z, b.z, 1e-14);
    const Vec3 mirrored = LoopField({0.3, 0.4, -0.8});
    EXPECT_NEAR(mirrored.z, b.z, 1e-14);
    EXPECT_NEAR(mirrored.x, -b.x, 1e-14);
}

// The three ways of following an electron, each asked for the points it gives: the landing
// point, or the whole path ending on the screen.
struct Tracer {
    const char* name;
    std::vector<Vec3> (*trace)(double alpha, double kappa);
    double tolerance;  // of a straight flight's points
    double step;       // of the path, one point after each; 0 for a landing point alone
};

const Tracer kTracers[] = {
    {"FixedSteps",
     [](double alpha, double kappa) {
         const LandingPoint p = TraceElectron(kLoop, alpha, kappa, {-1.5, 2.0});
         return std::vector<Vec3>{{p.x, p.y, 2.0}};
     },
     1e-12, 0},
    {"Path",
     [](double alpha, double kappa) {
         return TraceElectronPath(kLoop, alpha, kappa, {-1.5, 2.0});
     },
     1e-12, 0.004},
    {"AdaptiveSteps",
     [](double alpha, double kappa) {
         const LandingPoint p = TraceElectronAdaptive(kLoop, alpha, kappa, {-1.5, 2.0, 1e-9});
         return std::vector<Vec3>{{p.x, p.y, 2.0}};
     },
     1e-9, 0},
};

// Without field (kappa = 0) an electron flies straight from the pinhole at (0, 0, -1.5) onto
// the screen at z = 2; one that starts away from the screen never reaches it, and the tracer
// gives up instead of following it for ever.
struct FlightCase {
    const char* name;
    double alpha;
    bool reachesTheScreen;
};

const FlightCase kFlights[] = {
    {"AlongTheAxis", 0.0, true},
    {"Slanted", 0.1, true},
    {"SteeplySlanted", 0.3, true},
    {"AwayFromTheScreen", std::numbers::pi, false},
};

class WithoutField : public ::testing::TestWithParam<std::tuple<Tracer, FlightCase>> {};

TEST_P(WithoutField, TheElectronFliesStraightOrTheTracerGivesUp) {
    const auto& [tracer, flight] = GetParam();
    if (!flight.reachesTheScreen) {
        EXPECT_THROW(tracer.trace(flight.alpha, 0.0), std::runtime_error);
        return;
    }
    const std::vector<Vec3> points = tracer.trace(flight.alpha, 0.0);
    ASSERT_FALSE(points.empty());
    if (tracer.step > 0) {
        const double length = 3.5 / std::cos(flight.alpha);
        EXPECT_GE(points.size(), std::size_t(length / tracer.step)) << "a point after each step";
    }
    for (const Vec3& p : points) {
        EXPECT_NEAR(p.x, (p.z + 1.5) * std::tan(flight.alpha), tracer.tolerance) << "z = " << p.z;
        EXPECT_EQ(p.y, 0);
    }
    EXPECT_EQ(points.back().z, 2.0);
}

INSTANTIATE_TEST_SUITE_P(Tracers, WithoutField,
                         ::testing::Combine(::testing::ValuesIn(kTracers),
                                            ::testing::ValuesIn(kFlights)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    std::get<1>(info.param).name;
                         });

TEST(ComputeModelEntry, GivesTheCheckValues) {
    struct Case {
        int row, radius;
        double radial, tangential;
    };
    const Case cases[] = {
        {1, 100, 6.333, -8.010}, {3, 300, 100.469, -31.678}, {4, 100, 25.499, -10.536},
        {6, 212, 85.837, 7.540}, {8, 377, 67.247, 140.604},  {10, 425, -12.184, 20.664},
    };
    const LensModel model = CurrentLoopLens();
    for (const Case& c : cases) {
        const ModelEntry e = ComputeModelEntry(c.row, c.radius, model);
        EXPECT_NEAR(e.radial, c.radial, 0.0005) << c.row << ", " << c.radius;
        EXPECT_NEAR(e.tangential, c.tangential, 0.0005) << c.row << ", " << c.radius;
    }
}

}  // namespace
