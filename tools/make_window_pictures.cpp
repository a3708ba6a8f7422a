// Draws the window's carried pictures: the info page (info.jpg, 869 x 681, and in English
// info_en.jpg), the small
// copyright sign (copyright.bmp, 16 x 14) and the program icon (magnetlinse.ico, 32 x 32,
// 256 colours, drawn by tools/loop_icon.cpp like the desktop icons).  The field lines and
// electron paths of the info page are computed from the same lens model the lens table
// comes from.
// Usage: make-window-pictures OUTPUT_FOLDER   (the carried copies are in resources/)

#include <QDataStream>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <vector>

#include "lens/electron_optics.h"
#include "lens/lens_model.h"
#include "tools/loop_icon.h"

namespace {

using lens::optics::LensField;
using lens::optics::Vec3;

// ---- Physics for the drawing ------------------------------------------------------------

// A field line in the plane y = 0 from (x, 0, z), followed in the field's direction until it
// closes, leaves the box |x|, |z| <= limit, or reaches maxLength.
std::vector<QPointF> FieldLine(const LensField& field, double x, double z, double limit,
                               double maxLength) {
    // Points are stored as (z, x): QPointF::x holds the axial coordinate and QPointF::y the radial
    // one, the order DrawingFrame::At reads them in.
    std::vector<QPointF> line{{z, x}};
    // The direction has unit length, so each step advances 0.005 along the line and s is the
    // length travelled; maxLength 40 allows up to 8000 steps.
    const double h = 0.005;
    for (double s = 0; s < maxLength; s += h) {
        // Only the x and z field components count in the plane y = 0; they are normalised and
        // returned as (dz, dx) to match the point order.
        auto direction = [&field](double px, double pz) {
            const Vec3 b = field.At({px, 0, pz});
            const double n = std::hypot(b.x, b.z);
            return QPointF(b.z / n, b.x / n);  // (dz, dx)
        };
        // A fourth-order Runge-Kutta step on the unit direction: k2 and k3 are taken half a step
        // ahead along k1 and k2, k4 a full step along k3, and d weights them 1, 2, 2, 1.
        const QPointF k1 = direction(x, z);
        const QPointF k2 = direction(x + h / 2 * k1.y(), z + h / 2 * k1.x());
        const QPointF k3 = direction(x + h / 2 * k2.y(), z + h / 2 * k2.x());
        const QPointF k4 = direction(x + h * k3.y(), z + h * k3.x());
        const QPointF d = (k1 + 2 * k2 + 2 * k3 + k4) / 6;
        z += h * d.x();
        x += h * d.y();
        line.emplace_back(z, x);
        // Stopping after the step keeps the first point beyond the box; at the drawing's scale the
        // box reaches past the clipped area in z and in r, so lines run out to its edge.
        if (std::abs(x) > limit || std::abs(z) > limit) break;
        // The closure test waits until length 0.5, a hundred steps, has passed, since the first
        // points lie within one step of the start and would end the line at once.
        if (s > 0.5 && std::hypot(line.front().x() - z, line.front().y() - x) < h) break;
    }
    return line;
}

// An electron path from the pinhole at (0, 0, startZ) at angle alpha, until z = endZ, as
// points (z, signed distance from the axis in the path's own turning plane).
std::vector<QPointF> ElectronPath(const LensField& field, double alpha, double kappa, double startZ,
                                  double endZ) {
    // sign flips at each axis crossing, so the distance is negative on the far side and the drawn
    // path crosses the axis instead of bouncing off it.
    std::vector<QPointF> path;
    double sign = 1;
    double lastAngle = 0;
    for (const Vec3& r : lens::optics::TraceElectronPath(field, alpha, kappa, {startZ, endZ})) {
        const double angle = std::atan2(r.y, r.x);
        // Passing through the axis turns the azimuth by half a turn at once.
        double jump = std::remainder(angle - lastAngle, 2 * std::numbers::pi);
        // remainder brings the change into -pi..pi; a change of more than a quarter turn between
        // two samples counts as an axis crossing, while smaller changes are the path turning about
        // the axis.
        if (std::abs(jump) > std::numbers::pi / 2) sign = -sign;
        lastAngle = angle;
        path.emplace_back(r.z, sign * std::hypot(r.x, r.y));
    }
    return path;
}

// ---- The info page ----------------------------------------------------------------------

const QColor kPaper(250, 248, 242);
const QColor kInk(34, 34, 34);
const QColor kHeading(31, 78, 121);
const QColor kCopper(184, 101, 42);
const QColor kField(46, 117, 182);
const QColor kElectron(208, 74, 2);

// Sizes are set in pixels, not points, so the text keeps its size on the fixed-size page.
QFont Sans(int pixelSize, bool bold = false, bool italic = false) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

// Where the drawing puts a point (z, r) given in loop radii.
struct DrawingFrame {
    // Maps loop radii to page pixels with one scale for both axes: z grows to the right from
    // area.left() at zMin, and r grows upward from the area's vertical centre, hence the minus,
    // since image y grows downward.
    QRectF area;
    double zMin, zMax, scale;
    QPointF At(double z, double r) const {
        return {area.left() + (z - zMin) * scale, area.center().y() - r * scale};
    }
    QPointF At(QPointF zr) const { return At(zr.x(), zr.y()); }
};

// points must not be empty; the first point starts the path and is then joined once more by a
// zero-length segment.
QPainterPath PathThrough(const std::vector<QPointF>& points, const DrawingFrame& frame) {
    QPainterPath path(frame.At(points.front()));
    for (const QPointF& p : points) path.lineTo(frame.At(p));
    return path;
}

// direction is normalised, so only where it points counts; the head is a triangle whose base lies
// size behind the tip and is 0.9 size wide.
void DrawArrowHead(QPainter& p, QPointF tip, QPointF direction, double size) {
    const double n = std::hypot(direction.x(), direction.y());
    const QPointF d = direction / n, normal(-d.y(), d.x());
    const QPointF back = tip - size * d;
    p.drawPolygon(QPolygonF{tip, back + 0.45 * size * normal, back - 0.45 * size * normal});
}

// Five start radii on each side of the axis at z = 0 give ten lines, each traced in the box |x|,
// |z| <= 3 for up to length 40.
void DrawFieldLines(QPainter& p, const DrawingFrame& frame, const LensField& field) {
    p.setPen(QPen(kField, 1.3));
    p.setBrush(Qt::NoBrush);
    for (double start : {0.3, 0.5, 0.66, 0.79, 0.9}) {
        for (double side : {1.0, -1.0}) {
            const auto line = FieldLine(field, side * start, 0, 3.0, 40);
            // The brush is cleared for each line because the arrow head below fills with the field
            // colour, and a filled path would paint the area a closed line encloses.
            p.setBrush(Qt::NoBrush);
            p.drawPath(PathThrough(line, frame));
            // An arrow head a little way along, in the field's direction.
            const std::size_t i = 80;
            p.setBrush(kField);
            // Point 80 lies 0.4 loop radii along the line; the head follows the chord from point
            // 79 to point 81 in page coordinates, so it points along the line as drawn.
            DrawArrowHead(p, frame.At(line[i]), frame.At(line[i + 1]) - frame.At(line[i - 1]), 7);
        }
    }
    // The axis itself is drawn across the full z range, with its head at z = 0.4 pointing towards
    // increasing z.
    p.drawLine(frame.At(frame.zMin, 0), frame.At(frame.zMax, 0));
    DrawArrowHead(p, frame.At(0.4, 0), {1, 0}, 7);
}

void DrawLoop(QPainter& p, const DrawingFrame& frame) {
    // The loop seen almost edge-on, and its cut through the drawing plane.
    const QPointF top = frame.At(0, 1), bottom = frame.At(0, -1);
    p.setPen(QPen(kCopper, 3));
    p.setBrush(Qt::NoBrush);
    // A 26 pixel wide ellipse between r = 1 and r = -1 at z = 0; its height follows the scale
    // while its width stays fixed.
    p.drawEllipse(QRectF(top.x() - 13, top.y(), 26, bottom.y() - top.y()));
    for (QPointF wire : {top, bottom}) {
        p.setPen(QPen(kCopper.darker(130), 1.5));
        p.setBrush(QColor(246, 222, 196));
        p.drawEllipse(wire, 7, 7);
    }
    // The current symbols keep the pen left by the wire loop above and take the darker copper as
    // brush.
    p.setBrush(kCopper.darker(130));
    p.drawEllipse(top, 2, 2);  // current towards the viewer
    p.drawLine(bottom + QPointF(-4, -4), bottom + QPointF(4, 4));
    p.drawLine(bottom + QPointF(-4, 4), bottom + QPointF(4, -4));  // current away
}

void DrawEye(QPainter& p, QPointF pupil) {
    // An eye looking to the right; its pupil is the camera's pinhole.
    const QPointF back = pupil + QPointF(-34, 0);
    // The lids are two quadratic curves from 34 pixels behind the pupil to 4 pixels in front of it
    // and back, all in pixels, so the eye keeps its size whatever the frame's scale.
    QPainterPath lids(back);
    lids.quadTo(pupil + QPointF(-14, -26), pupil + QPointF(4, 0));
    lids.quadTo(pupil + QPointF(-14, 26), back);
    p.setPen(QPen(kInk, 1.6));
    p.setBrush(Qt::white);
    p.drawPath(lids);
    p.setBrush(QColor(90, 140, 190));
    p.drawEllipse(pupil + QPointF(-7, 0), 8, 8);
    p.setBrush(kInk);
    p.drawEllipse(pupil + QPointF(-4, 0), 3.5, 3.5);
}

void DrawObject(QPainter& p, const DrawingFrame& frame, double z) {
    // The picture the camera looks at, seen from the side, with an arrow standing on the axis.
    const QPointF top = frame.At(z, 1.9), bottom = frame.At(z, -1.9);
    p.setPen(QPen(kInk, 2));
    p.drawLine(top, bottom);
    p.setPen(QPen(QColor(40, 140, 60), 3));
    p.setBrush(QColor(40, 140, 60));
    const QPointF foot = frame.At(z + 0.1, 0), tip = frame.At(z + 0.1, 1.1);
    // The shaft stops 8 pixels below the tip so that the 12 pixel head covers its end.
    p.drawLine(foot, tip + QPointF(0, 8));
    DrawArrowHead(p, tip, {0, -1}, 12);
}

void DrawLabel(QPainter& p, QPointF at, const QString& text, Qt::Alignment align) {
    p.setFont(Sans(13, false, true));
    p.setPen(kInk);
    // The 300 x 20 box is centred on at by default; AlignLeft puts its left edge at at.x(), and
    // AlignRight puts its right edge there.
    QRectF box(at.x() - 150, at.y() - 10, 300, 20);
    if (align & Qt::AlignLeft) box.moveLeft(at.x());
    if (align & Qt::AlignRight) box.moveRight(at.x());
    // A patch of paper behind the text keeps it readable where it crosses a line.
    const QRectF used = p.boundingRect(box, align | Qt::AlignVCenter, text);
    p.fillRect(used.adjusted(-2, 0, 2, 0), kPaper);
    p.drawText(box, align | Qt::AlignVCenter, text);
}

// The texts of the info page, in one language.
struct Paragraph {
    const char* heading;
    const char* text;
};

// paragraphs and labels have fixed counts, five and six; InfoPage iterates the paragraphs and
// DrawDrawing indexes the labels 0 to 5 directly.
struct InfoTexts {
    const char* subtitle;
    Paragraph paragraphs[5];
    const char* howTo;
    // The drawing's labels: loop, eye, pinhole camera, object, field lines, electron paths.
    const char* labels[6];
};

void DrawDrawing(QPainter& p, const QRectF& area, const InfoTexts& texts) {
    const lens::optics::LensModel model = lens::optics::CurrentLoopLens();
    // The frame spans z from -2.3 to 2.6, 4.9 loop radii across the area; for the 390 pixel area
    // InfoPage passes, that is about 79.6 pixels per loop radius, with z = 0 about 183 pixels from
    // the left edge.
    DrawingFrame frame{area, -2.3, 2.6, area.width() / 4.9};
    p.save();
    // The clip covers only the traced field lines and electron paths, which run past the area; it
    // is restored before the loop, object, eye and labels are drawn.
    p.setClipRect(area);
    DrawFieldLines(p, frame, *model.field);
    // The electron paths use the lens strength of table row 6.
    const double kappa = lens::optics::LensStrengthOfRow(6, model);
    p.setPen(QPen(kElectron, 1.6));
    p.setBrush(Qt::NoBrush);
    // Two start angles, each drawn with its mirror image, give four paths from the eye's pinhole
    // at z = -l1 to the object at z = l2.
    for (double alpha : {0.22, 0.14}) {
        auto path = ElectronPath(*model.field, alpha, kappa, -model.l1, model.l2);
        p.drawPath(PathThrough(path, frame));
        for (QPointF& point : path) point.setY(-point.y());  // its mirror image below the axis
        p.drawPath(PathThrough(path, frame));
    }
    p.restore();
    // Loop, object and eye are drawn after the paths, so they lie on top of them.
    DrawLoop(p, frame);
    DrawObject(p, frame, model.l2);
    DrawEye(p, frame.At(-model.l1, 0));

    const auto label = [&texts](int i) { return QString::fromUtf8(texts.labels[i]); };
    // Labels sit at frame points plus pixel offsets: the loop's below its lower wire, the eye's
    // two lines above the eye, and the object's above its top edge.
    DrawLabel(p, frame.At(0, -1.75) + QPointF(0, 14), label(0), Qt::AlignHCenter);
    DrawLabel(p, frame.At(-model.l1, 0) + QPointF(-8, -50), label(1), Qt::AlignHCenter);
    DrawLabel(p, frame.At(-model.l1, 0) + QPointF(-8, -33), label(2), Qt::AlignHCenter);
    DrawLabel(p, frame.At(model.l2, 1.9) + QPointF(0, -14), label(3), Qt::AlignHCenter);
    DrawLabel(p, frame.At(1.15, -1.45), label(4), Qt::AlignLeft);
    DrawLabel(p, frame.At(1.0, -0.85), label(5), Qt::AlignLeft);
}

// Both languages fill the same InfoTexts layout; their strings are UTF-8 and are read with
// QString::fromUtf8 where drawn.
const InfoTexts kGerman = {
    "Ein Bild, gesehen durch das Magnetfeld einer Stromschleife",
    {{"Was das Programm zeigt",
      "Es zeigt das Bild eines Gegenstands, wie man es durch eine magnetische Linse sieht. "
      "Die Linse ist eine kreisförmige Drahtschleife, durch die ein Strom fließt; ihr Magnetfeld "
      "lenkt bewegte Elektronen ab."},
     {"Das Auge als Lochkamera",
      "Eine Lochkamera, das Auge, blickt durch die Linse auf den Gegenstand: Wie beim Raytracing "
      "wird jeder Strahl vom Auge aus verfolgt. Ein Elektronenmikroskop dagegen fängt die "
      "Elektronen auf einem Leuchtschirm auf."},
     {"Gedreht statt umgekehrt",
      "Anders als eine Sammellinse aus Glas kehrt die Linse das Bild nicht einfach um: Die "
      "Elektronen kreuzen die Achse, und das Magnetfeld dreht ihre Bahnen um sie. Je nach "
      "Brennweite steht das Bild fast aufrecht oder schräg."},
     {"Brennweite",
      "Bei der Stromschleife gilt: Je kleiner die Brennweite, desto kleiner erscheinen die "
      "Gegenstände und desto größer ist das Gesichtsfeld."},
     {"Drehung und Bildfehler",
      "Die Lorentzkraft dreht das Bild. Dazu kommen die starken Bildfehler, die für magnetische "
      "Linsen typisch sind: Die Bilder zeigen beides."}},
    "So geht es: Bild wählen, mit der Maus die Linse setzen, Brennweite einstellen und „Start“ "
    "drücken.",
    {"Stromschleife", "Auge", "(Lochkamera)", "Gegenstand", "Feldlinien", "Elektronenbahnen"},
};

const InfoTexts kEnglish = {
    "A picture seen through the magnetic field of a current loop",
    {{"What the program shows",
      "It shows a picture of an object as seen through a magnetic lens. The lens is a circular "
      "loop of wire carrying a current; its magnetic field deflects moving electrons."},
     {"The eye as a pinhole camera",
      "A pinhole camera, the eye, looks through the lens at the object: as in ray tracing, "
      "every ray is followed from the eye. An electron microscope, by contrast, catches the "
      "electrons on a fluorescent screen."},
     {"Turned, not inverted",
      "Unlike a glass converging lens, this lens does not simply invert the image: the "
      "electrons cross the axis, and the magnetic field turns their paths about it. Depending "
      "on the focal length the image stands almost upright or aslant."},
     {"Focal length",
      "With the current loop, the shorter the focal length, the smaller objects appear and the "
      "wider the field of view."},
     {"Rotation and aberrations",
      "The Lorentz force rotates the image. On top of that come the strong aberrations typical "
      "of magnetic lenses: the pictures show both."}},
    "How to: choose a picture, place the lens with the mouse, set the focal length and press "
    "“Start”.",
    {"Current loop", "Eye", "(pinhole camera)", "Object", "Field lines", "Electron paths"},
};

QImage InfoPage(const InfoTexts& texts) {
    // The page has no alpha and is painted directly; main saves it as JPEG.
    QImage page(869, 681, QImage::Format_RGB32);
    page.fill(kPaper);
    QPainter p(&page);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    p.setPen(kHeading);
    p.setFont(Sans(34, true));
    p.drawText(QRectF(40, 26, 789, 44), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Magnetlinse"));
    p.setFont(Sans(17, false, true));
    p.setPen(kInk);
    p.drawText(QRectF(40, 72, 789, 24), Qt::AlignLeft | Qt::AlignVCenter,
               QString::fromUtf8(texts.subtitle));
    p.setPen(QPen(kHeading, 2));
    p.drawLine(QPointF(40, 106), QPointF(829, 106));

    // Only the column's left, top and width are used; y moves down past each heading and text by
    // the height actually drawn.
    const QRectF column(40, 122, 390, 500);
    double y = column.top();
    for (const Paragraph& paragraph : texts.paragraphs) {
        p.setPen(kHeading);
        p.setFont(Sans(17, true));
        QRectF used;
        p.drawText(QRectF(column.left(), y, column.width(), 30), Qt::AlignLeft | Qt::AlignTop,
                   QString::fromUtf8(paragraph.heading), &used);
        // The text starts 3 pixels below the heading as drawn and the next heading 14 pixels below
        // the wrapped text, so a longer paragraph pushes the rest down.
        y = used.bottom() + 3;
        p.setPen(kInk);
        p.setFont(Sans(15));
        p.drawText(QRectF(column.left(), y, column.width(), 200),
                   Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                   QString::fromUtf8(paragraph.text), &used);
        y = used.bottom() + 14;
    }

    // The drawing sits right of the text column, its top 18 pixels below the column's.
    DrawDrawing(p, QRectF(450, 140, 390, 440), texts);

    p.setPen(QPen(kHeading, 1));
    p.drawLine(QPointF(40, 630), QPointF(829, 630));
    p.setPen(kInk);
    p.setFont(Sans(14));
    p.drawText(QRectF(40, 638, 789, 30), Qt::AlignLeft | Qt::AlignVCenter,
               QString::fromUtf8(texts.howTo));
    return page;
}

// ---- The copyright sign and the icon ------------------------------------------------------

QImage CopyrightSign() {
    QImage sign(16, 14, QImage::Format_RGB32);
    sign.fill(QColor(93, 93, 93));  // the window's background
    QPainter p(&sign);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::white, 1.2));
    p.drawEllipse(QRectF(1.6, 0.6, 12.8, 12.8));
    // Qt counts angles in sixteenths of a degree, counter-clockwise from three o'clock: starting
    // at 45 and spanning 270 degrees leaves the arc open on the right, between -45 and 45 degrees.
    p.drawArc(QRectF(5.0, 4.0, 6.0, 6.0), 45 * 16, 270 * 16);
    p.end();
    // Converted to an indexed image before main saves it as BMP.
    return sign.convertToFormat(QImage::Format_Indexed8);
}

// Writes a 32 x 32 icon file with a 256-colour palette and a transparency mask.
bool WriteIcon(const QImage& argb, const QString& fileName) {
    // n is fixed at 32, so argb must be 32 x 32 pixels; main passes LoopIconPicture(32).
    const int n = 32;
    QImage opaque = argb.convertToFormat(QImage::Format_RGB32);
    // Alpha is dropped before the palette is made because transparency goes into the separate
    // mask, taken from argb itself; threshold dithering maps each pixel to one palette colour.
    const QImage indexed = opaque.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither);
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    QDataStream out(&file);
    out.setByteOrder(QDataStream::LittleEndian);
    const quint32 maskRowBytes = 4;  // 32 bits, already a multiple of four bytes
    // The image block is 40 header + 1024 palette + 1024 pixel + 128 mask bytes, 2216 in all.
    const quint32 imageBytes = 40 + 256 * 4 + n * n + n * maskRowBytes;
    // Directory: reserved 0, type 1 for an icon, one image.
    out << quint16(0) << quint16(1) << quint16(1);  // icon directory
    // The entry gives width and height 32, no colour count, one plane, 8 bits, the block size, and
    // offset 22: the 6 directory bytes plus this 16-byte entry.
    out << quint8(n) << quint8(n) << quint8(0) << quint8(0) << quint16(1) << quint16(8)
        << imageBytes << quint32(22);  // its one entry
    // The bitmap header's height is 2n because in an icon it counts the colour image and the mask
    // stacked together.
    out << quint32(40) << qint32(n) << qint32(2 * n) << quint16(1) << quint16(8) << quint32(0)
        << quint32(n * n + n * maskRowBytes) << qint32(0) << qint32(0) << quint32(256)
        << quint32(0);  // bitmap header
    const QList<QRgb> colours = indexed.colorTable();
    // Palette entries go out as blue, green, red, zero; entries beyond the indexed image's table
    // are written as zero, so there are always 256.
    for (int i = 0; i < 256; ++i) {
        const QRgb c = i < colours.size() ? colours[i] : 0;
        out << quint8(qBlue(c)) << quint8(qGreen(c)) << quint8(qRed(c)) << quint8(0);
    }
    // Rows go bottom-up; a 32-byte row is already a multiple of four, so it needs no padding.
    for (int y = n - 1; y >= 0; --y)
        for (int x = 0; x < n; ++x) out << quint8(indexed.pixelIndex(x, y));
    for (int y = n - 1; y >= 0; --y) {
        quint32 bits = 0;
        for (int x = 0; x < n; ++x)
            if (qAlpha(argb.pixel(x, y)) < 128) bits |= 1u << (31 - x);
        out << quint8(bits >> 24) << quint8(bits >> 16) << quint8(bits >> 8) << quint8(bits);
    }
    // The stream's status reflects every write above; the file closes when it goes out of scope.
    return out.status() == QDataStream::Ok;
}

}  // namespace

int main(int argc, char** argv) {
    // QFont and text painting need a QGuiApplication, so it is made before anything is drawn.
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-window-pictures OUTPUT_FOLDER\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]) + '/';
    // The && chain stops at the first failure and leaves the later files unwritten; both JPEG
    // pages are saved at quality 92.
    const bool written = InfoPage(kGerman).save(folder + "info.jpg", "JPEG", 92) &&
                         InfoPage(kEnglish).save(folder + "info_en.jpg", "JPEG", 92) &&
                         CopyrightSign().save(folder + "copyright.bmp", "BMP") &&
                         WriteIcon(LoopIconPicture(32), folder + "magnetlinse.ico");
    if (!written) std::fprintf(stderr, "make-window-pictures: could not write to %s\n", argv[1]);
    return written ? 0 : 1;
}
