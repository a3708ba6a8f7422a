// Writes the program's lens table (34000 bytes) from the electron-optics model.
// Usage: make-lens-table OUTPUT_FILE   (the carried copy is resources/lens_table.bin)

#include <cstdio>
#include <fstream>
#include <iostream>

#include "lens/electron_optics.h"
#include "lens/lens_mapping.h"
#include "tools/lens_table_recipe.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make-lens-table OUTPUT_FILE\n";
        return 2;
    }
    const TLensTable table = BuildLensTable();
    // Report where the table departs from the rounded model.
    for (int row = 1; row <= kLensRows; ++row)
        for (int radius = 1; radius <= kLensRadii; ++radius) {
            const auto model = optics::ComputeModelEntry(row, radius);
            const TLensEntry e = table[row][radius];
            if (e.Radial != RoundHalfEven(model.radial) ||
                e.Tangential != RoundHalfEven(model.tangential))
                std::printf("row %2d radius %3d: model %8.3f %8.3f, table %4d %4d\n", row, radius,
                            model.radial, model.tangential, e.Radial, e.Tangential);
        }
    const auto bytes = LensTableToBytes(table);
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        std::cerr << "cannot write " << argv[1] << "\n";
        return 1;
    }
    return 0;
}
