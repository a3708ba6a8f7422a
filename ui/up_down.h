#pragma once
// A horizontal up-down control: two arrow buttons side by side that move a position by one
// within a range.  The left arrow moves it down, the right arrow up.  A press is reported only
// when it changed the position, so pressing an arrow at the end of the range reports nothing.
// Holding an arrow repeats its step, first after kFirstRepeatMs, then every kRepeatMs, and
// each repeat is reported like a press.  With the keyboard focus, the arrow keys step it.

#include <QWidget>

class QTimer;
class QToolButton;

class UpDown : public QWidget {
    Q_OBJECT
public:
    enum class Arrow { Down, Up };
    static constexpr int kFirstRepeatMs = 400;
    static constexpr int kRepeatMs = 100;

    UpDown(int minimum, int maximum, int position, QWidget* parent = nullptr);

    int minimum() const { return minimum_; }
    int maximum() const { return maximum_; }
    int position() const { return position_; }
    void setPosition(int position);

    QToolButton* downArrow() const { return down_; }
    QToolButton* upArrow() const { return up_; }
    // Runs while an arrow is held; each timeout is one repeated step.
    QTimer* repeatTimer() const { return repeat_; }

signals:
    void clicked(UpDown::Arrow arrow);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void step(Arrow arrow);
    void hold(Arrow arrow);
    void repeatHeldStep();

    int minimum_;
    int maximum_;
    int position_;
    QToolButton* down_;
    QToolButton* up_;
    QTimer* repeat_;
    Arrow held_ = Arrow::Up;
};
