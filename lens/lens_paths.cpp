/*
 * Computes what the electron-path window draws. ComputeLensPaths traces the electrons of the drawn
 * radii and computes the model row for one focal length. FieldLineSegments samples a field's flux
 * function once on a fixed grid and extracts contour pieces cell by cell by marching squares.
 * FieldLineArrows takes those pieces, finds where they cross z = 0, and reads the axial field
 * there to get a direction. EntryOfPathEnd and TurningDegrees turn a path's end into a table entry
 * and its angle.
 */
#include "lens/lens_paths.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "lens/electron_energy.h"

namespace lens::optics {

namespace {

// A rectangular grid of a field's flux function over the drawing plane.
struct FluxGrid {
    // The cell counts are fixed, so cells grow with the limits: zLimit 4 gives cells of 8 / 240 ≈
    // 0.033 loop radii along z.
    static constexpr int kCellsZ = 240;
    static constexpr int kCellsX = 160;
    double zLimit, xLimit;
    std::vector<double> values;  // (kCellsZ + 1) * (kCellsX + 1), z fastest

    FluxGrid(const LensField& field, double zLimit, double xLimit)
        : zLimit(zLimit), xLimit(xLimit) {
        values.reserve((kCellsZ + 1) * (kCellsX + 1));
        for (int j = 0; j <= kCellsX; ++j)
            for (int i = 0; i <= kCellsZ; ++i) values.push_back(field.Flux(std::abs(X(j)), Z(i)));
    }
    double Z(double i) const { return -zLimit + 2 * zLimit * i / kCellsZ; }
    double X(double j) const { return -xLimit + 2 * xLimit * j / kCellsX; }
    // j picks a line of kCellsZ + 1 values and i the place within it.
    double At(int i, int j) const { return values[j * (kCellsZ + 1) + i]; }
};

// Where the level crosses the edge from corner a to corner b (grid coordinates and values).
PlanePoint Crossing(const FluxGrid& grid, double level, double ia, double ja, double va, double ib,
                    double jb, double vb) {
    // Only edges whose corners lie on opposite sides of the level reach here, so va != vb and t
    // lies in (0, 1].
    const double t = (level - va) / (vb - va);
    return {grid.Z(ia + t * (ib - ia)), grid.X(ja + t * (jb - ja))};
}

// The pieces of one level's contour inside cell (i, j), by marching squares.
void AddCellSegments(const FluxGrid& grid, double level, int i, int j,
                     std::vector<PlaneSegment>& segments) {
    const double v[4] = {grid.At(i, j), grid.At(i + 1, j), grid.At(i + 1, j + 1),
                         grid.At(i, j + 1)};
    // Corners are taken around the cell, so edge e runs from corner e to corner (e + 1) % 4.
    const double ci[4] = {double(i), double(i + 1), double(i + 1), double(i)};
    const double cj[4] = {double(j), double(j), double(j + 1), double(j + 1)};
    std::vector<PlanePoint> crossings;
    for (int e = 0; e < 4; ++e) {
        const int a = e, b = (e + 1) % 4;
        // A corner exactly on the level counts as above it. Sign changes around a closed ring of
        // four corners always come in pairs, so the count is 0, 2 or 4.
        if ((v[a] < level) != (v[b] < level))
            crossings.push_back(Crossing(grid, level, ci[a], cj[a], v[a], ci[b], cj[b], v[b]));
    }
    // Two crossings: one piece; four (a saddle cell): two pieces, paired along the edges.
    for (std::size_t k = 0; k + 1 < crossings.size(); k += 2)
        segments.push_back({crossings[k], crossings[k + 1]});
}

}  // namespace

LensPaths ComputeLensPaths(double focalLength, const LensModel& model) {
    LensPaths result;
    result.focalLength = focalLength;
    // The strength comes from the same straight line as the table rows, also outside 1..10.
    result.kappa = LensStrengthOfFocalLength(focalLength, model);
    // The pinhole stands l1 before the lens centre and the picture plane l2 behind it; s is kept
    // as pixels per loop radius.
    result.pinholeZ = -model.l1;
    result.pictureZ = model.l2;
    result.pixelsPerLoopRadius = model.s;
    for (int radius : kDrawnPathRadii) {
        try {
            // A radius that throws is skipped, so paths may hold fewer entries than
            // kDrawnPathRadii, still in its order.
            result.paths.push_back({radius, ElectronPathAt(focalLength, radius, model)});
        } catch (const std::runtime_error&) {
            // A column's field may turn an electron back before the picture: no path to draw.
        }
    }
    result.row = ComputeModelRow(focalLength, model);
    return result;
}

ModelEntry EntryOfPathEnd(const Vec3& end, double pixelsPerLoopRadius) {
    // The end (0.5, 0.2) with S = 174.3907955 gives radial ≈ 87.2 and tangential ≈ -34.9.
    return {pixelsPerLoopRadius * end.x, -pixelsPerLoopRadius * end.y};
}

double TurningDegrees(const ModelEntry& entry) {
    // The result lies in -180..180 and is 0 for a positive radial with no tangential part. Radial
    // 87.2 with tangential -34.9 gives about -21.8 degrees.
    return std::atan2(entry.tangential, entry.radial) * 180 / std::numbers::pi;
}

std::vector<PlaneSegment> FieldLineSegments(const LensField& field,
                                            const std::vector<double>& distances, double zLimit,
                                            double xLimit) {
    const FluxGrid grid(field, zLimit, xLimit);
    std::vector<PlaneSegment> segments;
    for (double distance : distances) {
        // The flux at (distance, z = 0) picks the contour through x = ±distance in the loop's
        // plane.
        const double level = field.Flux(distance, 0);
        // Every level walks all cells of the one shared grid, and each level's pieces are appended
        // after the previous ones.
        for (int j = 0; j < FluxGrid::kCellsX; ++j)
            for (int i = 0; i < FluxGrid::kCellsZ; ++i)
                AddCellSegments(grid, level, i, j, segments);
    }
    return segments;
}

std::vector<PlaneSegment> DrawnFieldLines(const LensField& field, double beyondZ) {
    // beyondZ widens only the z range: beyondZ 3 gives |z| <= 7 with the same 240 cells, so each
    // cell is coarser.
    return FieldLineSegments(field, {0.3, 0.5, 0.66, 0.79, 0.9}, 4 + beyondZ, 1.8);
}

std::vector<FieldLineArrow> FieldLineArrows(const LensField& field,
                                            const std::vector<PlaneSegment>& fieldLines,
                                            double xLimit) {
    std::vector<FieldLineArrow> arrows;
    std::vector<double> marked;
    for (const PlaneSegment& s : fieldLines) {
        // A piece counts as crossing only when one end has z < 0 and the other z >= 0. Ends with
        // equal z would make the division below divide by zero.
        if ((s.from.z < 0) == (s.to.z < 0) || s.from.z == s.to.z) continue;
        // Linear interpolation along the piece to z = 0.
        const double x = s.from.x + (s.to.x - s.from.x) * (0 - s.from.z) / (s.to.z - s.from.z);
        // Pieces are met in order, so the first piece near each place sets the mark, and later
        // ones within 0.03 are dropped.
        if (std::abs(x) >= xLimit || std::any_of(marked.begin(), marked.end(),
                                                 [x](double m) { return std::abs(m - x) < 0.03; }))
            continue;
        marked.push_back(x);
        // Reads the axial component on the loop's plane. A zero axial field gives no arrow, but
        // that x stays marked.
        const double bz = field.At({x, 0, 0}).z;
        if (bz != 0) arrows.push_back({x, bz > 0 ? 1 : -1});
    }
    return arrows;
}

}  // namespace lens::optics
