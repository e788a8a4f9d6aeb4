#pragma once

#include <string>

#include "lib/core/Types.h"

class FileCLASS;
class FileSpecCLASS;
class LogPaletteCLASS;

// Palette files come in two forms. A BMP file ("BM") gives its colour table:
// each entry (blue, green, red, reserved) becomes (red, green, blue, flags 0).
// A RIFF form gives the record in its first "data" chunk:
//
//   offset  size  field
//   0       4     "RIFF"
//   4       4     bytes that follow
//   8       4     form type "PAL "
//   12      ...   chunks: id, size, data, a pad byte after an odd size
//   data chunk:   version (2), entry count n >= 1 (2), n x red, green,
//                 blue, flags
//
// Each reads the file into the record; FALSE, with the record unchanged and
// the reason in error, for a file of neither form or one that breaks a rule.
Boolean qfReadPaletteFile(const FileSpecCLASS& fs, LogPaletteCLASS& lpal, std::string& error);
// The RIFF form from an open file (borrowed, read from its start).
Boolean qfReadRiffPalette(FileCLASS& file, LogPaletteCLASS& lpal, std::string& error);
