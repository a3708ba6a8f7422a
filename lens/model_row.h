#pragma once
// The lens model at run time: the real-valued entries of one table row for any focal length
// from 1 to 10 (and beyond, for weaker and stronger lenses), the program's row at such a focal
// length, and the electron paths behind them.

#include <array>
#include <vector>

#include "lens/electron_optics.h"
#include "lens/lens_model.h"
#include "lens/lens_table.h"

namespace lens::optics {

struct ModelEntry {
    double radial;      // S * X
    double tangential;  // -S * Y
};

// The unrounded entry (row 1..10, radius 1..425) that the model gives, from the fixed-step
// trace (TraceElectron).
ModelEntry ComputeModelEntry(int row, int radius, const LensModel& model);

// The model's entries of one focal length for the radii 1..425, in source pixels before
// rounding.
struct ModelRow {
    std::array<ModelEntry, lens::kLensRadii> entries{};
    ModelEntry& operator[](int radius) { return entries[radius - 1]; }
    const ModelEntry& operator[](int radius) const { return entries[radius - 1]; }
};

// Fast enough for a row per frame: steps of error-controlled length, within a few thousandths
// of a pixel of ComputeModelRowCarefully.
ModelRow ComputeModelRow(double focalLength, const LensModel& model);

// The same row at any lens strength kappa, also beyond the strengths of focal lengths 1 to 10.
// An electron that the field turns back before the picture (through a column of two lenses,
// the wide paths pass a coil's wire) has kUnreachedEntry.
ModelRow ComputeModelRowOfStrength(double kappa, const LensModel& model);

// An entry far outside every picture wherever the lens stands (its offset, 2000 pixels, still
// fits the offset maps): the view is black there.
inline constexpr ModelEntry kUnreachedEntry{2000, 0};

// The reference: the same steps at the carried table's fixed length (ComputeModelEntry).
ModelRow ComputeModelRowCarefully(double focalLength, const LensModel& model);

// Every entry rounded to the nearest integer, ties to even, as the table's entries are.
lens::TLensRow RoundedModelRow(const ModelRow& row);

// The path of the electron seen at a view radius (pixels, 1 .. 425) at a focal length: points
// in loop radii from the pinhole to the picture plane, the last one on the plane.
std::vector<Vec3> ElectronPathAt(double focalLength, double radius, const LensModel& model);

}  // namespace lens::optics
