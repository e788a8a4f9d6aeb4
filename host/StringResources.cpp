/*
 * Looks texts up by module and id; a miss leaves the caller's string untouched, and adding an
 * existing key replaces its text.
 */
#include "host/StringResources.h"

namespace host {

bool StringTable::LoadText(std::uintptr_t module, std::uint32_t id, std::string& text)
{
    auto it = m_texts.find({module, id});
    if (it == m_texts.end())
        return false;
    text = it->second;
    return true;
}

void StringTable::Add(std::uintptr_t module, std::uint32_t id, std::string text)
{
    m_texts[{module, id}] = std::move(text);
}

}  // namespace host
