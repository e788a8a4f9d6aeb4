#include <gtest/gtest.h>

#include <string>

#include "host/ResourceLibrary.h"
#include "tests/host/PeWriter.h"
#include "tests/host/Windres.h"
#include "tests/support/TestSupport.h"

namespace {

using host::ResourceKey;
using host::ResourceLibrary;

std::string Text(std::span<const std::byte> bytes)
{
    return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

TEST(ResourceLibrary, ReadsTextsAndRawResourcesOfAToolchainBuiltLibrary)
{
    testsupport::TempDir dir;
    const std::string longText(300, 'x');
    const std::string script = "STRINGTABLE\nBEGIN\n"
                               "  1 \"Hello\"\n"
                               "  17 \"Second block\"\n"
                               "  40 \"" + longText + "\"\n"
                               "  41 L\"caf\\x00e9 \\x20ac \\x4e2d\"\n"
                               "END\n"
                               "100 RCDATA { \"raw\", 0x0201 }\n"
                               "MYDATA RCDATA { \"named\" }\n"
                               "7 MyType { \"typed\" }\n";
    std::filesystem::path path;
    ASSERT_TRUE(petest::BuildWithWindres(dir.Path(), "lib", script, path))
        << "x86_64-w64-mingw32-windres and -ld are needed (scripts/install-deps.sh)";

    std::string error;
    auto library = ResourceLibrary::FromFile(path, error);
    ASSERT_TRUE(library) << error;
    std::string text;
    EXPECT_TRUE(library->LoadText(1, text));
    EXPECT_EQ(text, "Hello");
    EXPECT_TRUE(library->LoadText(17, text));
    EXPECT_EQ(text, "Second block");
    EXPECT_TRUE(library->LoadText(40, text));
    EXPECT_EQ(text, longText);
    EXPECT_TRUE(library->LoadText(41, text));
    EXPECT_EQ(text, "caf\xE9 \x80 ?");
    EXPECT_FALSE(library->LoadText(2, text));
    EXPECT_TRUE(text.empty());
    EXPECT_FALSE(library->LoadText(9999, text));

    std::span<const std::byte> data;
    ASSERT_TRUE(library->Find(ResourceKey::Id(10), ResourceKey::Id(100), data));
    EXPECT_EQ(Text(data), std::string("raw\x01\x02", 5));
    ASSERT_TRUE(library->Find(ResourceKey::Id(10), ResourceKey::Name("mydata"), data));
    EXPECT_EQ(Text(data), "named");
    ASSERT_TRUE(library->Find(ResourceKey::Name("MYTYPE"), ResourceKey::Id(7), data));
    EXPECT_EQ(Text(data), "typed");
    EXPECT_FALSE(library->Find(ResourceKey::Id(10), ResourceKey::Id(101), data));
}

TEST(ResourceLibrary, ReadsAProjectWrittenLibrary)
{
    petest::Layout layout;
    auto bytes = petest::Build({{6, 1, petest::TextBlock({"", "one", "two"})}, {10, 5, "blob"}}, layout);
    std::string error;
    auto library = ResourceLibrary::FromBytes(bytes, error);
    ASSERT_TRUE(library) << error;
    std::string text;
    EXPECT_FALSE(library->LoadText(0, text));
    EXPECT_TRUE(library->LoadText(1, text));
    EXPECT_EQ(text, "one");
    EXPECT_TRUE(library->LoadText(2, text));
    EXPECT_EQ(text, "two");
    std::span<const std::byte> data;
    ASSERT_TRUE(library->Find(ResourceKey::Id(10), ResourceKey::Id(5), data));
    EXPECT_EQ(Text(data), "blob");
}

TEST(ResourceLibrary, RefusesEveryTruncationWithAMessage)
{
    petest::Layout layout;
    const auto bytes = petest::Build({{6, 1, petest::TextBlock({"a", "b"})}, {10, 5, "blob"}}, layout);
    for (std::size_t size = 0; size < bytes.size(); ++size) {
        std::string error;
        auto library = ResourceLibrary::FromBytes({bytes.begin(), bytes.begin() + static_cast<long>(size)}, error);
        EXPECT_FALSE(library) << "size " << size;
        EXPECT_FALSE(error.empty()) << "size " << size;
    }
}

struct Hostile {
    const char* name;
    void (*breakIt)(std::vector<std::byte>&, const petest::Layout&);
    const char* field;  // named in the message
};

const Hostile kHostile[] = {
    {"BadDosSignature", [](auto& b, auto&) { b[0] = std::byte('X'); }, "DOS signature"},
    {"PeHeaderPastEnd", [](auto& b, auto&) { petest::Put32(b, 0x3C, 0x7FFFFFF0); }, "PE signature"},
    {"TooManySections", [](auto& b, auto&) { petest::Put16(b, 0x46, 0xFFFF); }, "section count"},
    {"SectionPastEnd", [](auto& b, auto& l) { petest::Put32(b, l.sectionHeader + 16, 0xFFFFFF00); }, "section raw size"},
    {"DataPastSection", [](auto& b, auto& l) { petest::Put32(b, l.dataEntries[0] + 4, 0x7FFFFFFF); }, "resource data size"},
    {"DataInNoSection", [](auto& b, auto& l) { petest::Put32(b, l.dataEntries[0], 0x90000000); }, "resource data address"},
    {"DirectoryLoop",
     [](auto& b, auto& l) { petest::Put32(b, l.section + 16 + 4, 0x80000000u); },  // type -> root again
     "must name a data entry"},
    {"DirectoryPastSection",
     [](auto& b, auto& l) { petest::Put32(b, l.section + 16 + 4, 0x8000FFF0u); },
     "resource directory"},
    {"HugeEntryCount", [](auto& b, auto& l) { petest::Put16(b, l.section + 14, 0xFFFF); }, "entry count"},
    {"TextRunsPastBlock",
     [](auto& b, auto& l) {
         // The first text of the block claims 0x7FFF characters.
         std::uint32_t rva = 0;
         for (int i = 3; i >= 0; --i)
             rva = (rva << 8) | std::to_integer<std::uint32_t>(b[l.dataEntries[0] + static_cast<std::size_t>(i)]);
         petest::Put16(b, 0x200 + (rva - 0x1000), 0x7FFF);
     },
     "text length"},
};

class HostileLibrary : public ::testing::TestWithParam<Hostile> {};

TEST_P(HostileLibrary, IsRefusedWithAMessageNamingTheField)
{
    petest::Layout layout;
    auto bytes = petest::Build({{6, 1, petest::TextBlock({"a", "b"})}, {10, 5, "blob"}}, layout);
    GetParam().breakIt(bytes, layout);
    std::string error;
    EXPECT_FALSE(ResourceLibrary::FromBytes(bytes, error));
    EXPECT_NE(error.find(GetParam().field), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(All, HostileLibrary, ::testing::ValuesIn(kHostile),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ResourceLibraries, HandOutHandlesAndForgetClosedOnes)
{
    testsupport::TempDir dir;
    petest::Layout layout;
    auto bytes = petest::Build({{6, 1, petest::TextBlock({"a"})}}, layout);
    auto path = dir.Write("lib.dll", std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    host::ResourceLibraries libraries;
    std::string error;
    auto handle = libraries.Open(path, error);
    ASSERT_NE(handle, 0u) << error;
    EXPECT_TRUE(libraries.Get(handle));
    libraries.Close(handle);
    EXPECT_FALSE(libraries.Get(handle));
    EXPECT_EQ(libraries.Open(dir.Path() / "missing.dll", error), 0u);
    EXPECT_NE(error.find("cannot open"), std::string::npos);
}

}  // namespace
