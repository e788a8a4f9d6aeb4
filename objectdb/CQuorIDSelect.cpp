/*
 * Compares a 32-bit value with a key and reports both whether it matches and on which side of the
 * matches it lies. The ID select is the same comparison under a fixed tag, with a shortcut for ID
 * 0. The index key function builds such selects from objects and scores how well a given select
 * suits the index order.
 */
#include "objectdb/CQuorIDSelect.h"

#include "objectdb/CQuorCompoundSelect.h"
#include "objectdb/CQuorNode.h"
#include "objectdb/CQuorPersist.h"
#include "objectdb/QuorSearchContext.h"

CQuorLongSelect::CQuorLongSelect(ULONG tag, LONG key, Boolean isUnsigned) : fKey(key), fUnsigned(isUnsigned)
{
    fTag = tag;
}

SHORT CQuorLongSelect::compare(CQuorNode* node, LONG index, SHORT& code)
{
    if (fFlags & 1)
        return code = 2;
    CQuorValue value;
    Boolean found = FALSE;
    const ULONG type = fUnsigned ? QuorCode("ul~g") : QuorCode("long");
    if (index >= 0)
        found = node->getEntryValue(index, fTag, type, value);
    else
        found = reinterpret_cast<CQuorPersist*>(node)->getValue(fTag, type, value);
    // A missing value counts as 0, so it can match a key of 0.
    const LONG v = found ? LONG(value.integer) : 0;
    SHORT relation = 2;
    if (fUnsigned)
        relation = ULONG(v) == ULONG(fKey) ? 2 : (ULONG(v) < ULONG(fKey) ? 1 : 4);
    else
        relation = v == fKey ? 2 : (v < fKey ? 1 : 4);
    // Without a match, code tells where the value lies relative to the matches. With mask 2, key 9
    // and value 5, it is 1, below. With mask 1, a value of 9 or more is past them, so it is 4.
    if (ULONG(relation) & fMask)
        code = 2;
    else if (fMask & 2)
        code = relation;
    else
        code = (fMask & 1) ? 4 : 1;
    return code;
}

CQuorIDSelect::CQuorIDSelect(QuorID id) : CQuorLongSelect(QuorCode("ID  "), LONG(id))
{
    // Bit 1 of the flags makes compare() answer 2 before it reads any value.
    fFlags = id == 0 ? 3 : 2;
}

void* QuorIDIndexKey(ULONG request, void* a, void*)
{
    if (request == QuorCode("ngky")) {
        auto* object = static_cast<CQuorPersist*>(a);
        return object ? new CQuorIDSelect(object->getID()) : nullptr;
    }
    if (request == QuorCode("ncsp")) {
        const ULONG keyTag = gQuorKeyTag == kQuorNullTag ? QuorCode("ID  ") : gQuorKeyTag;
        auto* select = static_cast<CQuorSelect*>(a);
        if (select == nullptr || select->getTag() == keyTag)
            return reinterpret_cast<void*>(std::uintptr_t(1));
        // Entries are ordered by the key, then by ID.
        const ULONG tags[3] = {keyTag, keyTag == QuorCode("ID  ") ? kQuorNullTag : QuorCode("ID  "), kQuorNullTag};
        return reinterpret_cast<void*>(std::uintptr_t(QuorServeAndSelect(select, tags)));
    }
    return nullptr;
}
