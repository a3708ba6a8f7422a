/*
 * Writes JSON text for two things. The first is a scene's electron paths, its lens model's row,
 * the carried table row, the lens figures and its energy-spread paths, all as one object. The
 * second is a field's drawn field lines and arrows. JsonText only appends text and inserts the ",
 * " between members and elements itself through Separate, so callers write just keys, values and
 * brackets. Each Add function appends members to the object ScenePathsJson has opened and not yet
 * closed.
 */
#include "lens/scene_paths.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <utility>
#include <vector>

#include "lens/energy_paths.h"
#include "lens/lens_figures.h"
#include "lens/lens_paths.h"

namespace lens {

namespace {

// JSON text written piece by piece: numbers with 12 significant digits, as --print-lens has them.
class JsonText {
public:
    JsonText& Number(double value) {
        char text[32];
        // Twelve significant digits: 1.0 / 3 is written as 0.333333333333.
        std::snprintf(text, sizeof text, "%.12g", value);
        return Raw(text);
    }
    JsonText& Raw(const std::string& text) {
        text_ += text;
        return *this;
    }
    JsonText& Key(const char* name) {
        Separate();
        return Raw("\"" + std::string(name) + "\": ");
    }
    // The separator before an element or a member, except the first of its array or object.
    JsonText& Separate() {
        // The decision rests on the last character alone. After '[' or '{', or after the space Key
        // leaves following its colon, no comma is added, so a value right after its key gets none
        // and the next Key after a number does.
        if (!text_.empty() && text_.back() != '[' && text_.back() != '{' && text_.back() != ' ')
            text_ += ", ";
        return *this;
    }
    template <typename Each>
    JsonText& Array(std::size_t count, Each each) {
        Raw("[");
        for (std::size_t i = 0; i < count; ++i) {
            Separate();
            each(i);
        }
        return Raw("]");
    }
    JsonText& Points(const std::vector<optics::Vec3>& points) {
        return Array(points.size(), [&](std::size_t i) {
            // Raw never calls Separate, so the coordinates come out as [x,y,z] without the ", "
            // used between points.
            Raw("[").Number(points[i].x).Raw(",").Number(points[i].y).Raw(",").Number(points[i].z);
            Raw("]");
        });
    }
    std::string Text() const { return text_; }

private:
    std::string text_;
};

const char* FieldName(optics::LensFieldKind field) {
    return field == optics::LensFieldKind::Bell ? "bell" : "loop";
}

void AddFigures(JsonText& json, double kappa, const optics::LensField& field, double loopRadiusMM) {
    optics::LensFigures figures;
    try {
        // A kappa the figures cannot be computed for gives "figures": null instead of failing the
        // whole text.
        figures = optics::ComputeLensFigures(kappa, field);
    } catch (const std::domain_error&) {
        json.Key("figures").Raw("null");
        return;
    }
    const std::pair<const char*, double> lengths[] = {
        {"objective_focal_length", figures.objectiveFocalLength},
        {"objective_focal_point", figures.objectiveFocalPoint},
        {"projective_focal_length", figures.projectiveFocalLength},
        {"projective_focal_point", figures.projectiveFocalPoint},
        {"spherical_aberration", figures.sphericalAberration},
        {"chromatic_aberration", figures.chromaticAberration},
    };
    json.Key("figures").Raw("{");
    for (const auto& [name, value] : lengths) json.Key(name).Number(value);
    json.Key("loop_radius_mm").Number(loopRadiusMM);
    // Each figure again, scaled by the loop radius: 0.5 loop radii with a 10 mm loop gives 5 mm
    // under the name with "_mm".
    for (const auto& [name, value] : lengths)
        json.Key((std::string(name) + "_mm").c_str()).Number(value * loopRadiusMM);
    json.Raw("}");
}

void AddRow(JsonText& json, const optics::ModelRow& row) {
    const auto entries = [&](auto value) {
        // Element i of each array is the row's entry i + 1.
        return [&row, value, &json](std::size_t i) { json.Number(value(row[int(i) + 1])); };
    };
    json.Key("radial").Array(kLensRadii,
                             entries([](const optics::ModelEntry& e) { return e.radial; }));
    json.Key("tangential").Array(kLensRadii, entries([](const optics::ModelEntry& e) {
                                     return e.tangential;
                                 }));
    json.Key("turning_deg").Array(kLensRadii, entries([](const optics::ModelEntry& e) {
                                      return optics::TurningDegrees(e);
                                  }));
}

// The carried row at a whole focal length of the loop, as the paths window shows it beside the
// model's curves; none where the table has not been loaded.
void AddTableRow(JsonText& json, const Scene& scene, const TLensTable& table) {
    // Only the loop field at a whole focal length adds table members: 3.5, or the bell field, adds
    // none.
    if (scene.field != optics::LensFieldKind::CurrentLoop ||
        scene.focalLength != std::round(scene.focalLength))
        return;
    const TLensRow& row = table[static_cast<int>(TableRowOfFocalLength(scene.focalLength))];
    // A row equal to an all-default row counts as not loaded.
    if (row == TLensRow{}) return;
    // The tangential parts are negated for the reversed current, in the same way as the model row
    // that comes from LensModelOfScene's reversed model.
    const double sign = scene.reversedCurrent ? -1 : 1;
    json.Key("table_radial").Array(kLensRadii, [&](std::size_t i) {
        json.Number(row.entries[i].Radial);
    });
    json.Key("table_tangential").Array(kLensRadii, [&](std::size_t i) {
        json.Number(sign * row.entries[i].Tangential);
    });
}

void AddEnergyPaths(JsonText& json, const Scene& scene, const optics::LensModel& model,
                    int radius) {
    json.Key("energy_paths_radius").Number(radius);
    std::vector<optics::EnergyPath> paths;
    // With no spread the member is still written, as an empty array.
    if (scene.energySpreadPercent > 0)
        paths = optics::ComputeEnergyPaths(scene.focalLength, radius, scene.voltageKV * 1e3,
                                           scene.energySpreadPercent / 100, model);
    json.Key("energy_paths").Array(paths.size(), [&](std::size_t i) {
        json.Raw("{").Key("relative_energy").Number(paths[i].relativeEnergy);
        json.Key("points").Points(paths[i].points).Raw("}");
    });
}

}  // namespace

optics::LensModel LensModelOfScene(const Scene& scene) {
    const optics::LensModel model = optics::LensOfField(scene.field);
    // Only the current's direction changes the model here; the voltage does not enter it.
    return scene.reversedCurrent ? optics::WithReversedCurrent(model) : model;
}

std::string ScenePathsJson(const Scene& scene, const TLensTable& table, int energyPathsRadius) {
    const optics::LensModel model = LensModelOfScene(scene);
    const optics::LensPaths paths = optics::ComputeLensPaths(scene.focalLength, model);
    JsonText json;
    json.Raw("{");
    json.Key("focal_length").Number(paths.focalLength);
    json.Key("kappa").Number(paths.kappa);
    json.Key("voltage_kV").Number(scene.voltageKV);
    json.Key("field").Raw("\"" + std::string(FieldName(scene.field)) + "\"");
    json.Key("reversed_current").Raw(scene.reversedCurrent ? "true" : "false");
    json.Key("pinhole_z").Number(paths.pinholeZ);
    json.Key("picture_z").Number(paths.pictureZ);
    json.Key("pixels_per_loop_radius").Number(paths.pixelsPerLoopRadius);
    json.Key("paths").Array(paths.paths.size(), [&](std::size_t i) {
        json.Raw("{").Key("radius").Number(paths.paths[i].radius);
        json.Key("points").Points(paths.paths[i].points).Raw("}");
    });
    AddRow(json, paths.row);
    AddTableRow(json, scene, table);
    AddFigures(json, paths.kappa, *model.field, scene.loopRadiusMM);
    AddEnergyPaths(json, scene, model, energyPathsRadius);
    // Closes the object opened at the start, after every Add function has appended its members.
    return json.Raw("}\n").Text();
}

std::string FieldLinesJson(optics::LensFieldKind field) {
    const optics::LensModel model = optics::LensOfField(field);
    const std::vector<optics::PlaneSegment> lines = optics::DrawnFieldLines(*model.field);
    // Beyond the side view's height no arrow is seen.
    constexpr double kSideViewHalfHeight = 1.6;
    const std::vector<optics::FieldLineArrow> arrows =
        optics::FieldLineArrows(*model.field, lines, kSideViewHalfHeight);
    JsonText json;
    json.Raw("{").Key("segments").Array(lines.size(), [&](std::size_t i) {
        const optics::PlaneSegment& s = lines[i];
        // Each segment is written z first: [from.z, from.x, to.z, to.x].
        json.Raw("[").Number(s.from.z).Raw(",").Number(s.from.x).Raw(",").Number(s.to.z);
        json.Raw(",").Number(s.to.x).Raw("]");
    });
    json.Key("arrows").Array(arrows.size(), [&](std::size_t i) {
        json.Raw("[").Number(arrows[i].x).Raw(",").Number(arrows[i].direction).Raw("]");
    });
    return json.Raw("}\n").Text();
}

}  // namespace lens
