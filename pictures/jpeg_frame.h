#pragma once
// What a JPEG file's header says of the picture it holds, read from its markers up to the
// first scan without decoding anything: its size, its components and their sampling, and
// whether the decoder has to hold every coefficient of the picture at once.  A progressive
// file, or one whose first scan leaves out some components, is decoded from a buffer of all
// its coefficients, two bytes for every sample of every component; a baseline file with all
// components in one scan is decoded a row of blocks at a time.

#include <cstdint>
#include <optional>

#include "pictures/byte_reader.h"

namespace pictures {

struct JpegFrame {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    int components = 0;
    bool progressive = false;  // coded in several passes over the picture
    bool multiScan = false;    // the first scan holds only some of the components
    // The bytes of the coefficient buffer, each component's blocks rounded up to whole
    // blocks of its sampling, as the decoder lays them out.
    std::uint64_t coefficientBytes = 0;

    bool HoldsAllCoefficients() const { return progressive || multiScan; }
};

// The frame of a JPEG file, or nothing when the file has no usable frame header before its
// first scan (not a JPEG file, or cut short); the decoder then refuses the file by itself.
std::optional<JpegFrame> ReadJpegFrame(Bytes file);

}  // namespace pictures
