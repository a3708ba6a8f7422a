#pragma once
// The focal length in tenths: TrackBar1 sets it from 1,0 to 10,0 while "Live-Ansicht" is
// checked.  Edit2 shows it with a decimal comma ("3,7", a whole one as "5"), the up-down
// follows to the nearest whole value (and with it FocalIndex, which "Start" renders), and the
// up-down's own steps move the slider to whole values.  Leaving live mode returns the focal
// length to the up-down's, so that everything shown is again one of the table's settings.
//
// It connects to the up-down and the live box before the live view does, so that the live
// view renders with the focal length already taken.

#include <QObject>
#include <optional>

#include "lens/lens_table.h"

class TForm1;

class FocalSlider : public QObject {
    Q_OBJECT
public:
    explicit FocalSlider(TForm1& form);

    // The focal length shown, in tenths (10 .. 100) and as a number.
    int tenths() const { return tenths_; }
    double focalLength() const { return tenths_ / 10.0; }
    // The lens row of the focal length shown: the table's own at a whole focal length, the
    // rounded model row between them (computed on first use, kept until the next change).
    const lens::TLensRow& row();

    // The text of a focal length in tenths: "3,7", "5".
    static QString FocalLengthText(int tenths);

signals:
    // The focal length shown has changed, by the slider, the up-down or leaving live mode.
    void focalLengthChanged(double focalLength);
    // The slider has moved (live mode only); the view is to follow.
    void moved();

private:
    void SliderMoved(int tenths);
    void UpDownStepped();
    void BoxToggled(bool checked);
    // Shows tenths in Edit2 and on the slider; the slider emits nothing.
    void Show(int tenths);

    TForm1& form_;
    int tenths_;
    struct KeptRow {
        int tenths;
        lens::TLensRow row;
    };
    std::optional<KeptRow> row_;
};
