#pragma once
// A small dialog whose window manager would cut its title ("Anima…ichern") is made wide enough
// to hold it.

class QWidget;

// Makes dialog at least as wide as its title needs beside the title bar's buttons.
void KeepTitleWhole(QWidget* dialog);
