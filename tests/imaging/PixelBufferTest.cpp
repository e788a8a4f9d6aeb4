#include <gtest/gtest.h>

#include "lib/core/AssetFormatCLASS.h"
#include "lib/imaging/PixelBufferCLASS.h"
#include "lib/platform/FileCLASS.h"
#include "lib/platform/FileSpecCLASS.h"
#include "lib/platform/ResourceTypeCLASS.h"
#include "tests/platform/PlatformHost.h"

namespace {

TEST(PixelBuffer, KindOfBufferForAFormat)
{
    struct Row {
        ULONG      format;
        PixBufType kind;
    };
    const Row rows[] = {
        {AssetFormatCLASS::AForm_BMP, PixBuf_Dib},
        {AssetFormatCLASS::AForm_ImageResource, PixBuf_Dib},
        {AssetFormatCLASS::AForm_PICT, PixBuf_GWorld},
        {AssetFormatCLASS::AForm_Unknown, PixBuf_GWorld},
    };
    for (const Row& row : rows)
        EXPECT_EQ(PixelBufferCLASS::GetSurfaceTypeFor(AssetFormatCLASS(row.format)), row.kind) << row.format;
    // The resource overload must agree with the format overload for the format the resource type
    // maps to, so the two cannot drift apart.
    const ResourceTypeCLASS bitmap(ResourceTypeCLASS::RType_Bitmap);
    EXPECT_EQ(PixelBufferCLASS::GetSurfaceTypeFor(bitmap),
              PixelBufferCLASS::GetSurfaceTypeFor(AssetFormatCLASS(bitmap.GetAssetFormat())));
}

TEST(PixelBuffer, KindOfBufferForAnOpenFileByLoadMode)
{
    platformtest::PlatformHost host;
    // A BMP's first bytes: "BM", then a 40-byte header size at offset 14.
    std::string bmp(64, '\0');
    bmp[0] = 'B';
    bmp[1] = 'M';
    bmp[14] = 40;
    host.WriteC("picture.bmp", bmp);
    // The same bytes under both names, so a differing answer can come only from the name or the
    // mode.
    host.WriteC("picture.dat", bmp);
    struct Row {
        const char* name;
        ULONG       mode;
        PixBufType  kind;
    };
    const Row rows[] = {
        {"C:\\picture.bmp", 0, PixBuf_Dib},     // by the name
        {"C:\\picture.dat", 0, PixBuf_GWorld},  // the name says nothing
        {"C:\\picture.dat", 1, PixBuf_Dib},     // then the first bytes
        {"C:\\picture.bmp", 2, PixBuf_GWorld},  // PICT
        {"C:\\picture.dat", 3, PixBuf_Dib},     // BMP
        {"C:\\picture.bmp", 7, PixBuf_GWorld},  // PICT
    };
    for (const Row& row : rows) {
        FileCLASS file;
        ASSERT_TRUE(file.Open(FileSpecCLASS(row.name), FileCLASS::Mode_Read)) << row.name;
        // Modes 2 and 7 give a GWorld although both the name and the bytes of picture.bmp say BMP.
        EXPECT_EQ(PixelBufferCLASS::GetSurfaceTypeFor(file, row.mode), row.kind) << row.name << " mode " << row.mode;
    }
}

}  // namespace
