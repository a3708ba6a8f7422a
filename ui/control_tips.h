#pragma once
// The tool tips of the window's controls: what each does, and what a newcomer may not guess
// (that "Brennweite" is a relative lens strength, why the slider waits for live mode).

class QWidget;

// Gives each control of window its tip, found by the control's object name.
void GiveControlTips(QWidget* window);
