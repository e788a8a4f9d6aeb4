#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>

namespace host {

// Numbered texts of a program module (its string table).
class StringResources {
public:
    virtual ~StringResources() = default;
    // The text with this id in the module, or FALSE when there is none.
    virtual bool LoadText(std::uintptr_t module, std::uint32_t id, std::string& text) = 0;
};

// Texts held in memory, keyed by module and id.
class StringTable final : public StringResources {
public:
    bool LoadText(std::uintptr_t module, std::uint32_t id, std::string& text) override;
    void Add(std::uintptr_t module, std::uint32_t id, std::string text);

private:
    std::map<std::pair<std::uintptr_t, std::uint32_t>, std::string> m_texts;
};

}  // namespace host
