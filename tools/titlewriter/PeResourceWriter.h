#pragma once

// Writes resource libraries byte by byte: a 64-bit PE file with one section
// holding a resource tree of the given resources, nothing else. The title
// writer makes its text libraries with it and the tests their own, broken
// on purpose where a test needs it (the layout names the offsets).
//
// The file, little-endian:
//   offset size field
//   0x00   2    "MZ"
//   0x3C   4    PE header offset (0x40)
//   0x40   4    "PE\0\0"; then machine 0x8664, one section, optional header
//                 size 240, characteristics 0x2022 (a library)
//   0x58   240  optional header: 64-bit magic 0x20B, 16 data directories,
//                 the resource directory (2) at kSectionRva
//   0x148  40   section header ".rsrc": virtual and raw size, kSectionRva,
//                 raw offset 0x200
//   0x200  --   the resource tree: root -> one type directory per resource
//                 -> one name directory -> language 0x409 -> data entry,
//                 then the data, each padded to 4 bytes

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace titlewriter::pe {

struct Resource {
    std::uint32_t type;  // numbered types only
    std::uint32_t id;
    std::string   data;
};

// Offsets of the parts a test may want to break.
struct Layout {
    std::size_t              peHeader = 0x40;
    std::size_t              sectionHeader = 0;
    std::size_t              section = 0x200;  // file offset of the resource tree
    std::vector<std::size_t> dataEntries;      // file offsets, one per resource
};

// The relative address of the one section; data entries hold
// kSectionRva + the offset in the tree.
inline constexpr std::uint32_t kSectionRva = 0x1000;
// The resource type of string tables.
inline constexpr std::uint32_t kStringTableType = 6;

// Little-endian fields at an offset; the file grows to hold them.
void Put16(std::vector<std::byte>& b, std::size_t at, std::uint32_t v);
void Put32(std::vector<std::byte>& b, std::size_t at, std::uint32_t v);

// A PE file around one section holding the given resource tree.
std::vector<std::byte> Wrap(const std::vector<std::byte>& tree, Layout& layout);
// A PE file holding the resources, each its own type and name directory.
std::vector<std::byte> Build(const std::vector<Resource>& resources, Layout& layout);
// A string-table block: sixteen counted UTF-16 texts (ASCII here).
std::string TextBlock(const std::vector<std::string>& texts);
// The string-table blocks holding the texts by number: text n sits in
// block n / 16 + 1 at place n % 16.
std::vector<Resource> StringTable(const std::map<std::uint32_t, std::string>& texts);

// Writes the bytes as the file; false when it cannot be written whole.
[[nodiscard]] bool WriteFile(const std::filesystem::path& path, const std::vector<std::byte>& bytes);

}  // namespace titlewriter::pe
