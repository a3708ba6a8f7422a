// The browser edition's one way into the lens core: a small C interface that the page calls.
// The page hands over a picture as a canvas's RGBA bytes and the settings of a view, and gets
// the view back as RGBA bytes, made by the same lens::ViewRenderer as every native view.
// Without threads in the page, the grid of model rows is filled by the page with rows that a
// worker running this same core computes (magnetlinse_compute_grid_row there,
// magnetlinse_set_grid_row here); until a row is there, a view that needs it computes it.  The
// rows are lens::ViewRows, as every native view's: every row equals magnetlinse-render's.

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "lens/lens_model.h"
#include "lens/lens_table.h"
#include "lens/model_row_grid.h"
#include "lens/view_description.h"
#include "lens/view_renderer.h"
#include "lens/view_rows.h"
#include "lens/scene_query.h"
#include "lens/electron_energy.h"
#include "resources/carried_table.h"

namespace {

// The current loop's lens, whose rows come from the carried table and the grid.
const lens::optics::LensModel& Model() {
    static const lens::optics::LensModel model = lens::optics::CurrentLoopLens();
    return model;
}

// A model row as the page and the worker pass it: radial and tangential entry of each radius.
using RowValues = std::array<double, 2 * lens::kLensRadii>;
static_assert(sizeof(lens::optics::ModelRow) == sizeof(RowValues));

struct PageView {
    // The bell-shaped field's rows are computed where a view needs them; a row is kept while
    // only the lens moves.
    lens::ViewRows rows{
        std::make_shared<const lens::TLensTable>(lens::LensTableFromBytes(CarriedLensTableBytes())),
        lens::ViewRows::Grids::FilledByOwner};
    lens::ViewDescription description;
    // The scene read last, its canonical query, and the message of the query refused last.
    lens::SceneQuery scene;
    std::string sceneQuery = lens::WriteSceneQuery(scene);
    std::string messageFormat, messageArguments;
    // The same picture as the page's bytes, red, green, blue, alpha in memory: a view that only
    // moves pixels (one row for all colours, not smooth) gathered from it is RGBA already.
    lens::SourcePicture rgbaPicture;
    lens::ViewRenderer renderer;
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

// The words 0xffRRGGBB of a view, bytes blue, green, red, alpha in memory, turned into RGBA
// bytes where they lie, sixteen bytes at a time (one vector instruction in WebAssembly SIMD).
void TurnIntoRgba(std::uint32_t* words, std::size_t count) {
    using Bytes16 = std::uint8_t __attribute__((vector_size(16)));
    for (std::size_t i = 0; i < count; i += 4) {
        Bytes16 bytes;
        std::memcpy(&bytes, words + i, sizeof bytes);
        bytes = __builtin_shufflevector(bytes, bytes, 2, 1, 0, 3, 6, 5, 4, 7, 10, 9, 8, 11, 14, 13,
                                        12, 15);
        std::memcpy(words + i, &bytes, sizeof bytes);
    }
}

// White where the view writes nothing, as each view of the window and of magnetlinse-render
// begins: the whole-pixel view writes rows and columns 1 .. 599 only.
void WhitenRowAndColumnZero(lens::ResultPixels result) {
    std::fill(result.row(0), result.row(0) + lens::kViewSize, lens::kWhitePixel);
    for (int y = 1; y < lens::kViewSize; ++y) result.row(y)[0] = lens::kWhitePixel;
}


// A message's arguments for the page, one a line; a number (whose decimal comma the English
// page writes as a point) begins with \x01.
std::string ArgumentLines(const base::Message& message) {
    std::string lines;
    for (const base::Message& argument : message.arguments())
        lines += (argument.isDecimal() ? "\x01" : "") + argument.German() + "\n";
    return lines;
}

}  // namespace

extern "C" {

// The scene of a query (without "?"), read as every scene is read.  Returns 0 with the view set
// as the scene says (all but its picture), or 1 with nothing changed and the message
// (magnetlinse_scene_message_format and _arguments) kept.
int magnetlinse_set_scene(const char* query) {
    PageView& view = View();
    lens::SceneQueryRead read = lens::TryReadSceneQuery(query);
    if (read.refusal) {
        view.messageFormat = read.refusal->text().german ? read.refusal->text().german : "";
        view.messageArguments = ArgumentLines(*read.refusal);
        return 1;
    }
    view.scene = std::move(read.query);
    view.sceneQuery = lens::WriteSceneQuery(view.scene);
    view.description = view.scene.scene.ViewOf(std::move(view.description.picture));
    return 0;
}

// The canonical query of the scene set last, valid until the next call that sets one.
const char* magnetlinse_scene_query() { return View().sceneQuery.c_str(); }
// The focal length of the scene set last (that of its ampere-turns, where given so).
double magnetlinse_scene_focal_length() { return View().scene.scene.focalLength; }
// The focal length of the scene's second lens (that of its ampere-turns, where given so), 0 for a
// scene without one.
double magnetlinse_scene_second_focal_length() {
    const auto& second = View().scene.scene.secondLens;
    return second ? second->lens.focalLength : 0;
}
// The German format of the message of the query refused last, and its arguments.
const char* magnetlinse_scene_message_format() { return View().messageFormat.c_str(); }
const char* magnetlinse_scene_message_arguments() { return View().messageArguments.c_str(); }

// The ampere-turns of a focal length at a voltage in the field's lens (1: the bell-shaped one).
double magnetlinse_ampere_turns(double focalLength, double voltageKV, int bell) {
    return lens::optics::AmpereTurnsOfFocalLength(
        focalLength, voltageKV * 1e3,
        lens::optics::LensOfField(bell ? lens::optics::LensFieldKind::Bell
                                       : lens::optics::LensFieldKind::CurrentLoop));
}

// The picture the lens looks at, width x height pixels of RGBA bytes (alpha ignored: the page
// lays pictures over white before).  The bytes are copied.
void magnetlinse_set_picture(const std::uint8_t* rgba, int width, int height) {
    const std::size_t count = std::size_t(width) * height;
    auto words = std::make_shared<std::vector<std::uint32_t>>(count);
    for (std::size_t i = 0; i < count; ++i) (*words)[i] = WordOfRgba(rgba + 4 * i);
    auto rgbaWords = std::make_shared<std::vector<std::uint32_t>>(count);
    std::memcpy(rgbaWords->data(), rgba, 4 * count);
    PageView& view = View();
    const auto Pixels = [&](const std::vector<std::uint32_t>& bits) {
        return lens::SourcePixels{reinterpret_cast<const std::uint8_t*>(bits.data()),
                                  width,
                                  height,
                                  std::ptrdiff_t(width) * 4,
                                  lens::SourceFormat::Rgb32,
                                  nullptr};
    };
    view.description.picture = {Pixels(*words), words, ++view.pictures};
    view.rgbaPicture = {Pixels(*rgbaWords), rgbaWords, ++view.pictures};
}

// The lens centre in picture pixels, kept on the picture as the window keeps it.
void magnetlinse_set_lens(int x, int y) {
    View().description.lensX = std::clamp(x, 0, lens::kViewSize);
    View().description.lensY = std::clamp(y, 0, lens::kViewSize);
}

// The focal length from 1 to 10, any real number between.
void magnetlinse_set_focal_length(double focalLength) {
    View().description.focalLength =
        std::clamp<double>(focalLength, lens::kShortestFocalLength, lens::kLongestFocalLength);
}

// The energy spread dU/U in percent, 0 to 10.
void magnetlinse_set_energy_spread(double percent) {
    View().description.energySpread =
        std::clamp(percent, 0.0, lens::optics::kLargestEnergySpreadPercent) / 100;
}

void magnetlinse_set_smooth(int smooth) { View().description.smooth = smooth != 0; }

// The lens's field: 1 for Glaser's bell-shaped field, 0 for the current loop.
void magnetlinse_set_bell_field(int bell) {
    View().description.field =
        bell ? lens::optics::LensFieldKind::Bell : lens::optics::LensFieldKind::CurrentLoop;
}

// Makes the view and writes its 600 x 600 pixels as RGBA bytes into rgba, which the caller owns
// (4-byte aligned, as malloc gives).  Returns 0, or 1 when no picture has been set.
int magnetlinse_render(std::uint8_t* rgba) {
    PageView& view = View();
    if (!view.description.picture.pixels.bits) return 1;
    auto* words = reinterpret_cast<std::uint32_t*>(rgba);
    const lens::ResultPixels result{words, lens::kViewSize * 4};
    WhitenRowAndColumnZero(result);
    const lens::ViewRows& rows = view.rows;
    // The gather takes each pixel's word whole (alpha set), black and white are the same words
    // in both orders, and with one row for all colours no colour is taken apart: gathered from
    // the RGBA picture, the view needs no turning.
    if (!view.description.smooth && view.description.energySpread == 0) {
        lens::ViewDescription gathered = view.description;
        gathered.picture = view.rgbaPicture;
        view.renderer.Render(gathered, rows, result);
        return 0;
    }
    view.renderer.Render(view.description, rows, result);
    TurnIntoRgba(words, lens::kViewSize * lens::kViewSize);
    return 0;
}

// The grid's rows: how many, and the focal length of each.
int magnetlinse_grid_rows() { return lens::optics::ModelRowGrid::kGridRows; }
double magnetlinse_grid_focal_length(int index) {
    return lens::optics::ModelRowGrid::GridFocalLength(index);
}

// How many doubles a row is: the radial and tangential entry of each radius.
int magnetlinse_grid_row_values() { return static_cast<int>(RowValues().size()); }

// In the worker: computes grid row index into values (magnetlinse_grid_row_values() doubles).
// Returns 0, or 1 for no such row.
int magnetlinse_compute_grid_row(int index, double* values) {
    if (index < 0 || index >= lens::optics::ModelRowGrid::kGridRows) return 1;
    const lens::optics::ModelRow row = lens::optics::ModelRowGrid::ComputeGridRow(index, Model());
    std::memcpy(values, &row, sizeof row);
    return 0;
}

// In the page: hands over grid row index as the worker computed it.  Returns 0, or 1 for no
// such row.
int magnetlinse_set_grid_row(int index, const double* values) {
    if (index < 0 || index >= lens::optics::ModelRowGrid::kGridRows) return 1;
    lens::optics::ModelRow row;
    std::memcpy(&row, values, sizeof row);
    View().rows.loopGrid()->SetRow(index, row);
    return 0;
}

}  // extern "C"
