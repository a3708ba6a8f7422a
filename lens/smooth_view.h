#pragma once
// The smooth view through the lens: from the model's real-valued displacements, each output
// pixel the source's mean colour over the patch of the picture the pixel sees, filtered as
// graphics hardware filters a warped texture.  Free of the moiré that whole-pixel
// displacements and nearest-pixel reads give fine patterns.

#include <cstdint>

#include "lens/model_row.h"
#include "lens/pixels.h"
#include "lens/row_bands.h"
#include "lens/source_mipmap.h"

namespace lens {

// Writes all 600 x 600 pixels of result.  Output pixel (x, y) shows the per-pixel arithmetic's
// source offset reflected, as ViewSourcePoint does: with radius r = |(x - 300, y - 300)| and
// direction e = (cos phi, sin phi) of ((x - 300) - 0.001, y - 300), its displacement (A, B),
// interpolated between the row's entries at the whole radii around it (none at radius 0,
// growing to the entry of radius 1), shows it the source point
// lens + A (cos phi, sin phi) + B (sin phi, -cos phi).
//
// The pixel sees a patch around that point spanned by the changes of the source point from
// one pixel to the next, radially (dA/dr, dB/dr) and around the centre (B, -A) / r.  Where
// the lens magnifies (the patch narrower than a source pixel both ways) the pixel shows the
// source bilinearly at the point itself.  Where it shrinks the picture, the pixel is the mean
// of up to four samples along the patch's long side, each from the mipmap level
// (SourceMipmap) whose pixels are as wide as the patch's short side or a sample's share of its
// long side, whichever is wider, trilinear between levels.  Outside the source all is black:
// a pixel whose patch reaches across the picture's edge is darkened by the share of it
// outside, one that lies wholly inside not at all.
void RenderSmoothView(const optics::ModelRow& row, const SourcePixels& source, std::int32_t lensX,
                      std::int32_t lensY, ResultPixels result);

// The same views, one after another: it keeps the mipmap of the source it rendered last (and
// its memory for the next one).  Not to be shared between threads.
class SmoothViewRenderer {
public:
    // With bands (which must outlive the renderer) each view is made on two threads.
    explicit SmoothViewRenderer(RowBands* bands = nullptr) : bands_(bands) {}

    void Render(const optics::ModelRow& row, const SourcePixels& source, std::int32_t lensX,
                std::int32_t lensY, ResultPixels result);
    // The view of the source rendered last, whose pixels have not changed since.
    void RenderKeptSource(const optics::ModelRow& row, std::int32_t lensX, std::int32_t lensY,
                          ResultPixels result) const;

private:
    RowBands* bands_;
    SourceMipmap mipmap_;
};

}  // namespace lens
