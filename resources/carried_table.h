#pragma once
// The 34000 bytes of the lens table that travel inside the program (resources/lens_table.bin).

#include <cstdint>
#include <span>

std::span<const std::uint8_t> CarriedLensTableBytes();
