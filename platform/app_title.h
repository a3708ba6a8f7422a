#pragma once
#include <QString>

namespace platform {

// The application title: the program file's name without its folder and without everything
// from the first ".", the first letter in upper case and every letter after it in lower case
// ("magnetlinse" -> "Magnetlinse").
QString ApplicationTitle(const QString& programPath);

}  // namespace platform
