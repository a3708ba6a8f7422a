/*
 * Plays the records of a WMF or EMF file into a Sketch and then paints that Sketch onto a
 * transparent picture. DrawMetafile picks the reader by the file's content. Each reader walks the
 * records one at a time and keeps the current record's offset and size, so its parameter accessors
 * throw instead of reading past the record. Create and select records fill a table of GdiObject
 * pens and brushes, and selecting one sets the Sketch's pen or brush. Drawing records become
 * QPainterPaths that the Sketch stores together with the pen, brush, fill rule, transform and
 * window in force at that moment. Only after every record is read does Read choose the picture's
 * size and frame and call Paint.
 */
#include "platform/metafile_reader.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/errors.h"

namespace platform {
namespace {

// Message for records whose size or parameters reach past the record or the file.
const char* const kDamaged = "Metadatei ist beschädigt";
// The raster engine works in fixed point; shapes that reach farther out than this are left out.
constexpr double kMaxDeviceCoordinate = 1e6;

// Every failure in this file ends here as a base::Error carrying the German text. Nothing here
// catches it, so a damaged file yields no picture at all.
[[noreturn]] void Fail(const std::string& message) { throw base::Error(message); }

// Reads a colour stored as red, green and blue bytes from offset at. Callers check first that the
// bytes lie inside the current record.
QColor ColorRef(const ByteReader& in, std::size_t at) {
    return QColor(in.u8(at), in.u8(at + 1), in.u8(at + 2));
}

// Only the low four bits of style choose the line: 1 to 4 are dash patterns, 5 is no pen, and
// every other value, 0 included, is solid. A width of 0 gives Qt's cosmetic pen, which is one
// pixel wide.
QPen MakePen(std::uint32_t style, double width, const QColor& color) {
    switch (style & 0x0F) {
        case 1:
            return QPen(color, width, Qt::DashLine);
        case 2:
            return QPen(color, width, Qt::DotLine);
        case 3:
            return QPen(color, width, Qt::DashDotLine);
        case 4:
            return QPen(color, width, Qt::DashDotDotLine);
        case 5:
            return QPen(Qt::NoPen);
        default:
            return QPen(color, width, Qt::SolidLine);
    }
}

// Style 1 is no brush. Style 2 is hatched when hatch is 0 to 5 and solid otherwise, so style 2
// with hatch 9 is drawn solid. Any other style falls back to a solid brush of color.
QBrush MakeBrush(std::uint32_t style, const QColor& color, std::uint32_t hatch) {
    static const Qt::BrushStyle kHatches[] = {Qt::HorPattern,   Qt::VerPattern,
                                              Qt::FDiagPattern, Qt::BDiagPattern,
                                              Qt::CrossPattern, Qt::DiagCrossPattern};
    if (style == 1) return Qt::NoBrush;
    if (style == 2 && hatch < 6) return QBrush(color, kHatches[hatch]);
    return QBrush(color);
}

// A pen or brush as a record created it. kOther marks objects that are kept only so they take up a
// slot in the WMF table.
struct GdiObject {
    enum Kind { kPen, kBrush, kOther } kind = kOther;
    QPen pen;
    QBrush brush;
};

// Index 0 to 4 gives solid grey brushes from white to black, 5 gives no brush, and 6 to 8 give a
// white pen, a black pen and no pen. Any other index yields nothing, and the selection is then
// ignored.
std::optional<GdiObject> StockObject(std::uint32_t index) {
    const int greys[] = {255, 192, 128, 64, 0};
    if (index <= 4)
        return GdiObject{
            GdiObject::kBrush, {}, QBrush(QColor(greys[index], greys[index], greys[index]))};
    if (index == 5) return GdiObject{GdiObject::kBrush, {}, Qt::NoBrush};
    if (index == 6) return GdiObject{GdiObject::kPen, QPen(Qt::white, 0), {}};
    if (index == 7) return GdiObject{GdiObject::kPen, QPen(Qt::black, 0), {}};
    if (index == 8) return GdiObject{GdiObject::kPen, QPen(Qt::NoPen), {}};
    return std::nullopt;
}

// One drawn shape in logical coordinates, with what maps them onto the picture.
struct Shape {
    QPainterPath path;
    bool filled = false;
    QPen pen;
    QBrush brush;
    // Maps logical coordinates to device ones. Only the EMF reader sets it; WMF shapes keep Qt's
    // identity transform.
    QTransform toDevice;
    std::optional<QRectF> window;  // WMF: the logical window in force when it was drawn
};

// What the records have drawn so far, and the drawing state they share.
class Sketch {
public:
    // A zero-width pen, which Qt draws one pixel wide at any scale, until a record selects
    // another.
    QPen pen{Qt::black, 0};
    QBrush brush{Qt::white};
    Qt::FillRule fillRule = Qt::OddEvenFill;
    // The current point: LineTo starts from it and moves it, and move-to records set it.
    QPointF position;
    QTransform toDevice;
    // Copied into each shape as it is added, so a later window change does not move shapes drawn
    // before it.
    std::optional<QRectF> window;

    // Objects of kind kOther leave both the pen and the brush as they are.
    void Select(const GdiObject& object) {
        if (object.kind == GdiObject::kPen) pen = object.pen;
        if (object.kind == GdiObject::kBrush) brush = object.brush;
    }
    // Each LineTo becomes its own unfilled two-point path, so a line built from many of them is
    // stroked segment by segment.
    void LineTo(QPointF to) {
        QPainterPath path(position);
        path.lineTo(to);
        Add(path, false);
        position = to;
    }
    // Open polylines are only stroked. Closed polygons are also filled with the current brush.
    void Polygon(const QPolygonF& points, bool closed) {
        QPainterPath path;
        path.addPolygon(points);
        if (closed) path.closeSubpath();
        Add(path, closed);
    }
    // Takes a snapshot of the current fill rule, pen, brush, transform and window, so later
    // selections do not change shapes that were already added.
    void Add(QPainterPath path, bool filled) {
        path.setFillRule(fillRule);
        shapes_.push_back({path, filled, pen, brush, toDevice, window});
    }

    // The bounds of the shapes drawn without a window, in logical coordinates.
    QRectF Bounds() const {
        // QRectF::united returns the other rectangle when one is null, so the first shape's box
        // starts the union. With no windowless shapes the result stays null, and CheckedSize then
        // refuses its zero size.
        QRectF bounds;
        for (const Shape& s : shapes_)
            if (!s.window) bounds = bounds.united(s.path.boundingRect());
        return bounds;
    }

    // frame: the rectangle (in the coordinates the shapes map to) that becomes the picture.
    QImage Paint(QSize size, const QRectF& frame) const {
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        // A null image here means the pixels could not be allocated.
        if (image.isNull()) Fail("Zu wenig Arbeitsspeicher für die Metadatei");
        image.fill(Qt::transparent);
        QPainter painter(&image);
        for (const Shape& s : shapes_) {
            // A shape drawn under a WMF window maps that window onto the whole picture. All other
            // shapes use the frame the reader chose.
            const QRectF from = s.window.value_or(frame);
            // A zero-sized window would divide by zero in MapRect, so such shapes are skipped.
            if (from.width() == 0 || from.height() == 0) continue;
            // Qt composes transforms left to right: toDevice applies first, then the
            // frame-to-image scaling. Example: frame (0,0,200,100) onto 400×200 gives a scale of
            // 2, so the logical point (50,25) lands on pixel (100,50).
            const QTransform toImage = s.toDevice * MapRect(from, size);
            const QRectF reach = toImage.mapRect(s.path.boundingRect());
            // Shapes whose mapped box is not finite, or reaches beyond a million pixels, are
            // dropped instead of painted.
            if (!FitsRaster(reach)) continue;
            painter.setTransform(toImage);
            painter.setPen(AtLeastOnePixel(s.pen, toImage));
            painter.setBrush(s.filled ? s.brush : Qt::NoBrush);
            painter.drawPath(s.path);
        }
        return image;
    }

private:
    // Like the system's own drawing, a pen is never thinner than one pixel.
    static QPen AtLeastOnePixel(QPen pen, const QTransform& toImage) {
        // Uses the smaller of the two axis scales. Example: a 3-unit pen under a scale of 0.25
        // would be 0.75 pixels wide, so it becomes width 0, which Qt draws as one pixel.
        const double scale = std::min(std::abs(toImage.m11()), std::abs(toImage.m22()));
        if (pen.widthF() * scale < 1) pen.setWidthF(0);
        return pen;
    }
    // Maps the rectangle from onto (0,0) to the size to. A negative width or height in from flips
    // that axis.
    static QTransform MapRect(const QRectF& from, QSize to) {
        const double sx = to.width() / from.width();
        const double sy = to.height() / from.height();
        return QTransform(sx, 0, 0, sy, -from.left() * sx, -from.top() * sy);
    }
    static bool FitsRaster(const QRectF& r) {
        const double values[] = {r.left(), r.top(), r.right(), r.bottom()};
        for (double v : values)
            if (!std::isfinite(v) || std::abs(v) > kMaxDeviceCoordinate) return false;
        return true;
    }

    // Filled only by Add, in record order, which is also the painting order, so later shapes cover
    // earlier ones.
    std::vector<Shape> shapes_;
};

QSize CheckedSize(double width, double height, int maxSide) {
    // The negated comparison also rejects NaN.
    if (!(width >= 1 && height >= 1)) Fail("Metadatei hat eine ungültige Größe");
    if (width > maxSide || height > maxSide)
        Fail("Metadatei ist zu groß (" + std::to_string(std::lround(width)) + " × " +
             std::to_string(std::lround(height)) + " Pixel)");
    // Sides are rounded to the nearest pixel: 95.5 × 40.2 becomes 96 × 40. A side above maxSide,
    // such as 5000 against 4096, is refused, and the message names both rounded sides.
    return QSize(static_cast<int>(std::lround(width)), static_cast<int>(std::lround(height)));
}

// ---- WMF ----

class WmfReader {
public:
    WmfReader(const ByteReader& in, int maxSide) : in_(in), maxSide_(maxSide) {}

    // Reads the optional 22-byte placeable header, then the 18-byte standard header, then the
    // records that follow it. When the placeable header is present, its box and units per inch
    // decide the picture's size.
    QImage Read() {
        std::size_t at = 0;
        std::optional<QRectF> box;
        double unitsPerInch = 0;
        // Only a file at least 22 bytes long that starts with this value has the placeable header.
        // The box corners are signed 16-bit values at offsets 6 to 12.
        if (in_.has(0, 22) && in_.u32(0) == 0x9AC6CDD7u) {
            box = QRectF(QPointF(in_.i16(6), in_.i16(8)), QPointF(in_.i16(10), in_.i16(12)));
            unitsPerInch = in_.u16(14);
            // Zero would divide by zero in the scale below.
            if (unitsPerInch == 0) Fail("Metadatei hat eine ungültige Größe");
            at = 22;
        }
        ReadHeader(at);
        ReadRecords(at + 18);

        if (box) {
            // Example: a box 2880 units wide at 1440 units per inch is 2880 × 96 / 1440 = 192
            // pixels wide.
            const double scale = 96.0 / unitsPerInch;
            return sketch_.Paint(CheckedSize(std::abs(box->width()) * scale,
                                             std::abs(box->height()) * scale, maxSide_),
                                 *box);
        }
        // Without a placeable header, the first window any record set frames the picture, at one
        // logical unit per pixel. Failing that, the bounds of the windowless shapes frame it.
        const QRectF frame = firstWindow_.value_or(sketch_.Bounds());
        return sketch_.Paint(
            CheckedSize(std::abs(frame.width()), std::abs(frame.height()), maxSide_), frame);
    }

private:
    void ReadHeader(std::size_t at) {
        if (!in_.has(at, 18)) Fail("Metadatei ist ungültig");
        const std::uint16_t type = in_.u16(at);
        // The header's type must be 1 or 2, and the word at offset 2 must be 9.
        if ((type != 1 && type != 2) || in_.u16(at + 2) != 9) Fail("Metadatei ist ungültig");
        // Every object record takes at least 8 bytes, which bounds the table by the file.
        const std::size_t objects = std::min<std::size_t>(in_.u16(at + 10), in_.size() / 8);
        // All slots start empty and Create fills the lowest free one, so this count caps how many
        // objects can be live at once.
        objects_.resize(objects);
    }

    void ReadRecords(std::size_t at) {
        // Records follow back to back until fewer than 6 bytes remain or a record with function 0
        // ends the list.
        while (in_.has(at, 6)) {
            // The size field counts 16-bit words. Widening to 64 bits before doubling keeps a huge
            // count from wrapping. Example: 5 words is 10 bytes, the 6-byte record head plus 2
            // parameter words.
            const std::uint64_t size = std::uint64_t{in_.u32(at)} * 2;
            const std::uint16_t function = in_.u16(at + 4);
            if (function == 0) return;
            if (size < 6 || !in_.has(at, size)) Fail(kDamaged);
            // Param and the other accessors read relative to these two fields, so both must be set
            // before Play runs.
            record_ = at;
            recordSize_ = size;
            Play(function);
            at += size;
        }
    }

    std::int16_t Param(std::size_t i) const {
        // Parameter i is the i-th 16-bit word after the 6-byte record head. A read past the
        // record's size throws instead of reading into the next record.
        if (6 + 2 * i + 2 > recordSize_) Fail(kDamaged);
        return in_.i16(record_ + 6 + 2 * i);
    }
    std::uint16_t UParam(std::size_t i) const { return static_cast<std::uint16_t>(Param(i)); }
    // WMF stores these points y before x, so the y is parameter i and the x is parameter i+1.
    QPointF PointParam(std::size_t i) const { return QPointF(Param(i + 1), Param(i)); }
    QRectF RectParam(std::size_t i) const {
        // Parameters i to i+3 hold bottom, right, top and left, in that order.
        return QRectF(QPointF(Param(i + 3), Param(i + 2)), QPointF(Param(i + 1), Param(i)));
    }
    // Unlike PointParam, polygon points are stored x first. Each point takes two parameters, so
    // count points span 2 × count words from first.
    QPolygonF Points(std::size_t first, std::size_t count) const {
        QPolygonF points;
        for (std::size_t k = 0; k < count; ++k)
            points << QPointF(Param(first + 2 * k), Param(first + 2 * k + 1));
        return points;
    }
    QColor ColorParam(std::size_t i) const {
        // Called only for its bounds check: reading parameter i+1 proves that the 4 bytes starting
        // at parameter i lie inside the record before ColorRef reads them.
        Param(i + 1);
        return ColorRef(in_, record_ + 6 + 2 * i);
    }

    // Records not listed here are skipped by their size in ReadRecords. The five object-creating
    // kinds that carry no pen or brush still take a table slot, so the indices of later objects
    // come out as the file numbers them.
    void Play(std::uint16_t function) {
        switch (function) {
            case 0x020B:
                SetWindow(PointParam(0), std::nullopt);
                break;
            case 0x020C:
                SetWindow(std::nullopt, PointParam(0));
                break;
            case 0x0106:
                // Value 2 selects the winding rule; any other value selects odd-even.
                sketch_.fillRule = Param(0) == 2 ? Qt::WindingFill : Qt::OddEvenFill;
                break;
            case 0x02FA:
                CreatePen();
                break;
            case 0x02FC:
                CreateBrush();
                break;
            case 0x00F7:
            case 0x01F9:
            case 0x0142:
            case 0x06FF:
            case 0x02FB:
                Create(GdiObject{});
                break;
            case 0x012D:
                Select(UParam(0));
                break;
            case 0x01F0:
                Delete(UParam(0));
                break;
            case 0x0214:
                sketch_.position = PointParam(0);
                break;
            case 0x0213:
                sketch_.LineTo(PointParam(0));
                break;
            case 0x041B:
                AddRect(RectParam(0), 0, 0);
                break;
            case 0x061C:
                // The corner height is parameter 0 and the corner width is parameter 1; the
                // rectangle starts at parameter 2.
                AddRect(RectParam(2), Param(1), Param(0));
                break;
            case 0x0418:
                AddEllipse(RectParam(0));
                break;
            case 0x0325:
                // Parameter 0 is the point count, and the points follow from parameter 1.
                sketch_.Polygon(Points(1, UParam(0)), false);
                break;
            case 0x0324:
                sketch_.Polygon(Points(1, UParam(0)), true);
                break;
            case 0x0538:
                PolyPolygon();
                break;
            default:
                break;
        }
    }

    // The origin and extent records may come in either order. The window is set only once an
    // extent is known, and the origin stays (0,0) until a record sets it. Each change applies to
    // shapes drawn afterwards, while firstWindow_ keeps the first window for framing.
    void SetWindow(std::optional<QPointF> origin, std::optional<QPointF> extent) {
        if (origin) origin_ = *origin;
        if (extent) extent_ = *extent;
        if (!extent_) return;
        sketch_.window = QRectF(origin_, QSizeF(extent_->x(), extent_->y()));
        if (!firstWindow_) firstWindow_ = sketch_.window;
    }

    void CreatePen() {
        const QColor color = ColorParam(3);
        // Style is parameter 0, width is parameter 1 with its sign ignored, and the colour starts
        // at parameter 3.
        Create(GdiObject{GdiObject::kPen, MakePen(UParam(0), std::abs(Param(1)), color), {}});
    }
    void CreateBrush() {
        const QColor color = ColorParam(1);
        // Style is parameter 0, the colour starts at parameter 1, and the hatch is parameter 3.
        Create(GdiObject{GdiObject::kBrush, {}, MakeBrush(UParam(0), color, UParam(3))});
    }
    // Fills the lowest empty slot. When every slot is taken, the object is not stored.
    void Create(const GdiObject& object) {
        for (auto& slot : objects_) {
            if (!slot) {
                slot = object;
                return;
            }
        }
    }
    void Select(std::size_t index) {
        // An index out of range or an empty slot is ignored, which leaves the current pen and
        // brush in place.
        if (index < objects_.size() && objects_[index]) sketch_.Select(*objects_[index]);
    }
    void Delete(std::size_t index) {
        // Freeing the slot lets the next Create reuse it.
        if (index < objects_.size()) objects_[index].reset();
    }

    void AddRect(const QRectF& r, double cornerWidth, double cornerHeight) {
        QPainterPath path;
        // WMF gives the full width and height of the corner ellipse, while Qt wants radii, hence
        // the halving: a 20-unit corner becomes a radius of 10. Normalising accepts corners given
        // in either order.
        path.addRoundedRect(r.normalized(), std::abs(cornerWidth) / 2, std::abs(cornerHeight) / 2);
        sketch_.Add(path, true);
    }
    void AddEllipse(const QRectF& r) {
        QPainterPath path;
        path.addEllipse(r.normalized());
        sketch_.Add(path, true);
    }
    // Parameter 0 is the polygon count, then comes one point count per polygon, then all the
    // points in order; next steps past each polygon's 2 × count words. All polygons share one
    // path, so under the odd-even rule their overlaps stay unfilled.
    void PolyPolygon() {
        const std::size_t polygons = UParam(0);
        std::size_t next = 1 + polygons;
        QPainterPath path;
        for (std::size_t p = 0; p < polygons; ++p) {
            const std::size_t count = UParam(1 + p);
            path.addPolygon(Points(next, count));
            path.closeSubpath();
            next += 2 * count;
        }
        sketch_.Add(path, true);
    }

    // A reference, not a copy: the ByteReader must outlive this reader.
    const ByteReader& in_;
    const int maxSide_;
    Sketch sketch_;
    // Indexed by the object number in select and delete records. An empty optional is a free slot.
    std::vector<std::optional<GdiObject>> objects_;
    QPointF origin_;
    std::optional<QPointF> extent_;
    std::optional<QRectF> firstWindow_;
    // The offset of the current record's head and its size in bytes, which Param checks its reads
    // against.
    std::size_t record_ = 0;
    std::size_t recordSize_ = 0;
};

// ---- EMF ----

constexpr std::uint32_t kEmfSignature = 0x464D4520;  // " EMF"

// A file is EMF when it opens with a record of type 1 and carries the signature at offset 40.
// Anything else is tried as WMF.
bool IsEmf(const ByteReader& in) {
    return in.has(0, 44) && in.u32(0) == 1 && in.u32(40) == kEmfSignature;
}

class EmfReader {
public:
    EmfReader(const ByteReader& in, int maxSide) : in_(in), maxSide_(maxSide) {}

    QImage Read() {
        // The header must be at least 88 bytes long.
        if (!in_.has(0, 88)) Fail("Metadatei ist ungültig");
        const QRectF bounds(QPointF(in_.i32(8), in_.i32(12)), QPointF(in_.i32(16), in_.i32(20)));
        // The bounds rectangle is inclusive, hence the +1: bounds from 0 to 99 give 100 pixels.
        const QSize size = CheckedSize(bounds.width() + 1, bounds.height() + 1, maxSide_);
        // The value at offset 4 is the header record's size, so the records start right after the
        // header.
        ReadRecords(in_.u32(4));
        // The frame is the picture's pixel size placed at the bounds' corner, so one device unit
        // is one pixel.
        return sketch_.Paint(size, QRectF(bounds.topLeft(), QSizeF(size)));
    }

private:
    void ReadRecords(std::size_t at) {
        while (in_.has(at, 8)) {
            const std::uint32_t type = in_.u32(at);
            const std::uint32_t size = in_.u32(at + 4);
            // A record must be a whole multiple of 4 bytes, at least its 8-byte head, and must fit
            // in the file. This is checked before the end type, so a damaged end record still
            // fails.
            if (size < 8 || size % 4 != 0 || !in_.has(at, size)) Fail(kDamaged);
            if (type == 14) return;
            record_ = at;
            recordSize_ = size;
            Play(type);
            at += size;
        }
    }

    void Need(std::uint64_t bytes) const {
        // Offsets count from the record's start, head included, so parameters begin at 8.
        if (bytes > recordSize_) Fail(kDamaged);
    }
    std::int32_t I32(std::size_t offset) const {
        Need(offset + 4);
        return in_.i32(record_ + offset);
    }
    std::uint32_t U32(std::size_t offset) const { return static_cast<std::uint32_t>(I32(offset)); }
    QPointF PointAt(std::size_t offset) const { return QPointF(I32(offset), I32(offset + 4)); }
    QRectF RectAt(std::size_t offset) const {
        // Normalised, so corners given right to left or bottom to top still give a positive
        // rectangle.
        return QRectF(PointAt(offset), PointAt(offset + 8)).normalized();
    }
    QColor ColorAt(std::size_t offset) const {
        Need(offset + 4);
        return ColorRef(in_, record_ + offset);
    }
    // Points of 32 or 16 bits each coordinate.
    QPolygonF Points(std::size_t offset, std::uint64_t count, bool small) const {
        const std::size_t step = small ? 4 : 8;
        // One check covers all the points before any is read. Example: 3 small points from offset
        // 28 need 28 + 12 = 40 bytes.
        Need(offset + count * step);
        QPolygonF points;
        for (std::size_t k = 0; k < count; ++k) {
            const std::size_t at = record_ + offset + k * step;
            points << (small ? QPointF(in_.i16(at), in_.i16(at + 2))
                             : QPointF(in_.i32(at), in_.i32(at + 4)));
        }
        return points;
    }

    // Unlisted record types are skipped. Each window, viewport or map-mode change recomputes the
    // transform for the shapes drawn after it.
    void Play(std::uint32_t type) {
        switch (type) {
            case 9:
                windowExtent_ = PointAt(8);
                UpdateTransform();
                break;
            case 10:
                windowOrigin_ = PointAt(8);
                UpdateTransform();
                break;
            case 11:
                viewportExtent_ = PointAt(8);
                UpdateTransform();
                break;
            case 12:
                viewportOrigin_ = PointAt(8);
                UpdateTransform();
                break;
            case 17:
                mapMode_ = U32(8);
                UpdateTransform();
                break;
            case 19:
                sketch_.fillRule = U32(8) == 2 ? Qt::WindingFill : Qt::OddEvenFill;
                break;
            case 27:
                sketch_.position = PointAt(8);
                break;
            case 54:
                sketch_.LineTo(PointAt(8));
                break;
            case 38:
                CreatePen();
                break;
            case 95:
                CreateExtPen();
                break;
            case 39:
                CreateBrush();
                break;
            case 37:
                Select(U32(8));
                break;
            case 40:
                // Erasing the entry means a later select of that index is ignored until a create
                // record fills it again.
                objects_.erase(U32(8));
                break;
            case 42:
                AddEllipse(RectAt(8));
                break;
            case 43:
                AddRect(RectAt(8), QPointF());
                break;
            case 44:
                // The corner size is a point stored after the rectangle, at offset 24.
                AddRect(RectAt(8), PointAt(24));
                break;
            case 3:
            case 4:
            case 86:
            case 87:
                Polyline(type);
                break;
            case 8:
            case 91:
                PolyPolygon(type == 91);
                break;
            default:
                break;
        }
    }

    void UpdateTransform() {
        // Only map modes 7 and 8 scale by the viewport extent over the window extent; any other
        // mode only translates. Example: window origin (500,0) with extent (1000,1000), and
        // viewport origin (0,0) with extent (100,100), in mode 8 give sx = 0.1, so x = 500 maps to
        // 0 and x = 1500 maps to 100.
        const bool scaled = mapMode_ == 7 || mapMode_ == 8;
        double sx = 1, sy = 1;
        // A zero window extent would divide by zero, so the scale then stays 1.
        if (scaled && windowExtent_.x() != 0 && windowExtent_.y() != 0) {
            sx = viewportExtent_.x() / windowExtent_.x();
            sy = viewportExtent_.y() / windowExtent_.y();
        }
        sketch_.toDevice = QTransform(sx, 0, 0, sy, viewportOrigin_.x() - windowOrigin_.x() * sx,
                                      viewportOrigin_.y() - windowOrigin_.y() * sy);
    }

    void CreatePen() {
        const QColor color = ColorAt(24);
        // The object index is at offset 8. A create record for an index already in use replaces
        // the object there.
        objects_[U32(8)] =
            GdiObject{GdiObject::kPen, MakePen(U32(12), std::abs(I32(16)), color), {}};
    }
    void CreateExtPen() {
        // The index is at 8, the style at 28, the width at 32 and the colour at 40.
        const QColor color = ColorAt(40);
        const double width = U32(32) & 0x7FFFFFFF;
        objects_[U32(8)] = GdiObject{GdiObject::kPen, MakePen(U32(28), width, color), {}};
    }
    void CreateBrush() {
        // The style is at 12, the colour at 16 and the hatch at 20.
        const QColor color = ColorAt(16);
        objects_[U32(8)] = GdiObject{GdiObject::kBrush, {}, MakeBrush(U32(12), color, U32(20))};
    }
    void Select(std::uint32_t index) {
        // An index with the high bit set names a stock object by its lower bits. Unknown stock
        // numbers, and indices that were never created, leave the selection as it is.
        if (index & 0x80000000u) {
            if (auto stock = StockObject(index & 0x7FFFFFFF)) sketch_.Select(*stock);
        } else if (auto found = objects_.find(index); found != objects_.end()) {
            sketch_.Select(found->second);
        }
    }

    void AddRect(const QRectF& r, QPointF corner) {
        QPainterPath path;
        path.addRoundedRect(r, std::abs(corner.x()) / 2, std::abs(corner.y()) / 2);
        sketch_.Add(path, true);
    }
    void AddEllipse(const QRectF& r) {
        QPainterPath path;
        path.addEllipse(r);
        sketch_.Add(path, true);
    }
    void Polyline(std::uint32_t type) {
        // Types 86 and 87 carry 16-bit points. Types 3 and 86 are closed and filled, while 4 and
        // 87 are only stroked. The point count is at 24 and the points start at 28; offsets 8 to
        // 23 are not read.
        const bool small = type == 86 || type == 87;
        const bool closed = type == 3 || type == 86;
        sketch_.Polygon(Points(28, U32(24), small), closed);
    }
    void PolyPolygon(bool small) {
        // Layout: the polygon count is at 24, the value at 28 is not read, the per-polygon point
        // counts start at 32, and the points follow them. The first Need makes sure the count
        // table fits before it is read, and Points checks each polygon's own span.
        const std::uint64_t polygons = U32(24);
        Need(32 + polygons * 4);
        std::size_t next = 32 + polygons * 4;
        QPainterPath path;
        for (std::size_t p = 0; p < polygons; ++p) {
            const std::uint32_t count = U32(32 + p * 4);
            path.addPolygon(Points(next, count, small));
            path.closeSubpath();
            next += std::size_t{count} * (small ? 4 : 8);
        }
        sketch_.Add(path, true);
    }

    const ByteReader& in_;
    const int maxSide_;
    Sketch sketch_;
    // Keyed by the number the create records give; Select looks it up and delete records erase it.
    std::map<std::uint32_t, GdiObject> objects_;
    std::uint32_t mapMode_ = 1;
    // The extents start at (1,1) and the map mode at 1, so the transform is the identity until
    // records change it.
    QPointF windowOrigin_, windowExtent_{1, 1}, viewportOrigin_, viewportExtent_{1, 1};
    std::size_t record_ = 0;
    std::uint64_t recordSize_ = 0;
};

}  // namespace

// The format is told by content, never by extension, so a misnamed file is still read as what it
// holds.
QImage DrawMetafile(Bytes file, int maxSide) {
    const ByteReader in(file);
    if (IsEmf(in)) return EmfReader(in, maxSide).Read();
    return WmfReader(in, maxSide).Read();
}

}  // namespace platform
