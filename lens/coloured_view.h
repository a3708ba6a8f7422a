#pragma once
// The coloured view of an energy spread: each colour channel of the view through the lens as
// electrons of its own energy see it, rendered with its own row and reading the same channel
// of the source.  Slower electrons are bent more, so grey pictures show colour fringes that
// grow with the distance from the axis.  ViewRenderer chooses the rows.

#include <cstdint>

#include "lens/instructions.h"
#include "lens/lens_table.h"
#include "lens/lens_view_renderer.h"
#include "lens/pixels.h"

namespace lens::optics {

// The rows of red, green and blue.
struct ChannelRows {
    lens::TLensRow red, green, blue;
};

// Renders coloured views.  It keeps a plain renderer, and so a source offset map, for each
// channel.  Not to be shared between threads.
class ColouredViewRenderer {
public:
    explicit ColouredViewRenderer(Instructions instructions = AvailableInstructions())
        : red_(instructions), green_(instructions), blue_(instructions) {}

    // Writes the coloured view into result as LensViewRenderer::Render writes a plain one: each
    // channel's pixels are those of the plain view of its row.  Where the three rows are equal
    // (spread 0) it is the plain view.  rowDone is called for each finished output row.
    void Render(const SourcePixels& source, const ChannelRows& rows, std::int32_t lensX,
                std::int32_t lensY, ResultPixels result, const RowDone& rowDone = {});

private:
    // The plain views of the three rows, red and blue into their own buffers and green into
    // green, side by side where there are threads.
    void RenderChannels(const SourcePixels& source, const ChannelRows& rows, std::int32_t lensX,
                        std::int32_t lensY, ResultPixels green);

    lens::LensViewRenderer red_, green_, blue_;
    ResultBuffer redView_, blueView_;
};

}  // namespace lens::optics
