/*
 * Keeps the leaves of an index on a 32-bit integer field, signed or unsigned, and builds the (key,
 * ID) pairs they are searched with. An unsigned key is held as the same 32 bits in a LONG, and
 * m_unsigned decides how those bits are read back. An object enters through insertObject, which
 * copies its key and ID into an entry for the base node's insertEntry; getObject goes the other
 * way and looks the stored ID up in a database.
 */
#include "lib/objectdb/CQuorLongIndex.h"

#include <cstdint>

#include "lib/objectdb/CQuorCompoundSelect.h"
#include "lib/objectdb/CQuorDatabase.h"
#include "lib/objectdb/CQuorPersist.h"
#include "lib/objectdb/CQuorStream.h"
#include "lib/objectdb/QuorSearchContext.h"

namespace {
ULONG keyType(Boolean isUnsigned)
{
    return isUnsigned ? QuorCode("ul~g") : QuorCode("long");
}

void* longKey(ULONG request, void* a, Boolean isUnsigned)
{
    // Null means that no key can be made: there is no object, or it has no value under
    // gQuorKeyTag.
    if (request == QuorCode("ngky")) {
        auto*      object = static_cast<CQuorPersist*>(a);
        CQuorValue value;
        if (object == nullptr || !object->getValue(gQuorKeyTag, keyType(isUnsigned), value))
            return nullptr;
        return new CQuorLongIndexKey(gQuorKeyTag, LONG(value.integer), object->getID(), isUnsigned);
    }
    if (request == QuorCode("ncsp"))
        return reinterpret_cast<void*>(std::uintptr_t(QuorServeKeySelect(static_cast<CQuorSelect*>(a), gQuorKeyTag)));
    return nullptr;
}
}  // namespace

void* QuorLongIndexKey(ULONG request, void* a, void*)
{
    return longKey(request, a, FALSE);
}

void* QuorULongIndexKey(ULONG request, void* a, void*)
{
    return longKey(request, a, TRUE);
}

CQuorLongIndexKey::CQuorLongIndexKey(ULONG tag, LONG key, QuorID id, Boolean isUnsigned)
    : m_key(tag, key, isUnsigned), m_id(id)
{
    fTag = QuorCode("AND ");
}

// The ID counts only when the key matches. With an entry (7, ID 20) and a wanted pair (7, ID 25),
// m_key matches and the answer comes from m_id.
SHORT CQuorLongIndexKey::compare(CQuorNode* node, LONG index, SHORT& code)
{
    SHORT first = kQuorSelectNone;
    m_key.fMask = kQuorMaskEqual;
    m_key.compare(node, index, first);
    if (first != kQuorSelectMatch)
        return code = first;
    return m_id.compare(node, index, code);
}

LONG CQuorLongIndex::importEntry(LONG index, CQuorStream& stream, LONG)
{
    Entry e;
    // The ID is read before the key, in the order writeEntry stores them.
    e.id = stream.readIDValue(kQuorNullTag);
    e.key = m_unsigned ? LONG(stream.readULong(kQuorNullTag)) : stream.readLong(kQuorNullTag);
    insertEntry(index, &e, FALSE);
    return index;
}

void CQuorLongIndex::exportEntry(LONG index, CQuorStream& stream)
{
    writeEntry(index, stream);
}

Boolean CQuorLongIndex::getEntryLong(LONG index, ULONG tag, Boolean asUnsigned, LONG& out)
{
    const Entry& e = m_entries[index];
    if (tag == QuorCode("ID  ")) {
        out = LONG(e.id);
        return TRUE;
    }
    // The signedness must agree too; a mismatched request goes to the base version, which converts
    // through getEntryValue.
    if (tag == gQuorKeyTag && asUnsigned == m_unsigned) {
        out = e.key;
        return TRUE;
    }
    return CQuorNode::getEntryLong(index, tag, asUnsigned, out);
}

Boolean CQuorLongIndex::getEntryValue(LONG index, ULONG tag, ULONG type, CQuorValue& out)
{
    const Entry& e = m_entries[index];
    if (tag == gQuorKeyTag) {
        const ULONG own = keyType(m_unsigned);
        // The bits 0xFFFFFFFF widen to 4294967295 in an unsigned index and to -1 in a signed one,
        // so a conversion starts from the true value.
        const LLONG v = m_unsigned ? LLONG(ULONG(e.key)) : LLONG(e.key);
        out = type == own ? CQuorValue::ofInteger(own, v) : QuorConvertValue(CQuorValue::ofInteger(own, v), type);
        return TRUE;
    }
    if (tag == QuorCode("ID  ")) {
        out = QuorConvertValue(CQuorValue::ofInteger(QuorCode("ul~g"), e.id), type);
        // An ID above 2147483647 keeps its bits and comes out negative, just as getEntryLong
        // answers it.
        if (type == QuorCode("long"))
            out.integer = LONG(e.id);
        return TRUE;
    }
    return CQuorNode::getEntryValue(index, tag, type, out);
}

CQuorPersist* CQuorLongIndex::getObject(LONG index)
{
    if (index < 0 || index >= m_count)
        return nullptr;
    CQuorDatabase* db = gQuorSourceDatabase ? gQuorSourceDatabase : gQuorDatabase;
    if (db == nullptr)
        return nullptr;
    CQuorIDSelect key(m_entries[index].id);
    // A shared tree holds objects of the declaring class's subclasses too.
    CQuorPersist* found = db->findObject(gQuorIndexedClass, &key, TRUE, nullptr, nullptr, -1);
    if (found)
        found->release();  // borrowed: the ID index keeps it
    return found;
}

CQuorNode* CQuorLongIndex::insertObject(LONG index, CQuorPersist* object)
{
    // Set for the whole insertion, because insertEntry looks at gQuorLeafClass when the node is
    // full and must split.
    CQuorGlobalScope<LONG> leaf(gQuorLeafClass, getClassID());
    Entry                  e;
    e.id = object->getID();
    CQuorValue value;
    // An object without the field is still entered, with key 0.
    if (object->getValue(gQuorKeyTag, keyType(m_unsigned), value))
        e.key = LONG(value.integer);
    return insertEntry(index, &e, FALSE);
}

void CQuorLongIndex::setEntry(LONG index, const void* source, Boolean)
{
    m_entries[index] = *static_cast<const Entry*>(source);
}

void CQuorLongIndex::readEntry(LONG index, CQuorStream& stream)
{
    m_entries[index].id = stream.readIDValue(kQuorNullTag);
    m_entries[index].key = m_unsigned ? LONG(stream.readULong(kQuorNullTag)) : stream.readLong(kQuorNullTag);
}

void CQuorLongIndex::writeEntry(LONG index, CQuorStream& stream)
{
    stream.writeIDValue(m_entries[index].id, kQuorNullTag);
    if (m_unsigned)
        stream.writeULong(ULONG(m_entries[index].key), kQuorNullTag);
    else
        stream.writeLong(m_entries[index].key, kQuorNullTag);
}
