#pragma once
// The two sample pictures the program carries (resources/sample1.bmp and sample2.bmp, made by
// tools/make_sample_pictures.cpp): 600 × 600 bitmaps, the first 8 bits per pixel with a grey
// palette (graph paper with the word "LINSE"), the second 24 bits per pixel (a photograph in
// a black border).

#include "pictures/picture.h"

namespace pictures {

// The resource path of sample picture 1 or 2, e.g. ":/pictures/sample1.bmp".
QString SamplePicturePath(int number);

// Decodes sample picture 1 or 2 with the program's own bitmap reader.
Picture LoadSamplePicture(int number);

}  // namespace pictures
