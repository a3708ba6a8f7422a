// Writes the program's lens table (34000 bytes) from the electron-optics model.
// Usage: make-lens-table OUTPUT_FILE   (the carried copy is resources/lens_table.bin)

#include <cstdio>
#include <iostream>

#include "base/file.h"
#include "lens/electron_optics.h"
#include "lens/pixel_arithmetic.h"
#include "tools/lens_table_recipe.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make-lens-table OUTPUT_FILE\n";
        return 2;
    }
    const lens::TLensTable table = BuildLensTable();
    // Report where the table departs from the rounded model.
    for (int row = 1; row <= lens::kLensRows; ++row)
        for (int radius = 1; radius <= lens::kLensRadii; ++radius) {
            const auto model = lens::optics::ComputeModelEntry(row, radius);
            const lens::TLensEntry e = table[row][radius];
            if (e.Radial != lens::RoundHalfEven(model.radial) ||
                e.Tangential != lens::RoundHalfEven(model.tangential))
                std::printf("row %2d radius %3d: model %8.3f %8.3f, table %4d %4d\n", row, radius,
                            model.radial, model.tangential, e.Radial, e.Tangential);
        }
    try {
        base::WriteFileAtomically(argv[1], lens::LensTableToBytes(table));
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    return 0;
}
