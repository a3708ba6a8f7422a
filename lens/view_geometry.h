#pragma once
// What the vector loops take of each output pixel whatever the table row: the rounded radius
// that picks the pixel's entry and the inverse of rho, in single precision as those loops use
// them.  Made once by whoever runs such loops; not for the plain loops.

#include <cstdint>
#include <vector>

#include "lens/instructions.h"
#include "lens/pixel_arithmetic.h"

namespace lens {

class ViewGeometry {
public:
    // The geometry in the steps of the given vector level (Avx2 or Simd128, whichever this build
    // has), for the view's form of the per-pixel arithmetic (offset_arithmetic.cpp): with
    // p = (x - 300) - 0.001 and q = y - 300, rho = |(p, q)|; q is the same for the whole row.
    explicit ViewGeometry(Instructions instructions);

    // Row y, indexed by x; columns 1 .. 599 are filled.
    const std::int32_t* radiusRow(int y) const { return &radius_[y * kViewSize]; }
    const float* inverseRhoRow(int y) const { return &inverseRho_[y * kViewSize]; }

private:
    std::vector<std::int32_t> radius_;
    std::vector<float> inverseRho_;
};

// Whether this build has vector loops for the geometry at instructions.
bool HasVectorGeometry(Instructions instructions);

}  // namespace lens
