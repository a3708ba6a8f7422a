// The page's way to the electron paths: the same lens::ScenePathsJson that magnetlinse-render
// --print-paths prints, for the scene of a query, and the field lines the side view draws.  Each
// answer is a JSON text in the module's memory, valid until the next call of the same function.

#include <memory>
#include <string>

#include "lens/lens_table.h"
#include "lens/scene_paths.h"
#include "lens/scene_query.h"
#include "resources/carried_table.h"

namespace {

const lens::TLensTable& CarriedTable() {
    static const auto table =
        std::make_unique<const lens::TLensTable>(lens::LensTableFromBytes(CarriedLensTableBytes()));
    return *table;
}

}  // namespace

extern "C" {

// The paths of the scene of a query (without "?"), its energy paths at the view radius
// energyPathsRadius (1 to 425); an empty text for a query the scene refuses.
const char* magnetlinse_scene_paths(const char* query, int energyPathsRadius) {
    static std::string json;
    const lens::SceneQueryRead read = lens::TryReadSceneQuery(query);
    json = read.refusal || energyPathsRadius < 1 || energyPathsRadius > lens::kLensRadii
               ? std::string()
               : lens::ScenePathsJson(read.query.scene, CarriedTable(), energyPathsRadius);
    return json.c_str();
}

// The field lines of the loop's field (bell 0) or the bell-shaped field (bell 1).
const char* magnetlinse_field_lines(int bell) {
    static std::string json;
    json = lens::FieldLinesJson(bell ? lens::optics::LensFieldKind::Bell
                                     : lens::optics::LensFieldKind::CurrentLoop);
    return json.c_str();
}

}  // extern "C"
