// The column of two lenses against physics written here: a transfer-matrix integration of the
// summed field's paraxial rays, the Gullstrand combination of the two lenses' asymptotic
// cardinal elements where their fields barely overlap, Busch's rotations, electrons traced in
// three dimensions through the summed field, and the column's rows against electrons traced
// through both fields from the pinhole.

#include "lens/lens_column.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <optional>
#include <utility>
#include <vector>

#include "lens/bell_field.h"
#include "lens/column_figures.h"
#include "lens/current_loop_field.h"
#include "lens/model_row.h"
#include "paraxial_reference.h"
#include "textbook_electrons.h"

namespace {

namespace optics = lens::optics;
using optics::LensFieldKind;
constexpr double kPi = std::numbers::pi;

// The on-axis profile of one lens and its derivatives, at a strength and a place.
struct Profile {
    bool bell = false;
    double kappa = 0;
    double centre = 0;

    // b, b', b'', b''' at z.
    std::array<double, 4> At(double z) const {
        const double u = z - centre, w = 1 + u * u;
        if (bell)
            return {1 / w, -2 * u / (w * w), (6 * u * u - 2) / (w * w * w),
                    24 * u * (1 - u * u) / (w * w * w * w)};
        return {std::pow(w, -1.5), -3 * u * std::pow(w, -2.5), (12 * u * u - 3) * std::pow(w, -3.5),
                (45 * u - 60 * u * u * u) * std::pow(w, -4.5)};
    }
};

// The column as the test knows it: the loop's strengths of the program's focal lengths, the
// bell's 2/pi of them at the same ampere-turns.
struct Lens {
    LensFieldKind field;
    double focalLength;
    bool reversed;
};

double Strength(const Lens& lens) {
    const double loop = textbook::StrengthOfFocalLength(lens.focalLength);
    const double kappa = lens.field == LensFieldKind::Bell ? loop * 2 / kPi : loop;
    return lens.reversed ? -kappa : kappa;
}

struct Case {
    Lens first, second;
    double distance;
    double objectDistance;
};

std::vector<Profile> Profiles(const Case& c) {
    return {{c.first.field == LensFieldKind::Bell, Strength(c.first), 0},
            {c.second.field == LensFieldKind::Bell, Strength(c.second), c.distance}};
}

double Beta(const std::vector<Profile>& lenses, double z) {
    double beta = 0;
    for (const Profile& p : lenses) beta += p.kappa / 2 * p.At(z)[0];
    return beta;
}

optics::Column ProgramColumn(const Case& c) {
    return optics::ColumnOf(optics::LensOfField(c.first.field), c.first.focalLength,
                            c.first.reversed,
                            {c.second.field, c.second.focalLength, c.second.reversed, c.distance});
}

// ---- The transfer-matrix integration: h'' = -beta^2 h in z = sinh(t), with fixed Runge-Kutta
// steps in t, from t = asinh(start) to t = 17 (z = 1.2e7, beyond which a bell's tail moves no
// figure by 1e-7); the rotation the integral of beta along the way.

struct Matrix {
    // Two rays (h, h'): a from the start on the axis at slope 1 (or parallel at height 1 from
    // -infinity), b at height 1 parallel.
    double ha, pa, hb, pb;
    double rotation = 0;
    double end = 0;                       // the z they were followed to
    std::optional<double> firstCrossing;  // of ray a
};

Matrix TransferMatrix(const std::vector<Profile>& lenses, std::optional<double> start) {
    const double t0 = start ? std::asinh(*start) : -17.0, t1 = 17;
    const int steps = 200000;
    const double dt = (t1 - t0) / steps;
    struct S {
        double ha, pa, hb, pb, rot;
    };
    const auto derivative = [&](double t, const S& s) {
        const double z = std::sinh(t), dz = std::cosh(t), b = Beta(lenses, z);
        return S{s.pa * dz, -b * b * s.ha * dz, s.pb * dz, -b * b * s.hb * dz, b * dz};
    };
    const auto add = [](const S& s, double k, const S& d) {
        return S{s.ha + k * d.ha, s.pa + k * d.pa, s.hb + k * d.hb, s.pb + k * d.pb,
                 s.rot + k * d.rot};
    };
    S s = start ? S{0, 1, 1, 0, 0} : S{1, 0, 1, 0, 0};
    Matrix m{};
    for (int i = 0; i < steps; ++i) {
        const double t = t0 + i * dt;
        const S k1 = derivative(t, s), k2 = derivative(t + dt / 2, add(s, dt / 2, k1)),
                k3 = derivative(t + dt / 2, add(s, dt / 2, k2)),
                k4 = derivative(t + dt, add(s, dt, k3));
        S next = s;
        next = add(next, dt / 6, k1), next = add(next, dt / 3, k2), next = add(next, dt / 3, k3),
        next = add(next, dt / 6, k4);
        if (start && i > 0 && !m.firstCrossing && (next.ha > 0) != (s.ha > 0)) {
            const double z0 = std::sinh(t), z1 = std::sinh(t + dt);
            m.firstCrossing = z0 + (z1 - z0) * s.ha / (s.ha - next.ha);
        }
        s = next;
    }
    m.ha = s.ha, m.pa = s.pa, m.hb = s.hb, m.pb = s.pb, m.rotation = s.rot, m.end = std::sinh(t1);
    return m;
}

const Case kCases[] = {
    {{LensFieldKind::CurrentLoop, 5, false}, {LensFieldKind::CurrentLoop, 10, false}, 8, 3},
    {{LensFieldKind::CurrentLoop, 5, false}, {LensFieldKind::CurrentLoop, 10, true}, 8, 3},
    {{LensFieldKind::Bell, 3, false}, {LensFieldKind::CurrentLoop, 6, true}, 2, 1.5},
    {{LensFieldKind::CurrentLoop, 8, true}, {LensFieldKind::Bell, 4, false}, 0.5, 4},
    {{LensFieldKind::Bell, 10, false}, {LensFieldKind::Bell, 1, false}, 20, 12},
    {{LensFieldKind::CurrentLoop, 1, true}, {LensFieldKind::Bell, 9.5, true}, 13, 0.7},
};

TEST(ColumnFigures, AgreeWithTheTransferMatrixOfTheSummedField) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.first.focalLength << " and " << c.second.focalLength
                                        << " at " << c.distance);
        const Matrix parallel = TransferMatrix(Profiles(c), std::nullopt);
        const optics::ColumnFigures figures = optics::ComputeColumnFigures(ProgramColumn(c));
        EXPECT_NEAR(figures.focalLength, -1 / parallel.pa, 1e-4);
        EXPECT_NEAR(figures.focalPoint, parallel.end - parallel.ha / parallel.pa, 1e-4);
        EXPECT_NEAR(figures.rotation, parallel.rotation, 1e-6);

        const Matrix object = TransferMatrix(Profiles(c), -c.objectDistance);
        const optics::ColumnImage image =
            optics::ComputeColumnImage(ProgramColumn(c), -c.objectDistance);
        const double finalImage = object.end - object.ha / object.pa;
        EXPECT_NEAR(image.finalImage, finalImage, 1e-4);
        EXPECT_NEAR(image.magnification, object.hb + (finalImage - object.end) * object.pb, 1e-4);
        EXPECT_NEAR(image.rotation, object.rotation, 1e-6);
        ASSERT_EQ(image.intermediateImage.has_value(), object.firstCrossing.has_value());
        if (object.firstCrossing) {
            EXPECT_NEAR(*image.intermediateImage, *object.firstCrossing, 1e-4);
        }
    }
}

// The two loops at focal lengths 5 and 10, 8 loop radii apart: their fields overlap, and the
// column is not two thin lenses (which would give -0.146042).
TEST(ColumnFigures, TwoLoopsEightRadiiApart) {
    const Case parallel = kCases[0], antiparallel = kCases[1];
    const optics::ColumnFigures same = optics::ComputeColumnFigures(ProgramColumn(parallel));
    const optics::ColumnFigures against = optics::ComputeColumnFigures(ProgramColumn(antiparallel));
    EXPECT_NEAR(same.focalLength, -0.148258, 1e-6);
    EXPECT_NEAR(against.focalLength, -0.143935, 1e-6);
    EXPECT_NEAR(same.rotation * 180 / kPi, 341.97, 0.005);
    EXPECT_NEAR(against.rotation * 180 / kPi, 54.02, 0.005);
}

// Busch: each lens turns by kappa / 2 times its field's whole integral, 2 for the loop and pi
// for the bell; the column's rotations add with the currents parallel and cancel against each
// other, and reversing both currents turns the other way and focuses alike.
TEST(ColumnFigures, RotationsAddOrCancelWithTheCurrentsDirections) {
    const auto whole = [](const Lens& lens) {
        return Strength(lens) / 2 * (lens.field == LensFieldKind::Bell ? kPi : 2.0);
    };
    for (const Case& c : kCases) {
        const optics::ColumnFigures figures = optics::ComputeColumnFigures(ProgramColumn(c));
        EXPECT_NEAR(figures.rotation, whole(c.first) + whole(c.second), 1e-9);
        Case reversed = c;
        reversed.first.reversed = !c.first.reversed;
        reversed.second.reversed = !c.second.reversed;
        const optics::ColumnFigures mirrored =
            optics::ComputeColumnFigures(ProgramColumn(reversed));
        EXPECT_NEAR(mirrored.rotation, -figures.rotation, 1e-12);
        EXPECT_NEAR(mirrored.focalLength, figures.focalLength, 1e-12);
    }
    const Lens objective{LensFieldKind::CurrentLoop, 4, false};
    const Lens projector{LensFieldKind::Bell, 7, false};
    const Lens projectorAgainst{LensFieldKind::Bell, 7, true};
    const double same =
        optics::ComputeColumnFigures(ProgramColumn({objective, projector, 6, 1})).rotation;
    const double against =
        optics::ComputeColumnFigures(ProgramColumn({objective, projectorAgainst, 6, 1})).rotation;
    EXPECT_NEAR(same - against, 2 * whole(projector), 1e-9);
    EXPECT_NEAR(same + against, 2 * whole(objective), 1e-9);
}

// Where the fields barely overlap, the column is the Gullstrand combination of the two lenses'
// asymptotic cardinal elements: each lens, symmetric about its centre, the matrix
// [[zF/f, B], [-1/f, zF/f]] from its centre to its centre with its projective f and zF, and
// the free flight between.  The loop's elements from its parallel ray, the bell's from
// Glaser's closed forms.  A bell's field falls only as 1/z^2, so that the second bell still
// stands in the first's tail at 20 loop radii (the focal length differs by 3 %): bells are
// compared 200 radii apart.
struct Cardinal {
    double f, zF;
};

Cardinal CardinalOf(const Lens& lens) {
    const double kappa = std::abs(Strength(lens));
    if (lens.field == LensFieldKind::Bell) {
        // Glaser's k is the loop's kappa over pi at the same ampere-turns: the bell's over 2.
        const reference::GlaserFigures g = reference::Glaser(kappa / 2);
        return {g.fp, g.zFp};
    }
    const reference::Paraxial p = reference::ParaxialLoopRay(kappa);
    return {p.fp, p.zFp};
}

Cardinal Gullstrand(const Cardinal& a, const Cardinal& b, double d) {
    using M = std::array<double, 4>;  // a b; c d
    const auto lens = [](const Cardinal& x) {
        const double A = x.zF / x.f, C = -1 / x.f;
        return M{A, (A * A - 1) / C, C, A};
    };
    const auto times = [](const M& x, const M& y) {
        return M{x[0] * y[0] + x[1] * y[2], x[0] * y[1] + x[1] * y[3], x[2] * y[0] + x[3] * y[2],
                 x[2] * y[1] + x[3] * y[3]};
    };
    const M column = times(lens(b), times(M{1, d, 0, 1}, lens(a)));
    return {-1 / column[2], d - column[0] / column[2]};
}

TEST(ColumnFigures, FarApartAreTheGullstrandCombinationOfTheTwoLenses) {
    // The tolerance of the focal point: what the other lens's tail still moves.
    const std::pair<Case, double> cases[] = {
        {{{LensFieldKind::CurrentLoop, 5, false}, {LensFieldKind::CurrentLoop, 10, false}, 20, 0},
         2e-3},
        {{{LensFieldKind::CurrentLoop, 2, false}, {LensFieldKind::CurrentLoop, 9, true}, 20, 0},
         2e-3},
        {{{LensFieldKind::Bell, 5, false}, {LensFieldKind::Bell, 10, false}, 200, 0}, 2e-2},
        {{{LensFieldKind::Bell, 3, true}, {LensFieldKind::Bell, 8, false}, 200, 0}, 2e-2},
    };
    for (const auto& [c, tolerance] : cases) {
        SCOPED_TRACE(testing::Message() << c.first.focalLength << " and " << c.second.focalLength
                                        << " at " << c.distance);
        const Cardinal expected = Gullstrand(CardinalOf(c.first), CardinalOf(c.second), c.distance);
        const optics::ColumnFigures figures = optics::ComputeColumnFigures(ProgramColumn(c));
        EXPECT_NEAR(figures.focalLength / expected.f, 1, 3e-3);
        EXPECT_NEAR(figures.focalPoint, expected.zF, tolerance);
    }
}

// ---- Electrons traced in three dimensions through the summed field near the axis, from the
// axial profiles: B_z = b - rho^2 b'' / 4, B_rho = -rho b' / 2 + rho^3 b''' / 16, with
// dv/ds = v x B (the strengths in B), as the program traces.  Steps grow with the distance from
// the nearer lens, fine enough that paths drawn back from far behind the column meet the images
// within a millionth of their height; the traces reach 10^4 loop radii, where even a bell's
// tail moves no figure by 1e-6.  The electrons stay within 1e-3 loop radii of the axis, where
// the aberrations of these strong lenses do not count.  theta follows the frame that turns with
// the electrons, -integral of beta: with this equation of motion a forward current turns the
// electrons clockwise about +z.

struct Electron {
    double x, y, z, vx, vy, vz, theta;
};

Electron Derivative(const std::vector<Profile>& lenses, const Electron& e) {
    const double rho2 = e.x * e.x + e.y * e.y;
    double bz = 0, bRhoOverRho = 0, beta = 0;
    for (const Profile& p : lenses) {
        const auto b = p.At(e.z);
        bz += p.kappa * (b[0] - rho2 * b[2] / 4);
        bRhoOverRho += p.kappa * (-b[1] / 2 + rho2 * b[3] / 16);
        beta += p.kappa * b[0] / 2;
    }
    const double bx = bRhoOverRho * e.x, by = bRhoOverRho * e.y;
    return {e.vx,
            e.vy,
            e.vz,
            e.vy * bz - e.vz * by,
            e.vz * bx - e.vx * bz,
            e.vx * by - e.vy * bx,
            -beta * e.vz};
}

Electron Add(const Electron& e, double k, const Electron& d) {
    return {e.x + k * d.x,   e.y + k * d.y,   e.z + k * d.z,        e.vx + k * d.vx,
            e.vy + k * d.vy, e.vz + k * d.vz, e.theta + k * d.theta};
}

constexpr double kFarAway = 1e4;

// Follows e to z = end; each state reached is handed to visit.
template <class Visit>
Electron Trace(const std::vector<Profile>& lenses, Electron e, Visit&& visit) {
    while (e.z < kFarAway) {
        double near = kFarAway;
        for (const Profile& p : lenses) near = std::min(near, std::abs(e.z - p.centre));
        const double h = 2e-4 * std::max(1.0, near);
        const Electron k1 = Derivative(lenses, e), k2 = Derivative(lenses, Add(e, h / 2, k1)),
                       k3 = Derivative(lenses, Add(e, h / 2, k2)),
                       k4 = Derivative(lenses, Add(e, h, k3));
        Electron next = Add(Add(Add(Add(e, h / 6, k1), h / 3, k2), h / 3, k3), h / 6, k4);
        visit(e, next);
        e = next;
    }
    return e;
}

Electron Launched(double x, double y, double z, double vx, double vy) {
    return {x, y, z, vx, vy, std::sqrt(1 - vx * vx - vy * vy), 0};
}

// The height and slope in the frame that turns with the electron, along (cos, sin) theta of the
// start's x direction: u = exp(-i theta) w and u' = exp(-i theta) (w' - i theta' w) for the
// complex w = x + i y, theta' = -beta.  Behind a bell the turning term still counts.
double TurnedHeight(const Electron& e) { return e.x * std::cos(e.theta) + e.y * std::sin(e.theta); }
double TurnedSideways(const Electron& e) {
    return -e.x * std::sin(e.theta) + e.y * std::cos(e.theta);
}
struct Slope {
    double height, sideways;
};
Slope TurnedSlope(const std::vector<Profile>& lenses, const Electron& e) {
    const double turning = -Beta(lenses, e.z);
    const double sx = e.vx / e.vz + turning * e.y, sy = e.vy / e.vz - turning * e.x;
    const double cs = std::cos(e.theta), sn = std::sin(e.theta);
    return {sx * cs + sy * sn, -sx * sn + sy * cs};
}

TEST(ColumnFigures, AgreeWithElectronsTracedInThreeDimensions) {
    const auto none = [](const Electron&, const Electron&) {};
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.first.focalLength << " and " << c.second.focalLength
                                        << " at " << c.distance);
        const std::vector<Profile> lenses = Profiles(c);
        const optics::Column column = ProgramColumn(c);
        // A parallel electron at a small height, without canonical angular momentum: its
        // azimuthal speed -psi / rho with psi = rho A_phi = sum of kappa rho^2 b / 2.
        constexpr double kHeight = 1e-5;
        const double start = -kFarAway;
        double psi = 0;
        for (const Profile& p : lenses) psi += p.kappa * kHeight * kHeight * p.At(start)[0] / 2;
        const Electron parallel =
            Trace(lenses, Launched(kHeight, 0, start, 0, -psi / kHeight), none);
        const optics::ColumnFigures figures = optics::ComputeColumnFigures(column);
        const double slope = TurnedSlope(lenses, parallel).height / kHeight;
        EXPECT_NEAR(figures.focalLength, -1 / slope, 1e-3);
        EXPECT_NEAR(figures.focalPoint, parallel.z - TurnedHeight(parallel) / kHeight / slope,
                    1e-3);
        EXPECT_NEAR(figures.rotation, -parallel.theta, 1e-3);

        // The object's axial point: where its electron first meets the axis again, and where
        // its asymptote behind the column does: the final image.
        const double objectZ = -c.objectDistance;
        const optics::ColumnImage image = optics::ComputeColumnImage(column, objectZ);
        std::optional<double> crossing;
        constexpr double kAngle = 1e-7;
        const Electron axial = Trace(lenses, Launched(0, 0, objectZ, kAngle, 0),
                                     [&](const Electron& e, const Electron& n) {
                                         const double h0 = TurnedHeight(e), h1 = TurnedHeight(n);
                                         if (!crossing && e.z > objectZ && (h0 > 0) != (h1 > 0))
                                             crossing = e.z + (n.z - e.z) * h0 / (h0 - h1);
                                     });
        ASSERT_TRUE(image.intermediateImage.has_value());
        ASSERT_TRUE(crossing.has_value());
        EXPECT_NEAR(*image.intermediateImage, *crossing, 1e-3);
        const double finalImage = axial.z - TurnedHeight(axial) / TurnedSlope(lenses, axial).height;
        EXPECT_NEAR(image.finalImage, finalImage, 1e-3);

        // An off-axis point of the object: its electron's asymptote in the final image's plane,
        // in the frame that turns with the electrons, is the image, its height the
        // magnification's; the frame has turned by the image's rotation (clockwise, as above).
        // The electron leaves parallel to the axis, so that of the aberrations only the
        // distortion, of the point's height squared, moves it.
        constexpr double kPointHeight = 1e-6;
        const Electron off = Trace(lenses, Launched(kPointHeight, 0, objectZ, 0, 0), none);
        const Slope offSlope = TurnedSlope(lenses, off);
        const double lever = finalImage - off.z;
        const double height = TurnedHeight(off) + lever * offSlope.height;
        const double sideways = TurnedSideways(off) + lever * offSlope.sideways;
        const double tolerance = 1e-3 * std::abs(image.magnification);
        EXPECT_NEAR(height / kPointHeight, image.magnification, tolerance);
        EXPECT_NEAR(sideways / kPointHeight, 0, tolerance);
        EXPECT_NEAR(-off.theta, image.rotation, 1e-3);
    }
}

// ---- The view: the column's rows are what electrons traced from the pinhole through both
// fields bring back from the picture: here with the program's fields themselves (tested on
// their own), summed, shifted and weighted in the test, and a fixed-step trace.
struct TwoFields {
    const optics::LensField& first;
    double kappa1;
    const optics::LensField& second;
    double kappa2, distance;
};

// Where the electron seen at a view radius lands on the picture, in picture pixels as the rows
// give it; none if it turns back (a path ten times as long as the column never gets there).
std::optional<optics::ModelEntry> Landing(const TwoFields& f, int radius) {
    const double pinhole = -(1.793745202 + f.distance), picture = 2.006697487;
    const double alpha = (radius - 1) / 1213.523843;
    double state[6] = {0, 0, pinhole, std::sin(alpha), 0, std::cos(alpha)};
    const auto derivative = [&](const double* s, double* out) {
        const optics::Vec3 b1 = f.first.At({s[0], s[1], s[2]});
        const optics::Vec3 b2 = f.second.At({s[0], s[1], s[2] + f.distance});
        const double b[3] = {f.kappa1 * b1.x + f.kappa2 * b2.x, f.kappa1 * b1.y + f.kappa2 * b2.y,
                             f.kappa1 * b1.z + f.kappa2 * b2.z};
        out[0] = s[3], out[1] = s[4], out[2] = s[5];
        out[3] = s[4] * b[2] - s[5] * b[1];
        out[4] = s[5] * b[0] - s[3] * b[2];
        out[5] = s[3] * b[1] - s[4] * b[0];
    };
    const double h = 5e-4;
    for (double path = 0; path < 10 * (picture - pinhole); path += h) {
        double k[4][6], s[6];
        for (int stage = 0; stage < 4; ++stage) {
            const double step = stage == 0 ? 0 : (stage == 3 ? h : h / 2);
            for (int i = 0; i < 6; ++i) s[i] = state[i] + (stage ? step * k[stage - 1][i] : 0);
            derivative(s, k[stage]);
        }
        double next[6];
        for (int i = 0; i < 6; ++i)
            next[i] = state[i] + h / 6 * (k[0][i] + 2 * k[1][i] + 2 * k[2][i] + k[3][i]);
        if (next[2] >= picture) {
            const double t = (picture - state[2]) / (next[2] - state[2]);
            return optics::ModelEntry{174.3907955 * (state[0] + t * (next[0] - state[0])),
                                      -174.3907955 * (state[1] + t * (next[1] - state[1]))};
        }
        std::copy(next, next + 6, state);
    }
    return std::nullopt;
}

TEST(ColumnRows, AreElectronsTracedFromThePinholeThroughBothFields) {
    const optics::LensModel loop = optics::CurrentLoopLens();
    const double kappa1 = textbook::StrengthOfFocalLength(5);
    const double kappa2 = -textbook::StrengthOfFocalLength(7) * 2 / kPi;  // a reversed bell
    const double distance = 3;
    const optics::ModelRow row = optics::ComputeModelRowOfStrength(
        kappa1, optics::ColumnLensModel(loop, 5, false, {LensFieldKind::Bell, 7, true, distance}));
    const optics::CurrentLoopField first;
    const optics::BellField second;
    for (const int radius : {2, 40, 90, 140}) {
        const auto landing = Landing({first, kappa1, second, kappa2, distance}, radius);
        ASSERT_TRUE(landing.has_value()) << radius;
        EXPECT_NEAR(row[radius].radial, landing->radial, 5e-3) << radius;
        EXPECT_NEAR(row[radius].tangential, landing->tangential, 5e-3) << radius;
    }
}

// Through two loops 8 radii apart at focal lengths 5 and 10 the widest paths pass close to the
// first loop's wire, and some never reach the picture: their entries lie outside every picture.
TEST(ColumnRows, PathsTurnedBackBeforeThePictureLeaveTheViewBlack) {
    const optics::LensModel loop = optics::CurrentLoopLens();
    const double kappa1 = textbook::StrengthOfFocalLength(5);
    const optics::ModelRow row = optics::ComputeModelRowOfStrength(
        kappa1,
        optics::ColumnLensModel(loop, 5, false, {LensFieldKind::CurrentLoop, 10, false, 8}));
    const optics::CurrentLoopField field;
    const TwoFields fields{field, kappa1, field, textbook::StrengthOfFocalLength(10), 8};
    int checked = 0;
    for (int radius = 100; radius <= 425 && checked < 2; ++radius) {
        if (row[radius].radial != optics::kUnreachedEntry.radial) continue;
        EXPECT_FALSE(Landing(fields, radius).has_value()) << radius;
        ++checked;
    }
    EXPECT_EQ(checked, 2) << "paths turned back";
}

}  // namespace
