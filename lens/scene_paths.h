#pragma once
// What the electron-path window shows of a scene, as one JSON object: the paths from the pinhole
// to the picture plane at the drawn view radii, the lens curves (the model's row and, at whole
// focal lengths of the loop, the carried table's), the lens's own figures in loop radii and in
// millimetres, and at an energy spread the paths of its three energies.  The browser edition
// draws its paths from it, and magnetlinse-render --print-paths prints it.

#include <string>

#include "lens/lens_model.h"
#include "lens/lens_table.h"
#include "lens/scene.h"

namespace lens {

// The view radius whose paths are drawn at the three energies of a spread, until another is
// chosen.
inline constexpr int kFirstEnergyPathsRadius = 300;

// The lens of a scene: its field, with the current's direction.
optics::LensModel LensModelOfScene(const Scene& scene);

// The JSON object of the scene's paths (numbers with 12 significant digits), with a newline:
//   focal_length, kappa, voltage_kV, field ("loop" or "bell"), reversed_current, pinhole_z,
//   picture_z, pixels_per_loop_radius (lengths in loop radii),
//   paths: [{radius, points: [[x, y, z], ...]}], one a radius of optics::kDrawnPathRadii,
//   radial, tangential, turning_deg: the row's entries of radius 1 .. 425,
//   table_radial, table_tangential: the carried row's, at whole focal lengths of the loop only
//     (its Tangential negated for the reversed current, as the paths window shows it),
//   figures: objective_focal_length, objective_focal_point, projective_focal_length,
//     projective_focal_point, spherical_aberration, chromatic_aberration, loop_radius_mm and
//     each length again in millimetres (NAME_mm); null for a lens too weak for them,
//   energy_paths_radius, energy_paths: [{relative_energy, points}], none at a spread of 0.
// table: the carried table (an empty one where it is not loaded).
std::string ScenePathsJson(const Scene& scene, const TLensTable& table,
                           int energyPathsRadius = kFirstEnergyPathsRadius);

// The field lines the side view draws (optics::DrawnFieldLines) as one JSON object:
//   segments: [[z1, x1, z2, x2], ...] in loop radii,
//   arrows: [[x, direction], ...] where the lines cross the plane z = 0, direction +1 where the
//     field there points along +z, -1 where against, for the forward current.
std::string FieldLinesJson(optics::LensFieldKind field);

}  // namespace lens
