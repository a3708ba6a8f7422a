#pragma once
// The views magnetlinse-render writes, one focal length after another.

#include <QImage>
#include <cstdint>
#include <optional>

#include "lens/lens_table.h"
#include "lens/lens_view_renderer.h"
#include "platform/picture.h"
#include "platform/picture_pixels.h"

// The view through the lens of one source picture, from one lens position, at any focal length
// from 1 to 10.  With a table: the table's own row at a whole focal length, the rounded model
// row between them.  Without one: the smooth view of the lens model.
class FocalView {
public:
    // A picture that is not a bitmap throws base::Error.
    FocalView(const platform::Picture& source, std::optional<lens::TLensTable> table,
              std::int32_t lensX, std::int32_t lensY);

    // The 600 x 600 view at focalLength.
    QImage Render(double focalLength);

private:
    platform::SourceImagePixels pixels_;
    std::optional<lens::TLensTable> table_;
    std::int32_t lensX_, lensY_;
    lens::LensViewRenderer renderer_;
};
