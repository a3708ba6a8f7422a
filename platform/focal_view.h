#pragma once
// Views through the lens at any focal length, one after another: the frames of an animation,
// and magnetlinse-render's single views.

#include <QImage>
#include <cstdint>
#include <optional>

#include "lens/coloured_view.h"
#include "lens/electron_energy.h"
#include "lens/lens_table.h"
#include "platform/picture.h"
#include "platform/picture_pixels.h"

namespace platform {

// The electrons' energy: the accelerating voltage (volts) and the energy spread dU/U.
struct ElectronEnergy {
    double voltage = lens::optics::kDefaultVoltageKV * 1e3;
    double spread = 0;
};

// The view through the lens of one source picture, from one lens position, at any focal length
// from 1 to 10.  With a table: each colour channel with the table's own row at a whole focal
// length and the rounded model row between them, at its own energy when there is a spread (the
// coloured view; without one, the plain view).  Without a table: the smooth view of the lens
// model.
class FocalView {
public:
    // A picture that is not a bitmap throws base::Error.  Not to be shared between threads;
    // one made on one thread may be used on another.
    FocalView(const Picture& source, std::optional<lens::TLensTable> table, std::int32_t lensX,
              std::int32_t lensY, ElectronEnergy energy = {});

    // The 600 x 600 view at focalLength.
    QImage Render(double focalLength);

private:
    SourceImagePixels pixels_;
    std::optional<lens::TLensTable> table_;
    std::int32_t lensX_, lensY_;
    ElectronEnergy energy_;
    lens::optics::ColouredViewRenderer renderer_;
};

}  // namespace platform
