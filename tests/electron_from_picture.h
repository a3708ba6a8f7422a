#pragma once
// Electrons traced by the tests themselves, from the picture to the pinhole, through fields
// written here from their physics: the current loop by Biot and Savart's law summed around the
// wire, the bell-shaped field by the axisymmetric continuation of its axis profile.  Nothing of
// the program's tracer or fields is used, so a view or drawing can be checked against them.
//
// Space: x to the right and y downwards as the eye at the pinhole sees them, z along the axis
// from the pinhole towards the picture (a right-handed frame); lengths in loop radii, the field
// in units of its value at the lens centre.  The forward current makes B_z > 0 at the centre.

#include <cmath>
#include <complex>
#include <numbers>
#include <optional>

#include "textbook_electrons.h"

namespace from_picture {

struct Vec {
    double x = 0, y = 0, z = 0;
    Vec operator+(const Vec& o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vec operator-(const Vec& o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vec operator*(double k) const { return {x * k, y * k, z * k}; }
};

inline Vec Cross(const Vec& a, const Vec& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// The program's places and scales: pinhole and picture plane on the axis, view pixels per
// radian of the eye's angle, picture pixels per loop radius.
inline constexpr double kPinholeZ = -1.793745202;
inline constexpr double kPictureZ = 2.006697487;
inline constexpr double kViewPixelsPerRadian = 1213.523843;
inline constexpr double kPicturePixelsPerLoopRadius = 174.3907955;

enum class Field { Loop, Bell };

// A loop of radius 1 in the plane z = 0: B = (1 / 2 pi) sum of dl x R / |R|^3 over the wire
// (mu0 I / 2 at the centre is the unit).  The sum over equally spaced points of a closed loop
// converges geometrically away from the wire.
inline Vec LoopField(const Vec& p) {
    constexpr int kPoints = 96;
    Vec sum;
    for (int k = 0; k < kPoints; ++k) {
        const double phi = 2 * std::numbers::pi * k / kPoints;
        const Vec wire{std::cos(phi), std::sin(phi), 0};
        const Vec along{-std::sin(phi), std::cos(phi), 0};  // anticlockwise seen from +z
        const Vec r = p - wire;
        const double d = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z);
        sum = sum + Cross(along, r) * (1 / (d * d * d));
    }
    return sum * (1.0 / kPoints);
}

// The bell B(z) = 1 / (1 + z^2) off the axis: with the axis profile f, B_z(rho, z) is the mean
// of Re f(z + i rho cos t) and B_rho the mean of -cos t Im f(z + i rho cos t) over a turn of t
// (the field of a scalar potential whose axis values integrate f; rho < 1 near z = 0).
inline Vec BellField(const Vec& p) {
    constexpr int kPoints = 96;
    const double rho = std::hypot(p.x, p.y);
    double bz = 0, brho = 0;
    for (int k = 0; k < kPoints; ++k) {
        const double c = std::cos(2 * std::numbers::pi * k / kPoints);
        const std::complex<double> zeta(p.z, rho * c);
        const std::complex<double> f = 1.0 / (1.0 + zeta * zeta);
        bz += f.real();
        brho -= c * f.imag();
    }
    bz /= kPoints, brho /= kPoints;
    if (rho == 0) return {0, 0, bz};
    return {brho * p.x / rho, brho * p.y / rho, bz};
}

struct Particle {
    Vec position, velocity;  // velocity of unit length
};

// A charge of sign `charge` (-1 for an electron) of unit speed through the field times
// `strength` (e B0 a / p of an electron), dv/ds = charge * strength * v x B: classical
// fourth-order Runge-Kutta steps in path length until it crosses the plane z = endZ, the crossing
// found by a last step cut to length.
inline Particle Trace(Field field, double strength, double charge, Particle p, double endZ) {
    const auto fieldAt = [field](const Vec& r) {
        return field == Field::Loop ? LoopField(r) : BellField(r);
    };
    const auto rate = [&](const Particle& q) {
        return Particle{q.velocity, Cross(q.velocity, fieldAt(q.position)) * (charge * strength)};
    };
    const auto step = [&](const Particle& q, double h) {
        const auto moved = [](const Particle& a, const Particle& d, double k) {
            return Particle{a.position + d.position * k, a.velocity + d.velocity * k};
        };
        const Particle k1 = rate(q);
        const Particle k2 = rate(moved(q, k1, h / 2));
        const Particle k3 = rate(moved(q, k2, h / 2));
        const Particle k4 = rate(moved(q, k3, h));
        const Vec dr = (k1.position + (k2.position + k3.position) * 2 + k4.position) * (h / 6);
        const Vec dv = (k1.velocity + (k2.velocity + k3.velocity) * 2 + k4.velocity) * (h / 6);
        return Particle{q.position + dr, q.velocity + dv};
    };
    constexpr double kStep = 0.004;
    const double direction = endZ > p.position.z ? 1 : -1;
    for (int n = 0; n < 100000; ++n) {
        const Particle next = step(p, kStep);
        if ((next.position.z - endZ) * direction < 0) {
            p = next;
            continue;
        }
        // Cut the step to the plane: two Newton corrections of its length.
        double h = kStep * (endZ - p.position.z) / (next.position.z - p.position.z);
        for (int k = 0; k < 2; ++k) {
            const Particle there = step(p, h);
            h += (endZ - there.position.z) / there.velocity.z;
        }
        return step(p, h);
    }
    return p;
}

// The electron (charge -e) that reaches the pinhole at the eye's angle alpha from the axis and
// azimuth phi (measured from x towards y), through the field of the given current direction:
// where it leaves the picture plane, found by following the time-reversed electron (a charge +e)
// from the eye, and the electron itself followed from there back to the pinhole, where it must
// arrive.
struct ElectronFromPicture {
    Vec start;    // on the picture plane
    Vec arrival;  // where the electron crosses the pinhole's plane
    Vec arrivalVelocity;
};

inline ElectronFromPicture ElectronSeenAt(Field field, double strength, bool reversedCurrent,
                                          double alpha, double phi) {
    const double fieldStrength = reversedCurrent ? -strength : strength;
    const Vec towardsPicture{std::sin(alpha) * std::cos(phi), std::sin(alpha) * std::sin(phi),
                             std::cos(alpha)};
    const Particle reversed =
        Trace(field, fieldStrength, +1, {{0, 0, kPinholeZ}, towardsPicture}, kPictureZ);
    const Particle electron =
        Trace(field, fieldStrength, -1, {reversed.position, reversed.velocity * -1}, kPinholeZ);
    return {reversed.position, electron.position, electron.velocity};
}

// The strength of the program's focal length f for the field (the bell's coil carries the
// loop's ampere-turns, its centre field 2 / pi of the loop's).
inline double StrengthOf(Field field, double focalLength) {
    const double loop = textbook::StrengthOfFocalLength(focalLength);
    return field == Field::Loop ? loop : loop * 2 / std::numbers::pi;
}

}  // namespace from_picture
