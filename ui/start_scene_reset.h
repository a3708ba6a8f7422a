#pragma once
// What differs from the scene the window started with, and "Zurücksetzen", which returns to it.
// A restarted window takes the settings it remembers: the line below the panels names what of
// them differs from the start scene (the field, the energy spread, the smooth view, the voltage,
// the current's direction), and the button beside it, shown only while something differs,
// returns the lens to the start scene.

#include <QObject>
#include <QString>

#include "lens/scene.h"

class LensSettings;
class QPushButton;
class SceneSharing;

// The differences of now from start, as the status line names them ("Glockenfeld, Energiebreite
// 2 %"); empty where there are none.
QString DifferencesFromStart(const lens::Scene& start, const lens::Scene& now);

class StartSceneReset : public QObject {
    Q_OBJECT
public:
    // button is "Zurücksetzen", hidden until something differs.
    StartSceneReset(const LensSettings& settings, SceneSharing& sharing, QPushButton* button);

    // The differences of the settings from the start scene.
    QString Differences() const;

signals:
    void differencesChanged();

private:
    void Follow();

    const LensSettings& settings_;
    SceneSharing& sharing_;
    QPushButton* button_;
};
