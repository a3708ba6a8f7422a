#pragma once
// The source picture of magnetlinse-render.

#include <QString>

#include "platform/picture.h"

// "sample1" and "sample2" name the carried sample pictures; anything else is a picture file,
// read the way the program reads an own picture.  Throws base::Error.
platform::Picture LoadSourcePicture(const QString& path);
