#pragma once

#include <cstddef>

// The chooser's pictures, one pixel to a pixel, as their pixels (8-bit red, green and blue, row
// by row): written at build time from their files, so that showing them needs none of Qt's
// image plugins, whose loading the first call would wait for.
struct BuiltPicture
{
    const char *name; // the form's name for it
    int width;
    int height;
    const unsigned char *rgb;
};
extern const BuiltPicture builtPictures[];
extern const std::size_t builtPictureCount;
