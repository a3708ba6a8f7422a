#pragma once
// How the window names a lens's strength: a focal length on the scale of 1 to 10, or plainly
// that the strength lies off it, for ampere-turns of a weaker or a stronger lens.

#include <QString>

// Off the scale: "außerhalb der Skala: stärker als Brennweite 1" (or "schwächer als Brennweite
// 10"); on it, empty.
QString OffScaleText(double focalLength);
// The focal field's short form off the scale: "<1" or ">10"; on it, empty.
QString OffScaleFieldText(double focalLength);
// The ampere-turns as the interface writes them, whole: "1864 A".
QString AmpereTurnsText(double ampereTurns);
