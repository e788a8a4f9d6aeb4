// Feeds arbitrary bytes to the BMP reader as a file: opens it, reads it as a
// packed bitmap and loads a header and a bitmap from that, then loads the
// file as a bitmap and draws it at the screen's depth. Any crash, hang or
// out-of-bounds read is a find.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/ImageFileInput.h"
#include "lib/imaging/BmpFileCLASS.h"
#include "lib/imaging/DdbCLASS.h"
#include "lib/imaging/DibCLASS.h"
#include "lib/imaging/DibHeaderCLASS.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string name = fuzz::WriteImageInput(data, size);
    BmpFileCLASS      bmp;
    if (bmp.Open(FileSpecCLASS(name.c_str()), FileCLASS::Mode_Read) == FALSE)
        return 0;
    std::vector<BYTE> packed(bmp.GetBitmapBytes());
    if (bmp.ReadBitmap(packed) == FALSE)
        return 0;
    std::string    error;
    DibHeaderCLASS dhdr(DibHeaderCLASS::NoBlockTag{});
    if (dhdr.Load(packed, error))
        (void)dhdr.SetColorMask(DibHeaderCLASS::RgbMask_Default);
    (void)DibHeaderCLASS::CheckPacked(packed, error);
    DibCLASS fromPacked;
    (void)fromPacked.Load(packed, PaletteCLASS());
    DibCLASS dib;
    if (dib.Load(FileSpecCLASS(name.c_str()))) {
        DdbCLASS ddb;
        (void)ddb.Load(dib);
    }
    return 0;
}
