#pragma once
// How the carried lens table is made: every entry from the electron-optics model, except the
// entries our published figures fix (the telling entries, and the entries that the worked
// rendering examples depend on), which are taken as published.

#include <vector>

#include "lens/lens_table.h"

struct PinnedEntry {
    int row, radius;
    TLensEntry entry;
};

// A worked rendering example: with table row `row` and the lens at (lensX, lensY), the output
// pixel (outX, outY) shows the source point (srcX, srcY).
struct RenderingExample {
    int row, outX, outY, lensX, lensY, srcX, srcY;
};

const std::vector<PinnedEntry>& PublishedEntries();
const std::vector<RenderingExample>& RenderingExamples();

// The whole table: model values rounded, published entries as given, and entries used by a
// rendering example moved to the nearest integers (within 1.5 of the model) that reproduce it.
TLensTable BuildLensTable();
