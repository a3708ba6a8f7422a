#pragma once
// The coloured view of an energy spread: each colour channel of the view through the lens as
// electrons of its own energy see it.  Red is seen at U (1 - dU/U), green at U, blue at
// U (1 + dU/U); each channel is rendered with the row that a focal length of its channel's
// strength renders with, and reads the same channel of the source.  Slower electrons are bent
// more, so grey pictures show colour fringes that grow with the distance from the axis.

#include <cstdint>

#include "lens/instructions.h"
#include "lens/lens_table.h"
#include "lens/lens_view_renderer.h"
#include "lens/pixels.h"

namespace lens::optics {

// The row a focal length of strength kappa renders with: the table's own row at a whole focal
// length, the rounded model row of that strength elsewhere (also beyond focal lengths 1 .. 10).
lens::TLensRow LensRowOfStrength(const lens::TLensTable& table, double kappa);

struct ChannelRows {
    lens::TLensRow red, green, blue;
};

// The rows of the three channels at a focal length (1 .. 10), an accelerating voltage (volts)
// and an energy spread dU/U (0.05 for 5 %).  Green is LensRowAtFocalLength; at spread 0 all
// three are.
ChannelRows ChannelRowsAt(const lens::TLensTable& table, double focalLength, double voltage,
                          double spread);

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
    lens::LensViewRenderer red_, green_, blue_;
    ResultBuffer redView_, blueView_;
};

}  // namespace lens::optics
