/*
 * Walks a JPEG file's markers from the start-of-image marker up to the first scan without decoding
 * anything. MarkerReader bounds every read by the file's end. ReadFrameHeader fills the frame and
 * each component's sampling factors, and at the scan CoefficientBytes turns those factors into a
 * buffer size. The scan header also tells whether the first scan covers every component. A wrong
 * start, a byte out of place, a second frame header, a scan before any frame, or an end of image
 * before a scan all yield nothing.
 */
#include "pictures/jpeg_frame.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace pictures {
namespace {

constexpr std::uint8_t kMarkerStart = 0xFF;
constexpr std::uint8_t kStartOfImage = 0xD8;
constexpr std::uint8_t kStartOfScan = 0xDA;
constexpr std::uint8_t kEndOfImage = 0xD9;
constexpr int kMaxComponents = 4;
constexpr std::uint64_t kBlockSide = 8;
// An 8 × 8 block of two-byte coefficients: 128 bytes.
constexpr std::uint64_t kBytesPerBlock = kBlockSide * kBlockSide * 2;

// Factors stay at least 1, both by default and as ReadFrameHeader stores them, so CoefficientBytes
// never divides by zero.
struct Sampling {
    std::uint64_t horizontal = 1;
    std::uint64_t vertical = 1;
};

// Big-endian reads, checked against the end of the file.
class MarkerReader {
public:
    explicit MarkerReader(Bytes file) : file_(file) {}
    bool has(std::size_t offset, std::size_t count) const {
        // Compares count with the bytes left after offset rather than offset + count with the
        // size, so a huge count cannot overflow into a pass.
        return offset <= file_.size() && count <= file_.size() - offset;
    }
    // Unchecked; callers first ask has() for every byte they read.
    std::uint8_t u8(std::size_t offset) const { return file_[offset]; }
    std::uint16_t u16(std::size_t offset) const {
        return static_cast<std::uint16_t>(file_[offset] << 8 | file_[offset + 1]);
    }

private:
    Bytes file_;
};

// Start-of-frame markers: C0 to CF but for C4 (Huffman tables), C8 (reserved) and CC
// (arithmetic conditioning).
bool IsStartOfFrame(std::uint8_t marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}
bool IsProgressive(std::uint8_t marker) {
    return marker == 0xC2 || marker == 0xC6 || marker == 0xCA || marker == 0xCE;
}
// Markers that stand alone, without a length: the restart markers and TEM.
bool StandsAlone(std::uint8_t marker) {
    return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7);
}

// a stays small here: a 16-bit side times a 4-bit factor, so a + b cannot overflow.
std::uint64_t CeilDiv(std::uint64_t a, std::uint64_t b) { return (a + b - 1) / b; }
std::uint64_t RoundUp(std::uint64_t a, std::uint64_t b) { return CeilDiv(a, b) * b; }

// Each component keeps its blocks, its share of the picture by its sampling, rounded up to
// whole groups of its sampling factors.
std::uint64_t CoefficientBytes(const JpegFrame& frame, const std::array<Sampling, 4>& sampling) {
    std::uint64_t maxH = 1;
    std::uint64_t maxV = 1;
    for (int c = 0; c < frame.components; ++c) {
        maxH = std::max(maxH, sampling[c].horizontal);
        maxV = std::max(maxV, sampling[c].vertical);
    }
    std::uint64_t bytes = 0;
    for (int c = 0; c < frame.components; ++c) {
        // With width 100 and 4:2:0 sampling (luma 2 × 2, chroma 1 × 1, so maxH 2), luma gives
        // ceil(200 / 16) = 13 blocks across, rounded up to 14; each chroma component gives
        // ceil(100 / 16) = 7.
        const std::uint64_t across =
            CeilDiv(frame.width * sampling[c].horizontal, maxH * kBlockSide);
        const std::uint64_t down = CeilDiv(frame.height * sampling[c].vertical, maxV * kBlockSide);
        bytes += RoundUp(across, sampling[c].horizontal) * RoundUp(down, sampling[c].vertical) *
                 kBytesPerBlock;
    }
    return bytes;
}

// Reads the frame header whose segment starts at offset (after the marker and the length).
bool ReadFrameHeader(const MarkerReader& in, std::size_t offset, std::uint8_t marker,
                     JpegFrame& frame, std::array<Sampling, 4>& sampling) {
    if (!in.has(offset, 6)) return false;
    // Byte 0 of the segment is the sample precision, which is skipped; height, width and the
    // component count follow it.
    frame.height = in.u16(offset + 1);
    frame.width = in.u16(offset + 3);
    frame.components = in.u8(offset + 5);
    frame.progressive = IsProgressive(marker);
    if (frame.components < 1 || frame.components > kMaxComponents) return false;
    if (!in.has(offset + 6, std::size_t{3} * frame.components)) return false;
    for (int c = 0; c < frame.components; ++c) {
        // Each component entry has three bytes; the middle one holds the horizontal factor in its
        // high nibble and the vertical factor in its low nibble, and a factor of 0 counts as 1.
        const std::uint8_t factors = in.u8(offset + 6 + 3 * static_cast<std::size_t>(c) + 1);
        sampling[c] = {std::max<std::uint64_t>(factors >> 4, 1),
                       std::max<std::uint64_t>(factors & 0x0F, 1)};
    }
    return true;
}

}  // namespace

std::optional<JpegFrame> ReadJpegFrame(Bytes file) {
    const MarkerReader in(file);
    // The file must open with the marker byte followed by start of image.
    if (!in.has(0, 2) || in.u8(0) != kMarkerStart || in.u8(1) != kStartOfImage) return {};
    JpegFrame frame;
    std::array<Sampling, 4> sampling{};
    bool haveFrame = false;
    std::size_t at = 2;
    while (in.has(at, 2)) {
        if (in.u8(at) != kMarkerStart) return {};
        std::uint8_t marker = in.u8(at + 1);
        while (marker == kMarkerStart && in.has(at + 1, 2)) marker = in.u8(++at + 1);  // fill
        at += 2;
        // Restart markers and TEM carry no length, and at already points past them.
        if (StandsAlone(marker)) continue;
        if (marker == kEndOfImage || !in.has(at, 2)) return {};
        const std::size_t length = in.u16(at);
        // The length counts its own two bytes, so anything below 2 is malformed and would not move
        // at forward.
        if (length < 2) return {};
        if (IsStartOfFrame(marker)) {
            if (haveFrame || !ReadFrameHeader(in, at + 2, marker, frame, sampling)) return {};
            haveFrame = true;
        } else if (marker == kStartOfScan) {
            // The scan header's first byte is the number of components in the scan; fewer than the
            // frame has means a multi-scan file.
            if (!haveFrame || !in.has(at + 2, 1)) return {};
            frame.multiScan = in.u8(at + 2) < frame.components;
            frame.coefficientBytes = CoefficientBytes(frame, sampling);
            return frame;
        }
        // at still points at the length field, which the length includes, so this lands on the
        // next marker.
        at += length;
    }
    return {};
}

}  // namespace pictures
