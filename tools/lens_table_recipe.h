#pragma once
// How the carried lens table is made: every entry from the electron-optics model, except the
// fixed entries (a few telling entries at chosen radii, which are taken as they stand) and the
// entries that the reference renderings depend on.

#include <vector>

#include "lens/lens_model.h"
#include "lens/lens_table.h"

struct PinnedEntry {
    int row, radius;
    lens::TLensEntry entry;
};

// A reference rendering: with table row `row` and the lens at (lensX, lensY), the output
// pixel (outX, outY) shows the source point (srcX, srcY).
struct RenderingExample {
    int row, outX, outY, lensX, lensY, srcX, srcY;
};

const std::vector<PinnedEntry>& FixedEntries();
const std::vector<RenderingExample>& RenderingExamples();

// The whole table of a lens model (the program's is CurrentLoopLens): model values rounded, fixed
// entries as given, and entries used by a reference rendering moved to the nearest integers
// (within 1.5 of the model) that reproduce it.
lens::TLensTable BuildLensTable(const lens::optics::LensModel& model);
