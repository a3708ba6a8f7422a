#include "lens/scene.h"

#include <cmath>

#include "lens/lens_table.h"

namespace lens {

namespace {

std::optional<optics::SecondLens> SecondLensOf(const Scene& scene) {
    if (!scene.secondLens) return std::nullopt;
    return scene.secondLens->lens;
}

}  // namespace

ViewDescription Scene::ViewOf(SourcePicture picture) const {
    return {std::move(picture), lensX,           lensY, focalLength, voltageKV * 1e3,
            energySpreadPercent / 100, smooth, field, reversedCurrent, SecondLensOf(*this)};
}

bool Scene::SameViewAs(const Scene& other) const {
    return source == other.source && lensX == other.lensX && lensY == other.lensY &&
           focalLength == other.focalLength && reversedCurrent == other.reversedCurrent &&
           voltageKV == other.voltageKV && energySpreadPercent == other.energySpreadPercent &&
           smooth == other.smooth && field == other.field &&
           SecondLensOf(*this) == SecondLensOf(other);
}

AmpereTurnsRange AmpereTurnsRangeAt(double voltageKV, optics::LensFieldKind field) {
    const optics::LensModel model = optics::LensOfField(field);
    const auto at = [&](double focal) {
        return optics::AmpereTurnsOfFocalLength(focal, voltageKV * 1e3, model);
    };
    return {std::ceil(at(kLongestFocalLength) * 10) / 10,
            std::floor(at(kShortestFocalLength) * 10) / 10};
}

double FocalLengthOfAmpereTurns(double ampereTurns, double voltageKV,
                                optics::LensFieldKind field) {
    return optics::FocalLengthOfAmpereTurns(std::abs(ampereTurns), voltageKV * 1e3,
                                            optics::LensOfField(field));
}

void SetAmpereTurns(Scene& scene, double ampereTurns) {
    scene.ampereTurns = ampereTurns;
    scene.reversedCurrent = ampereTurns < 0;
    scene.focalLength = FocalLengthOfAmpereTurns(ampereTurns, scene.voltageKV, scene.field);
}

}  // namespace lens
