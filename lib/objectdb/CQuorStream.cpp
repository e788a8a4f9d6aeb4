#include "lib/objectdb/CQuorStream.h"

#include <initializer_list>

#include "lib/objectdb/CQuorSelect.h"

BYTE QuorSubstitute(BYTE value)
{
    BYTE out = 0;
    for (int bit = 0; bit < 8; ++bit)
        if (value & (1u << bit))
            out = BYTE(out | (0x80u >> bit));
    return out;
}

void CQuorStream::writeSelectPair(const CQuorSelect* first, const CQuorSelect* second, ULONG)
{
    for (const CQuorSelect* select : {first, second}) {
        if (select == nullptr)
            continue;
        writeLong(LONG(select->getTag()), kQuorNullTag);
        select->write(*this);
    }
}
