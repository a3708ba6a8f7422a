#pragma once
// The coloured view of three rows in one pass: each output pixel's three source points worked
// out from the rows and read at once, with no maps.  For views of rows that are new (each frame
// of a slider drag with an energy spread), where building three maps first would cost more than
// the view; views of rows whose maps are kept are a gather through those.

#include <array>
#include <cstdint>
#include <optional>

#include "lens/instructions.h"
#include "lens/lens_table.h"
#include "lens/offset_arithmetic.h"
#include "lens/pixels.h"
#include "lens/view_geometry.h"

namespace lens {

class ColouredOnePass {
public:
    // The pass of the rows of red, green and blue (which must outlive it) over source with the
    // lens centre at (lensX, lensY); none where it cannot render them: below AVX2, entries of
    // 2^20 or more, a lens centre beyond 2^29, or a source without pixels or whose bytes reach
    // beyond 2^31.
    static std::optional<ColouredOnePass> For(const TLensRow& red, const TLensRow& green,
                                              const TLensRow& blue, const SourcePixels& source,
                                              std::int32_t lensX, std::int32_t lensY,
                                              Instructions instructions);

    // Writes output rows yBegin .. yEnd - 1 (1 <= yBegin <= yEnd <= 600), columns 1 .. 599: in
    // each channel the pixels of the plain view of its row (LensViewRenderer::Render), alpha
    // opaque.  geometry is made for Avx2.  Different rows may be rendered on different threads.
    void Render(const ViewGeometry& geometry, int yBegin, int yEnd, ResultPixels result) const;

    // One colour channel: its row and the channel's bits of a colour 0xffRRGGBB.
    struct Channel {
        const TLensRow* row;
        FloatEntries entries;
        std::uint32_t bits;
    };

private:
    ColouredOnePass(const TLensRow& red, const TLensRow& green, const TLensRow& blue,
                    const SourcePixels& source, std::int32_t lensX, std::int32_t lensY);

    std::array<Channel, 3> channels_;  // red, green, blue
    SourcePixels source_;
    std::int32_t lensX_, lensY_;
};

}  // namespace lens
