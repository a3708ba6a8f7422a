/*
 * Draws a WMF or EMF metafile into a transparent ARGB image by playing the records it knows and
 * skipping all others. Both players drive one Sketch, which holds the current pen, brush, fill
 * rule, position and mapping, and either paints each shape at once or, in a WMF's first pass when
 * it has no placeable header, only measures. Every shape passes through a Budget that counts
 * points and estimated raster work against kMaxMetafilePoints and kMaxMetafileRasterWork. A
 * damaged record or a passed limit throws a base::Error, so a drawing is either finished or
 * refused, and the costs add up in the caller's MetafileWork.
 */
#include "pictures/metafile_reader.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <bit>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "base/errors.h"

namespace pictures {
namespace {

constexpr base::Text kDamaged = GERMAN_TEXT("platform", "Metadatei ist beschädigt");
// The raster engine works in fixed point; shapes that reach farther out than this are left out.
constexpr double kMaxDeviceCoordinate = 1e6;

// Every refusal leaves through this throw; no player has an error return.
[[noreturn]] void Fail(const base::Message& message) { throw base::Error(message); }

// Reads the first three bytes of a colour as red, green and blue; the fourth byte is never read.
QColor ColorRef(const ByteReader& in, std::size_t at) {
    return QColor(in.u8(at), in.u8(at + 1), in.u8(at + 2));
}

// Pen styles, brush styles and stock objects as both formats number them.
enum PenStyle : std::uint32_t {
    kPenDash = 1,
    kPenDot = 2,
    kPenDashDot = 3,
    kPenDashDotDot = 4,
    kPenNull = 5,
};
// MakePen looks only at the low four bits; higher bits of a style are ignored.
constexpr std::uint32_t kPenStyleMask = 0x0F;
enum BrushStyle : std::uint32_t { kBrushNull = 1, kBrushHatched = 2 };
enum StockObjectIndex : std::uint32_t {
    kStockBlackBrush = 4,  // white, light grey, grey and dark grey brushes come before it
    kStockNullBrush = 5,
    kStockWhitePen = 6,
    kStockBlackPen = 7,
    kStockNullPen = 8,
};
enum PolyFillMode { kFillAlternate = 1, kFillWinding = 2 };

// Any value but winding, unknown ones included, fills odd-even.
Qt::FillRule FillRule(std::int64_t mode) {
    return mode == kFillWinding ? Qt::WindingFill : Qt::OddEvenFill;
}

// Any style not listed here, solid among them, draws a solid line.
QPen MakePen(std::uint32_t style, double width, const QColor& color) {
    switch (style & kPenStyleMask) {
        case kPenDash:
            return QPen(color, width, Qt::DashLine);
        case kPenDot:
            return QPen(color, width, Qt::DotLine);
        case kPenDashDot:
            return QPen(color, width, Qt::DashDotLine);
        case kPenDashDotDot:
            return QPen(color, width, Qt::DashDotDotLine);
        case kPenNull:
            return QPen(Qt::NoPen);
        default:
            return QPen(color, width, Qt::SolidLine);
    }
}

QBrush MakeBrush(std::uint32_t style, const QColor& color, std::uint32_t hatch) {
    static const Qt::BrushStyle kHatches[] = {Qt::HorPattern,   Qt::VerPattern,
                                              Qt::FDiagPattern, Qt::BDiagPattern,
                                              Qt::CrossPattern, Qt::DiagCrossPattern};
    // Only style 2 uses hatch, and an index past the six patterns falls back to a plain brush, as
    // do all other styles.
    if (style == kBrushNull) return Qt::NoBrush;
    if (style == kBrushHatched && hatch < std::size(kHatches))
        return QBrush(color, kHatches[hatch]);
    return QBrush(color);
}

// kOther fills a table slot but changes nothing when selected; Sketch::Select ignores it.
struct GdiObject {
    enum Kind { kPen, kBrush, kOther } kind = kOther;
    QPen pen;
    QBrush brush;
};

std::optional<GdiObject> StockObject(std::uint32_t index) {
    const int greys[] = {255, 192, 128, 64, 0};
    // Indices 0 to 4 are brushes stepping from white to black; index 2, for example, gives grey
    // 128.
    if (index <= kStockBlackBrush)
        return GdiObject{
            GdiObject::kBrush, {}, QBrush(QColor(greys[index], greys[index], greys[index]))};
    switch (index) {
        case kStockNullBrush:
            return GdiObject{GdiObject::kBrush, {}, Qt::NoBrush};
        case kStockWhitePen:
            return GdiObject{GdiObject::kPen, QPen(Qt::white, 0), {}};
        case kStockBlackPen:
            return GdiObject{GdiObject::kPen, QPen(Qt::black, 0), {}};
        case kStockNullPen:
            return GdiObject{GdiObject::kPen, QPen(Qt::NoPen), {}};
        // An unknown index yields nothing, so selecting it leaves the pen and brush as they were.
        default:
            return std::nullopt;
    }
}

// ---- What a file may cost ----

constexpr base::Text kTooCostly =
    GERMAN_TEXT("platform", "Die Metadatei ist zu aufwendig, um sie zu zeichnen");

// Each shape's overhead in the raster engine (setting up its pen, brush and transform).
constexpr double kShapeWork = 16;
// Per pixel of stroke length: a cosmetic line, a wide pen.
constexpr double kThinStrokeWork = 1;
// Units of work as RasterWork adds them up.
constexpr double kWideStrokeWork = 4;
// Each dash of a wide dashed pen becomes a shape of its own.
constexpr double kDashWork = 100;
// Pixels covered by a fill or a wide pen, per unit of work.
constexpr double kAreaPerWork = 64;

// Counts the points and raster work of the shapes of one reading, and refuses more than the
// limits allow.
class Budget {
public:
    explicit Budget(MetafileWork& work) : work_(work) {}

    // Fails when count more points would go beyond the limit; takes none.
    void CheckPoints(std::uint64_t count) const {
        // Subtracting from the limit cannot wrap, because TakePoints never lets points_ pass the
        // limit.
        if (count > kMaxMetafilePoints - points_) Fail(kTooCostly);
    }
    void TakePoints(std::uint64_t count) {
        CheckPoints(count);
        points_ += count;
        // points_ covers only this Budget's sketch; work_ adds up every sketch of the reading, so
        // both WMF passes count toward the caller's totals while each pass meets the limits alone.
        work_.points += count;
    }
    void TakeRasterWork(std::uint64_t amount) {
        // The same check as for points: rasterWork_ never exceeds the limit, so the subtraction
        // cannot wrap.
        if (amount > kMaxMetafileRasterWork - rasterWork_) Fail(kTooCostly);
        rasterWork_ += amount;
        work_.rasterWork += amount;
    }

private:
    MetafileWork& work_;
    std::uint64_t points_ = 0;
    std::uint64_t rasterWork_ = 0;
};

// The raster engine's work for one shape, estimated in image pixels: every pixel row that an
// edge of a fill crosses, every pixel along a stroke.  Edges are clamped to the image first,
// as the engine clips what lies outside (which makes the estimate larger, never smaller).
class RasterWorkEstimate {
public:
    // The margin of half a pen width keeps strokes that stand partly outside the image from being
    // cut short in the estimate.
    RasterWorkEstimate(QSize image, double penMargin)
        : left_(-penMargin),
          top_(-penMargin),
          right_(image.width() + penMargin),
          bottom_(image.height() + penMargin) {}

    // path in image coordinates; closing edges of its subpaths count for the fill.
    void Measure(const QPainterPath& path) {
        // Curve elements are clamped and counted like line ends, so an ellipse or rounded corner
        // counts as its control polygon.
        QPointF start, last;
        for (int i = 0; i < path.elementCount(); ++i) {
            const QPointF point = Clamped(path.elementAt(i));
            if (path.elementAt(i).isMoveTo()) {
                // A move starts a new subpath, so the previous one is closed with an edge that
                // counts for the fill but not for the stroke.
                if (i > 0) Edge(last, start, false);
                start = point;
            } else {
                Edge(last, point, true);
            }
            last = point;
        }
        // Closes the last subpath the same way; a single line counts its return edge in
        // rowsCrossed only.
        if (path.elementCount() > 0) Edge(last, start, false);
    }
    double rowsCrossed() const { return rowsCrossed_; }
    double strokeLength() const { return strokeLength_; }

private:
    QPointF Clamped(QPointF p) const {
        return QPointF(std::clamp(p.x(), left_, right_), std::clamp(p.y(), top_, bottom_));
    }
    void Edge(QPointF from, QPointF to, bool stroked) {
        const double dx = std::abs(to.x() - from.x());
        const double dy = std::abs(to.y() - from.y());
        // An edge from y 10 to y 30 crosses 21 rows; the stroke length steps along the longer
        // axis, so an edge with dx 40 and dy 20 counts 41 pixels.
        rowsCrossed_ += dy + 1;
        if (stroked) strokeLength_ += std::max(dx, dy) + 1;
    }

    double left_, top_, right_, bottom_;
    double rowsCrossed_ = 0;
    double strokeLength_ = 0;
};

double PenWidthInPixels(const QPen& pen, const QTransform& toImage) {
    // Takes the larger axis scale, so an uneven scale errs toward more work.
    return pen.widthF() * std::max(std::abs(toImage.m11()), std::abs(toImage.m22()));
}

// The length of one repetition of a dash pattern, in pen widths.
double DashPeriod(Qt::PenStyle style) {
    switch (style) {
        case Qt::DotLine:
            return 3;
        case Qt::DashLine:
            return 6;
        case Qt::DashDotLine:
            return 9;
        default:
            return 12;
    }
}

double StrokeWorkPerPixel(const QPen& pen, double penWidth) {
    if (penWidth < 1) return kThinStrokeWork;
    if (pen.style() == Qt::SolidLine) return kWideStrokeWork;
    // A 2-pixel dashed pen costs 4 + 100 / (6 × 2) ≈ 12.3 per pixel: the narrower the dashes, the
    // more shapes per pixel.
    return kWideStrokeWork + kDashWork / (DashPeriod(pen.style()) * penWidth);
}

std::uint64_t RasterWork(const QPainterPath& path, const QTransform& toImage, QSize image,
                         const QPen& pen, bool filled) {
    const bool stroked = pen.style() != Qt::NoPen;
    const double penWidth = stroked ? PenWidthInPixels(pen, toImage) : 0;
    const QPainterPath shown = toImage.map(path);
    RasterWorkEstimate estimate(image, penWidth / 2);
    estimate.Measure(shown);
    const double imageArea = double(image.width()) * image.height();
    double work = kShapeWork;
    if (filled) {
        // Only the part of the bounding box inside the image counts as filled area.
        const QRectF covered = shown.boundingRect() & QRectF(QPointF(0, 0), QSizeF(image));
        work += estimate.rowsCrossed() + covered.width() * covered.height() / kAreaPerWork;
    }
    if (stroked) {
        // A long wide stroke covers at most the whole image.
        const double area = std::min(estimate.strokeLength() * penWidth, imageArea);
        work += estimate.strokeLength() * StrokeWorkPerPixel(pen, penWidth) + area / kAreaPerWork;
    }
    // Capping at one past the limit keeps the conversion defined for huge or infinite estimates,
    // and such a value still fails in TakeRasterWork.
    return static_cast<std::uint64_t>(std::min(work, double(kMaxMetafileRasterWork) + 1));
}

// ---- Drawing ----

// The drawing state the records share, and where their shapes go as they come: painted onto
// the picture, or (before the picture's frame is known) only measured.
class Sketch {
public:
    // Until a pen or brush is selected, shapes are outlined with a one-pixel black line and filled
    // white.
    QPen pen{Qt::black, 0};
    QBrush brush{Qt::white};
    Qt::FillRule fillRule = Qt::OddEvenFill;
    // The current point: MoveTo sets it and LineTo starts from it.
    QPointF position;
    // Logical to device coordinates; only EmfReader sets it, so a WMF keeps the identity and maps
    // through window instead.
    QTransform toDevice;
    std::optional<QRectF> window;  // WMF: the logical window in force

    // A sketch that measures: it paints nothing and keeps only the bounds of its shapes.
    explicit Sketch(MetafileWork& work) : budget_(work) {}

    // A sketch that paints at once.  frame: the rectangle (in the coordinates the shapes map to)
    // that becomes the picture.
    Sketch(MetafileWork& work, QSize size, const QRectF& frame)
        : budget_(work), image_(size, QImage::Format_ARGB32_Premultiplied), frame_(frame) {
        // A null image means the allocation failed.
        if (image_.isNull())
            Fail(GERMAN_TEXT("platform", "Zu wenig Arbeitsspeicher für die Metadatei"));
        // Pixels that no shape covers stay transparent.
        image_.fill(Qt::transparent);
        // The painter must be ended before the image is returned; Finish does this.
        painter_.emplace(&image_);
    }

    // Fails before a shape of count more points is built when the limit would be passed.
    void CheckPoints(std::uint64_t count) const { budget_.CheckPoints(count); }

    void Select(const GdiObject& object) {
        if (object.kind == GdiObject::kPen) pen = object.pen;
        if (object.kind == GdiObject::kBrush) brush = object.brush;
    }
    void LineTo(QPointF to) {
        // A line is stroked and never filled, and the current point moves to its end.
        QPainterPath path(position);
        path.lineTo(to);
        Add(path, false);
        position = to;
    }
    void Polygon(const QPolygonF& points, bool closed) {
        QPainterPath path;
        path.addPolygon(points);
        if (closed) path.closeSubpath();
        Add(path, closed);
    }
    void Add(QPainterPath path, bool filled) {
        // Points are charged before the shape may be dropped as off the raster or under an empty
        // window, so dropped shapes still count.
        budget_.TakePoints(path.elementCount());
        path.setFillRule(fillRule);
        // Once the measuring pass has seen a window, later shapes no longer widen the bounds;
        // DrawWmf then uses that first window as the frame.
        if (painter_)
            Paint(path, filled);
        else if (!window)
            bounds_ = bounds_.united(path.boundingRect());
    }

    // The bounds of the shapes measured without a window, in logical coordinates.
    QRectF Bounds() const { return bounds_; }

    // A measuring sketch has no painter and returns a null image.
    QImage Finish() {
        painter_.reset();
        return image_;
    }

private:
    void Paint(const QPainterPath& path, bool filled) {
        // A WMF's own window wins over the frame; for an EMF, window stays empty and the frame is
        // used.
        const QRectF from = window.value_or(frame_);
        // An empty window would make MapRect divide by zero, so nothing is drawn through it.
        if (from.width() == 0 || from.height() == 0) return;
        // Qt applies the left factor first: logical coordinates go to device ones, then from the
        // window or frame onto the image.
        const QTransform toImage = toDevice * MapRect(from, image_.size());
        const QRectF reach = toImage.mapRect(path.boundingRect());
        // A shape beyond the raster's range is dropped whole, and no raster work is charged for
        // it.
        if (!FitsRaster(reach)) return;
        const QPen shownPen = AtLeastOnePixel(pen, toImage);
        const bool fills = filled && brush.style() != Qt::NoBrush;
        budget_.TakeRasterWork(RasterWork(path, toImage, image_.size(), shownPen, fills));
        painter_->setTransform(toImage);
        painter_->setPen(shownPen);
        // Unfilled shapes such as lines and polylines never take the brush.
        painter_->setBrush(filled ? brush : Qt::NoBrush);
        painter_->drawPath(path);
    }

    // Like the system's own drawing, a pen is never thinner than one pixel.
    static QPen AtLeastOnePixel(QPen pen, const QTransform& toImage) {
        const double scale = std::min(std::abs(toImage.m11()), std::abs(toImage.m22()));
        // Width 0 is Qt's cosmetic one-pixel pen: a pen 1 unit wide under a scale of 0.5 would be
        // half a pixel, so it draws as one pixel.
        if (pen.widthF() * scale < 1) pen.setWidthF(0);
        return pen;
    }
    static QTransform MapRect(const QRectF& from, QSize to) {
        const double sx = to.width() / from.width();
        const double sy = to.height() / from.height();
        // Mapping a frame at (100, 50) of size 200 × 100 onto 400 × 200 gives a scale of 2 and a
        // shift of (−200, −100), so (100, 50) lands on (0, 0); a negative extent flips its axis.
        return QTransform(sx, 0, 0, sy, -from.left() * sx, -from.top() * sy);
    }
    static bool FitsRaster(const QRectF& r) {
        const double values[] = {r.left(), r.top(), r.right(), r.bottom()};
        for (double v : values)
            if (!std::isfinite(v) || std::abs(v) > kMaxDeviceCoordinate) return false;
        return true;
    }

    Budget budget_;
    QImage image_;
    QRectF frame_;
    std::optional<QPainter> painter_;
    QRectF bounds_;
};

QSize CheckedSize(double width, double height, int maxSide) {
    // Written in the negative so that NaN sides fail as well.
    if (!(width >= 1 && height >= 1))
        Fail(GERMAN_TEXT("platform", "Metadatei hat eine ungültige Größe"));
    if (width > maxSide || height > maxSide)
        Fail(
            base::Message(GERMAN_TEXT("platform", "Metadatei ist zu groß (%1 × %2 Pixel)"),
                          {base::Literal(std::lround(width)), base::Literal(std::lround(height))}));
    return QSize(static_cast<int>(std::lround(width)), static_cast<int>(std::lround(height)));
}

// ---- WMF ----

// The WMF record functions the reader plays.
enum WmfFunction : std::uint16_t {
    kWmfEof = 0x0000,
    kWmfSetPolyFillMode = 0x0106,
    kWmfSelectObject = 0x012D,
    kWmfDeleteObject = 0x01F0,
    kWmfSetWindowOrg = 0x020B,
    kWmfSetWindowExt = 0x020C,
    kWmfLineTo = 0x0213,
    kWmfMoveTo = 0x0214,
    kWmfCreatePenIndirect = 0x02FA,
    kWmfCreateFontIndirect = 0x02FB,
    kWmfCreateBrushIndirect = 0x02FC,
    kWmfPolygon = 0x0324,
    kWmfPolyline = 0x0325,
    kWmfEllipse = 0x0418,
    kWmfRectangle = 0x041B,
    kWmfPolyPolygon = 0x0538,
    kWmfRoundRect = 0x061C,
    // Records that take an object slot the reader has no use for.
    kWmfCreatePalette = 0x00F7,
    kWmfCreatePatternBrush = 0x01F9,
    kWmfDibCreatePatternBrush = 0x0142,
    kWmfCreateRegion = 0x06FF,
};

// A WMF with this key first carries the 22-byte placeable header with its bounding box.
constexpr std::uint32_t kWmfPlaceableKey = 0x9AC6CDD7u;
constexpr std::size_t kWmfPlaceableHeaderBytes = 22;
constexpr std::size_t kWmfHeaderBytes = 18;

// The WMF object table's free slots.  A new object takes the lowest free slot; three levels of
// 64-bit words, each bit telling whether the level below has a free slot, find it in the same
// few steps however full the table is.
class FreeSlots {
public:
    // 64 top bits × 64 middle words × 64 leaf bits: 262,144 slots, above the 65,535 a WMF header
    // can count.
    static constexpr std::size_t kCapacity = 64 * 64 * 64;

    explicit FreeSlots(std::size_t count)
        : leaves_((count + 63) / 64), middles_((leaves_.size() + 63) / 64) {
        // Slots past kCapacity never become free, so objects aimed at them are lost; zero slots
        // leave top_ at 0 and Take always fails.
        for (std::size_t slot = 0; slot < std::min(count, kCapacity); ++slot) Release(slot);
    }

    // Takes the lowest free slot, if any; wordsRead counts the table's words read.
    std::optional<std::size_t> Take(std::uint64_t& wordsRead) {
        // Reading top_ is counted even when the table is full.
        ++wordsRead;
        if (top_ == 0) return std::nullopt;
        const std::size_t middle = std::countr_zero(top_);
        const std::size_t leaf = middle * 64 + std::countr_zero(middles_[middle]);
        // With slots 0 to 2 taken, the lowest set bits are bit 0 of top_, bit 0 of middles_[0] and
        // bit 3 of leaves_[0], giving slot 3.
        const std::size_t slot = leaf * 64 + std::countr_zero(leaves_[leaf]);
        wordsRead += 2;
        leaves_[leaf] &= ~Bit(slot);
        // A bit stays set exactly while the level below it still has a free slot, so a bit is
        // cleared only once its word empties.
        if (leaves_[leaf] == 0) middles_[middle] &= ~Bit(leaf);
        if (middles_[middle] == 0) top_ &= ~Bit(middle);
        return slot;
    }
    void Release(std::size_t slot) {
        // Releasing a slot that is already free changes nothing.
        leaves_[slot / 64] |= Bit(slot);
        middles_[slot / 64 / 64] |= Bit(slot / 64);
        top_ |= Bit(slot / 64 / 64);
    }

private:
    static std::uint64_t Bit(std::size_t index) { return std::uint64_t{1} << (index % 64); }

    std::vector<std::uint64_t> leaves_;
    std::vector<std::uint64_t> middles_;
    std::uint64_t top_ = 0;
};

// Where a WMF's records start, and its bounding box if it has the placeable header.
struct WmfLayout {
    std::size_t firstRecord = 0;
    std::size_t objects = 0;
    std::optional<QRectF> box;
    double unitsPerInch = 0;
};

WmfLayout ReadWmfLayout(const ByteReader& in) {
    WmfLayout layout;
    std::size_t at = 0;
    // The placeable header's box is four signed 16-bit values at byte 6 (left, top, right,
    // bottom), followed by the units per inch at 14.
    if (in.has(0, kWmfPlaceableHeaderBytes) && in.u32(0) == kWmfPlaceableKey) {
        layout.box = QRectF(QPointF(in.i16(6), in.i16(8)), QPointF(in.i16(10), in.i16(12)));
        layout.unitsPerInch = in.u16(14);
        // Checked here because DrawWmf divides by it.
        if (layout.unitsPerInch == 0)
            Fail(GERMAN_TEXT("platform", "Metadatei hat eine ungültige Größe"));
        at = kWmfPlaceableHeaderBytes;
    }
    if (!in.has(at, kWmfHeaderBytes)) Fail(GERMAN_TEXT("platform", "Metadatei ist ungültig"));
    const std::uint16_t type = in.u16(at);
    // The type must be 1 or 2, and the header-size field must say 9 16-bit words, the 18 bytes
    // read.
    if ((type != 1 && type != 2) || in.u16(at + 2) != 9)
        Fail(GERMAN_TEXT("platform", "Metadatei ist ungültig"));
    // Every object record takes at least 8 bytes, which bounds the table by the file.
    layout.objects = std::min<std::size_t>(in.u16(at + 10), in.size() / 8);
    layout.firstRecord = at + kWmfHeaderBytes;
    return layout;
}

// Plays a WMF's records once, into a sketch.
class WmfPlayer {
public:
    // objectSlots: the size of the object table (none when the sketch only measures).
    WmfPlayer(const ByteReader& in, std::size_t objectSlots, Sketch& sketch, MetafileWork& work)
        : in_(in), sketch_(sketch), objects_(objectSlots), freeSlots_(objectSlots), work_(work) {}

    void PlayRecords(std::size_t at) {
        while (in_.has(at, 6)) {
            // Record sizes are counted in 16-bit words; widening first keeps the doubling from
            // wrapping.
            const std::uint64_t size = std::uint64_t{in_.u32(at)} * 2;
            const std::uint16_t function = in_.u16(at + 4);
            // End of file is checked before the size, so an end record stops play whatever size it
            // states.
            if (function == kWmfEof) return;
            // A size below the 6-byte record header would not move at forward.
            if (size < 6 || !in_.has(at, size)) Fail(kDamaged);
            record_ = at;
            recordSize_ = size;
            Play(function);
            at += size;
        }
    }

    // The first window the records set, if any.
    std::optional<QRectF> FirstWindow() const { return firstWindow_; }

private:
    std::int16_t Param(std::size_t i) const {
        // Parameters follow the 4-byte size and 2-byte function, and each one is bounds-checked
        // against its own record, not just against the file.
        if (6 + 2 * i + 2 > recordSize_) Fail(kDamaged);
        return in_.i16(record_ + 6 + 2 * i);
    }
    std::uint16_t UParam(std::size_t i) const { return static_cast<std::uint16_t>(Param(i)); }
    // A WMF stores y before x.
    QPointF PointParam(std::size_t i) const { return QPointF(Param(i + 1), Param(i)); }
    QRectF RectParam(std::size_t i) const {
        // Rectangles are stored as bottom, right, top, left.
        return QRectF(QPointF(Param(i + 3), Param(i + 2)), QPointF(Param(i + 1), Param(i)));
    }
    QPolygonF Points(std::size_t first, std::size_t count) const {
        // Checks the last point first, so a damaged count fails before anything is reserved.
        if (count > 0) Param(first + 2 * count - 1);  // the record holds them all
        QPolygonF points;
        points.reserve(count);
        for (std::size_t k = 0; k < count; ++k)
            points << QPointF(Param(first + 2 * k), Param(first + 2 * k + 1));
        return points;
    }
    QColor ColorParam(std::size_t i) const {
        // A colour takes two parameters; reading the second checks that all of it lies in the
        // record.
        Param(i + 1);
        return ColorRef(in_, record_ + 6 + 2 * i);
    }

    void Play(std::uint16_t function) {
        switch (function) {
            case kWmfSetWindowOrg:
                SetWindow(PointParam(0), std::nullopt);
                break;
            case kWmfSetWindowExt:
                SetWindow(std::nullopt, PointParam(0));
                break;
            case kWmfSetPolyFillMode:
                sketch_.fillRule = FillRule(Param(0));
                break;
            case kWmfCreatePenIndirect:
                CreatePen();
                break;
            case kWmfCreateBrushIndirect:
                CreateBrush();
                break;
            case kWmfCreatePalette:
            case kWmfCreatePatternBrush:
            case kWmfDibCreatePatternBrush:
            case kWmfCreateRegion:
            case kWmfCreateFontIndirect:
                // These objects take a table slot even though they draw nothing, so later indices
                // keep the file's numbering.
                Create(GdiObject{});
                break;
            case kWmfSelectObject:
                Select(UParam(0));
                break;
            case kWmfDeleteObject:
                Delete(UParam(0));
                break;
            case kWmfMoveTo:
                sketch_.position = PointParam(0);
                break;
            case kWmfLineTo:
                sketch_.LineTo(PointParam(0));
                break;
            case kWmfRectangle:
                AddRect(RectParam(0), 0, 0);
                break;
            case kWmfRoundRect:
                // A round rectangle's corner height and width come before its rectangle.
                AddRect(RectParam(2), Param(1), Param(0));
                break;
            case kWmfEllipse:
                AddEllipse(RectParam(0));
                break;
            case kWmfPolyline:
                Polygon(false);
                break;
            case kWmfPolygon:
                Polygon(true);
                break;
            case kWmfPolyPolygon:
                PolyPolygon();
                break;
            default:
                break;
        }
    }

    void SetWindow(std::optional<QPointF> origin, std::optional<QPointF> extent) {
        if (origin) origin_ = *origin;
        if (extent) extent_ = *extent;
        // No window exists until an extent is known; an origin set before it is kept for later.
        if (!extent_) return;
        sketch_.window = QRectF(origin_, QSizeF(extent_->x(), extent_->y()));
        if (!firstWindow_) firstWindow_ = sketch_.window;
    }

    void CreatePen() {
        // A pen's style is parameter 0, its width parameter 1 and its colour parameters 3–4;
        // parameter 2 is not read. The colour is read before a slot is sought, so a damaged record
        // fails even when no slot is free.
        const QColor color = ColorParam(3);
        // In the measuring pass the table has no slots, so the pen is dropped, though the slot
        // search is still counted.
        if (const auto slot = TakeSlot())
            objects_[*slot] =
                GdiObject{GdiObject::kPen, MakePen(UParam(0), std::abs(Param(1)), color), {}};
    }
    void CreateBrush() {
        // A brush's style is parameter 0, its colour parameters 1–2 and its hatch parameter 3.
        const QColor color = ColorParam(1);
        if (const auto slot = TakeSlot())
            objects_[*slot] =
                GdiObject{GdiObject::kBrush, {}, MakeBrush(UParam(0), color, UParam(3))};
    }
    void Create(const GdiObject& object) {
        if (const auto slot = TakeSlot()) objects_[*slot] = object;
    }
    // An object goes into the lowest free slot; with none free, it is lost.
    std::optional<std::size_t> TakeSlot() { return freeSlots_.Take(work_.objectSlotsScanned); }
    void Select(std::size_t index) {
        // An index outside the table or at an empty slot selects nothing; WMF has no stock objects
        // here.
        if (index < objects_.size() && objects_[index]) sketch_.Select(*objects_[index]);
    }
    void Delete(std::size_t index) {
        if (index >= objects_.size() || !objects_[index]) return;
        objects_[index].reset();
        // The freed slot becomes free again, so the next object created may take it.
        freeSlots_.Release(index);
    }

    void AddRect(const QRectF& r, double cornerWidth, double cornerHeight) {
        QPainterPath path;
        // Qt's corner radii are half of the corner ellipse's width and height.
        path.addRoundedRect(r.normalized(), std::abs(cornerWidth) / 2, std::abs(cornerHeight) / 2);
        sketch_.Add(path, true);
    }
    void AddEllipse(const QRectF& r) {
        QPainterPath path;
        path.addEllipse(r.normalized());
        sketch_.Add(path, true);
    }
    void Polygon(bool closed) {
        // Parameter 0 is the point count; the points follow as x, y pairs, and Param(2 * count) is
        // the last y.
        const std::size_t count = UParam(0);
        if (count > 0) Param(2 * count);  // a damaged record says so first
        sketch_.CheckPoints(count);
        sketch_.Polygon(Points(1, count), closed);
    }
    void PolyPolygon() {
        const std::size_t polygons = UParam(0);
        // Parameter 0 is the polygon count, followed by one point count per polygon and then all
        // the points.
        std::size_t next = 1 + polygons;
        std::uint64_t points = 0;
        QPainterPath path;
        for (std::size_t p = 0; p < polygons; ++p) {
            const std::size_t count = UParam(1 + p);
            // One more element per polygon for its closing edge; the running total fails before
            // that polygon's points are read.
            points += count + 1;
            sketch_.CheckPoints(points);
            path.addPolygon(Points(next, count));
            path.closeSubpath();
            next += 2 * count;
        }
        sketch_.Add(path, true);
    }

    const ByteReader& in_;
    Sketch& sketch_;
    std::vector<std::optional<GdiObject>> objects_;
    FreeSlots freeSlots_;
    MetafileWork& work_;
    QPointF origin_;
    std::optional<QPointF> extent_;
    std::optional<QRectF> firstWindow_;
    std::size_t record_ = 0;
    std::size_t recordSize_ = 0;
};

// A placeable WMF is drawn at its bounding box; one without that header is read twice, the
// first time to find its frame (its first window, or the bounds of what it draws).
QImage DrawWmf(const ByteReader& in, int maxSide, MetafileWork& work) {
    const WmfLayout layout = ReadWmfLayout(in);
    QRectF frame;
    QSize size;
    if (layout.box) {
        // Placeable boxes are drawn at 96 pixels per inch: a box 1440 units wide at 1440 units per
        // inch becomes 96 pixels.
        const double scale = 96.0 / layout.unitsPerInch;
        frame = *layout.box;
        size =
            CheckedSize(std::abs(frame.width()) * scale, std::abs(frame.height()) * scale, maxSide);
    } else {
        Sketch measured(work);
        // With no slots, selects change nothing in this pass, and only geometry reaches the
        // bounds.
        WmfPlayer player(in, 0, measured, work);  // pens and brushes change no bounds
        player.PlayRecords(layout.firstRecord);
        // If the records set no window and draw nothing, the bounds are empty and CheckedSize
        // refuses the file.
        frame = player.FirstWindow().value_or(measured.Bounds());
        // Without a placeable header, one logical unit becomes one pixel.
        size = CheckedSize(std::abs(frame.width()), std::abs(frame.height()), maxSide);
    }
    Sketch painted(work, size, frame);
    // The second pass gets the full object table and adds its costs to the same work.
    WmfPlayer(in, layout.objects, painted, work).PlayRecords(layout.firstRecord);
    return painted.Finish();
}

// ---- EMF ----

// The EMF record types the reader plays.
enum EmfType : std::uint32_t {
    kEmfHeader = 1,
    kEmfPolygon = 3,
    kEmfPolyline = 4,
    kEmfPolyPolygon = 8,
    kEmfSetWindowExtEx = 9,
    kEmfSetWindowOrgEx = 10,
    kEmfSetViewportExtEx = 11,
    kEmfSetViewportOrgEx = 12,
    kEmfEof = 14,
    kEmfSetMapMode = 17,
    kEmfSetPolyFillMode = 19,
    kEmfMoveToEx = 27,
    kEmfSelectObject = 37,
    kEmfCreatePen = 38,
    kEmfCreateBrushIndirect = 39,
    kEmfDeleteObject = 40,
    kEmfEllipse = 42,
    kEmfRectangle = 43,
    kEmfRoundRect = 44,
    kEmfLineTo = 54,
    kEmfPolygon16 = 86,
    kEmfPolyline16 = 87,
    kEmfPolyPolygon16 = 91,
    kEmfExtCreatePen = 95,
};

constexpr std::uint32_t kEmfSignature = 0x464D4520;  // " EMF"
constexpr std::size_t kEmfHeaderBytes = 88;
// The count of handles in the EMF header.
constexpr std::size_t kEmfHandlesOffset = 56;
// An object index with this bit set names a stock object.
constexpr std::uint32_t kEmfStockObject = 0x80000000u;
constexpr std::uint32_t kMapModeIsotropic = 7;
constexpr std::uint32_t kMapModeAnisotropic = 8;

bool IsEmf(const ByteReader& in) {
    // An EMF opens with a header record (type 1) whose signature lies at byte 40.
    return in.has(0, 44) && in.u32(0) == kEmfHeader && in.u32(40) == kEmfSignature;
}

class EmfReader {
public:
    EmfReader(const ByteReader& in, int maxSide, MetafileWork& work)
        : in_(in), maxSide_(maxSide), work_(work) {}

    QImage Read() {
        if (!in_.has(0, kEmfHeaderBytes)) Fail(GERMAN_TEXT("platform", "Metadatei ist ungültig"));
        // The header's bounds at bytes 8 to 23 are inclusive, hence the + 1: bounds from (0, 0) to
        // (99, 49) give a 100 × 50 image.
        const QRectF bounds(QPointF(in_.i32(8), in_.i32(12)), QPointF(in_.i32(16), in_.i32(20)));
        const QSize size = CheckedSize(bounds.width() + 1, bounds.height() + 1, maxSide_);
        // Object indices are below the header's count of handles.
        objects_.resize(in_.u16(kEmfHandlesOffset));
        // The frame starts at the bounds' corner and has the image's size, so one device unit is
        // one pixel.
        Sketch sketch(work_, size, QRectF(bounds.topLeft(), QSizeF(size)));
        // sketch_ points at this local and is valid only while Read runs.
        sketch_ = &sketch;
        // The header record's size field at byte 4 is where the next record starts.
        ReadRecords(in_.u32(4));
        return sketch.Finish();
    }

private:
    void ReadRecords(std::size_t at) {
        while (in_.has(at, 8)) {
            const std::uint32_t type = in_.u32(at);
            const std::uint32_t size = in_.u32(at + 4);
            // Size is checked before the end-of-file test, so even a damaged end record fails.
            if (size < 8 || size % 4 != 0 || !in_.has(at, size)) Fail(kDamaged);
            if (type == kEmfEof) return;
            record_ = at;
            recordSize_ = size;
            Play(type);
            at += size;
        }
    }

    // Offsets are counted from the record's start; the 64-bit argument keeps offset + count × step
    // from wrapping.
    void Need(std::uint64_t bytes) const {
        if (bytes > recordSize_) Fail(kDamaged);
    }
    std::int32_t I32(std::size_t offset) const {
        Need(offset + 4);
        return in_.i32(record_ + offset);
    }
    std::uint32_t U32(std::size_t offset) const { return static_cast<std::uint32_t>(I32(offset)); }
    QPointF PointAt(std::size_t offset) const { return QPointF(I32(offset), I32(offset + 4)); }
    QRectF RectAt(std::size_t offset) const {
        return QRectF(PointAt(offset), PointAt(offset + 8)).normalized();
    }
    QColor ColorAt(std::size_t offset) const {
        Need(offset + 4);
        return ColorRef(in_, record_ + offset);
    }
    // Points of 32 or 16 bits each coordinate.
    QPolygonF Points(std::size_t offset, std::uint64_t count, bool small) const {
        const std::size_t step = small ? 4 : 8;
        // All points are checked before anything is reserved.
        Need(offset + count * step);
        QPolygonF points;
        points.reserve(count);
        for (std::size_t k = 0; k < count; ++k) {
            const std::size_t at = record_ + offset + k * step;
            points << (small ? QPointF(in_.i16(at), in_.i16(at + 2))
                             : QPointF(in_.i32(at), in_.i32(at + 4)));
        }
        return points;
    }

    void Play(std::uint32_t type) {
        switch (type) {
            case kEmfSetWindowExtEx:
                windowExtent_ = PointAt(8);
                UpdateTransform();
                break;
            case kEmfSetWindowOrgEx:
                windowOrigin_ = PointAt(8);
                UpdateTransform();
                break;
            case kEmfSetViewportExtEx:
                viewportExtent_ = PointAt(8);
                UpdateTransform();
                break;
            case kEmfSetViewportOrgEx:
                viewportOrigin_ = PointAt(8);
                UpdateTransform();
                break;
            case kEmfSetMapMode:
                mapMode_ = U32(8);
                UpdateTransform();
                break;
            case kEmfSetPolyFillMode:
                sketch_->fillRule = FillRule(U32(8));
                break;
            case kEmfMoveToEx:
                sketch_->position = PointAt(8);
                break;
            case kEmfLineTo:
                sketch_->LineTo(PointAt(8));
                break;
            case kEmfCreatePen:
                CreatePen();
                break;
            case kEmfExtCreatePen:
                CreateExtPen();
                break;
            case kEmfCreateBrushIndirect:
                CreateBrush();
                break;
            case kEmfSelectObject:
                Select(U32(8));
                break;
            case kEmfDeleteObject:
                if (const std::uint32_t index = U32(8); index < objects_.size())
                    objects_[index].reset();
                break;
            case kEmfEllipse:
                AddEllipse(RectAt(8));
                break;
            case kEmfRectangle:
                AddRect(RectAt(8), QPointF());
                break;
            case kEmfRoundRect:
                AddRect(RectAt(8), PointAt(24));
                break;
            case kEmfPolygon:
            case kEmfPolyline:
            case kEmfPolygon16:
            case kEmfPolyline16:
                Polyline(type);
                break;
            case kEmfPolyPolygon:
            case kEmfPolyPolygon16:
                PolyPolygon(type == kEmfPolyPolygon16);
                break;
            default:
                break;
        }
    }

    void UpdateTransform() {
        // Only these two modes use the extents, and both scale each axis by its own ratio. A
        // window extent of 1000 against a viewport extent of 100 gives a scale of 0.1, and with
        // window origin 500 and viewport origin 0, logical x 500 maps to device x 0.
        const bool scaled = mapMode_ == kMapModeIsotropic || mapMode_ == kMapModeAnisotropic;
        double sx = 1, sy = 1;
        // A zero window extent would divide by zero, so the scale stays 1.
        if (scaled && windowExtent_.x() != 0 && windowExtent_.y() != 0) {
            sx = viewportExtent_.x() / windowExtent_.x();
            sy = viewportExtent_.y() / windowExtent_.y();
        }
        sketch_->toDevice = QTransform(sx, 0, 0, sy, viewportOrigin_.x() - windowOrigin_.x() * sx,
                                       viewportOrigin_.y() - windowOrigin_.y() * sy);
    }

    // The slot of a new object; one whose index is beyond the handle table is lost.
    std::optional<GdiObject>* Slot(std::uint32_t index) {
        return index < objects_.size() ? &objects_[index] : nullptr;
    }
    void CreatePen() {
        // The object index is at 8, the style at 12, the width at 16 and the colour at 24.
        const QColor color = ColorAt(24);
        if (auto* slot = Slot(U32(8)))
            *slot = GdiObject{GdiObject::kPen, MakePen(U32(12), std::abs(I32(16)), color), {}};
    }
    void CreateExtPen() {
        // The index is at 8, the style at 28, the width at 32 with its top bit masked off, and the
        // colour at 40.
        const QColor color = ColorAt(40);
        const double width = U32(32) & 0x7FFFFFFF;
        if (auto* slot = Slot(U32(8)))
            *slot = GdiObject{GdiObject::kPen, MakePen(U32(28), width, color), {}};
    }
    void CreateBrush() {
        // The index is at 8, the style at 12, the colour at 16 and the hatch at 20.
        const QColor color = ColorAt(16);
        if (auto* slot = Slot(U32(8)))
            *slot = GdiObject{GdiObject::kBrush, {}, MakeBrush(U32(12), color, U32(20))};
    }
    void Select(std::uint32_t index) {
        if (index & kEmfStockObject) {
            // An unknown stock index changes nothing.
            if (auto stock = StockObject(index & ~kEmfStockObject)) sketch_->Select(*stock);
        } else if (index < objects_.size() && objects_[index]) {
            sketch_->Select(*objects_[index]);
        }
    }

    void AddRect(const QRectF& r, QPointF corner) {
        QPainterPath path;
        path.addRoundedRect(r, std::abs(corner.x()) / 2, std::abs(corner.y()) / 2);
        sketch_->Add(path, true);
    }
    void AddEllipse(const QRectF& r) {
        QPainterPath path;
        path.addEllipse(r);
        sketch_->Add(path, true);
    }
    void Polyline(std::uint32_t type) {
        const bool small = type == kEmfPolygon16 || type == kEmfPolyline16;
        const bool closed = type == kEmfPolygon || type == kEmfPolygon16;
        // The count at 24 follows the record's bounds at 8; the points start at 28.
        const std::uint32_t count = U32(24);
        Need(28 + std::uint64_t{count} * (small ? 4 : 8));  // a damaged record says so first
        sketch_->CheckPoints(count);
        sketch_->Polygon(Points(28, count, small), closed);
    }
    void PolyPolygon(bool small) {
        const std::uint64_t polygons = U32(24);
        // The polygon count at 24 and the total point count at 28 are followed by one count per
        // polygon from 32, and then all the points.
        Need(32 + polygons * 4);
        std::size_t next = 32 + polygons * 4;
        std::uint64_t points = 0;
        QPainterPath path;
        for (std::size_t p = 0; p < polygons; ++p) {
            const std::uint32_t count = U32(32 + p * 4);
            // One more element per polygon for its closing edge.
            points += std::uint64_t{count} + 1;
            sketch_->CheckPoints(points);
            path.addPolygon(Points(next, count, small));
            path.closeSubpath();
            next += std::size_t{count} * (small ? 4 : 8);
        }
        sketch_->Add(path, true);
    }

    const ByteReader& in_;
    const int maxSide_;
    MetafileWork& work_;
    Sketch* sketch_ = nullptr;
    std::vector<std::optional<GdiObject>> objects_;
    // Mode 1 scales nothing; UpdateTransform uses the origins only.
    std::uint32_t mapMode_ = 1;
    QPointF windowOrigin_, windowExtent_{1, 1}, viewportOrigin_, viewportExtent_{1, 1};
    std::size_t record_ = 0;
    std::uint64_t recordSize_ = 0;
};

}  // namespace

QImage DrawMetafile(Bytes file, int maxSide, MetafileWork* work) {
    // Costs are counted even when the caller passes no MetafileWork.
    MetafileWork unused;
    MetafileWork& counted = work ? *work : unused;
    const ByteReader in(file);
    // Anything without an EMF header is read as a WMF, and ReadWmfLayout refuses it if its header
    // does not match.
    if (IsEmf(in)) return EmfReader(in, maxSide, counted).Read();
    return DrawWmf(in, maxSide, counted);
}

}  // namespace pictures
