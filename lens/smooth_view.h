#pragma once
// The smooth view through the lens: from the model's real-valued displacements, each output
// pixel the mean of a 4 x 4 grid of rays inside it, each ray sampling the source bilinearly.
// Free of the moiré that whole-pixel displacements and nearest-pixel reads give fine patterns.

#include <cstdint>

#include "lens/model_row.h"
#include "lens/pixels.h"

inline constexpr int kSmoothRaysPerSide = 4;

// Writes all 600 x 600 pixels of result.  A ray at (x, y) within the view (pixel centres on
// whole coordinates) has u = 300 - x, v = 300 - y, radius |(u, v)| and direction phi of
// (u + 0.001, v), as the per-pixel arithmetic has them; its displacement (A, B), interpolated
// between the row's entries at the whole radii around it (no displacement at radius 0 .. 1),
// shows it the source point lens + A (sin phi, cos phi) + B (-cos phi, sin phi).  Source
// pixels are read with bilinear weights; outside the source all is black.
void RenderSmoothView(const optics::ModelRow& row, const lens::SourcePixels& source,
                      std::int32_t lensX, std::int32_t lensY, lens::ResultPixels result);
