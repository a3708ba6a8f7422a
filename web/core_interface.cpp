// The browser edition's one way into the lens core: a small C interface that the page calls.
// The page hands over a picture as a canvas's RGBA bytes and the settings of a view, and gets
// the view back as RGBA bytes, made by the same lens::ViewRenderer as every native view.
// Without threads in the browser, rows between the table's whole focal lengths are computed
// when a view needs them (LensRows without a grid).

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "lens/lens_rows.h"
#include "lens/lens_table.h"
#include "lens/view_description.h"
#include "lens/view_renderer.h"
#include "resources/carried_table.h"

namespace {

// The lens: the field of a current loop, the only field of the core so far; a choice of field
// would pick the model here.
lens::LensRows CurrentLoopRows() {
    return lens::LensRows(
        lens::optics::LensTableModel{},
        std::make_shared<const lens::TLensTable>(lens::LensTableFromBytes(CarriedLensTableBytes())),
        nullptr);
}

struct PageView {
    lens::ViewDescription description;
    lens::LensRows rows = CurrentLoopRows();
    lens::ViewRenderer renderer;
    std::vector<std::uint32_t> result =
        std::vector<std::uint32_t>(lens::kViewSize * lens::kViewSize);
    std::uint64_t pictures = 0;  // how many pictures were set: each its own mipmap key
};

PageView& View() {
    static PageView view;
    return view;
}

// Bytes red, green, blue, alpha in memory order, as ImageData holds them, and 0xffRRGGBB.
std::uint32_t WordOfRgba(const std::uint8_t* p) {
    return lens::kBlackPixel | std::uint32_t(p[0]) << 16 | std::uint32_t(p[1]) << 8 | p[2];
}

void WriteRgba(std::uint32_t word, std::uint8_t* p) {
    p[0] = static_cast<std::uint8_t>(word >> 16);
    p[1] = static_cast<std::uint8_t>(word >> 8);
    p[2] = static_cast<std::uint8_t>(word);
    p[3] = 0xff;
}

}  // namespace

extern "C" {

// The picture the lens looks at, width x height pixels of RGBA bytes (alpha ignored: the page
// lays pictures over white before).  The bytes are copied.
void magnetlinse_set_picture(const std::uint8_t* rgba, int width, int height) {
    auto words = std::make_shared<std::vector<std::uint32_t>>(std::size_t(width) * height);
    for (std::size_t i = 0; i < words->size(); ++i) (*words)[i] = WordOfRgba(rgba + 4 * i);
    PageView& view = View();
    const lens::SourcePixels pixels{reinterpret_cast<const std::uint8_t*>(words->data()),
                                    width,
                                    height,
                                    std::ptrdiff_t(width) * 4,
                                    lens::SourceFormat::Rgb32,
                                    nullptr};
    view.description.picture = {pixels, words, ++view.pictures};
}

// The lens centre in picture pixels, kept on the picture as the window keeps it.
void magnetlinse_set_lens(int x, int y) {
    View().description.lensX = std::clamp(x, 0, lens::kViewSize);
    View().description.lensY = std::clamp(y, 0, lens::kViewSize);
}

// The focal length from 1 to 10, any real number between.
void magnetlinse_set_focal_length(double focalLength) {
    View().description.focalLength = std::clamp<double>(focalLength, lens::kShortestFocalLength,
                                                        lens::kLongestFocalLength);
}

// The energy spread dU/U in percent, 0 to 10.
void magnetlinse_set_energy_spread(double percent) {
    View().description.energySpread =
        std::clamp(percent, 0.0, lens::optics::kLargestEnergySpreadPercent) / 100;
}

void magnetlinse_set_smooth(int smooth) { View().description.smooth = smooth != 0; }

// Makes the view and writes its 600 x 600 pixels as RGBA bytes into rgba, which the caller owns.
// Returns 0, or 1 when no picture has been set.
int magnetlinse_render(std::uint8_t* rgba) {
    PageView& view = View();
    if (!view.description.picture.pixels.bits) return 1;
    // White where the view writes nothing (the whole-pixel view's row and column 0), as each
    // view of the window and of magnetlinse-render begins.
    std::fill(view.result.begin(), view.result.end(), lens::kWhitePixel);
    view.renderer.Render(view.description, view.rows, {view.result.data(), lens::kViewSize * 4});
    for (std::size_t i = 0; i < view.result.size(); ++i) WriteRgba(view.result[i], rgba + 4 * i);
    return 0;
}

}  // extern "C"
