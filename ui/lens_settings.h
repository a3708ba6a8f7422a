#pragma once
// What the window's lens is set to: the strength (a focal length in tenths, or the ampere-turns
// through the coil), the lens centre, the chosen source picture, live mode, the smooth view, the
// voltage and energy spread, the lens's field, the current's direction, the loop's radius in
// millimetres and a second lens behind the first (off at start).  This object is their one owner:
// the controls write to it, and "Start", the live view, the slider, saving, the paths window and
// every other feature read it and follow its signals.  A setter that changes nothing emits nothing.

#include <QObject>
#include <QPoint>
#include <cstdint>
#include <optional>

#include "lens/electron_energy.h"
#include "lens/lens_column.h"
#include "lens/lens_model.h"
#include "lens/scene.h"
#include "lens/view_description.h"

class LensSettings : public QObject {
    Q_OBJECT
public:
    enum class Source { Sample1, Sample2, Own };

    static constexpr int kTenths = 10;

    explicit LensSettings(QObject* parent = nullptr);

    // The strength is a focal length in tenths, as the up-down and the slider set it, until
    // ampere-turns are given (setAmpereTurns): then their focal length at the voltage in the
    // field's lens, which may lie off the scale, below 1 for a stronger lens and above 10 for a
    // weaker one.  focalTenths() is the focal length in tenths within 10 .. 100, focalLength()
    // the exact one.
    int focalTenths() const;
    double focalLength() const;
    // Whether the focal length lies on the scale, 1 .. 10.
    bool isOnFocalScale() const;
    // Whether the focal length is a whole one set on the scale, whose row the lens table holds.
    bool isTableSetting() const { return !ampereTurns_ && focalTenths_ % kTenths == 0; }
    // The ampere-turns given (their magnitude; the current's direction is apart), if any.
    std::optional<double> givenAmpereTurns() const { return ampereTurns_; }
    // The ampere-turns of the strength at the voltage, given or those of the focal length.
    double AmpereTurns() const;

    // What a change of the voltage keeps: the strength (the focal length, as at the start), or
    // the coil's current, so that faster electrons see a weaker lens.
    enum class VoltageChangeKeeps { Strength, Current };
    VoltageChangeKeeps voltageChangeKeeps() const { return voltageChangeKeeps_; }
    // The whole focal length nearest to the one set (a half goes to the even one), as the
    // up-down shows it.
    int wholeFocalLength() const;
    // The lens table row of the whole focal length: 11 minus it.
    std::uint8_t FocalIndex() const;

    // The lens centre in source-picture coordinates.
    std::int32_t LensX() const { return lensCentre_.x(); }
    std::int32_t LensY() const { return lensCentre_.y(); }
    QPoint lensCentre() const { return lensCentre_; }

    Source source() const { return source_; }
    bool isLive() const { return live_; }
    // Whether the right view shows the smooth view of the lens model ("Geglättet").
    bool isSmooth() const { return smooth_; }

    // The accelerating voltage of the electrons, 0.1 .. 300 kV, and their energy spread dU/U,
    // 0 .. 10 %: above 0 the right view shows each colour channel at its own energy.
    double voltageKV() const { return voltageKV_; }
    double energySpreadPercent() const { return energySpreadPercent_; }

    // The lens's field, and whether the current through its coil is reversed (the view turns
    // the other way).
    lens::optics::LensFieldKind field() const { return field_; }
    bool isCurrentReversed() const { return currentReversed_; }
    // The lens model of the field and direction set.
    lens::optics::LensModel LensModel() const;
    // The model the electrons are traced through: the lens's, or with a second lens the
    // column's at the focal length set (its strengths the first lens's, signed as it runs).
    lens::optics::LensModel PathsModel() const;
    // The loop's radius in millimetres, which gives the lens's figures in millimetres.
    double loopRadiusMM() const { return loopRadiusMM_; }

    // The second lens behind the first, towards the pinhole, if one is on: the view and the
    // paths are the column's.
    const std::optional<lens::optics::SecondLens>& secondLens() const { return secondLens_; }

    // The view of picture as the lens is set: the one description every view is made from.
    lens::ViewDescription ViewOf(lens::SourcePicture picture) const;
    // The scene as the lens is set, of source's picture: an own picture is named by its file.
    lens::Scene SceneOf(Source source) const;
    lens::Scene CurrentScene() const { return SceneOf(source_); }

    // Sets everything the scene holds but its picture, telling each change: the focal length
    // to the nearest tenth.  Throws std::invalid_argument for a value outside its range, with
    // nothing changed.
    void SetSceneValues(const lens::Scene& scene);

    // The file the own picture was opened from, for the scene to name it.
    QString ownPicturePath() const { return ownPicturePath_; }
    void setOwnPicturePath(const QString& path) { ownPicturePath_ = path; }

    // Sets the values the window starts with, without telling anyone: the window sets its
    // controls itself then.
    void SetStartValues(int focalTenths, QPoint lensCentre);

    // Throws std::invalid_argument for tenths outside 10 .. 100.  Ampere-turns given give way
    // to the focal length.
    void setFocalTenths(int tenths);
    // The strength as ampere-turns (their magnitude, 0 .. lens::AmpereTurnsRangeAt the voltage):
    // the focal length follows.  Throws std::invalid_argument outside the range.
    void setAmpereTurns(double ampereTurns);
    void setVoltageChangeKeeps(VoltageChangeKeeps keeps);
    // The lens stays on the picture, whose frame takes presses from 0 to 600: a centre beyond
    // it is taken to its edge.
    void setLensCentre(QPoint centre);
    void setSource(Source source);
    void setLive(bool live);
    // Throw std::invalid_argument for a value outside the range.  A voltage keeping the current
    // keeps the ampere-turns, the strongest the range takes at the new voltage at most.
    void setVoltageKV(double kilovolts);
    void setEnergySpreadPercent(double percent);
    void setSmooth(bool smooth);
    void setField(lens::optics::LensFieldKind field);
    void setCurrentReversed(bool reversed);
    // Throws std::invalid_argument for a radius outside kShortestLoopRadiusMM ..
    // kLongestLoopRadiusMM.
    void setLoopRadiusMM(double millimetres);
    // Throws std::invalid_argument for a focal length outside 1 .. 10 or a distance outside
    // kShortestLensDistance .. kLongestLensDistance.
    void setSecondLens(const std::optional<lens::optics::SecondLens>& second);

    static constexpr double kShortestLoopRadiusMM = lens::kShortestLoopRadiusMM,
                            kLongestLoopRadiusMM = lens::kLongestLoopRadiusMM;

    // The text of a focal length in tenths, with a decimal comma: "3,7", "5".
    static QString FocalLengthText(int tenths);
    // The same as the interface shows it: "3.7" in English.
    static QString ShownFocalLengthText(int tenths);

signals:
    void focalLengthChanged();
    void lensCentreChanged();
    // Another source is chosen, or the chosen one holds a new picture.
    void sourceChanged();
    void liveChanged(bool live);
    void voltageChanged();
    void energySpreadChanged();
    void smoothChanged(bool smooth);
    void fieldChanged();
    void currentDirectionChanged();
    void loopRadiusChanged();
    void voltageChangeKeepsChanged();
    void secondLensChanged();

private:
    // The ampere-turns' focal length at the voltage and field, computed when either changes.
    void FollowAmpereTurns();

    int focalTenths_ = 5 * kTenths;
    std::optional<double> ampereTurns_;
    double ampereTurnsFocalLength_ = 0;
    VoltageChangeKeeps voltageChangeKeeps_ = VoltageChangeKeeps::Strength;
    QPoint lensCentre_;
    Source source_ = Source::Sample1;
    bool live_ = false;
    double voltageKV_ = lens::optics::kDefaultVoltageKV;
    double energySpreadPercent_ = 0;
    bool smooth_ = false;
    lens::optics::LensFieldKind field_ = lens::optics::LensFieldKind::CurrentLoop;
    bool currentReversed_ = false;
    double loopRadiusMM_ = 10;
    std::optional<lens::optics::SecondLens> secondLens_;
    QString ownPicturePath_;
};
