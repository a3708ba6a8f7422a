/*
 * Draws and drives the horizontal up-down control. Two ArrowButton children split its width.
 * Pressing one steps once and starts the repeat timer, which release stops. The arrow keys use the
 * same step, which clamps the position and emits clicked only on a real change. The buttons never
 * take focus, so the UpDown holds it and asks both buttons to repaint their share of the focus
 * frame when it gains or loses it.
 */
#include "ui/up_down.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>
#include <QStyleOptionToolButton>
#include <QStylePainter>
#include <QTimer>
#include <QToolButton>
#include <algorithm>

namespace {

// An arrow button whose triangle fills most of its height, so that it can be seen from afar.
// While the up-down has the keyboard focus, each arrow draws its part of the focus frame.
class ArrowButton : public QToolButton {
public:
    ArrowButton(Qt::ArrowType type, QWidget* upDown) : QToolButton(upDown) {
        setArrowType(type);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QStylePainter painter(this);
        QStyleOptionToolButton bevel;
        initStyleOption(&bevel);
        // The bevel is drawn without the style's arrow, so only the triangle painted below shows.
        bevel.arrowType = Qt::NoArrow;
        painter.drawComplexControl(QStyle::CC_ToolButton, bevel);
        DrawTriangle(painter);
        if (parentWidget()->hasFocus()) DrawFocusPart(painter);
    }

private:
    void DrawTriangle(QPainter& painter) const {
        // The triangle is the button's height less 3 pixels top and bottom, and as deep from tip
        // to base: a 24-pixel button gives an 18-pixel triangle whose tip lies 9 pixels from the
        // centre.
        const QRectF area = QRectF(rect()).adjusted(0, 3, 0, -3);
        const qreal half = area.height() / 2;
        const QPointF centre = area.center() + (isDown() ? QPointF(1, 1) : QPointF());
        const qreal tip = arrowType() == Qt::LeftArrow ? -half : half;
        const QPointF corners[] = {centre + QPointF(tip, 0), centre + QPointF(-tip, -half),
                                   centre + QPointF(-tip, half)};
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                                         QPalette::ButtonText));
        painter.drawPolygon(corners, 3);
    }

    // The focus frame goes round the whole up-down; this button draws the part over itself.
    void DrawFocusPart(QPainter& painter) const {
        QStyleOptionFocusRect focus;
        focus.initFrom(parentWidget());
        // Translating by -pos() puts the parent's rect into this button's coordinates, so the
        // right button, at x = half, sees the frame start left of itself and draws only its right
        // part; the frame is inset by 2 pixels.
        focus.rect = parentWidget()->rect().translated(-pos()).adjusted(2, 2, -2, -2);
        painter.setRenderHint(QPainter::Antialiasing, false);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
};

}  // namespace

UpDown::UpDown(int minimum, int maximum, int position, QWidget* parent)
    : QWidget(parent),
      minimum_(minimum),
      maximum_(maximum),
      position_(std::clamp(position, minimum, maximum)),
      down_(new ArrowButton(Qt::LeftArrow, this)),
      up_(new ArrowButton(Qt::RightArrow, this)),
      repeat_(new QTimer(this)) {
    setFocusPolicy(Qt::TabFocus);
    connect(down_, &QToolButton::pressed, this, [this] { hold(Arrow::Down); });
    connect(up_, &QToolButton::pressed, this, [this] { hold(Arrow::Up); });
    for (QToolButton* arrow : {down_, up_})
        connect(arrow, &QToolButton::released, repeat_, &QTimer::stop);
    connect(repeat_, &QTimer::timeout, this, &UpDown::repeatHeldStep);
}

void UpDown::setPosition(int position) { position_ = std::clamp(position, minimum_, maximum_); }

void UpDown::resizeEvent(QResizeEvent*) {
    const int half = width() / 2;
    down_->setGeometry(0, 0, half, height());
    // The right button takes the odd pixel: a width of 51 gives 25 and 26.
    up_->setGeometry(half, 0, width() - half, height());
}

void UpDown::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Left:
        case Qt::Key_Down:
            step(Arrow::Down);
            break;
        case Qt::Key_Right:
        case Qt::Key_Up:
            step(Arrow::Up);
            break;
        default:
            QWidget::keyPressEvent(event);
    }
}

void UpDown::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    down_->update();
    up_->update();
}

void UpDown::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    down_->update();
    up_->update();
}

void UpDown::step(Arrow arrow) {
    const int before = position_;
    // At an end the clamp returns the same position, so no signal goes out: at maximum 10, Up
    // gives 11, clamped back to 10, equal to before.
    setPosition(position_ + (arrow == Arrow::Up ? 1 : -1));
    if (position_ != before) emit clicked(arrow);
}

void UpDown::hold(Arrow arrow) {
    held_ = arrow;
    step(arrow);
    // The first timeout waits kFirstRepeatMs; repeatHeldStep then sets kRepeatMs for all later
    // ones.
    repeat_->start(kFirstRepeatMs);
}

void UpDown::repeatHeldStep() {
    repeat_->setInterval(kRepeatMs);
    step(held_);
}
