#pragma once
// The two drawings of the electron-path window, painted with any QPainter (on screen, into a
// PNG or into an SVG): the side view across the axis and the end view along it.

#include <QColor>
#include <QRectF>
#include <optional>
#include <vector>

#include "lens/energy_paths.h"
#include "lens/lens_model.h"
#include "lens/lens_paths.h"

class QPainter;

// The colour of the path at the i-th of the drawn radii.
QColor PathColour(std::size_t index);

// The side view: z along the axis from left to right, x upwards, in loop radii.  What makes the
// field (the loop's wire where it cuts the drawing plane; for the bell-shaped field a flat
// winding in the plane z = 0 beyond the ring, densest at the ring, where its field lines bend),
// with the current's direction (out of the page at x = +a for the forward current); the given
// field lines with arrows along the field; the focal points F, F' and F_o on the axis; the
// pinhole (the eye), the picture plane, and each path projected onto the plane y = 0, with its
// mirror image (the path launched the opposite way) below the axis.  A reversed current is
// told by the paths' strength, paths.kappa < 0.  The paths of the three energies of an energy
// spread, when given, are drawn over them in red, green and blue.
// With a second lens (the paths then the column's), it is drawn where it stands with its own
// current's direction, the one lens's focal points are left out, and the intermediate image,
// where the paraxial ray from the picture's centre first crosses the axis, is marked.
struct SecondLensDrawing {
    double z = 0;  // on the drawing's axis: before the first lens, towards the pinhole
    lens::optics::LensFieldKind field = lens::optics::LensFieldKind::CurrentLoop;
    bool reversedCurrent = false;  // its own current against the forward one
    std::optional<double> intermediateImageZ;
    friend bool operator==(const SecondLensDrawing&, const SecondLensDrawing&) = default;
};
void DrawSideView(QPainter& painter, const QRectF& area, const lens::optics::LensPaths& paths,
                  const std::vector<lens::optics::PlaneSegment>& fieldLines,
                  const std::vector<lens::optics::EnergyPath>& energyPaths = {},
                  lens::optics::LensFieldKind field = lens::optics::LensFieldKind::CurrentLoop,
                  const std::optional<SecondLensDrawing>& second = std::nullopt);

// The end view: the paths' (x, y) courses seen from the eye along the axis, in picture pixels,
// x to the right and y downwards; each launched along +x, each landing point marked.  The
// paths of the three energies, when given, as in the side view.
void DrawEndView(QPainter& painter, const QRectF& area, const lens::optics::LensPaths& paths,
                 const std::vector<lens::optics::EnergyPath>& energyPaths = {});

// The colour of an energy path: red for the slower electrons, green, blue for the faster ones.
QColor EnergyPathColour(const lens::optics::EnergyPath& path);
