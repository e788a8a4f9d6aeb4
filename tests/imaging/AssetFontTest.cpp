#include <gtest/gtest.h>

#include "gamedata/SLAssetRefCLASS.h"
#include "host/raster/Gdi.h"
#include "lib/imaging/FontCLASS.h"

// The asset reference's font readers are templates over the caller's font
// type, because the font class lives in a layer above the game data. They
// are made here for the real font class, so that a change of the font class
// that they no longer fit breaks this build.
template FontCLASS& SLAssetRefCLASS::GetFont<FontCLASS>(FontCLASS& fnt) const;
template void       SLAssetRefCLASS::AppendFont<FontCLASS>(const FontCLASS& fnt);

namespace {

// What GetFont answers in the caller's font: the font made from 0 replaces
// whatever the font held.
TEST(AssetFont, TheDefaultFontReplacesALoadedOne)
{
    host::raster::ResetGdi();
    FontCLASS fnt;
    ASSERT_TRUE(fnt.Load(FontCLASS::Font_Helvetica, 52, TRUE, TRUE, FontCLASS::FontCharSet_ASCII));
    fnt = FontCLASS(0);
    EXPECT_FALSE(fnt.IsLoaded());
    EXPECT_EQ(fnt.GetCharSet(), 0u);
    EXPECT_FALSE(fnt.IsBold());
    EXPECT_FALSE(fnt.IsItalic());
    host::raster::ResetGdi();
}

}  // namespace
