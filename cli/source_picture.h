#pragma once
// The source picture of magnetlinse-render.

#include <string>

#include "pictures/picture.h"

// "sample1" and "sample2" name the carried sample pictures; anything else is a picture file,
// named by the bytes the system takes, read the way the program reads an own picture: as "Bild
// laden" reads a typed path (a .bmp file; any other name is refused with a message that names
// --fit), or with fit, as the window opens a picture by Ctrl+O (any kind and size, fitted into
// 600 x 600).  Throws base::Error.
pictures::Picture LoadSourcePicture(const std::string& path, bool fit = false);
