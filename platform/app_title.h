#pragma once
#include <QString>

namespace platform {

// The application title: the program file's name without its folder and without everything
// from the first ".", every letter after the first in lower case; the first stays as it is
// ("magnetlinse" -> "magnetlinse", "MAGNETLINSE.EXE" -> "Magnetlinse").
QString ApplicationTitle(const QString& programPath);

}  // namespace platform
