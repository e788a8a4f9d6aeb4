/*
 * Judges index entries and single objects against a 32-bit key, and makes, stores and registers
 * the selects that carry such keys. compare turns a value into a relation and then, through the
 * mask, into the code that steers a search. The ID index gets both its keys and its scores for a
 * selection from one request-driven function, QuorIDIndexKey. ID selects share one static slot
 * guarded by a flag: make sets it and operator delete clears it.
 */
#include "lib/objectdb/CQuorIDSelect.h"

#include <new>

#include "lib/objectdb/CQuorCompoundSelect.h"
#include "lib/objectdb/CQuorKeyType.h"
#include "lib/objectdb/CQuorNode.h"
#include "lib/objectdb/CQuorPersist.h"
#include "lib/objectdb/CQuorStream.h"
#include "lib/objectdb/QuorSearchContext.h"

namespace {
constexpr ULONG kKeyTag = QuorCode("obj2");

// Room for the one ID select that keys are made in while it is free.
alignas(CQuorIDSelect) std::byte gStaticIDSelect[sizeof(CQuorIDSelect)];
Boolean gStaticIDSelectInUse = FALSE;
}  // namespace

CQuorLongSelect::CQuorLongSelect(ULONG tag, LONG key, Boolean isUnsigned) : fKey(key), fUnsigned(isUnsigned)
{
    fTag = tag;
}

void CQuorLongSelect::read(CQuorStream& stream, ULONG tag, ULONG mask)
{
    CQuorSelect::read(stream, tag, mask);
    // Mirrors write: with bit 1 set the record holds no key, so reading one here would eat bytes
    // that belong to what follows.
    if ((fFlags & 1) == 0)
        fKey = fUnsigned ? LONG(stream.readULong(kKeyTag)) : stream.readLong(kKeyTag);
}

void CQuorLongSelect::write(CQuorStream& stream) const
{
    // The reader takes a TRUE match-everything Boolean (also written for
    // mask 7) as "no key follows", so the key goes only with FALSE.
    if (matchesAll())
        return;
    if (fUnsigned)
        stream.writeULong(ULONG(fKey), kKeyTag);
    else
        stream.writeLong(fKey, kKeyTag);
}

SHORT CQuorLongSelect::compare(CQuorNode* node, LONG index, SHORT& code)
{
    if (fFlags & 1)
        return code = kQuorSelectMatch;
    LONG v = 0;
    // A negative index means that node is really a CQuorPersist passed through a cast, so no node
    // method may be called on it. On both paths a missing value counts as 0.
    if (index >= 0) {
        if (!node->getEntryLong(index, fTag, fUnsigned, v))
            v = 0;
    } else {
        CQuorValue value;
        if (reinterpret_cast<CQuorPersist*>(node)->getValue(fTag, fUnsigned ? QuorCode("ul~g") : QuorCode("long"), value))
            v = LONG(value.integer);
    }
    SHORT relation = kQuorSelectMatch;
    if (fUnsigned)
        relation = ULONG(v) == ULONG(fKey) ? kQuorSelectMatch : (ULONG(v) < ULONG(fKey) ? kQuorSelectAfter : kQuorSelectBefore);
    else
        relation = v == fKey ? kQuorSelectMatch : (v < fKey ? kQuorSelectAfter : kQuorSelectBefore);
    // With key 10 and a mask of "below" alone, the value 10 gives the relation "equal", which is
    // not wanted; the answer is then Before, because the wanted values lie on the lower side. If
    // the mask includes "equal", the relation itself already points towards the key.
    if (ULONG(relation) & fMask)
        code = kQuorSelectMatch;
    else if (fMask & kQuorMaskEqual)
        code = relation;
    else
        code = (fMask & kQuorMaskBelow) ? kQuorSelectBefore : kQuorSelectAfter;
    return code;
}

CQuorIDSelect::CQuorIDSelect(QuorID id) : CQuorLongSelect(QuorCode("ID  "), LONG(id))
{
    fFlags = id == 0 ? 3 : 2;
}

void CQuorIDSelect::write(CQuorStream& stream) const
{
    if (!matchesAll())
        stream.writeIDValue(QuorID(fKey), kKeyTag);
}

CQuorIDSelect* CQuorIDSelect::make(QuorID id)
{
    if (gStaticIDSelectInUse)
        return new CQuorIDSelect(id);
    gStaticIDSelectInUse = TRUE;
    return ::new (static_cast<void*>(gStaticIDSelect)) CQuorIDSelect(id);
}

Boolean CQuorIDSelect::staticInUse()
{
    return gStaticIDSelectInUse;
}

void* CQuorIDSelect::operator new(std::size_t size)
{
    return ::operator new(size);
}

void CQuorIDSelect::operator delete(void* pointer, std::size_t)
{
    // The slot is recognised by its address and must not reach the heap's delete. The destructor
    // has run by now, so the next make may build in it.
    if (pointer == static_cast<void*>(gStaticIDSelect)) {
        gStaticIDSelectInUse = FALSE;
        return;
    }
    ::operator delete(pointer);
}

void* QuorIDIndexKey(ULONG request, void* a, void*)
{
    if (request == QuorCode("ngky")) {
        auto* object = static_cast<CQuorPersist*>(a);
        return object ? CQuorIDSelect::make(object->getID()) : nullptr;
    }
    if (request == QuorCode("ncsp")) {
        const ULONG keyTag = gQuorKeyTag == kQuorNullTag ? QuorCode("ID  ") : gQuorKeyTag;
        return reinterpret_cast<void*>(std::uintptr_t(QuorServeKeySelect(static_cast<CQuorSelect*>(a), keyTag)));
    }
    return nullptr;
}

SHORT QuorServeKeySelect(CQuorSelect* select, ULONG keyTag)
{
    if (select == nullptr || select->getTag() == keyTag)
        return 1;
    // Entries are ordered by the key, then by ID.
    const ULONG tags[3] = {keyTag, keyTag == QuorCode("ID  ") ? kQuorNullTag : QuorCode("ID  "), kQuorNullTag};
    // For the key tag "ID  " the list ends after one tag, since nothing is left to order entries
    // with equal IDs.
    return QuorServeAndSelect(select, tags);
}

CQuorSelect* QuorMakeLongSelect()
{
    return new CQuorLongSelect(kQuorNullTag, 0, FALSE);
}

CQuorSelect* QuorMakeULongSelect()
{
    return new CQuorLongSelect(kQuorNullTag, 0, TRUE);
}

void QuorRegisterKeySelects()
{
    // Finding "long" stands for all three types, so a second call registers nothing twice.
    if (CQuorKeyType::findKeyType(QuorCode("long")) != nullptr)
        return;
    new CQuorKeyType(QuorCode("long"), kQuorClassLongIndex, "CQuorLongSelect", QuorMakeLongSelect);
    new CQuorKeyType(QuorCode("ID  "), LONG(QuorCode("long")), "CQuorIDSelect", QuorMakeLongSelect);
    new CQuorKeyType(QuorCode("ul~g"), kQuorClassULongIndex, "CQuorULongSelect", QuorMakeULongSelect);
}
