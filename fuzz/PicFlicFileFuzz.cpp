// Feeds arbitrary bytes to the picture-flic reader: the index, every
// picture and the whole frame table. Any crash, hang or out-of-bounds read
// is a find.

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/ImageFileInput.h"
#include "lib/display/PicFlicCLASS.h"
#include "lib/display/PicFlicFileCLASS.h"
#include "lib/platform/FileCLASS.h"
#include "lib/platform/FileSpecCLASS.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string name = fuzz::WriteImageInput(data, size);
    PicFlicFileCLASS  pff;
    if (!pff.Open(FileSpecCLASS(name.c_str()), FileCLASS::Mode_Read))
        return 0;
    const ULONG ulCount = pff.GetCount();
    for (ULONG i = 0; i < ulCount; ++i) {
        const BitSurfaceCLASS bsrf = pff.ReadPicture(i);
        (void)bsrf.GetRect();
        (void)pff.GetDuration(i);
    }
    PicFlicCLASS pflic;
    (void)pff.Read(pflic);
    return 0;
}
