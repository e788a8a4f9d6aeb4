#include <gtest/gtest.h>

#include <string>

#include "lib/imaging/DibCLASS.h"
#include "lib/platform/FileCLASS.h"
#include "tests/imaging/ImagingTestSupport.h"
#include "tests/platform/PlatformHost.h"

// Inputs the fuzzing harnesses found, kept as files: each is refused
// cleanly, naming the field.
namespace {

struct Find {
    const char* file;
    const char* field;
};

TEST(ImagingFuzzFinds, EachFileIsRefusedNamingTheField)
{
    const Find finds[] = {
        // 86 bytes claiming 12803 x 3585 pixels: every load took seconds.
        {"huge-picture-in-86-bytes.bmp", "pixel bytes"},
    };
    platformtest::PlatformHost  host;
    const imagingtest::GdiScope gdi;
    for (const Find& find : finds) {
        SCOPED_TRACE(find.file);
        const std::string bytes =
            testsupport::ReadFileBytes(std::string(SKYLOOM_SOURCE_DIR) + "/tests/imaging/fixtures/" + find.file);
        ASSERT_FALSE(bytes.empty());
        host.WriteC("find.bmp", bytes);
        DibCLASS dib;
        EXPECT_FALSE(dib.Load(FileSpecCLASS("C:\\find.bmp")));
        EXPECT_NE(dib.GetError().find(find.field), std::string::npos) << dib.GetError();
    }
}

}  // namespace
