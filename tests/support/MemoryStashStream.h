#pragma once

#include <algorithm>
#include <cstring>
#include <map>
#include <vector>

#include "lib/core/StashStreamCLASS.h"

namespace testsupport {

// A record stream in memory: each field tag keeps the bytes last written
// under it. Reading a tag that was never written gives zeros.
class MemoryStashStream final : public StashStreamCLASS {
public:
    explicit MemoryStashStream(ULONG ulLength = 1024) : m_ulLength(ulLength) {}

    ULONG getLength() override { return m_ulLength; }

    void readBytes(void* pBuffer, ULONG ulLength, ULONG ulTag) override
    {
        std::memset(pBuffer, 0, ulLength);
        auto it = m_fields.find(ulTag);
        if (it != m_fields.end())
            std::memcpy(pBuffer, it->second.data(), std::min<std::size_t>(ulLength, it->second.size()));
    }

    void writeBytes(const void* pBuffer, ULONG ulLength, ULONG ulTag) override
    {
        auto p = static_cast<const BYTE*>(pBuffer);
        m_fields[ulTag].assign(p, p + ulLength);
    }

    const std::vector<BYTE>& Field(ULONG ulTag) { return m_fields[ulTag]; }
    void                     SetField(ULONG ulTag, std::vector<BYTE> bytes) { m_fields[ulTag] = std::move(bytes); }

private:
    ULONG                              m_ulLength;
    std::map<ULONG, std::vector<BYTE>> m_fields;
};

}  // namespace testsupport
