#pragma once
// The source picture of magnetlinse-render.

#include <string>

#include "platform/picture.h"

// "sample1" and "sample2" name the carried sample pictures; anything else is a picture file,
// named by the bytes the system takes, read the way the program reads an own picture.  Throws
// base::Error.
platform::Picture LoadSourcePicture(const std::string& path);
