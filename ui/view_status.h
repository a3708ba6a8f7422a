#pragma once
// The line below the panels that tells what the right view shows: "Ansicht: Brennweite 2,0 bei
// (300, 300)", or for ampere-turns off the scale of focal lengths "Ansicht: 500 A (außerhalb
// der Skala: schwächer als Brennweite 10) bei (300, 300)", and that it is out of date once the
// lens, the picture or the electrons have been set otherwise since (as they may be with live mode
// off).  After it, what differs from the scene the window started with (StartSceneReset), also
// before the first view.

#include <QLabel>

class LensSettings;
class Pictures;
class ResultView;
class StartSceneReset;

class ViewStatus : public QLabel {
    Q_OBJECT
public:
    ViewStatus(const LensSettings& settings, const Pictures& pictures,
               const ResultView& resultView, const StartSceneReset& reset, QWidget* parent);

    // The focal length with one decimal, as the interface writes numbers: "2,0", "3,7".
    static QString FocalLengthText(int tenths);

private:
    void Show();
    void ShowText(const QString& text, bool current);

    const ResultView& resultView_;
    const StartSceneReset& reset_;
};
