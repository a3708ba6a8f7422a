#pragma once
// The coloured view of an energy spread: each colour channel of the view through the lens as
// electrons of its own energy see it, rendered with its own row and reading the same channel
// of the source.  Slower electrons are bent more, so grey pictures show colour fringes that
// grow with the distance from the axis.  ViewRenderer chooses the rows.

#include <cstdint>
#include <optional>

#include "lens/coloured_one_pass.h"
#include "lens/instructions.h"
#include "lens/lens_table.h"
#include "lens/lens_view_renderer.h"
#include "lens/pixels.h"
#include "lens/row_bands.h"
#include "lens/view_geometry.h"

namespace lens::optics {

// The rows of red, green and blue.
struct ChannelRows {
    lens::TLensRow red, green, blue;
    friend bool operator==(const ChannelRows&, const ChannelRows&) = default;
};

// Renders coloured views.  It keeps a plain renderer, and so a source offset map, for each
// channel.  Not to be shared between threads.
class ColouredViewRenderer {
public:
    // With bands (which must outlive the renderer) each view is made on two threads.
    explicit ColouredViewRenderer(Instructions instructions = AvailableInstructions(),
                                  RowBands* bands = nullptr)
        : instructions_(instructions),
          bands_(bands),
          red_(instructions, bands),
          green_(instructions, bands),
          blue_(instructions, bands) {}

    // Writes the coloured view into result as LensViewRenderer::Render writes a plain one: each
    // channel's pixels are those of the plain view of its row.  Where the three rows are equal
    // (spread 0) it is the plain view.  rowDone is called for each finished output row.
    //
    // Rows seen for the first time (a slider drag) are rendered in one pass; rows seen again (a
    // lens drag) get their three maps, kept for the views after.
    void Render(const SourcePixels& source, const ChannelRows& rows, std::int32_t lensX,
                std::int32_t lensY, ResultPixels result, const RowDone& rowDone = {});

private:
    // The plain views of the three rows, red and blue into their own buffers and green into
    // green.
    void RenderChannels(const SourcePixels& source, const ChannelRows& rows, std::int32_t lensX,
                        std::int32_t lensY, ResultPixels green);

    // Whether the channels' renderers keep the maps of rows.
    bool KeepsMapsOf(const ChannelRows& rows) const;
    void RenderInOnePass(const ColouredOnePass& pass, ResultPixels result, const RowDone& rowDone);

    Instructions instructions_;
    RowBands* bands_;
    lens::LensViewRenderer red_, green_, blue_;
    ResultBuffer redView_, blueView_;
    std::optional<ViewGeometry> geometry_;    // the one pass's, made with the first
    std::optional<ChannelRows> onePassRows_;  // the rows of the last view made in one pass
};

}  // namespace lens::optics
