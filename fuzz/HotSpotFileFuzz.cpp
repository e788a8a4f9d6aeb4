// Feeds arbitrary bytes to the hot-spot rectangle reader, then sorts what it
// read as a movie would keep it. Any crash, hang or out-of-bounds read is a
// find.

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/ImageFileInput.h"
#include "lib/platform/FileSpecCLASS.h"
#include "lib/platform/RectBlockFileCLASS.h"
#include "lib/platform/RectBlockListCLASS.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string  name = fuzz::WriteImageInput(data, size);
    RectBlockFileCLASS file;
    RectBlockListCLASS list;
    if (!file.Open(FileSpecCLASS(name.c_str())) || !file.Read(list))
        return 0;
    RectBlockListCLASS sorted;
    sorted += list;
    return 0;
}
