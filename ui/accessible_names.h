#pragma once
// What a screen reader says of the window's controls: a name for each control (a button's or
// box's own text) and, where that is not enough, a description; the views describe the lens as
// it stands.

class LensSettings;
class ResultView;
class QWidget;

// Names every control of window by its object name.
void NameControls(QWidget* window);

// Keeps the accessible descriptions of the left view (the lens position) and the right view
// (the focal length and lens position of the view shown) up to date.
void DescribeViews(const LensSettings& settings, const ResultView& resultView, QWidget* leftView,
                   QWidget* rightView);
