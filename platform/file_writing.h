#pragma once
// Writing a whole file, with the program's messages.  No Qt, so the lens library can use it.

#include <cstdint>
#include <span>
#include <string>

namespace platform {

enum class SymbolicLinks { Follow, Refuse };

// Creates or empties the file at path and writes bytes to it.  A file that cannot be created
// throws FileCreateError; a failed write "Stream-Schreibfehler".  With SymbolicLinks::Refuse a
// symbolic link at path is not followed but refused with FileCreateError.
void WriteWholeFile(const std::string& path, std::span<const std::uint8_t> bytes,
                    SymbolicLinks links = SymbolicLinks::Follow);

}  // namespace platform
