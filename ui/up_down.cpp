#include "ui/up_down.h"

#include <QToolButton>
#include <algorithm>

namespace {

QToolButton* MakeArrow(Qt::ArrowType type, QWidget* parent) {
    auto* arrow = new QToolButton(parent);
    arrow->setArrowType(type);
    arrow->setFocusPolicy(Qt::NoFocus);
    return arrow;
}

}  // namespace

UpDown::UpDown(int minimum, int maximum, int position, QWidget* parent)
    : QWidget(parent),
      minimum_(minimum),
      maximum_(maximum),
      position_(std::clamp(position, minimum, maximum)),
      down_(MakeArrow(Qt::LeftArrow, this)),
      up_(MakeArrow(Qt::RightArrow, this)) {
    connect(down_, &QToolButton::clicked, this, [this] { step(Arrow::Down); });
    connect(up_, &QToolButton::clicked, this, [this] { step(Arrow::Up); });
}

void UpDown::setPosition(int position) { position_ = std::clamp(position, minimum_, maximum_); }

void UpDown::resizeEvent(QResizeEvent*) {
    const int half = width() / 2;
    down_->setGeometry(0, 0, half, height());
    up_->setGeometry(half, 0, width() - half, height());
}

void UpDown::step(Arrow arrow) {
    const int before = position_;
    setPosition(position_ + (arrow == Arrow::Up ? 1 : -1));
    if (position_ != before) emit clicked(arrow);
}
