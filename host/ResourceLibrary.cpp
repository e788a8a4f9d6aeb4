/*
 * Reads the resources and texts of a PE file held whole in memory. A load takes in the bytes,
 * checks the headers and section table, has a TreeReader record where the data of each type and
 * name lies, and last decodes the text blocks among those records. The order matters, as each step
 * relies on bounds the step before has checked. A check that fails ends the load with its reason
 * in error, and no library comes back. Loaded libraries stay alive under number handles until
 * closed, and the data views handed out borrow from the library's own bytes.
 */
#include "host/ResourceLibrary.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "host/ByteReader.h"
#include "host/Host.h"

// What is read of a PE file (all values little-endian):
//
// DOS header        offset  size  field
//                   0x00    2     "MZ"
//                   0x3C    4     offset of the PE header (P)
// PE header         P       4     "PE\0\0"
//                   P+4     20    file header: +2 section count (2),
//                                 +16 optional header size (2)
// optional header   P+24    2     magic: 0x10B (32-bit) or 0x20B (64-bit)
//                   +92/+108 4    number of data directories (32/64-bit)
//                   +96/+112 8*n  data directories; entry 2 is the
//                                 resources: RVA (4), size (4)
// section table     after the optional header, 40 bytes per section:
//                   +8 virtual size (4), +12 RVA (4), +16 raw size (4),
//                   +20 raw offset (4)
// resource tree     three levels (type, name, language) of directories:
//                   +12 named entry count (2), +14 numbered entry count (2),
//                   then 8-byte entries: key (4; high bit: offset of a name
//                   = length (2) + UTF-16 characters), target (4; high bit:
//                   offset of a subdirectory, else of a data entry). Offsets
//                   count from the start of the resource section. Each
//                   directory belongs to one entry: a directory reached twice
//                   is refused, as shared directories multiply the walk.
// data entry        RVA of the data (4), size (4), code page (4), 0 (4)
// text block        resource type 6, number = text id / 16 + 1: sixteen
//                   texts, each a length (2) and that many UTF-16 characters

namespace host {

namespace {

constexpr const char*   kFormat = "resource library";
constexpr std::uint32_t kHighBit = 0x80000000u;
// The error messages spell these limits out in digits (96, 262144, 1048576, 4194304), so a changed
// limit needs its message changed too.
constexpr std::uint32_t kMaxSections = 96;
constexpr std::uint32_t kMaxDirectoryEntries = 4096;  // in one directory
constexpr std::uint64_t kMaxTreeEntries = 1u << 18;   // in all directories of one tree
constexpr std::uint64_t kMaxNameChars = 1u << 20;     // in all names of one tree
constexpr std::uint64_t kMaxTextChars = 1u << 22;     // in all texts of one library

// Ties a range of addresses (rva, span) to a range of file bytes (rawOffset, rawSize). Addresses
// past rawSize but within span belong to the section yet have no bytes in the file.
struct Section {
    std::uint32_t rva;
    std::uint32_t span;  // the larger of virtual and raw size
    std::uint32_t rawSize;
    std::uint32_t rawOffset;
};

// Answers false in every case, so a check can set the reason and leave in one return statement.
// The offset reported counts from the start of the file, which is why TreeReader adds m_base to
// its section offsets.
bool Fail(std::string& error, const char* field, std::uint64_t offset, std::uint64_t value, const char* rule)
{
    error = FormatError(kFormat, field, offset, value, rule);
    return false;
}

// The cast to unsigned char is needed because toupper is undefined for negative values, and bytes
// from 0x80 up are negative where char is signed.
std::string Upper(std::string text)
{
    for (auto& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// The walk of the resource tree, recording each resource's data place.
class TreeReader {
public:
    // Keeps references to sections and error, so both must outlive the reader. The range given by
    // sectionOffset and sectionSize must lie inside file, as m_Section slices it without a check.
    TreeReader(std::span<const std::byte> file, std::uint64_t sectionOffset, std::uint64_t sectionSize,
               const std::vector<Section>& sections, std::string& error)
        : m_file(file), m_base(sectionOffset), m_size(sectionSize), m_sections(sections), m_error(error)
    {
    }

    // Calls store for a resource as soon as its data place is checked, so when it answers false
    // some resources may already be stored; FromBytes then drops the whole library.
    template <typename Store>
    bool Walk(Store&& store)
    {
        std::vector<std::pair<ResourceKey, std::uint32_t>> types;
        if (!m_Directory(0, types, true))
            return false;
        for (auto& [type, typeTarget] : types) {
            std::vector<std::pair<ResourceKey, std::uint32_t>> names;
            if (!m_Directory(typeTarget, names, true))
                return false;
            for (auto& [name, nameTarget] : names) {
                std::vector<std::pair<ResourceKey, std::uint32_t>> languages;
                if (!m_Directory(nameTarget, languages, false))
                    return false;
                // A name without languages has no data to place; it is passed over and does not
                // count as a resource.
                if (languages.empty())
                    continue;
                std::uint64_t offset = 0, size = 0;
                // Only the first language listed is used. The data entries of the others are not
                // opened, though m_Directory has read their keys and checked their targets.
                if (!m_Data(languages.front().second, offset, size))
                    return false;
                if (++m_resources > ResourceLibrary::kMaxResources)
                    return Fail(m_error, "resource count", m_base + nameTarget, m_resources,
                                "exceeds the limit of 65536 resources");
                store(type, name, offset, size);
            }
        }
        return true;
    }

private:
    // Reads the directory at a section offset; subdirs says whether its
    // entries must point at directories (else at data entries).
    bool m_Directory(std::uint32_t at, std::vector<std::pair<ResourceKey, std::uint32_t>>& entries, bool subdirs)
    {
        ByteReader    r(m_Section());
        std::uint16_t named = 0, numbered = 0;
        // The offset is recorded before anything is read, and the root is recorded as 0. A type
        // entry with target 0x80000000 leads back to offset 0 and is therefore refused here.
        if (!m_visited.insert(at).second)
            return Fail(m_error, "resource directory", m_base + at, at, "is reached twice");
        if (!r.Seek(at) || !r.Skip(12) || !r.U16LE(named) || !r.U16LE(numbered))
            return Fail(m_error, "resource directory", m_base + at, at, "lies past the end of the section");
        // Widened first, as two 16-bit counts can add up to 131070. Named and numbered entries are
        // read alike: the high bit of each key, not these counts, tells which kind it is.
        std::uint32_t count = std::uint32_t{named} + numbered;
        // Checked before the loop so that a false count cannot start a long read. Remaining counts
        // from behind the 16-byte directory header, so 3 entries need 24 bytes there.
        if (count > kMaxDirectoryEntries || std::uint64_t{count} * 8 > r.Remaining())
            return Fail(m_error, "resource directory entry count", m_base + at, count,
                        "exceeds the room left in the section");
        // The sum runs over the whole tree: 64 full directories of 4096 entries just reach the
        // limit, and one more entry fails.
        m_entries += count;
        if (m_entries > kMaxTreeEntries)
            return Fail(m_error, "resource directory entry count", m_base + at, count,
                        "brings the tree past 262144 entries");
        for (std::uint32_t i = 0; i < count; ++i) {
            std::uint32_t key = 0, target = 0;
            if (!r.U32LE(key) || !r.U32LE(target))
                return Fail(m_error, "resource directory entry", m_base + r.Offset(), i, "is cut short");
            ResourceKey k;
            if (key & kHighBit) {
                if (!m_Name(key & ~kHighBit, k))
                    return false;
            } else {
                k = ResourceKey::Id(key);
            }
            bool isDir = (target & kHighBit) != 0;
            // Each level accepts one kind of target only. That keeps the walk at exactly three
            // levels, with no recursion whose depth the file could choose.
            if (isDir != subdirs)
                return Fail(m_error, "resource directory entry target", m_base + r.Offset() - 4, target,
                            subdirs ? "must name a subdirectory at this level"
                                    : "must name a data entry at the language level");
            // The high bit has done its work and is cleared, so the stored target is a plain
            // section offset for m_Directory or m_Data.
            entries.emplace_back(std::move(k), target & ~kHighBit);
        }
        return true;
    }

    // Reads a length-prefixed UTF-16 name at a section offset and turns it into an upper-case
    // 8-bit key, the form in which Find looks names up.
    bool m_Name(std::uint32_t at, ResourceKey& key)
    {
        ByteReader                 r(m_Section());
        std::uint16_t              length = 0;
        std::span<const std::byte> chars;
        if (!r.Seek(at) || !r.U16LE(length) || !r.Bytes(std::uint64_t{length} * 2, chars))
            return Fail(m_error, "resource name", m_base + at, at, "lies past the end of the section");
        // Many entries may point at the same name bytes, so the bounds check alone does not limit
        // the work. The total is checked before the text is built.
        m_nameChars += length;
        if (m_nameChars > kMaxNameChars)
            return Fail(m_error, "resource name length", m_base + at, length,
                        "brings the names of the tree past 1048576 characters");
        std::u16string text;
        ByteReader     c(chars);
        for (std::uint16_t ch = 0; c.U16LE(ch);)
            text.push_back(static_cast<char16_t>(ch));
        key = ResourceKey::Name(ToWestern8Bit(text));
        return true;
    }

    // Turns the address in a data entry into a file offset. With a section at rva 0x1000, raw
    // offset 0x400 and raw size 0x1800, address 0x1200 lies 0x200 into the section, so its data
    // starts at file offset 0x600. The first section whose span holds the address decides; later
    // ones are not tried.
    bool m_Data(std::uint32_t at, std::uint64_t& offset, std::uint64_t& size)
    {
        ByteReader    r(m_Section());
        std::uint32_t rva = 0, length = 0;
        if (!r.Seek(at) || !r.U32LE(rva) || !r.U32LE(length))
            return Fail(m_error, "resource data entry", m_base + at, at, "lies past the end of the section");
        for (const auto& s : m_sections) {
            if (rva < s.rva || std::uint64_t{rva} - s.rva >= s.span)
                continue;
            std::uint64_t inSection = std::uint64_t{rva} - s.rva;
            // Sums are made in 64 bits, so a length near 4 GiB cannot wrap around and pass. An
            // address in the part of a section without stored bytes fails here too.
            if (inSection + length > s.rawSize)
                return Fail(m_error, "resource data size", m_base + at + 4, length,
                            "runs past the stored bytes of its section");
            offset = std::uint64_t{s.rawOffset} + inSection;
            size = length;
            if (offset + size > m_file.size())
                return Fail(m_error, "resource data size", m_base + at + 4, length, "runs past the end of the file");
            return true;
        }
        return Fail(m_error, "resource data address", m_base + at, rva, "lies in no section");
    }

    // The slice needs m_base + m_size to stay within the file. m_Read ensures it by checking each
    // section's stored bytes against the file size and cutting the tree to them.
    std::span<const std::byte> m_Section() const
    {
        return m_file.subspan(static_cast<std::size_t>(m_base), static_cast<std::size_t>(m_size));
    }

    std::span<const std::byte>  m_file;
    std::uint64_t               m_base;
    std::uint64_t               m_size;
    const std::vector<Section>& m_sections;
    std::string&                m_error;
    std::set<std::uint32_t>     m_visited;        // section offsets of the directories read
    std::uint64_t               m_entries = 0;    // directory entries read
    std::uint64_t               m_nameChars = 0;  // name characters read
    std::uint64_t               m_resources = 0;  // resources found
};

}  // namespace

ResourceKey ResourceKey::Id(std::uint32_t value)
{
    ResourceKey key;
    key.id = value;
    return key;
}

// Folding the case here, for keys from the file and keys from callers alike, lets the plain
// comparison in operator< match names without regard to case.
ResourceKey ResourceKey::Name(const std::string& value)
{
    ResourceKey key;
    key.isName = true;
    key.name = Upper(value);
    return key;
}

// Numbers sort before names, and a number never equals a name: Id(5) and Name("5") are different
// keys. The unused field is not compared.
bool ResourceKey::operator<(const ResourceKey& other) const
{
    if (isName != other.isName)
        return !isName;
    return isName ? name < other.name : id < other.id;
}

// Gives one byte for each UTF-16 unit, so the length is kept; a character made of a surrogate pair
// becomes two question marks.
std::string ToWestern8Bit(std::u16string_view text)
{
    // The characters of 0x80..0x9F in the Western 8-bit set (0 = unused).
    static constexpr char16_t kHigh[32] = {
        0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0, 0x017D, 0, 0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};
    std::string out;
    out.reserve(text.size());
    for (char16_t ch : text) {
        if (ch < 0x80 || (ch >= 0xA0 && ch <= 0xFF)) {
            out.push_back(static_cast<char>(ch));
            continue;
        }
        // What has no place in the set becomes '?', including the units 0x80..0x9F themselves. A
        // unit found at index i becomes byte 0x80 + i: 0x2122 stands at index 25 and gives 0x99.
        char mapped = '?';
        for (int i = 0; i < 32; ++i) {
            if (kHigh[i] != 0 && kHigh[i] == ch) {
                mapped = static_cast<char>(0x80 + i);
                break;
            }
        }
        out.push_back(mapped);
    }
    return out;
}

// The bytes are moved into the library before reading, as the recorded places are offsets into
// m_file. m_Read must run before m_ReadTexts, which finds its blocks in m_resources. Null is
// returned with the reason in error.
std::unique_ptr<ResourceLibrary> ResourceLibrary::FromBytes(std::vector<std::byte> bytes, std::string& error)
{
    std::unique_ptr<ResourceLibrary> library(new ResourceLibrary);
    library->m_file = std::move(bytes);
    if (library->m_file.size() > kMaxFileBytes) {
        error = FormatError(kFormat, "file size", 0, library->m_file.size(), "exceeds the 64 MiB limit");
        return nullptr;
    }
    if (!library->m_Read(error) || !library->m_ReadTexts(error))
        return nullptr;
    return library;
}

std::unique_ptr<ResourceLibrary> ResourceLibrary::FromFile(const std::filesystem::path& path, std::string& error)
{
    int  code = 0;
    auto file = GetFileSystem().Open(path, OpenMode::Read, code);
    if (!file) {
        error = std::string(kFormat) + ": cannot open " + path.string();
        return nullptr;
    }
    std::int64_t size = 0;
    if (!file->Size(size) || size < 0) {
        error = std::string(kFormat) + ": cannot measure " + path.string();
        return nullptr;
    }
    // Checked before the buffer is allocated, so an oversized file costs no memory; FromBytes
    // repeats the check for callers that bring their own bytes.
    if (static_cast<std::uint64_t>(size) > kMaxFileBytes) {
        error = FormatError(kFormat, "file size", 0, static_cast<std::uint64_t>(size), "exceeds the 64 MiB limit");
        return nullptr;
    }
    std::vector<std::byte> bytes(static_cast<std::size_t>(size));
    std::size_t            got = 0;
    // A short read counts as a failure, for example when the file shrank after it was measured.
    if (!file->ReadAt(0, bytes.data(), bytes.size(), got) || got != bytes.size()) {
        error = std::string(kFormat) + ": cannot read " + path.string();
        return nullptr;
    }
    return FromBytes(std::move(bytes), error);
}

// Follows the headers to the section table, then walks the resource tree. All offsets are kept in
// 64 bits, so sums of 32-bit fields from the file cannot wrap.
bool ResourceLibrary::m_Read(std::string& error)
{
    ByteReader    r(m_file);
    std::uint16_t mz = 0;
    if (!r.U16LE(mz) || mz != 0x5A4D)
        return Fail(error, "DOS signature", 0, mz, "must be \"MZ\"");
    std::uint32_t peAt = 0;
    if (!r.Seek(0x3C) || !r.U32LE(peAt))
        return Fail(error, "PE header offset", 0x3C, 0, "is cut short");
    std::uint32_t signature = 0;
    if (!r.Seek(peAt) || !r.U32LE(signature) || signature != 0x00004550)
        return Fail(error, "PE signature", peAt, signature, "must be \"PE\\0\\0\" at the stated offset");
    std::uint16_t sectionCount = 0, optionalSize = 0;
    if (!r.Skip(2) || !r.U16LE(sectionCount) || !r.Skip(12) || !r.U16LE(optionalSize) || !r.Skip(2))
        return Fail(error, "file header", peAt + 4, 0, "is cut short");
    if (sectionCount == 0 || sectionCount > kMaxSections)
        return Fail(error, "section count", peAt + 6, sectionCount, "must lie in 1..96");
    const std::uint64_t optionalAt = r.Offset();
    std::uint16_t       magic = 0;
    if (!r.U16LE(magic) || (magic != 0x10B && magic != 0x20B))
        return Fail(error, "optional header magic", optionalAt, magic, "must be 0x10B or 0x20B");
    // The 64-bit header has wider fields, which puts its count 16 bytes later. With the PE header
    // at 0x80 the optional header starts at 0x98, so a 32-bit file has its count at 0xF4 and its
    // resource entry at 0x108.
    const std::uint64_t countAt = optionalAt + (magic == 0x10B ? 92 : 108);
    std::uint32_t       directoryCount = 0;
    // The field must lie within the stated header size, not merely within the file; otherwise
    // section headers could be read as directories. Up to the end of the resource entry that takes
    // 120 bytes in a 32-bit header and 136 in a 64-bit one.
    if (countAt + 4 > optionalAt + optionalSize || !r.Seek(countAt) || !r.U32LE(directoryCount))
        return Fail(error, "data directory count", countAt, 0, "lies outside the optional header");
    if (directoryCount < 3)
        return Fail(error, "data directory count", countAt, directoryCount, "has no resource entry");
    const std::uint64_t resourceEntryAt = countAt + 4 + 2 * 8;
    std::uint32_t       resourceRva = 0, resourceSize = 0;
    if (resourceEntryAt + 8 > optionalAt + optionalSize || !r.Seek(resourceEntryAt) || !r.U32LE(resourceRva) ||
        !r.U32LE(resourceSize))
        return Fail(error, "resource directory entry", resourceEntryAt, 0, "lies outside the optional header");

    std::vector<Section> sections;
    // The table is found by the stated header size, not by the number of directories, so extra
    // bytes at the end of the optional header are stepped over.
    if (!r.Seek(optionalAt + optionalSize))
        return Fail(error, "section table", optionalAt + optionalSize, 0, "lies past the end of the file");
    for (std::uint16_t i = 0; i < sectionCount; ++i) {
        Section             s{};
        std::uint32_t       virtualSize = 0;
        const std::uint64_t at = r.Offset();
        if (!r.Skip(8) || !r.U32LE(virtualSize) || !r.U32LE(s.rva) || !r.U32LE(s.rawSize) || !r.U32LE(s.rawOffset) ||
            !r.Skip(16))
            return Fail(error, "section header", at, i, "is cut short");
        // Later steps slice the file by these numbers, so a section reaching past its end is
        // refused even if it holds no resources.
        if (std::uint64_t{s.rawOffset} + s.rawSize > m_file.size())
            return Fail(error, "section raw size", at + 16, s.rawSize, "runs past the end of the file");
        // Taking the larger size lets m_Data match an address in the unstored tail of a section
        // and report the size as the fault, rather than an address in no section.
        s.span = std::max(virtualSize, s.rawSize);
        sections.push_back(s);
    }
    if (resourceRva == 0 || resourceSize == 0)
        return true;  // a library without resources

    for (const auto& s : sections) {
        // Compares with rawSize, not span, because the directories themselves must be read from
        // stored bytes.
        if (resourceRva < s.rva || std::uint64_t{resourceRva} - s.rva >= s.rawSize)
            continue;
        const std::uint64_t base = std::uint64_t{s.rawOffset} + (resourceRva - s.rva);
        // The tree may not reach past the section's stored bytes.
        const std::uint64_t size = std::min<std::uint64_t>(resourceSize, std::uint64_t{s.rawSize} - (resourceRva - s.rva));
        TreeReader          tree(m_file, base, size, sections, error);
        return tree.Walk([this](const ResourceKey& type, const ResourceKey& name, std::uint64_t offset,
                                std::uint64_t length) {
            // emplace keeps the first place when a type and name occur twice, which can also
            // happen when two names become equal once converted to upper-case 8-bit text.
            m_resources.emplace(std::make_pair(type, name),
                                Place{static_cast<std::size_t>(offset), static_cast<std::size_t>(length)});
        });
    }
    return Fail(error, "resource section address", resourceEntryAt, resourceRva, "lies in no section's stored bytes");
}

// Decodes all text blocks at load time, so a faulty block fails the load and LoadText needs no
// error report.
bool ResourceLibrary::m_ReadTexts(std::string& error)
{
    // Text blocks may share their bytes, so the total is capped, not only
    // each block.
    std::uint64_t total = 0;
    for (const auto& [key, place] : m_resources) {
        const auto& [type, name] = key;
        if (type.isName || type.id != kStringType)
            continue;
        // Number 0 would make the id computed below wrap around. Block 4096 ends with id 4095 * 16
        // + 15 = 65535, the largest 16-bit id.
        if (name.isName || name.id == 0 || name.id > 4096)
            return Fail(error, "text block number", place.offset, name.id, "must lie in 1..4096");
        ByteReader r(std::span<const std::byte>(m_file).subspan(place.offset, place.size));
        for (std::uint32_t i = 0; i < 16; ++i) {
            std::uint16_t              length = 0;
            std::span<const std::byte> chars;
            if (!r.U16LE(length))
                break;  // the tools may leave out trailing empty texts
            if (!r.Bytes(std::uint64_t{length} * 2, chars))
                return Fail(error, "text length", place.offset + r.Offset() - 2, length,
                            "runs past the end of its text block");
            // An empty text only holds its slot in the block. It is not stored, so LoadText
            // answers the same for it as for an id that does not exist.
            if (length == 0)
                continue;
            total += length;
            if (total > kMaxTextChars)
                return Fail(error, "text length", place.offset + r.Offset() - 2 - std::uint64_t{length} * 2, length,
                            "brings the texts of the library past 4194304 characters");
            std::u16string text;
            ByteReader     c(chars);
            for (std::uint16_t ch = 0; c.U16LE(ch);)
                text.push_back(static_cast<char16_t>(ch));
            // The reverse of the block number rule: text 3 of block 7 has id 6 * 16 + 3 = 99, and
            // 99 / 16 + 1 is 7 again.
            m_texts[(name.id - 1) * 16 + i] = std::move(text);
        }
    }
    return true;
}

// Clears text first, so after false it is empty and never holds an earlier result.
bool ResourceLibrary::LoadText(std::uint32_t id, std::string& text) const
{
    text.clear();
    auto it = m_texts.find(id);
    if (it == m_texts.end())
        return false;
    text = ToWestern8Bit(it->second);
    return !text.empty();
}

// The view points into m_file and is valid only while this library lives. When nothing is found,
// data is left as it was.
bool ResourceLibrary::Find(const ResourceKey& type, const ResourceKey& name, std::span<const std::byte>& data) const
{
    auto it = m_resources.find(std::make_pair(type, name));
    if (it == m_resources.end())
        return false;
    data = std::span<const std::byte>(m_file).subspan(it->second.offset, it->second.size);
    return true;
}

// Answers 0 on failure, with the reason in error, so m_next must never hand out 0. Opening one
// path twice loads two separate libraries with their own handles.
std::uintptr_t ResourceLibraries::Open(const std::filesystem::path& path, std::string& error)
{
    auto library = ResourceLibrary::FromFile(path, error);
    if (!library)
        return 0;
    std::uintptr_t handle = m_next++;
    m_open.emplace(handle, std::move(library));
    return handle;
}

// Destroys the library, which ends the pointers Get gave for this handle and the views Find gave
// from it. An unknown handle is ignored, and the number is not given out again as m_next only
// counts up.
void ResourceLibraries::Close(std::uintptr_t handle)
{
    m_open.erase(handle);
}

// The library stays owned here; the pointer is good until Close is called for the handle. Null
// means the handle is not open.
const ResourceLibrary* ResourceLibraries::Get(std::uintptr_t handle) const
{
    auto it = m_open.find(handle);
    return it == m_open.end() ? nullptr : it->second.get();
}

}  // namespace host
