#pragma once
// The 34000 bytes of the lens table that travel inside the program (resources/lens_table.bin).

#include <cstdint>
#include <span>

// The extent is the table's size (lens::kLensTableBytes), so a carried file of another size
// does not compile.
std::span<const std::uint8_t, 34000> CarriedLensTableBytes();
