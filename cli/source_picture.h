#pragma once
// The source picture of magnetlinse-render.

#include <QString>

#include "platform/picture.h"

// "sample1" and "sample2" name the carried sample pictures; anything else is a picture file,
// read the way the program reads an own picture: as "Bild laden" reads a typed path, or with
// fit, as the window opens a picture by Ctrl+O (any kind and size, fitted into 600 x 600).
// Throws base::Error.
platform::Picture LoadSourcePicture(const QString& path, bool fit = false);
