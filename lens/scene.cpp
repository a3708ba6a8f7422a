/*
 * Turns a scene into the description a view is rendered from, compares scenes by what a view
 * depends on, and converts between ampere-turns and focal lengths through the optics functions.
 * Voltages are held in kilovolts and passed on in volts, and the energy spread is held in percent
 * and passed on as a fraction.
 */
#include "lens/scene.h"

#include <cmath>

#include "lens/lens_table.h"

namespace lens {

namespace {

// Only the second lens itself, not how its strength was given, so lenses reached by ampere-turns
// or by a focal length compare equal.
std::optional<optics::SecondLens> SecondLensOf(const Scene& scene) {
    if (!scene.secondLens) return std::nullopt;
    return scene.secondLens->lens;
}

}  // namespace

ViewDescription Scene::ViewOf(SourcePicture picture) const {
    return {std::move(picture), lensX,           lensY, focalLength, voltageKV * 1e3,
            energySpreadPercent / 100, smooth, field, reversedCurrent, SecondLensOf(*this)};
}

// ampereTurns and loopRadiusMM are left out: the focal length and reversedCurrent already carry
// what the ampere-turns decide.
bool Scene::SameViewAs(const Scene& other) const {
    return source == other.source && lensX == other.lensX && lensY == other.lensY &&
           focalLength == other.focalLength && reversedCurrent == other.reversedCurrent &&
           voltageKV == other.voltageKV && energySpreadPercent == other.energySpreadPercent &&
           smooth == other.smooth && field == other.field &&
           SecondLensOf(*this) == SecondLensOf(other);
}

namespace {

double AmpereTurnsOfFocalLength(double focalLength, double voltageKV, optics::LensFieldKind field) {
    return optics::AmpereTurnsOfFocalLength(focalLength, voltageKV * 1e3,
                                            optics::LensOfField(field));
}

}  // namespace

AmpereTurnsRange FocalScaleAmpereTurnsAt(double voltageKV, optics::LensFieldKind field) {
    // The longest focal length is the weakest lens, so it gives the lower bound. Rounding the
    // bound up and the other down keeps both inside: 12.34 becomes 12.4 and 56.78 becomes 56.7.
    return {std::ceil(AmpereTurnsOfFocalLength(kLongestFocalLength, voltageKV, field) * 10) / 10,
            std::floor(AmpereTurnsOfFocalLength(kShortestFocalLength, voltageKV, field) * 10) / 10};
}

AmpereTurnsRange AmpereTurnsRangeAt(double voltageKV, optics::LensFieldKind field) {
    const double strongest =
        kStrongestScaleMultiple * AmpereTurnsOfFocalLength(kShortestFocalLength, voltageKV, field);
    // For a scale strongest of 20.05, three times that is 60.15, which rounds down to 60.1.
    return {0, std::floor(strongest * 10) / 10};
}

bool IsOnFocalScale(double focalLength) {
    return focalLength >= kShortestFocalLength && focalLength <= kLongestFocalLength;
}

double FocalLengthOfAmpereTurns(double ampereTurns, double voltageKV,
                                optics::LensFieldKind field) {
    // Only the magnitude sets the focal length; SetAmpereTurns keeps the sign in reversedCurrent.
    return optics::FocalLengthOfAmpereTurns(std::abs(ampereTurns), voltageKV * 1e3,
                                            optics::LensOfField(field));
}

void SetAmpereTurns(Scene& scene, double ampereTurns) {
    scene.ampereTurns = ampereTurns;
    scene.reversedCurrent = ampereTurns < 0;
    scene.focalLength = FocalLengthOfAmpereTurns(ampereTurns, scene.voltageKV, scene.field);
}

}  // namespace lens
