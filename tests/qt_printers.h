/*
 * Each overload writes a Qt value in a fixed plain form: a string quoted, a rectangle as x, y,
 * width x height, a point as x, y.
 */
#pragma once
// Lets GoogleTest print Qt values in failure messages.

#include <QPoint>
#include <QRect>
#include <QString>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

inline void PrintTo(const QRect& r, std::ostream* os) {
    *os << r.x() << ", " << r.y() << ", " << r.width() << " x " << r.height();
}

inline void PrintTo(const QPoint& p, std::ostream* os) { *os << p.x() << ", " << p.y(); }
