// Feeds arbitrary bytes to the picture player as picture data, drawing into
// a 32-bit and (scaled) a 16-bit map and asking its depth, and to the
// picture-file reader as a file, drawing what it loads. Any crash, hang or
// out-of-bounds read is a find.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "fuzz/ImageFileInput.h"
#include "host/quickdraw/PictureDraw.h"
#include "lib/imaging/PictCLASS.h"
#include "lib/platform/FileSpecCLASS.h"
#include "lib/platform/RegionCLASS.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::byte> picture(reinterpret_cast<const std::byte*>(data), size);
    host::raster::PixelMap           deep, shallow;
    if (!deep.Create(48, 48, host::raster::PixelFormat::BGRA_32) ||
        !shallow.Create(17, 13, host::raster::PixelFormat::RGB_565_LE))
        return 0;
    host::PictureResult result;
    (void)host::DrawPicture(picture, &deep, deep.Bounds(), nullptr, result);
    const host::Region trim(host::RECT{2, 1, 15, 12});
    (void)host::DrawPicture(picture, &shallow, host::RECT{-3, -2, 20, 30}, &trim, result);
    (void)host::DrawPicture(picture, nullptr, deep.Bounds(), nullptr, result);

    const std::string name = fuzz::WriteImageInput(data, size);
    PictCLASS         pict;
    if (pict.Load(FileSpecCLASS(name.c_str()))) {
        (void)pict.GetBpp();
        (void)pict.BlastTo(deep, pict.GetRect(), RectCLASS(0, 0, 48, 48), ClipCLASS());
    }
    return 0;
}
