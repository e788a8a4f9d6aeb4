/*
 * Exercises the resource reader on PE libraries from two sources: one compiled by the windres
 * toolchain and others assembled in memory by the petest helpers. Well-formed libraries are read
 * back through LoadText and Find, and damaged ones must yield no library plus an error text that
 * names the broken rule. Single-field damage is patched into a small valid image at offsets that
 * petest::Build reports in its Layout. Whole-tree limits need odd directory shapes, so Tree writes
 * a resource section entry by entry and the generator functions return finished files. The last
 * test covers the handle table that opens and closes libraries by number.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "host/ResourceLibrary.h"
#include "tests/support/PeWriter.h"
#include "tests/support/Windres.h"
#include "tests/support/TestSupport.h"

namespace {

using host::ResourceKey;
using host::ResourceLibrary;

// The length comes from the span and not from a terminator, so zero bytes inside a resource
// survive the comparison.
std::string Text(std::span<const std::byte> bytes)
{
    return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

TEST(ResourceLibrary, ReadsTextsAndRawResourcesOfAToolchainBuiltLibrary)
{
    testsupport::TempDir dir;
    const std::string    longText(300, 'x');
    // String tables are stored in blocks of sixteen, with id n in block n / 16 + 1. Ids 1, 17, 40
    // and 41 therefore fall in blocks 1, 2, 3 and 3, and the reader has to step over the 300
    // characters of text 40 to reach text 41.
    const std::string    script = "STRINGTABLE\nBEGIN\n"
                                  "  1 \"Hello\"\n"
                                  "  17 \"Second block\"\n"
                                  "  40 \"" +
                               longText + "\"\n"
                                          "  41 L\"caf\\x00e9 \\x20ac \\x4e2d\"\n"
                                          "END\n"
                                          "100 RCDATA { \"raw\", 0x0201 }\n"
                                          "MYDATA RCDATA { \"named\" }\n"
                                          "7 MyType { \"typed\" }\n";
    std::filesystem::path path;
    ASSERT_TRUE(petest::BuildWithWindres(dir.Path(), "lib", script, path))
        << "x86_64-w64-mingw32-windres and -ld are needed (scripts/install-deps.sh)";

    std::string error;
    auto        library = ResourceLibrary::FromFile(path, error);
    // Fatal on purpose, since the lines below dereference library.
    ASSERT_TRUE(library) << error;
    std::string text;
    EXPECT_TRUE(library->LoadText(1, text));
    EXPECT_EQ(text, "Hello");
    EXPECT_TRUE(library->LoadText(17, text));
    EXPECT_EQ(text, "Second block");
    EXPECT_TRUE(library->LoadText(40, text));
    EXPECT_EQ(text, longText);
    EXPECT_TRUE(library->LoadText(41, text));
    // Texts come back in Windows-1252: U+00E9 becomes E9, the euro sign U+20AC becomes 80, and
    // U+4E2D, which that code page lacks, becomes a question mark.
    EXPECT_EQ(text, "caf\xE9 \x80 ?");
    // Id 2 shares a block with id 1 but its slot is empty, which counts as not found and clears
    // the text left by the previous call. Id 9999 belongs to block 625, which the library does not
    // have at all.
    EXPECT_FALSE(library->LoadText(2, text));
    EXPECT_TRUE(text.empty());
    EXPECT_FALSE(library->LoadText(9999, text));

    std::span<const std::byte> data;
    ASSERT_TRUE(library->Find(ResourceKey::Id(10), ResourceKey::Id(100), data));
    // Type 10 is RCDATA. The number 0x0201 is stored as a little-endian word, so 01 precedes 02,
    // and no terminator follows: 3 + 2 = 5 bytes.
    EXPECT_EQ(Text(data), std::string("raw\x01\x02", 5));
    // Names match regardless of case: the script's MYDATA is found as mydata here, and its MyType
    // as MYTYPE below.
    ASSERT_TRUE(library->Find(ResourceKey::Id(10), ResourceKey::Name("mydata"), data));
    EXPECT_EQ(Text(data), "named");
    ASSERT_TRUE(library->Find(ResourceKey::Name("MYTYPE"), ResourceKey::Id(7), data));
    EXPECT_EQ(Text(data), "typed");
    EXPECT_FALSE(library->Find(ResourceKey::Id(10), ResourceKey::Id(101), data));
}

TEST(ResourceLibrary, ReadsAProjectWrittenLibrary)
{
    petest::Layout layout;
    // Each row is type, id and content. Type 6 with id 1 is the first text block, whose slots are
    // ids 0 to 15, so the three texts get ids 0, 1 and 2, and the empty one at 0 must read as
    // absent.
    auto           bytes = petest::Build({{6, 1, petest::TextBlock({"", "one", "two"})}, {10, 5, "blob"}}, layout);
    std::string    error;
    auto           library = ResourceLibrary::FromBytes(bytes, error);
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
    const auto     bytes = petest::Build({{6, 1, petest::TextBlock({"a", "b"})}, {10, 5, "blob"}}, layout);
    // Stops one short of the full size, because the whole image is valid. The last round drops a
    // single byte, so even the tail of the file has to be covered by a bounds check.
    for (std::size_t size = 0; size < bytes.size(); ++size) {
        std::string error;
        auto        library = ResourceLibrary::FromBytes({bytes.begin(), bytes.begin() + static_cast<long>(size)}, error);
        EXPECT_FALSE(library) << "size " << size;
        EXPECT_FALSE(error.empty()) << "size " << size;
    }
}

// One way to damage a valid image. breakIt is a plain function pointer, so the lambdas in the
// table cannot capture; what they need to know about positions comes from the Layout argument.
struct Hostile {
    // Becomes part of the generated test name, so it must be unique in the table and made of
    // letters and digits.
    const char* name;
    void (*breakIt)(std::vector<std::byte>&, const petest::Layout&);
    const char* field;  // named in the message
};

// Each row changes one field and leaves the rest valid, so the refusal can be tied to that field.
// In a directory entry the top bit of the target marks a subdirectory and the other bits are its
// offset from the section start: 0x80000000 is the root itself, and 0x8000FFF0 is a directory at
// 0xFFF0, beyond the section.
const Hostile kHostile[] = {
    {"BadDosSignature", [](auto& b, auto&) { b[0] = std::byte('X'); }, "DOS signature"},
    {"PeHeaderPastEnd", [](auto& b, auto&) { petest::Put32(b, 0x3C, 0x7FFFFFF0); }, "PE signature"},
    {"TooManySections", [](auto& b, auto&) { petest::Put16(b, 0x46, 0xFFFF); }, "section count"},
    {"SectionPastEnd", [](auto& b, auto& l) { petest::Put32(b, l.sectionHeader + 16, 0xFFFFFF00); }, "section raw size"},
    {"DataPastSection", [](auto& b, auto& l) { petest::Put32(b, l.dataEntries[0] + 4, 0x7FFFFFFF); }, "resource data size"},
    {"DataInNoSection", [](auto& b, auto& l) { petest::Put32(b, l.dataEntries[0], 0x90000000); }, "resource data address"},
    {"DirectoryLoop",
     [](auto& b, auto& l) { petest::Put32(b, l.section + 16 + 4, 0x80000000u); },  // type -> root again
     "is reached twice"},
    {"DirectoryPastSection",
     [](auto& b, auto& l) { petest::Put32(b, l.section + 16 + 4, 0x8000FFF0u); },
     "resource directory"},
    {"HugeEntryCount", [](auto& b, auto& l) { petest::Put16(b, l.section + 14, 0xFFFF); }, "entry count"},
    {"TextRunsPastBlock",
     [](auto& b, auto& l) {
         // The first text of the block claims 0x7FFF characters.
         std::uint32_t rva = 0;
         // Reads the block's little-endian RVA from its data entry, highest byte first: bytes 90
         // 10 00 00 give 0x1090.
         for (int i = 3; i >= 0; --i)
             rva = (rva << 8) | std::to_integer<std::uint32_t>(b[l.dataEntries[0] + static_cast<std::size_t>(i)]);
         // Turns the RVA into a file offset, with the section at RVA 0x1000 and file offset 0x200;
         // 0x1090 becomes 0x290. The word found there is the length of the first text. This relies
         // on the text block being the first resource passed to Build, hence dataEntries[0].
         petest::Put16(b, 0x200 + (rva - 0x1000), 0x7FFF);
     },
     "text length"},
};

class HostileLibrary : public ::testing::TestWithParam<Hostile> {};

TEST_P(HostileLibrary, IsRefusedWithAMessageNamingTheField)
{
    petest::Layout layout;
    auto           bytes = petest::Build({{6, 1, petest::TextBlock({"a", "b"})}, {10, 5, "blob"}}, layout);
    // Must follow Build, which fills in the offsets the lambdas use.
    GetParam().breakIt(bytes, layout);
    std::string error;
    EXPECT_FALSE(ResourceLibrary::FromBytes(bytes, error));
    // Checking the field as well as the refusal catches an image that is turned down by some other
    // check than the one the row aims at.
    EXPECT_NE(error.find(GetParam().field), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(All, HostileLibrary, ::testing::ValuesIn(kHostile),
                         [](const auto& info) { return std::string(info.param.name); });

// Resource trees written entry by entry, for the tests of whole-tree limits.
class Tree {
public:
    // Appends a directory of named + numbered entries; answers its offset.
    std::uint32_t Directory(std::uint32_t named, std::uint32_t numbered)
    {
        // A directory is a 16-byte header followed by 8 bytes per entry, so two entries take 32
        // bytes. Header fields not set here stay zero.
        const auto at = m_Grow(16 + 8 * (named + numbered));
        petest::Put16(bytes, at + 12, named);     // named entry count
        petest::Put16(bytes, at + 14, numbered);  // numbered entry count
        return at;
    }
    // Entry i of a directory: key (an id, or kName | name offset) and target
    // (kDirectory | directory offset, or a data entry offset).
    void Entry(std::uint32_t directory, std::uint32_t i, std::uint32_t key, std::uint32_t target)
    {
        // i counts across both kinds of entry, with the named ones first as the format requires.
        // It must stay below the total given to Directory, or the write lands in whatever was
        // appended next.
        petest::Put32(bytes, directory + 16 + 8 * i, key);
        petest::Put32(bytes, directory + 16 + 8 * i + 4, target);
    }
    // Appends a name of length characters 'N'; answers its offset.
    std::uint32_t Name(std::uint16_t length)
    {
        // A 16-bit length followed by 16-bit characters, without a terminator. The longest name,
        // 65535 characters, takes 131072 bytes.
        const auto at = m_Grow(2 + 2 * std::size_t{length});
        petest::Put16(bytes, at, length);
        for (std::size_t i = 0; i < length; ++i)
            petest::Put16(bytes, at + 2 + 2 * i, 'N');
        return at;
    }
    // Appends a data entry followed by its bytes; answers the entry's offset.
    std::uint32_t Data(const std::string& data)
    {
        const auto at = m_Grow(16 + data.size());
        // The data address is the one RVA in the tree; names, directories and data entries are
        // addressed by their offset from the section start.
        petest::Put32(bytes, at, petest::kSectionRva + at + 16);  // RVA of the bytes
        petest::Put32(bytes, at + 4, static_cast<std::uint32_t>(data.size()));
        for (std::size_t i = 0; i < data.size(); ++i)
            bytes[at + 16 + i] = std::byte(static_cast<unsigned char>(data[i]));
        return at;
    }
    std::vector<std::byte> File() const
    {
        petest::Layout layout;
        return petest::Wrap(bytes, layout);
    }

    // The same bit in two different fields: kName belongs in an entry's key, kDirectory in its
    // target.
    static constexpr std::uint32_t kName = 0x80000000u;
    static constexpr std::uint32_t kDirectory = 0x80000000u;

    // Content of the resource section. The root is read from offset 0, so the first call on a new
    // Tree has to be the Directory that serves as root.
    std::vector<std::byte> bytes;

private:
    std::uint32_t m_Grow(std::size_t n)
    {
        const auto at = bytes.size();
        // Rounds the end up to a multiple of four, which keeps each returned offset aligned: 20
        // bytes at offset 0 end at 20, 21 bytes end at 24. New bytes are zero. Growth may move the
        // storage, which is why callers hold offsets and not pointers.
        bytes.resize((at + n + 3) & ~std::size_t{3});
        return static_cast<std::uint32_t>(at);
    }
};

// n types that share one name directory, whose n names share one language
// directory of n languages: a walk that follows every entry does n^3 steps.
std::vector<std::byte> SharedDirectories(std::uint32_t n)
{
    Tree       t;
    const auto root = t.Directory(0, n);
    const auto names = t.Directory(0, n);
    const auto languages = t.Directory(0, n);
    const auto data = t.Data("blob");
    // The file holds just 3n entries; with n = 1000 that is 3000 entries standing for a billion
    // paths. The second root entry already leads back to names.
    for (std::uint32_t i = 0; i < n; ++i) {
        t.Entry(root, i, 100 + i, Tree::kDirectory | names);
        t.Entry(names, i, 1 + i, Tree::kDirectory | languages);
        t.Entry(languages, i, 0x409 + i, data);
    }
    return t.File();
}

// count resources of numbered types from 10, 4096 to a type, each with its
// own name entry and language directory, all sharing one data entry.
std::vector<std::byte> ManyResources(std::uint32_t count)
{
    constexpr std::uint32_t kPerType = 4096;
    Tree                    t;
    // Rounds up so a partial type gets its own entry: 65536 resources need 16 types, 65537 need
    // 17, the last holding one resource.
    const std::uint32_t     types = (count + kPerType - 1) / kPerType;
    const auto              root = t.Directory(0, types);
    const auto              data = t.Data("blob");
    for (std::uint32_t type = 0; type < types; ++type) {
        const std::uint32_t names = std::min(kPerType, count - type * kPerType);
        const auto          nameDir = t.Directory(0, names);
        // Numbering from 10 upward keeps clear of type 6, whose data would be read as a text
        // block, which "blob" is not.
        t.Entry(root, type, 10 + type, Tree::kDirectory | nameDir);
        for (std::uint32_t i = 0; i < names; ++i) {
            // A directory per resource, since a shared one would be refused for being reached
            // twice before the count mattered. Sharing the data entry is allowed.
            const auto languages = t.Directory(0, 1);
            t.Entry(languages, 0, 0x409, data);
            t.Entry(nameDir, i, 1 + i, Tree::kDirectory | languages);
        }
    }
    return t.File();
}

// names resources whose language directories hold 4096 languages each.
std::vector<std::byte> ManyLanguages(std::uint32_t names)
{
    Tree       t;
    const auto root = t.Directory(0, 1);
    const auto nameDir = t.Directory(0, names);
    const auto data = t.Data("blob");
    t.Entry(root, 0, 10, Tree::kDirectory | nameDir);
    for (std::uint32_t i = 0; i < names; ++i) {
        const auto languages = t.Directory(0, 4096);
        // With 64 names the language entries alone number 64 * 4096 = 262144, so the root and name
        // entries push the tree over its limit while the resource count stays low.
        for (std::uint32_t j = 0; j < 4096; ++j)
            t.Entry(languages, j, j, data);
        t.Entry(nameDir, i, 1 + i, Tree::kDirectory | languages);
    }
    return t.File();
}

// types named types that share one name of 65535 characters, each with an
// empty name directory of its own.
std::vector<std::byte> LongSharedNames(std::uint32_t types)
{
    Tree       t;
    // The name is stored once but counts for each type using it: 16 uses make 1048560 characters,
    // within 1048576, and the 17th passes it.
    const auto root = t.Directory(types, 0);
    const auto name = t.Name(65535);
    for (std::uint32_t i = 0; i < types; ++i)
        t.Entry(root, i, Tree::kName | name, Tree::kDirectory | t.Directory(0, 0));
    return t.File();
}

// blocks text blocks that share one block of sixteen texts of 65535
// characters.
std::vector<std::byte> SharedTexts(std::uint32_t blocks)
{
    Tree       t;
    const auto root = t.Directory(0, 1);
    const auto nameDir = t.Directory(0, blocks);
    // One block holds 16 * 65535 = 1048560 characters. Four uses total 4194240, just under the
    // limit of 4194304, and a fifth exceeds it, though the file stores the texts once.
    const auto data = t.Data(petest::TextBlock(std::vector<std::string>(16, std::string(65535, 't'))));
    t.Entry(root, 0, ResourceLibrary::kStringType, Tree::kDirectory | nameDir);
    for (std::uint32_t i = 0; i < blocks; ++i) {
        const auto languages = t.Directory(0, 1);
        t.Entry(languages, 0, 0x409, data);
        t.Entry(nameDir, i, 1 + i, Tree::kDirectory | languages);
    }
    return t.File();
}

TEST(ResourceLibrary, RefusesTreesThatShareDirectoriesOrPassTheWholeTreeLimits)
{
    struct Case {
        const char*            name;
        std::vector<std::byte> file;
        const char*            rule;  // named in the message
    };
    // Each tree is shaped to break one rule and stay within the others, so the expected message
    // also shows which check fired.
    const Case cases[] = {
        {"SharedDirectories", SharedDirectories(1000), "is reached twice"},
        {"ManyResources", ManyResources(ResourceLibrary::kMaxResources + 1), "exceeds the limit of 65536 resources"},
        {"ManyLanguages", ManyLanguages(64), "brings the tree past 262144 entries"},
        {"LongSharedNames", LongSharedNames(17), "brings the names of the tree past 1048576 characters"},
        {"SharedTexts", SharedTexts(5), "brings the texts of the library past 4194304 characters"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(ResourceLibrary::FromBytes(c.file, error)) << c.name;
        EXPECT_NE(error.find(c.rule), std::string::npos) << c.name << ": " << error;
    }
    // At the limits themselves the trees are read.
    std::string error;
    EXPECT_TRUE(ResourceLibrary::FromBytes(ManyResources(ResourceLibrary::kMaxResources), error)) << error;
    EXPECT_TRUE(ResourceLibrary::FromBytes(SharedTexts(4), error)) << error;
}

// Every kept hostile file (fuzz finds among them) and the rule its refusal
// names. A file in the folder without a row fails the test, as does a row
// without its file.
TEST(ResourceLibrary, KeptHostileFilesAreRefusedCleanly)
{
    const std::map<std::string, std::string> expected = {
        {"resource-shared-directories.dll", "is reached twice"},
    };
    // The fixtures are read from the source tree. A missing folder makes directory_iterator throw,
    // which fails the test.
    const std::filesystem::path folder = std::filesystem::path(SKYLOOM_SOURCE_DIR) / "tests/host/fixtures";
    std::set<std::string>       seen;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        // A prefix test: rfind from position 0 can match only at the start. Other files in the
        // folder are ignored.
        if (name.rfind("resource-", 0) != 0)
            continue;
        seen.insert(name);
        auto row = expected.find(name);
        if (row == expected.end()) {
            // Non-fatal, so one run reports all files without a row.
            ADD_FAILURE() << name << " has no row";
            continue;
        }
        std::string error;
        EXPECT_FALSE(ResourceLibrary::FromFile(entry.path(), error)) << name;
        EXPECT_NE(error.find(row->second), std::string::npos) << name << ": " << error;
    }
    for (const auto& [name, rule] : expected)
        EXPECT_TRUE(seen.count(name)) << name << " is missing";
}

TEST(ResourceLibraries, HandOutHandlesAndForgetClosedOnes)
{
    testsupport::TempDir    dir;
    petest::Layout          layout;
    auto                    bytes = petest::Build({{6, 1, petest::TextBlock({"a"})}}, layout);
    auto                    path = dir.Write("lib.dll", std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    host::ResourceLibraries libraries;
    std::string             error;
    auto                    handle = libraries.Open(path, error);
    // Zero is the failure value of Open, as the missing file below shows, so a valid handle is
    // never 0.
    ASSERT_NE(handle, 0u) << error;
    EXPECT_TRUE(libraries.Get(handle));
    libraries.Close(handle);
    EXPECT_FALSE(libraries.Get(handle));
    EXPECT_EQ(libraries.Open(dir.Path() / "missing.dll", error), 0u);
    EXPECT_NE(error.find("cannot open"), std::string::npos);
}

}  // namespace
