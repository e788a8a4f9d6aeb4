/*
 * Assembles a 64-bit PE image in memory that holds nothing but resources. Build lays out the
 * resource tree, hands it to Wrap for the headers, and turns the tree offsets of the data entries
 * into file offsets in the Layout. StringTable and TextBlock prepare string-table resources for
 * it, and WriteFile puts the finished bytes on disk. Fields that are not set stay zero, because
 * the buffers grow zero-filled.
 */
#include "tools/titlewriter/PeResourceWriter.h"

#include <fstream>

#include "host/ByteWriter.h"

namespace titlewriter::pe {

void Put16(std::vector<std::byte>& b, std::size_t at, std::uint32_t v)
{
    if (b.size() < at + 2)
        b.resize(at + 2);
    host::PutLE(b, at, static_cast<std::uint16_t>(v));
}

void Put32(std::vector<std::byte>& b, std::size_t at, std::uint32_t v)
{
    if (b.size() < at + 4)
        b.resize(at + 4);
    host::PutLE(b, at, v);
}

std::vector<std::byte> Wrap(const std::vector<std::byte>& tree, Layout& layout)
{
    // The headers end at 0x170 and zeros fill the rest. This size, the raw offset written below
    // and Layout::section must agree, since the tree is appended right behind the buffer.
    std::vector<std::byte> f(0x200);
    f[0] = std::byte('M');
    f[1] = std::byte('Z');
    Put32(f, 0x3C, 0x40);        // PE header offset
    Put32(f, 0x40, 0x00004550);  // "PE\0\0"
    Put16(f, 0x44, 0x8664);      // machine
    Put16(f, 0x46, 1);           // one section
    Put16(f, 0x54, 240);         // optional header size
    Put16(f, 0x56, 0x2022);      // characteristics: a library
    const std::size_t opt = 0x58;
    Put16(f, opt, 0x20B);     // 64-bit magic
    Put32(f, opt + 108, 16);  // data directory count
    layout.sectionHeader = opt + 240;
    // A data directory takes 8 bytes from opt + 112 on, so number 2 starts 16 bytes further, with
    // its size in the next four.
    Put32(f, opt + 112 + 16, kSectionRva);  // resource directory RVA
    Put32(f, opt + 112 + 20, static_cast<std::uint32_t>(tree.size()));
    const std::size_t sh = layout.sectionHeader;
    const char        name[8] = {'.', 'r', 's', 'r', 'c', 0, 0, 0};
    for (int i = 0; i < 8; ++i)
        f[sh + static_cast<std::size_t>(i)] = std::byte(name[i]);
    Put32(f, sh + 8, static_cast<std::uint32_t>(tree.size()));  // virtual size
    Put32(f, sh + 12, kSectionRva);
    Put32(f, sh + 16, static_cast<std::uint32_t>(tree.size()));  // raw size
    Put32(f, sh + 20, 0x200);                                    // raw offset
    f.insert(f.end(), tree.begin(), tree.end());
    return f;
}

std::vector<std::byte> Build(const std::vector<Resource>& resources, Layout& layout)
{
    std::vector<std::byte> s;
    const std::size_t      n = resources.size();
    auto                   dir = [&s](std::size_t at, std::uint32_t count) {
        Put16(s, at + 14, count);  // numbered entries
    };
    // A directory is a 16-byte head and 8 bytes per entry. With two resources the root takes 32
    // bytes, the type directories start at 32 and 56, the name directories at 80 and 104, the data
    // entries at 128 and 144, and the data at 160.
    const std::size_t rootSize = 16 + 8 * n;
    dir(0, static_cast<std::uint32_t>(n));
    std::size_t              at = rootSize;
    std::vector<std::size_t> typeDirs, nameDirs, entries;
    for (std::size_t i = 0; i < n; ++i) {
        typeDirs.push_back(at);
        at += 24;
    }
    for (std::size_t i = 0; i < n; ++i) {
        nameDirs.push_back(at);
        at += 24;
    }
    for (std::size_t i = 0; i < n; ++i) {
        entries.push_back(at);
        at += 16;
    }
    for (std::size_t i = 0; i < n; ++i) {
        Put32(s, 16 + 8 * i, resources[i].type);
        // The high bit marks an offset leading to another directory. The language entry goes
        // without it, as it leads to a data entry.
        Put32(s, 16 + 8 * i + 4, 0x80000000u | static_cast<std::uint32_t>(typeDirs[i]));
        dir(typeDirs[i], 1);
        Put32(s, typeDirs[i] + 16, resources[i].id);
        Put32(s, typeDirs[i] + 20, 0x80000000u | static_cast<std::uint32_t>(nameDirs[i]));
        dir(nameDirs[i], 1);
        Put32(s, nameDirs[i] + 16, 0x409);
        Put32(s, nameDirs[i] + 20, static_cast<std::uint32_t>(entries[i]));
        // A data entry holds an address relative to the image, while directory offsets count from
        // the start of the tree: data at 160 becomes 0x10A0.
        Put32(s, entries[i], kSectionRva + static_cast<std::uint32_t>(at));
        Put32(s, entries[i] + 4, static_cast<std::uint32_t>(resources[i].data.size()));
        s.resize(at + resources[i].data.size());
        for (char c : resources[i].data)
            s[at++] = std::byte(static_cast<unsigned char>(c));
        // The padding is not part of the size stored above: five bytes at 160 end at 165, and the
        // next data starts at 168.
        while (at % 4)
            s.resize(++at);
    }
    if (s.empty())
        s.resize(16);
    auto f = Wrap(s, layout);
    layout.dataEntries.clear();
    for (auto e : entries)
        layout.dataEntries.push_back(layout.section + e);
    return f;
}

std::string TextBlock(const std::vector<std::string>& texts)
{
    std::string block;
    for (std::size_t i = 0; i < 16; ++i) {
        const std::string t = i < texts.size() ? texts[i] : std::string();
        // The count is in characters, low byte first, so "Hi" becomes 02 00 48 00 69 00. A place
        // without a text is a zero count alone.
        block += static_cast<char>(t.size() & 0xFF);
        block += static_cast<char>(t.size() >> 8);
        for (char c : t) {
            block += c;
            block += '\0';
        }
    }
    return block;
}

std::vector<Resource> StringTable(const std::map<std::uint32_t, std::string>& texts)
{
    std::map<std::uint32_t, std::vector<std::string>> blocks;
    for (const auto& [number, text] : texts) {
        // Text 17 goes to block 2, place 1. The map keeps the blocks in ascending order, and a
        // block without texts gets no resource.
        std::vector<std::string>& block = blocks[(number / 16) + 1];
        block.resize(16);
        block[number % 16] = text;
    }
    std::vector<Resource> resources;
    resources.reserve(blocks.size());
    for (const auto& [id, block] : blocks)
        resources.push_back({kStringTableType, id, TextBlock(block)});
    return resources;
}

bool WriteFile(const std::filesystem::path& path, const std::vector<std::byte>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes what is still buffered, so a failure of that last write also shows in the
    // state returned below.
    out.close();
    return static_cast<bool>(out);
}

}  // namespace titlewriter::pe
