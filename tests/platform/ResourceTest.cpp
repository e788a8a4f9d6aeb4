/*
 * Builds a small resource library with the windres toolchain and reads its numbered texts and raw
 * bytes back through the platform classes, then feeds the same reader missing and malformed
 * libraries. The fixture lays the library down under the test host's C drive, and the first test
 * opens it there by its DOS-style path. One TextResourceCLASS supplies the module handle that
 * WinResourceCLASS then uses for its lookups. The last test needs neither host nor library: it
 * checks a table that turns resource type numbers and character codes into kinds, formats and
 * asset types.
 */
#include <gtest/gtest.h>

#include <string>

#include "lib/platform/PlatformText.h"
#include "lib/platform/ResourceTypeCLASS.h"
#include "lib/platform/TextResourceCLASS.h"
#include "lib/platform/WinResourceCLASS.h"
#include "tests/support/PeWriter.h"
#include "tests/support/Windres.h"
#include "tests/platform/PlatformHost.h"

namespace {

// GoogleTest constructs the fixture anew for each test, so the library is built again every time,
// also for the test that never opens it.
class ResourceTest : public ::testing::Test {
protected:
    // A constructor cannot use the ASSERT macros, which return from the function. The outcome is
    // therefore kept in built, and the test that needs the library asserts it.
    ResourceTest()
    {
        // The ids are chosen for the lookup: string tables are stored in blocks of 16, so 1 and 2
        // share block 1 while 20 lies in block 20 / 16 + 1 = 2. The 300 characters of text 2
        // exceed what a read returns.
        const std::string script = "STRINGTABLE\nBEGIN\n"
                                   "  1 \"Disc not found\"\n"
                                   "  2 \"" +
                                   std::string(300, 'x') + "\"\n"
                                                           "  20 \"Twenty\"\n"
                                                           "END\n"
                                                           "5 RCDATA { \"font bytes\" }\n";
        std::filesystem::create_directories(host.C("Game"));
        built = petest::BuildWithWindres(host.C("Game"), "slE", script, library);
    }
    // Declared first, so the drive exists before the constructor body writes to it and goes away
    // after the other members.
    platformtest::PlatformHost host;
    std::filesystem::path      library;
    bool                       built = false;
};

TEST_F(ResourceTest, ReadsNumberedTextsOfAToolchainBuiltLibrary)
{
    ASSERT_TRUE(built) << "x86_64-w64-mingw32-windres and -ld are needed (scripts/install-deps.sh)";
    TextResourceCLASS texts;
    // The folder was created as "Game" and is opened here as "GAME", so this also covers lookup
    // that ignores case.
    ASSERT_TRUE(texts.Open(FileSpecCLASS("C:\\GAME\\SLE.DLL"))) << qfToStd(texts.GetOpenError());
    StrCLASS text;
    EXPECT_TRUE(texts.ReadText(1, text));
    EXPECT_EQ(qfToStd(text), "Disc not found");
    // Cutting a text short still counts as success: the answer is TRUE although 46 of the 300
    // characters are lost.
    EXPECT_TRUE(texts.ReadText(2, text));
    EXPECT_EQ(qfToStd(text), std::string(254, 'x')) << "cut at 254 characters";
    EXPECT_EQ(qfToStd(texts.ReadText(20)), "Twenty");
    // Id 3 falls in the same block as 1 and 2 but has no text. The call answers FALSE and also
    // empties the string, which still held the text read before.
    EXPECT_FALSE(texts.ReadText(3, text));
    EXPECT_TRUE(text.IsEmpty());
    {
        // The form that returns the text has no way to answer FALSE, so a missing id raises one
        // assertion and yields an empty string. The expression is compared literally, so renaming
        // the arguments inside that form breaks this test.
        testsupport::ExpectAsserts asserts;
        EXPECT_TRUE(texts.ReadText(4).IsEmpty());
        ASSERT_EQ(asserts.Count(), 1u);
        EXPECT_EQ(asserts.Reports()[0].expression, "ReadText(ulResourceID,scResource)");
    }

    WinResourceCLASS raw;
    // The arguments are the resource id, the type and the module; type 10 is RCDATA in Win32.
    const BYTE*      p = raw.Load(5, 10, texts.GetModule());
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p, raw.GetResourcePtr());
    EXPECT_TRUE(raw.IsLoaded());
    // The expected 10 is the length of "font bytes" and has nothing to do with the type number
    // beside it.
    EXPECT_EQ(raw.GetBytes(5, 10, texts.GetModule()), 10u);
    // RCDATA strings carry no terminating zero, so the length must be given explicitly.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(p), 10), "font bytes");
    EXPECT_NE(raw.Find(5, 10, texts.GetModule()), 0u);
    EXPECT_EQ(raw.Find(6, 10, texts.GetModule()), 0u);
    EXPECT_EQ(raw.GetBytes(65535, 10, texts.GetModule()), 0u);
    // A failed Load also drops the resource held from the earlier one, which is why IsLoaded turns
    // FALSE next.
    EXPECT_EQ(raw.Load(5, 10, 0), nullptr) << "the program's own module has no such resource";
    EXPECT_FALSE(raw.IsLoaded());

    // From here texts reads from the program's own strings instead of the opened library.
    texts.SetAppModule();
    host.scoped.Strings().Add(1, 7, "own text");
    EXPECT_EQ(qfToStd(texts.ReadText(7)), "own text");
}

TEST_F(ResourceTest, RefusesMissingAndHostileLibraries)
{
    // One reader goes through all three refusals, so a failed Open must leave it fit for another
    // try.
    TextResourceCLASS texts;
    EXPECT_FALSE(texts.Open(FileSpecCLASS("C:\\Game\\missing.dll")));
    EXPECT_EQ(texts.GetModule(), 0u);
    StrCLASS text;
    EXPECT_FALSE(texts.ReadText(1, text));

    petest::Layout layout;
    // Type 6 is a string table, and block 1 starts at id 0, so the empty text is id 0 and "one" is
    // id 1.
    auto           bytes = petest::Build({{6, 1, petest::TextBlock({"", "one"})}}, layout);
    // In a PE data entry the size field follows the 4-byte offset. Setting it to 0x7FFFFFFF claims
    // far more data than the file holds, and Open has to notice this before anything is read.
    petest::Put32(bytes, layout.dataEntries[0] + 4, 0x7FFFFFFF);
    host.WriteC("Game/bad.dll", std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    EXPECT_FALSE(texts.Open(FileSpecCLASS("C:\\Game\\bad.dll")));
    EXPECT_NE(qfToStd(texts.GetOpenError()).find("resource data size"), std::string::npos)
        << qfToStd(texts.GetOpenError());
    // The first two bytes are not "MZ", so this file fails at the DOS header, earlier than the one
    // above.
    host.WriteC("Game/text.dll", "not a library at all");
    EXPECT_FALSE(texts.Open(FileSpecCLASS("C:\\Game\\text.dll")));
    EXPECT_NE(qfToStd(texts.GetOpenError()).find("DOS signature"), std::string::npos);
}

TEST(ResourceType, MapsValuesToKindsFormatsAndAssetTypes)
{
    using RT = ResourceTypeCLASS;
    struct Case {
        ULONG            value;
        RT::ResourceKind kind;
        ULONG            format;
        ULONG            assetType;
    };
    // Several values may share a kind, such as 1 and 'crsr' for the cursor. Zero and the unlisted
    // 12345 both fall back to the unknown kind with format 31 and asset type 5.
    const Case cases[] = {
        {1, RT::RType_Cursor, 6, 2},
        {RT::FourCC("crsr"), RT::RType_Cursor, 6, 2},
        {RT::FourCC("ICON"), RT::RType_Icon, 12, 2},
        {RT::FourCC("acur"), RT::RType_Icon, 12, 2},
        {7, RT::RType_Font, 7, 4},
        {RT::FourCC("FOND"), RT::RType_Font, 7, 4},
        {RT::ThreeCC("PAT"), RT::RType_Pattern, 16, 2},
        {RT::FourCC("PICT"), RT::RType_Bitmap, 13, 2},
        {RT::ThreeCC("snd"), RT::RType_Sound, 25, 0},
        {RT::ThreeCC("STR"), RT::RType_String, 26, 4},
        {RT::FourCC("TEXT"), RT::RType_String, 26, 4},
        {RT::FourCC("clut"), RT::RType_Palette, 17, 2},
        {0, RT::RType_Unknown, 31, 5},
        {12345, RT::RType_Unknown, 31, 5},
    };
    for (const auto& c : cases) {
        RT type(c.value);
        EXPECT_EQ(type.GetResourceType(), c.kind) << c.value;
        EXPECT_EQ(type.GetAssetFormat(), c.format) << c.value;
        EXPECT_EQ(type.GetAssetType(), c.assetType) << c.value;
        // The original value is kept and not replaced by the kind's usual number: 7 classifies as
        // a font and still reads back as 7.
        EXPECT_EQ(type.MacGetResourceType(), c.value);
    }
    // Indexed by the kind's enum value, with 0 where a kind has no number. Going from value to
    // kind and back need not return the same number: 7 is a font, but the font kind gives 8.
    const ULONG kinds[9] = {1, 3, 8, 0, 2, 0, 6, 0, 0};
    for (ULONG k = 0; k < 9; ++k)
        EXPECT_EQ(RT(static_cast<RT::ResourceKind>(k)).MacGetResourceType(), kinds[k]) << k;
    // Kind 12 lies beyond the nine listed kinds and must give 0.
    EXPECT_EQ(RT(static_cast<RT::ResourceKind>(12)).MacGetResourceType(), 0u);

    RT type(ULONG{2});
    // Choosing the sound kind leaves the number at the 2 it was built with, whereas the font and
    // unknown kinds below replace it.
    type.SetResourceType(RT::RType_Sound);
    EXPECT_EQ(type.MacGetResourceType(), 2u);
    type.SetResourceType(RT::RType_Font);
    EXPECT_EQ(type.MacGetResourceType(), 8u);
    type.SetResourceType(RT::RType_Unknown);
    EXPECT_EQ(type.MacGetResourceType(), 0u);
    RT copy(type);
    EXPECT_TRUE(copy == type);
    copy.WinSetResourceType(3);
    EXPECT_TRUE(copy != type);
    EXPECT_EQ(copy.WinGetResourceType().ulNumber, 3u);
}

}  // namespace
