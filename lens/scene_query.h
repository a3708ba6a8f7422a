#pragma once
// The text form of a scene: the query of the browser edition's address, as in
//   source=sample2&lens=250,320&focal=3.7&spread=2&smooth=1&field=bell
// Keys: source (sample1, sample2 or a picture file's path), lens=X,Y (a plain comma), focal
// (1 to 10) or ampere_turns (negative for the reversed current), current=reversed (with focal),
// voltage (kV), spread (percent), smooth=1, field=loop|bell, radius_mm, a second lens
// lens2=FIELD:F:DISTANCE[:reversed] (ReadSecondLens), and for the page alone lang=de|en and
// embed=view.  A key left out keeps the default scene's value.  Every value is
// checked: one outside its range, an unknown key or a key given twice is refused with a message
// that names the key (and the range).  The written form is canonical: the keys in that order,
// values that differ from the default only (source, lens and the strength always), numbers in
// their shortest form with a decimal point; reading it gives the same scene.

#include <optional>
#include <string>
#include <string_view>

#include "base/errors.h"
#include "lens/scene.h"

namespace lens {

// A query that is no scene; the message names the key and what it takes.
class SceneError : public base::Error {
public:
    using base::Error::Error;
};

// What a query holds: the scene, and the page's own keys.
struct SceneQuery {
    Scene scene;
    std::optional<std::string> lang;   // "de" or "en"
    std::optional<std::string> embed;  // "view"
    friend bool operator==(const SceneQuery&, const SceneQuery&) = default;
};

// Reads a query (without the leading "?"; an empty one is the default scene).  Throws
// SceneError.
SceneQuery ReadSceneQuery(std::string_view query);
// The same without exceptions (the browser edition has none): the query read, or the message
// that refuses it.
struct SceneQueryRead {
    SceneQuery query;
    std::optional<base::Message> refusal;
};
SceneQueryRead TryReadSceneQuery(std::string_view query);
// The canonical query of a scene, with the page's keys if given.
std::string WriteSceneQuery(const SceneQuery& query);
inline std::string WriteSceneQuery(const Scene& scene) { return WriteSceneQuery(SceneQuery{scene, {}, {}}); }

// A second lens as FIELD:F:DISTANCE[:reversed], the value of lens2 and of magnetlinse-render's
// --second-lens: FIELD loop or bell, F its focal length on the scale (1 to 10) or
// ni=AMPERE_TURNS (negative for the reversed current; their focal length follows at voltageKV),
// DISTANCE behind the first lens in loop radii (0.5 to 20), and ":reversed" for the reversed
// current.  None for anything else; for ampere-turns that give no focal length from 1 to 10,
// none with the range they would have to lie in.
struct SecondLensRead {
    std::optional<SceneSecondLens> lens;
    std::optional<AmpereTurnsRange> ampereTurnsRange;
};
SecondLensRead ReadSecondLens(std::string_view text, double voltageKV);
// The canonical form: the strength as it was given, ":reversed" only with a focal length.
std::string WriteSecondLens(const SceneSecondLens& lens);

// A number in the query's form: the shortest decimal with a point that reads back as the same
// number ("3.7", "10", "0.001"), and reading one: digits, optionally a point or a comma and
// digits, with an optional leading minus where allowed.
std::string SceneNumber(double value);
std::optional<double> ReadSceneNumber(std::string_view text, bool mayBeNegative = false);

}  // namespace lens
