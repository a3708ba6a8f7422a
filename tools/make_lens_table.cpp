// Writes the program's lens table (34000 bytes) from the electron-optics model.
// Usage: make-lens-table OUTPUT_FILE   (the carried copy is resources/lens_table.bin)

#include <cstdio>
#include <iostream>

#include "base/file.h"
#include "lens/lens_model.h"
#include "lens/model_row.h"
#include "lens/pixel_arithmetic.h"
#include "tools/lens_table_recipe.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make-lens-table OUTPUT_FILE\n";
        return 2;
    }
    const lens::optics::LensModel model = lens::optics::CurrentLoopLens();
    const lens::TLensTable table = BuildLensTable(model);
    // Report where the table departs from the rounded model.
    for (int row = 1; row <= lens::kLensRows; ++row)
        for (int radius = 1; radius <= lens::kLensRadii; ++radius) {
            const auto entry = lens::optics::ComputeModelEntry(row, radius, model);
            const lens::TLensEntry e = table[row][radius];
            if (e.Radial != lens::RoundHalfEven(entry.radial) ||
                e.Tangential != lens::RoundHalfEven(entry.tangential))
                std::printf("row %2d radius %3d: model %8.3f %8.3f, table %4d %4d\n", row, radius,
                            entry.radial, entry.tangential, e.Radial, e.Tangential);
        }
    try {
        base::WriteFileAtomically(argv[1], lens::LensTableToBytes(table));
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    return 0;
}
