/*
 * Keeps the lens settings consistent. The strength lives either in focalTenths_ or in
 * ampereTurns_, whose focal length is cached in ampereTurnsFocalLength_ and recomputed by
 * FollowAmpereTurns when the voltage or field changes. Each setter checks its range, returns on an
 * unchanged value, then emits. Setters that can move the focal length compare it before and after,
 * and emit focalLengthChanged after their own signal. SceneOf and SetSceneValues turn the settings
 * into a lens::Scene and back.
 */
#include "ui/lens_settings.h"

#include <QFile>
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "lens/lens_table.h"
#include "lens/pixel_arithmetic.h"
#include "lens/pixels.h"
#include "platform/language.h"

namespace {

void CheckSecondLens(const std::optional<lens::optics::SecondLens>& second) {
    // An absent second lens passes. The negated test also rejects NaN, since every comparison with
    // it is false.
    if (second && !(second->focalLength >= lens::kShortestFocalLength &&
                    second->focalLength <= lens::kLongestFocalLength &&
                    second->distance >= lens::optics::kShortestLensDistance &&
                    second->distance <= lens::optics::kLongestLensDistance))
        throw std::invalid_argument("second lens outside its ranges");
}

}  // namespace

LensSettings::LensSettings(QObject* parent) : QObject(parent) {}

int LensSettings::focalTenths() const {
    // With ampere-turns, the exact focal length is rounded to tenths and clamped to the scale:
    // 0.83 gives 8, raised to 10, and 12.46 gives 125, lowered to 100.
    if (!ampereTurns_) return focalTenths_;
    return static_cast<int>(std::clamp<long>(std::lround(ampereTurnsFocalLength_ * kTenths),
                                             lens::kShortestFocalLength * kTenths,
                                             lens::kLongestFocalLength * kTenths));
}

double LensSettings::focalLength() const {
    // Only ampere-turns can put this off the scale; tenths give, for example, 37 → 3.7.
    return ampereTurns_ ? ampereTurnsFocalLength_ : focalTenths_ / double(kTenths);
}

bool LensSettings::isOnFocalScale() const { return lens::IsOnFocalScale(focalLength()); }

double LensSettings::AmpereTurns() const {
    if (ampereTurns_) return *ampereTurns_;
    // The ampere-turns of the focal length, with the voltage passed in volts here.
    return lens::optics::AmpereTurnsOfFocalLength(focalLength(), voltageKV_ * 1e3,
                                                  lens::optics::LensOfField(field_));
}

void LensSettings::FollowAmpereTurns() {
    // Without ampere-turns the cache is left as it was, since focalLength() does not read it then.
    if (ampereTurns_)
        ampereTurnsFocalLength_ = lens::FocalLengthOfAmpereTurns(*ampereTurns_, voltageKV_, field_);
}

// Off the scale, the end of the scale it lies beyond.
int LensSettings::wholeFocalLength() const {
    // Built on the clamped focalTenths(), so a strength off the scale gives 1 or 10, and 25 tenths
    // gives 2.
    return lens::RoundHalfEven(focalTenths() / double(kTenths));
}

std::uint8_t LensSettings::FocalIndex() const {
    return static_cast<std::uint8_t>(lens::TableRowOfFocalLength(wholeFocalLength()));
}

lens::ViewDescription LensSettings::ViewOf(lens::SourcePicture picture) const {
    // Made from CurrentScene, so every view and a saved scene hold the same values.
    return CurrentScene().ViewOf(std::move(picture));
}

lens::Scene LensSettings::SceneOf(Source source) const {
    lens::Scene scene;
    // An own picture is named by its path in the file system's 8-bit encoding.
    scene.source = source == Source::Sample1   ? lens::Scene::kSample1
                   : source == Source::Sample2 ? lens::Scene::kSample2
                                               : QFile::encodeName(ownPicturePath_).toStdString();
    scene.lensX = LensX();
    scene.lensY = LensY();
    scene.focalLength = focalLength();
    scene.reversedCurrent = currentReversed_;
    // The scene holds signed ampere-turns: the stored magnitude, negated for a reversed current.
    if (ampereTurns_) scene.ampereTurns = currentReversed_ ? -*ampereTurns_ : *ampereTurns_;
    scene.voltageKV = voltageKV_;
    scene.energySpreadPercent = energySpreadPercent_;
    scene.smooth = smooth_;
    scene.field = field_;
    scene.loopRadiusMM = loopRadiusMM_;
    if (secondLens_) scene.secondLens = lens::SceneSecondLens{*secondLens_, std::nullopt};
    return scene;
}

// The strength is set last: the voltage set before it may change the one set before.
void LensSettings::SetSceneValues(const lens::Scene& scene) {
    // Rounded to the nearest tenth, so 3.74 gives 37.
    const int tenths = static_cast<int>(std::lround(scene.focalLength * kTenths));
    const auto inRange = [](double value, double lowest, double highest) {
        return value >= lowest && value <= highest;
    };
    // The range at the scene's voltage and field. setAmpereTurns checks against the same range
    // once these are set below.
    const lens::AmpereTurnsRange ampereTurnsRange =
        lens::AmpereTurnsRangeAt(scene.voltageKV, scene.field);
    const bool strengthInRange = scene.ampereTurns
                                     ? inRange(std::abs(*scene.ampereTurns),
                                               ampereTurnsRange.weakest, ampereTurnsRange.strongest)
                                     : inRange(tenths, lens::kShortestFocalLength * kTenths,
                                               lens::kLongestFocalLength * kTenths);
    // Every value is checked before any setter runs, so a throw leaves the settings unchanged.
    if (!strengthInRange ||
        !inRange(scene.voltageKV, lens::optics::kLowestVoltageKV,
                 lens::optics::kHighestVoltageKV) ||
        !inRange(scene.energySpreadPercent, 0, lens::optics::kLargestEnergySpreadPercent) ||
        !inRange(scene.loopRadiusMM, kShortestLoopRadiusMM, kLongestLoopRadiusMM))
        throw std::invalid_argument("scene value outside its range");
    const std::optional<lens::optics::SecondLens> second =
        scene.secondLens ? std::optional(scene.secondLens->lens) : std::nullopt;
    CheckSecondLens(second);
    setLensCentre({scene.lensX, scene.lensY});
    // Voltage and field must be set before setAmpereTurns, which takes its range from them.
    setVoltageKV(scene.voltageKV);
    setEnergySpreadPercent(scene.energySpreadPercent);
    setSmooth(scene.smooth);
    setField(scene.field);
    setCurrentReversed(scene.reversedCurrent);
    setLoopRadiusMM(scene.loopRadiusMM);
    // Ampere-turns go in as their magnitude. Without them, setting tenths also drops any
    // ampere-turns that setVoltageKV introduced while keeping the current.
    if (scene.ampereTurns)
        setAmpereTurns(std::abs(*scene.ampereTurns));
    else
        setFocalTenths(tenths);
    setSecondLens(second);
}

lens::optics::LensModel LensSettings::LensModel() const {
    const lens::optics::LensModel model = lens::optics::LensOfField(field_);
    return currentReversed_ ? lens::optics::WithReversedCurrent(model) : model;
}

lens::optics::LensModel LensSettings::PathsModel() const {
    if (!secondLens_) return LensModel();
    // The column is built from the unreversed field lens, and the reversal is applied afterwards,
    // as in LensModel.
    const lens::optics::LensModel column = lens::optics::ColumnLensModel(
        lens::optics::LensOfField(field_), focalLength(), currentReversed_, *secondLens_);
    return currentReversed_ ? lens::optics::WithReversedCurrent(column) : column;
}

void LensSettings::SetStartValues(int focalTenths, QPoint lensCentre) {
    // No range check and no signals; any ampere-turns given are dropped.
    focalTenths_ = focalTenths;
    ampereTurns_.reset();
    lensCentre_ = lensCentre;
}

void LensSettings::setFocalTenths(int tenths) {
    if (tenths < lens::kShortestFocalLength * kTenths ||
        tenths > lens::kLongestFocalLength * kTenths)
        throw std::invalid_argument("focal length outside 1 .. 10");
    // Leaving ampere-turns for the same tenths still emits, as the exact focal length may differ.
    if (tenths == focalTenths_ && !ampereTurns_) return;
    focalTenths_ = tenths;
    ampereTurns_.reset();
    emit focalLengthChanged();
}

void LensSettings::setAmpereTurns(double ampereTurns) {
    const lens::AmpereTurnsRange range = lens::AmpereTurnsRangeAt(voltageKV_, field_);
    // The range is taken at the current voltage and field. The negated test also rejects NaN.
    if (!(ampereTurns >= range.weakest && ampereTurns <= range.strongest))
        throw std::invalid_argument("ampere-turns outside the lens's range");
    if (ampereTurns_ == ampereTurns) return;
    ampereTurns_ = ampereTurns;
    FollowAmpereTurns();
    emit focalLengthChanged();
}

void LensSettings::setVoltageChangeKeeps(VoltageChangeKeeps keeps) {
    if (keeps == voltageChangeKeeps_) return;
    voltageChangeKeeps_ = keeps;
    emit voltageChangeKeepsChanged();
}

void LensSettings::setLensCentre(QPoint centre) {
    // Each coordinate is clamped to 0 .. kViewSize: (650, -5) becomes (kViewSize, 0).
    centre = {std::clamp(centre.x(), 0, lens::kViewSize),
              std::clamp(centre.y(), 0, lens::kViewSize)};
    if (centre == lensCentre_) return;
    lensCentre_ = centre;
    emit lensCentreChanged();
}

void LensSettings::setSource(Source source) {
    if (source == source_) return;
    source_ = source;
    emit sourceChanged();
}

void LensSettings::setLive(bool live) {
    if (live == live_) return;
    live_ = live;
    emit liveChanged(live);
}

void LensSettings::setVoltageKV(double kilovolts) {
    if (!(kilovolts >= lens::optics::kLowestVoltageKV &&
          kilovolts <= lens::optics::kHighestVoltageKV))
        throw std::invalid_argument("voltage outside 0.1 .. 300 kV");
    if (kilovolts == voltageKV_) return;
    const double focalBefore = focalLength();
    if (voltageChangeKeeps_ == VoltageChangeKeeps::Current) {
        // Read before voltageKV_ changes, so this is the strength at the old voltage. From here on
        // the settings hold ampere-turns, even if only a focal length was set.
        const double kept = AmpereTurns();
        voltageKV_ = kilovolts;
        ampereTurns_ = std::min(kept, lens::AmpereTurnsRangeAt(voltageKV_, field_).strongest);
    } else {
        voltageKV_ = kilovolts;
        // The strength stays: ampere-turns given become those of the same focal length.
        if (ampereTurns_)
            ampereTurns_ = lens::optics::AmpereTurnsOfFocalLength(
                ampereTurnsFocalLength_, voltageKV_ * 1e3, lens::optics::LensOfField(field_));
    }
    // Gives the kept ampere-turns their focal length at the new voltage. In Strength mode the
    // cached focal length stays, so focalLength() does not move.
    if (voltageChangeKeeps_ == VoltageChangeKeeps::Current) FollowAmpereTurns();
    emit voltageChanged();
    if (focalLength() != focalBefore) emit focalLengthChanged();
}

void LensSettings::setEnergySpreadPercent(double percent) {
    if (!(percent >= 0 && percent <= lens::optics::kLargestEnergySpreadPercent))
        throw std::invalid_argument("energy spread outside 0 .. 10 %");
    if (percent == energySpreadPercent_) return;
    energySpreadPercent_ = percent;
    emit energySpreadChanged();
}

void LensSettings::setSmooth(bool smooth) {
    if (smooth == smooth_) return;
    smooth_ = smooth;
    emit smoothChanged(smooth);
}

void LensSettings::setField(lens::optics::LensFieldKind field) {
    if (field == field_) return;
    const double focalBefore = focalLength();
    field_ = field;
    // Ampere-turns given are kept and their focal length recomputed in the new field; tenths are
    // untouched.
    FollowAmpereTurns();
    emit fieldChanged();
    if (focalLength() != focalBefore) emit focalLengthChanged();
}

void LensSettings::setCurrentReversed(bool reversed) {
    if (reversed == currentReversed_) return;
    currentReversed_ = reversed;
    emit currentDirectionChanged();
}

void LensSettings::setLoopRadiusMM(double millimetres) {
    if (!(millimetres >= kShortestLoopRadiusMM && millimetres <= kLongestLoopRadiusMM))
        throw std::invalid_argument("loop radius outside 0.1 .. 1000 mm");
    if (millimetres == loopRadiusMM_) return;
    loopRadiusMM_ = millimetres;
    emit loopRadiusChanged();
}

void LensSettings::setSecondLens(const std::optional<lens::optics::SecondLens>& second) {
    CheckSecondLens(second);
    // The second lens is compared whole: whether one is on, and its values.
    if (second == secondLens_) return;
    secondLens_ = second;
    emit secondLensChanged();
}

QString LensSettings::ShownFocalLengthText(int tenths) {
    // The comma FocalLengthText puts in becomes the locale's decimal point.
    return FocalLengthText(tenths).replace(QLatin1Char(','),
                                           platform::NumberLocale().decimalPoint());
}

QString LensSettings::FocalLengthText(int tenths) {
    const QString whole = QString::number(tenths / kTenths);
    // 37 / 10 = 3 and 37 % 10 = 7; a remainder of 0 leaves out the comma.
    return tenths % kTenths == 0 ? whole
                                 : whole + QLatin1Char(',') + QString::number(tenths % kTenths);
}
