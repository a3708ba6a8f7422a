#pragma once
// The column of two lenses on the command line: --second-lens FIELD:F:DISTANCE[:reversed] puts
// a second lens behind the first towards the pinhole, --object-distance Z places an object for
// --print-lens; the view is rendered through both, and --print-lens adds the column's figures.

#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "cli/lens_options.h"
#include "lens/lens_column.h"
#include "lens/lens_model.h"

namespace cli {

struct ColumnOptions {
    // The values as given; read once every option is known (ni= needs the voltage).
    std::optional<std::string_view> secondLensText, objectDistanceText;
    // The second lens: --second-lens's, else the scene's (--scene), if any.
    std::optional<lens::optics::SecondLens> second;
    std::optional<double> objectDistance;  // in loop radii before the first lens
};

// The value of --second-lens, read as a scene's lens2 (lens::ReadSecondLens): loop or bell, the
// focal length on the scale (1 to 10, as "3,7" or "3.7") or ni=AMPERE_TURNS (at the voltage, a
// minus sign for the reversed current), the distance in loop radii (0.5 to 20), and ":reversed"
// for the reversed current.  Throws UsageError for anything else.
lens::optics::SecondLens ParseSecondLens(std::string_view text, double voltageKV);

// The value of --object-distance, 0.1 to 1000 loop radii.  Throws UsageError for another.
double ParseObjectDistance(std::string_view text);

// Reads the values given and checks that they go with the other options given: the second
// lens (given or the scene's) neither with --sweep nor with --table, the object only with it and
// --print-lens.
void ResolveColumnOptions(ColumnOptions& column, const std::set<std::string_view>& given,
                          const LensOptions& lens);

// lensJson, LensJson's object, with the column's figures added when there is a second lens:
// second_lens, column_focal_length, column_focal_point and column_rotation_deg, and with an
// object intermediate_image (null where there is none), final_image, column_magnification and
// image_rotation_deg; lengths in loop radii along the column's axis from the first lens.
std::string WithColumnFigures(const std::string& lensJson, const LensOptions& lens,
                              const ColumnOptions& column,
                              const lens::optics::LensModel& firstForward);

}  // namespace cli
