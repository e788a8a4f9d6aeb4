// Feeds arbitrary bytes to the palette-file reader (a RIFF "PAL " form or a
// BMP colour table). Any crash, hang or out-of-bounds read is a find.

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/ImageFileInput.h"
#include "lib/imaging/LogPaletteCLASS.h"
#include "lib/imaging/PaletteFile.h"
#include "lib/platform/FileSpecCLASS.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string name = fuzz::WriteImageInput(data, size);
    LogPaletteCLASS   lpal;
    std::string       error;
    (void)qfReadPaletteFile(FileSpecCLASS(name.c_str()), lpal, error);
    return 0;
}
