#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace host {

// The key of a resource type or of a resource: a number, or a name (names
// compare without regard to case, as the format's own tools store them in
// upper case).
struct ResourceKey {
    bool          isName = false;
    std::uint32_t id = 0;
    std::string   name;  // upper case when isName

    static ResourceKey Id(std::uint32_t value);
    static ResourceKey Name(const std::string& value);
    bool               operator<(const ResourceKey& other) const;
    bool               operator==(const ResourceKey& other) const = default;
};

// The resources of one resource library, read as data from the resource
// section of its PE file: never loaded or run. Every offset and size from the
// file is checked before use; a file that breaks a rule is refused whole with
// a message naming the field. Immutable once read; any thread.
class ResourceLibrary {
public:
    static constexpr std::uint64_t kMaxFileBytes = 64u << 20;  // larger files are refused
    static constexpr std::uint32_t kMaxResources = 1u << 16;   // libraries with more are refused
    static constexpr std::uint32_t kStringType = 6;            // numbered text blocks of 16

    // The library of these bytes, or null with the reason in error.
    static std::unique_ptr<ResourceLibrary> FromBytes(std::vector<std::byte> bytes, std::string& error);
    // The library in this host file (read through the file service).
    static std::unique_ptr<ResourceLibrary> FromFile(const std::filesystem::path& path, std::string& error);

    // Text number id converted to the 8-bit character set ('?' for characters
    // it lacks); false when the library has no such text or it is empty.
    bool LoadText(std::uint32_t id, std::string& text) const;
    // The bytes of a raw resource (first language); false when there is none.
    bool Find(const ResourceKey& type, const ResourceKey& name, std::span<const std::byte>& data) const;

private:
    struct Place {
        std::size_t offset;
        std::size_t size;
    };
    using Texts = std::map<std::uint32_t, std::u16string>;

    ResourceLibrary() = default;
    bool m_Read(std::string& error);
    bool m_ReadTexts(std::string& error);

    std::vector<std::byte>                               m_file;
    std::map<std::pair<ResourceKey, ResourceKey>, Place> m_resources;
    Texts                                                m_texts;
};

// The 8-bit form of a UTF-16 text: Latin-1 code points and the extra
// characters of the Western 8-bit set map to their bytes, others to '?'.
std::string ToWestern8Bit(std::u16string_view text);

// The resource libraries a process has open, by handle (never 0). Main
// thread only.
class ResourceLibraries {
public:
    // Opens the host file; 0 with the reason in error.
    std::uintptr_t Open(const std::filesystem::path& path, std::string& error);
    void           Close(std::uintptr_t handle);
    // The open library, or null for an unknown handle.
    const ResourceLibrary* Get(std::uintptr_t handle) const;

private:
    std::map<std::uintptr_t, std::unique_ptr<ResourceLibrary>> m_open;
    std::uintptr_t                                             m_next = 0x10000;
};

}  // namespace host
