#include "ui/paths_drawing.h"

#include <QCoreApplication>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "lens/lens_figures.h"
#include "platform/language.h"
#include "ui/window_fonts.h"

namespace {

const QColor kPaper(255, 255, 255);
const QColor kInk(40, 40, 40);
const QColor kGrid(215, 215, 215);
const QColor kField(120, 170, 220);
const QColor kCopper(184, 101, 42);
const QColor kWindingStrip(226, 178, 136);

// Extent of the side view across the axis, in loop radii: beyond the wire.
constexpr double kSideHalfHeight = 1.6;
constexpr double kMargin = 34;  // pixels around a drawing's plot for its captions
constexpr double kLegendWidth = 96;

// Maps drawing coordinates (horizontal h, vertical v, v upwards) into a plot rectangle.
struct PlotFrame {
    QRectF plot;
    double hMin, vMax, scale;
    QPointF At(double h, double v) const {
        return {plot.left() + (h - hMin) * scale, plot.top() + (vMax - v) * scale};
    }
};

// A frame of equal scale on both axes that fits [hMin, hMax] x [vMin, vMax] into area.
PlotFrame FitFrame(const QRectF& area, double hMin, double hMax, double vMin, double vMax) {
    const QRectF inner = area.adjusted(kMargin, kMargin, -8, -kMargin);
    const double scale = std::min(inner.width() / (hMax - hMin), inner.height() / (vMax - vMin));
    const QSizeF size((hMax - hMin) * scale, (vMax - vMin) * scale);
    const QRectF plot(inner.center() - QPointF(size.width(), size.height()) / 2, size);
    return {plot, hMin, vMax, scale};
}

QString Number(double value, int decimals = 0) {
    return platform::NumberLocale().toString(value, 'f', decimals);
}

void DrawTitle(QPainter& painter, const QRectF& area, const QString& title) {
    painter.setPen(kInk);
    painter.setFont(BoldFont());
    painter.drawText(area.adjusted(6, 4, -6, 0), Qt::AlignLeft | Qt::AlignTop, title);
}

void DrawCaption(QPainter& painter, const PlotFrame& frame, const QString& caption) {
    painter.setPen(kInk);
    painter.setFont(NormalFont());
    const double x = frame.plot.center().x();
    painter.drawText(QRectF(x - 200, frame.plot.bottom() + 14, 400, 16),
                     Qt::AlignHCenter | Qt::AlignTop, caption);
}

// Tick marks with numbers along the bottom edge of the plot, every step.
void DrawBottomTicks(QPainter& painter, const PlotFrame& frame, double from, double to,
                     double step) {
    painter.setFont(NormalFont());
    for (double h = std::ceil(from / step) * step; h <= to + 1e-9; h += step) {
        const QPointF p(frame.At(h, 0).x(), frame.plot.bottom());
        painter.setPen(kInk);
        painter.drawLine(p, p + QPointF(0, 4));
        painter.drawText(QRectF(p.x() - 20, p.y() + 2, 40, 12), Qt::AlignHCenter | Qt::AlignTop,
                         Number(h));
    }
}

QPainterPath PathThrough(const std::vector<QPointF>& points) {
    QPainterPath path(points.front());
    for (const QPointF& p : points) path.lineTo(p);
    return path;
}

// A wire's cut through the drawing plane, of the given radius in pixels: a dot where the
// current comes out of the page (towards the viewer), a cross where it goes in.
void DrawWireCut(QPainter& painter, QPointF centre, double radius, bool outOfPage) {
    painter.setPen(QPen(kCopper.darker(130), radius > 4 ? 1.5 : 1));
    painter.setBrush(QColor(246, 222, 196));
    painter.drawEllipse(centre, radius, radius);
    painter.setBrush(kCopper.darker(130));
    const double arm = radius / 2;
    if (outOfPage) {
        painter.drawEllipse(centre, radius / 4, radius / 4);
    } else {
        painter.drawLine(centre + QPointF(-arm, -arm), centre + QPointF(arm, arm));
        painter.drawLine(centre + QPointF(-arm, arm), centre + QPointF(arm, -arm));
    }
    painter.setBrush(Qt::NoBrush);
}

// The drawing's vertical is x, its horizontal z, so the page's normal towards the viewer is
// z x x = +y: the forward current (B_z > 0 at the centre, anticlockwise seen from +z) runs
// along +y at x = +a, out of the page.
void DrawWire(QPainter& painter, const PlotFrame& frame, bool reversedCurrent, double z = 0) {
    for (double x : {1.0, -1.0})
        DrawWireCut(painter, frame.At(z, x), 6, (x > 0) != reversedCurrent);
}

// What makes the bell-shaped field: a flat winding in the plane z = 0 from the ring outwards.
// Off the axis the field's radial part jumps across that plane beyond the ring by
// 2 B0 / (rho sqrt(rho^2 - 1)): a sheet of current that dense, densest at the ring, whose turns
// add up to the coil's ampere-turns.  Its turns are drawn where each of kTurns equal shares of
// the current lies (a share (2 / pi) acos(1 / rho) lies within rho), on the winding's strip.
void DrawFlatWinding(QPainter& painter, const PlotFrame& frame, bool reversedCurrent,
                     double z = 0) {
    constexpr double kHalfThickness = 0.03;
    constexpr int kTurns = 6;
    for (double side : {1.0, -1.0}) {
        painter.fillRect(QRectF(frame.At(z - kHalfThickness, side * kSideHalfHeight),
                                frame.At(z + kHalfThickness, side))
                             .normalized(),
                         kWindingStrip);
        for (int k = 1; k <= kTurns; ++k) {
            const double rho = 1 / std::cos(std::numbers::pi * (k - 0.5) / (2 * kTurns));
            if (rho > kSideHalfHeight) break;
            DrawWireCut(painter, frame.At(z, side * rho), 3.5, (side > 0) != reversedCurrent);
        }
    }
    painter.setFont(NormalFont());
    painter.setPen(kInk);
    const QPointF label = frame.At(z - 0.1, kSideHalfHeight - 0.12);
    painter.drawText(
        QRectF(label.x() - 300, label.y() - 8, 300, 16), Qt::AlignRight | Qt::AlignVCenter,
        QCoreApplication::translate("PathsDrawing", "Flachspule: Windungen zum Ring hin dichter"));
}

void DrawArrowHead(QPainter& painter, QPointF tip, QPointF direction) {
    const double length = std::hypot(direction.x(), direction.y());
    const QPointF along = direction / length * 7, across(-along.y() / 2, along.x() / 2);
    painter.drawPolygon(QPolygonF({tip, tip - along + across, tip - along - across}));
}

// The field lines, each with an arrow where it crosses the plane z = 0 pointing along the
// field (which there runs along the axis): the other way round for a reversed current.
void DrawFieldLines(QPainter& painter, const PlotFrame& frame,
                    const std::vector<lens::optics::PlaneSegment>& fieldLines,
                    const lens::optics::LensField& field, bool reversedCurrent) {
    painter.setPen(QPen(kField, 1));
    for (const auto& s : fieldLines)
        painter.drawLine(frame.At(s.from.z, s.from.x), frame.At(s.to.z, s.to.x));
    painter.setBrush(kField.darker(120));
    painter.setPen(Qt::NoPen);
    for (const auto& arrow : lens::optics::FieldLineArrows(field, fieldLines, kSideHalfHeight)) {
        const int direction = reversedCurrent ? -arrow.direction : arrow.direction;
        DrawArrowHead(painter, frame.At(0, arrow.x) + QPointF(4 * direction, 0),
                      QPointF(direction, 0));
    }
    painter.setBrush(Qt::NoBrush);
}

// The lens's focal points on the axis: F' where the asymptote of a ray entering parallel from
// the pinhole's side crosses the axis, F the same from the picture's side (the fields are
// symmetric about z = 0), and F_o where that ray first crosses the axis (the objective focal
// point).  Where the paths cross the axis is the image of the pinhole, not a focal point.
void DrawFocalPoints(QPainter& painter, const PlotFrame& frame,
                     const lens::optics::LensPaths& paths, const lens::optics::LensField& field) {
    lens::optics::LensFigures figures;
    try {
        figures = lens::optics::ComputeLensFigures(paths.kappa, field);
    } catch (const std::domain_error&) {
        return;  // too weak a lens to bring a parallel ray to the axis
    }
    const struct {
        double z;
        const char* name;
        double labelX;
    } marks[] = {{-figures.projectiveFocalPoint, "F", -0.2},  // labels in rows of their own:
                 {figures.projectiveFocalPoint, "F′", -0.4},  // the points may lie close
                 {figures.objectiveFocalPoint, "Fₒ", 0.2}};
    painter.setFont(NormalFont());
    for (const auto& mark : marks) {
        if (mark.z < frame.hMin || mark.z > paths.pictureZ) continue;
        const QPointF at = frame.At(mark.z, 0);
        painter.setPen(QPen(kInk, 1.5));
        painter.drawLine(at + QPointF(0, -6), at + QPointF(0, 6));
        painter.setPen(kInk);
        const QPointF label = frame.At(mark.z, mark.labelX);
        painter.drawText(QRectF(label.x() - 20, label.y() - 8, 40, 16), Qt::AlignCenter,
                         QString::fromUtf8(mark.name));
    }
}

void DrawPinholeAndPicturePlane(QPainter& painter, const PlotFrame& frame,
                                const lens::optics::LensPaths& paths) {
    painter.setFont(NormalFont());
    const QPointF eye = frame.At(paths.pinholeZ, 0);
    painter.setPen(QPen(kInk, 1.5));
    painter.drawLine(frame.At(paths.pinholeZ, 0.25), frame.At(paths.pinholeZ, 0.03));
    painter.drawLine(frame.At(paths.pinholeZ, -0.03), frame.At(paths.pinholeZ, -0.25));
    painter.setBrush(kInk);
    painter.drawEllipse(eye, 3, 3);
    painter.setBrush(Qt::NoBrush);
    painter.drawText(QRectF(eye.x() - 60, frame.At(0, -0.3).y(), 120, 14), Qt::AlignHCenter,
                     QCoreApplication::translate("PathsDrawing", "Lochblende (Auge)"));
    painter.setPen(QPen(kInk, 2));
    const QPointF top = frame.At(paths.pictureZ, kSideHalfHeight * 0.92);
    painter.drawLine(top, frame.At(paths.pictureZ, -kSideHalfHeight * 0.92));
    painter.drawText(QRectF(top.x() - 60, top.y() - 15, 120, 14), Qt::AlignHCenter,
                     QCoreApplication::translate("PathsDrawing", "Bildebene"));
    painter.setPen(QPen(kInk, 1, Qt::DashLine));
    painter.drawLine(frame.At(frame.hMin, 0), frame.At(paths.pictureZ + 0.3, 0));
}

// Under the paths of the three energies the others step back.
QColor PathColourUnder(std::size_t index, bool energyPathsShown) {
    QColor colour = PathColour(index);
    if (energyPathsShown) colour.setAlpha(70);
    return colour;
}

void DrawSidePaths(QPainter& painter, const PlotFrame& frame, const lens::optics::LensPaths& paths,
                   bool faded) {
    for (std::size_t i = 0; i < paths.paths.size(); ++i) {
        painter.setPen(QPen(PathColourUnder(i, faded), 1.4));
        for (double side : {1.0, -1.0}) {
            std::vector<QPointF> points;
            for (const lens::optics::Vec3& r : paths.paths[i].points)
                points.push_back(frame.At(r.z, side * r.x));
            painter.drawPath(PathThrough(points));
        }
    }
}

// The paths of the three energies over the others, wider, with their mirror images.
void DrawSideEnergyPaths(QPainter& painter, const PlotFrame& frame,
                         const std::vector<lens::optics::EnergyPath>& energyPaths) {
    for (const lens::optics::EnergyPath& path : energyPaths) {
        painter.setPen(QPen(EnergyPathColour(path), 2.2));
        for (double side : {1.0, -1.0}) {
            std::vector<QPointF> points;
            for (const lens::optics::Vec3& r : path.points)
                points.push_back(frame.At(r.z, side * r.x));
            painter.drawPath(PathThrough(points));
        }
    }
}

// The largest distance from the axis any path reaches, in loop radii.
double LargestDistance(const lens::optics::LensPaths& paths) {
    double largest = 0;
    for (const auto& path : paths.paths)
        for (const lens::optics::Vec3& r : path.points)
            largest = std::max(largest, std::hypot(r.x, r.y));
    return largest;
}

void DrawEndGrid(QPainter& painter, const PlotFrame& frame, double extent) {
    painter.setFont(NormalFont());
    const double step = extent > 250 ? 100 : 50;
    for (double r = step; r < extent; r += step) {
        painter.setPen(QPen(kGrid, 1));
        const double pixels = r * frame.scale;
        painter.drawEllipse(frame.At(0, 0), pixels, pixels);
        painter.setPen(kInk.lighter(200));
        painter.drawText(frame.At(r, 0) + QPointF(3, -3), Number(r));
    }
    painter.setPen(QPen(kGrid, 1));
    painter.drawLine(frame.At(-extent, 0), frame.At(extent, 0));
    painter.drawLine(frame.At(0, -extent), frame.At(0, extent));
}

void DrawEndPaths(QPainter& painter, const PlotFrame& frame, const lens::optics::LensPaths& paths,
                  bool faded) {
    const double s = paths.pixelsPerLoopRadius;
    for (std::size_t i = 0; i < paths.paths.size(); ++i) {
        std::vector<QPointF> points;
        // y runs downwards on the screen: the drawing's vertical is -y.
        for (const lens::optics::Vec3& r : paths.paths[i].points)
            points.push_back(frame.At(s * r.x, -s * r.y));
        painter.setPen(QPen(PathColourUnder(i, faded), 1.4));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(PathThrough(points));
        painter.setBrush(PathColourUnder(i, faded));
        painter.setPen(QPen(kInk, 1));
        painter.drawEllipse(points.back(), 3.5, 3.5);
    }
    painter.setBrush(Qt::NoBrush);
}

void DrawEndEnergyPaths(QPainter& painter, const PlotFrame& frame, double pixelsPerLoopRadius,
                        const std::vector<lens::optics::EnergyPath>& energyPaths) {
    const double s = pixelsPerLoopRadius;
    for (const lens::optics::EnergyPath& path : energyPaths) {
        std::vector<QPointF> points;
        for (const lens::optics::Vec3& r : path.points)
            points.push_back(frame.At(s * r.x, -s * r.y));
        painter.setPen(QPen(EnergyPathColour(path), 2.2));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(PathThrough(points));
        painter.setBrush(EnergyPathColour(path));
        painter.setPen(QPen(kInk, 1));
        painter.drawEllipse(points.back(), 4.5, 4.5);
    }
    painter.setBrush(Qt::NoBrush);
}

// Under the radii: the energy of each coloured path, U (1 - dU/U), U, U (1 + dU/U).
void DrawEnergyLegend(QPainter& painter, QPointF at,
                      const std::vector<lens::optics::EnergyPath>& energyPaths) {
    painter.setPen(kInk);
    painter.drawText(at, QCoreApplication::translate("PathsDrawing", "Energie"));
    for (const lens::optics::EnergyPath& path : energyPaths) {
        at += QPointF(0, 14);
        painter.setPen(QPen(EnergyPathColour(path), 3));
        painter.drawLine(at + QPointF(0, -4), at + QPointF(16, -4));
        painter.setPen(kInk);
        const double percent = 100 * path.relativeEnergy;
        painter.drawText(at + QPointF(22, 0),
                         percent == 0
                             ? QStringLiteral("U")
                             : QStringLiteral("U %1 %2 %")
                                   .arg(percent < 0 ? "−" : "+", Number(std::abs(percent), 1)));
    }
}

void DrawLegend(QPainter& painter, const QRectF& area, const lens::optics::LensPaths& paths) {
    painter.setFont(NormalFont());
    QPointF at = area.topRight() + QPointF(4 - kLegendWidth, 40);
    painter.setPen(kInk);
    painter.drawText(at, QCoreApplication::translate("PathsDrawing", "Blickradius"));
    for (std::size_t i = 0; i < paths.paths.size(); ++i) {
        at += QPointF(0, 14);
        painter.setPen(QPen(PathColour(i), 3));
        painter.drawLine(at + QPointF(0, -4), at + QPointF(16, -4));
        painter.setPen(kInk);
        painter.drawText(
            at + QPointF(22, 0),
            QCoreApplication::translate("PathsDrawing", "%1 Pixel").arg(paths.paths[i].radius));
    }
}

}  // namespace

QColor PathColour(std::size_t index) {
    // From blue (near the axis) through green to red (the view's edge).
    return QColor::fromHsv(static_cast<int>(240 - 240 * index / 7.0) % 360, 220, 200);
}

QColor EnergyPathColour(const lens::optics::EnergyPath& path) {
    if (path.relativeEnergy < 0) return QColor(220, 20, 20);
    if (path.relativeEnergy > 0) return QColor(20, 60, 235);
    return QColor(20, 170, 40);
}

// A lens's winding (the bell's flat coil clipped to the plot) or wire at z.
void DrawLensAt(QPainter& painter, const PlotFrame& frame, lens::optics::LensFieldKind field,
                bool reversedCurrent, double z) {
    if (field == lens::optics::LensFieldKind::Bell) {
        painter.save();
        painter.setClipRect(frame.plot);
        DrawFlatWinding(painter, frame, reversedCurrent, z);
        painter.restore();
    } else {
        DrawWire(painter, frame, reversedCurrent, z);
    }
}

// A short dashed line across the axis with its name above it.
void DrawIntermediateImage(QPainter& painter, const PlotFrame& frame, double z) {
    if (z < frame.hMin || z > frame.hMin + frame.plot.width() / frame.scale) return;
    painter.setPen(QPen(kInk, 1.5, Qt::DashLine));
    const QPointF top = frame.At(z, 0.45);
    painter.drawLine(top, frame.At(z, -0.45));
    painter.setFont(NormalFont());
    painter.setPen(kInk);
    painter.drawText(QRectF(top.x() - 60, top.y() - 16, 120, 14), Qt::AlignHCenter,
                     QCoreApplication::translate("PathsDrawing", "Zwischenbild"));
}

void DrawSideView(QPainter& painter, const QRectF& area, const lens::optics::LensPaths& paths,
                  const std::vector<lens::optics::PlaneSegment>& fieldLines,
                  const std::vector<lens::optics::EnergyPath>& energyPaths,
                  lens::optics::LensFieldKind field,
                  const std::optional<SecondLensDrawing>& second) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(area, kPaper);
    painter.setClipRect(area);
    const double zMin = std::floor(paths.pinholeZ) - 0.3, zMax = std::ceil(paths.pictureZ) + 0.3;
    const PlotFrame frame = FitFrame(area, zMin, zMax, -kSideHalfHeight, kSideHalfHeight);
    const lens::optics::LensModel model = lens::optics::LensOfField(field);
    const bool reversedCurrent = paths.kappa < 0;
    painter.save();
    painter.setClipRect(frame.plot);
    DrawFieldLines(painter, frame, fieldLines, *model.field, reversedCurrent);
    DrawSidePaths(painter, frame, paths, !energyPaths.empty());
    DrawSideEnergyPaths(painter, frame, energyPaths);
    painter.restore();
    DrawLensAt(painter, frame, field, reversedCurrent, 0);
    if (second) {
        // Its current against the forward one: the first lens's direction is the paths'.
        DrawLensAt(painter, frame, second->field, second->reversedCurrent, second->z);
        if (second->intermediateImageZ) DrawIntermediateImage(painter, frame, *second->intermediateImageZ);
    } else {
        DrawFocalPoints(painter, frame, paths, *model.field);
    }
    DrawPinholeAndPicturePlane(painter, frame, paths);
    DrawBottomTicks(painter, frame, zMin, zMax, 1);
    DrawCaption(
        painter, frame,
        QCoreApplication::translate("PathsDrawing", "z entlang der Achse (Schleifenradien)"));
    DrawTitle(painter, area,
              QCoreApplication::translate(
                  "PathsDrawing", "Seitenansicht: Bahnen von der Lochblende zur Bildebene"));
    painter.restore();
}

void DrawEndView(QPainter& painter, const QRectF& area, const lens::optics::LensPaths& paths,
                 const std::vector<lens::optics::EnergyPath>& energyPaths) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(area, kPaper);
    painter.setClipRect(area);
    const double extent =
        std::max(100.0, 1.08 * paths.pixelsPerLoopRadius * LargestDistance(paths));
    const PlotFrame frame =
        FitFrame(area.adjusted(0, 0, -kLegendWidth, 0), -extent, extent, -extent, extent);
    DrawEndGrid(painter, frame, extent);
    DrawEndPaths(painter, frame, paths, !energyPaths.empty());
    DrawEndEnergyPaths(painter, frame, paths.pixelsPerLoopRadius, energyPaths);
    DrawLegend(painter, area, paths);
    if (!energyPaths.empty())
        DrawEnergyLegend(
            painter,
            area.topRight() + QPointF(4 - kLegendWidth, 40 + 14 * (paths.paths.size() + 2)),
            energyPaths);
    DrawCaption(
        painter, frame,
        QCoreApplication::translate("PathsDrawing", "x nach rechts, y nach unten (Pixel im Bild)"));
    DrawTitle(painter, area,
              QCoreApplication::translate("PathsDrawing", "Blick vom Auge entlang der Achse"));
    painter.restore();
}
