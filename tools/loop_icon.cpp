#include "tools/loop_icon.h"

#include <QPainterPath>
#include <QPainterPathStroker>
#include <cmath>

namespace {

const QColor kRingCopper(184, 101, 42);
const QColor kDisc(65, 65, 65);
const QColor kGridLines(235, 235, 235);

// One line of the grid, |line| * 32 units from the centre, turned by 1.4 (1 - r^2) radians at
// the distance r (in ring radii) from the centre.
QPainterPath TurnedGridLine(QPointF centre, double radius, int line, bool vertical) {
    QPainterPath path;
    for (int step = 0; step <= 64; ++step) {
        const double a = -radius + 2 * radius * step / 64, b = line * 32.0;
        QPointF q = vertical ? QPointF(b, a) : QPointF(a, b);
        const double r = std::hypot(q.x(), q.y()) / radius;
        const double turn = 1.4 * (1 - r * r);
        q = QPointF(q.x() * std::cos(turn) - q.y() * std::sin(turn),
                    q.x() * std::sin(turn) + q.y() * std::cos(turn));
        step == 0 ? path.moveTo(centre + q) : path.lineTo(centre + q);
    }
    return path;
}

// A grid line is drawn as a filled path: the area it closes takes the disc's colour, hiding
// lines drawn before it there, and then its 9 units wide stroke; both inside the ring.
void DrawGridLine(QPainter& p, const QPainterPath& line, const QPainterPath& inside, GridCut cut) {
    const QPen pen(kGridLines, 9);
    if (cut == GridCut::ByShape) {
        p.fillPath(line.intersected(inside), kDisc);
        p.fillPath(QPainterPathStroker(pen).createStroke(line).intersected(inside), kGridLines);
        return;
    }
    p.save();
    p.setClipPath(inside);
    p.setPen(pen);
    p.setBrush(kDisc);
    p.drawPath(line);
    p.restore();
}

}  // namespace

void DrawLoopIcon(QPainter& p, GridCut cut) {
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(kLoopIconSide / 2.0, kLoopIconSide / 2.0);
    const double radius = 112;
    p.setPen(Qt::NoPen);
    p.setBrush(kDisc);
    p.drawEllipse(centre, radius, radius);
    QPainterPath inside;
    inside.addEllipse(centre, radius - 4, radius - 4);
    for (int line = -3; line <= 3; ++line)
        for (bool vertical : {false, true})
            DrawGridLine(p, TurnedGridLine(centre, radius, line, vertical), inside, cut);
    p.setPen(QPen(kRingCopper, 24));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(centre, radius, radius);
}

QImage LoopIconPicture(int side) {
    QImage big(kLoopIconSide, kLoopIconSide, QImage::Format_ARGB32);
    big.fill(Qt::transparent);
    QPainter painter(&big);
    DrawLoopIcon(painter, GridCut::ByClip);
    painter.end();
    if (side == kLoopIconSide) return big;
    return big.scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}
