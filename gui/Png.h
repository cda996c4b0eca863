// Writing pictures to PNG files, for looking at what a form or a control shows (tests and
// tools only; the plug-ins never link it).
#pragma once

#include <string>

#include "Bitmap.h"

class TForm;

// Writes the bitmap as an 8-bit RGB PNG (an RGBA one for 32 bits); answers false on failure.
bool WritePng(const std::string& path, const TBitmap& bitmap);
// Writes what the form's frame buffer holds.
bool WritePng(const std::string& path, const TForm& form);
// Writes the given area of the form, magnified by an integer factor (1 for 100 %).
bool WritePng(const std::string& path, const TForm& form, const TRect& area, int scale = 1);
