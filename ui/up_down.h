#pragma once
// A horizontal up-down control: two arrow buttons side by side that move a position by one
// within a range.  The left arrow moves it down, the right arrow up.  A press is reported only
// when it changed the position, so pressing an arrow at the end of the range reports nothing.

#include <QWidget>

class QToolButton;

class UpDown : public QWidget {
    Q_OBJECT
public:
    enum class Arrow { Down, Up };

    UpDown(int minimum, int maximum, int position, QWidget* parent = nullptr);

    int minimum() const { return minimum_; }
    int maximum() const { return maximum_; }
    int position() const { return position_; }
    void setPosition(int position);

    QToolButton* downArrow() const { return down_; }
    QToolButton* upArrow() const { return up_; }

signals:
    void clicked(UpDown::Arrow arrow);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void step(Arrow arrow);

    int minimum_;
    int maximum_;
    int position_;
    QToolButton* down_;
    QToolButton* up_;
};
