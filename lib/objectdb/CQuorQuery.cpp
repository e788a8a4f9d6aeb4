/*
 * Finds the objects of a class that match a select and files them in one or more result lists,
 * which are stored and can be walked later. Every part slot is built at construction, but only the
 * first m_partCount, claimed through addPart, are filled and written. A run clears the lists,
 * collects the matches and adds each to every claimed part; iterators then read one part. The
 * lists may live in another database, reached through the results location. Committing,
 * allocating, freeing and purging a query carry its parts along.
 */
#include "lib/objectdb/CQuorQuery.h"

#include <optional>
#include <vector>

#include "lib/objectdb/CQuorClassDirectory.h"
#include "lib/objectdb/CQuorClassInfo.h"
#include "lib/objectdb/CQuorCompoundSelect.h"
#include "lib/objectdb/CQuorContainerLocation.h"
#include "lib/objectdb/CQuorDatabase.h"
#include "lib/objectdb/CQuorError.h"
#include "lib/objectdb/CQuorIDSelect.h"
#include "lib/objectdb/CQuorFileFormat.h"
#include "lib/objectdb/CQuorNode.h"
#include "lib/objectdb/CQuorPartIterator.h"
#include "lib/objectdb/CQuorSelect.h"
#include "lib/objectdb/CQuorStream.h"
#include "lib/objectdb/QuorMemory.h"
#include "lib/objectdb/QuorSearchContext.h"

namespace {
constexpr ULONG kSelectTag = QuorCode("QIky");

// Version 0x500 has no location ID, 0x501 has one; a missing format counts as having it.
Boolean hasLocationID(const CQuorFileFormat* format)
{
    return format == nullptr || format->fVersion > 0x500;
}

// Bytes of a select record as written: code, mask and tag, the list's count,
// the match-everything Boolean, then the content (a key, or the member
// list's count, the members and "opti").
ULONG selectRecordLength(const CQuorSelect& select)
{
    // A compound select is measured recursively. A long select with a key takes 15 + 4 = 19 bytes,
    // so a compound of two takes 15 + 3 + 38 = 56.
    ULONG length = 12 + 2 + 1;
    if (const auto* compound = dynamic_cast<const CQuorCompoundSelect*>(&select)) {
        length += 2 + 1;
        for (SHORT i = 0; i < compound->getCount(); ++i)
            length += selectRecordLength(*compound->getSelect(i));
    } else if (dynamic_cast<const CQuorLongSelect*>(&select) != nullptr && !select.matchesAll()) {
        length += 4;
    }
    return length;
}
}  // namespace

CQuorQuery::CQuorQuery(LONG searchedClass, Boolean deep, CQuorSelect* select, Boolean ownsSelect)
    : m_deep(deep), m_ownsSelect(ownsSelect)
{
    // The parts must exist before setSelect runs, since that clears each of them.
    for (auto& part : m_parts) {
        part = std::make_unique<CQuorPartRef>(this, kQuorClassIDList, kQuorNullTag, searchedClass, FALSE, FALSE);
    }
    setSelect(select, ownsSelect);
}

CQuorQuery::~CQuorQuery()
{
    if (m_ownsSelect)
        delete m_pSelect;
    CQuorLocationRef(m_pLocation, m_locationID, nullptr).release();
}

// The size of the block, not of the record: room for all kMaxParts parts is reserved, so adding a
// part does not outgrow it. getRecordLength counts only the parts in use.
ULONG CQuorQuery::getFileLength(const CQuorFileFormat& format) const
{
    ULONG length = CQuorPersist::getFileLength(format) + 5 + kMaxParts * CQuorPartRef::storedLength(format);
    length += m_pSelect != nullptr ? m_pSelect->getStoredSize(format) : 4;
    if (format.fVersion >= 0x501)
        length += format.fClassIDWidth;
    return length;
}

ULONG CQuorQuery::getRecordLength(const CQuorFileFormat& format) const
{
    ULONG length = CQuorPersist::getFileLength(format) + 2 + 1 + m_partCount * CQuorPartRef::storedLength(format);
    if (hasLocationID(&format))
        length += 4;
    return length + (m_pSelect != nullptr ? selectRecordLength(*m_pSelect) : 4);
}

Boolean CQuorQuery::commit(CQuorStream& stream, Boolean force, Boolean relocate, Boolean deep)
{
    Boolean wrote = FALSE;
    // The call stands left of the "or" so that each part is committed even after an earlier one
    // has written; the other way round, the first success would skip the rest.
    for (USHORT i = 0; i < m_partCount; ++i)
        wrote = m_parts[i]->commitTarget(stream, force, relocate, deep) || wrote;
    return CQuorPersist::commit(stream, force, relocate, deep) || wrote;
}

void CQuorQuery::readObject(CQuorStream& stream, ULONG tag)
{
    CQuorPersist::readObject(stream, tag);
    const ULONG at = stream.getMark();
    const SHORT count = stream.readShort(QuorCode("QNcn"));
    // The count indexes m_parts, so a bad one must be caught before the loop.
    if (count < 0 || count > SHORT(kMaxParts))
        QuorCorrupt("query part count", at, count, "0 to 4 result lists");
    m_deep = stream.readBoolean(QuorCode("deep"));
    // The loaded location belongs to the old ID and is let go before the ID is replaced.
    CQuorLocationRef(m_pLocation, m_locationID, nullptr).release();
    m_locationID = hasLocationID(stream.getReadFormat()) ? stream.readIDValue(QuorCode("ID  ")) : 0;
    // Raised part by part, so that if reading one throws, the count covers only the parts that
    // were read in full.
    m_partCount = 0;
    for (SHORT i = 0; i < count; ++i) {
        m_parts[i]->readObject(stream, QuorCode("QPq0") + ULONG(i));
        m_partCount = USHORT(i + 1);
    }
    if (stream.peekTag(kSelectTag) != kQuorNullTag) {
        CQuorSelect* select = stream.readSelect(0, 0, kSelectTag);
        if (select != m_pSelect && m_ownsSelect)
            delete m_pSelect;
        m_pSelect = select;
    } else {
        // A query without a select has a single long in its place, which must be consumed to leave
        // the stream at the end of the record.
        stream.readLong(kSelectTag);
    }
}

void CQuorQuery::writeObject(CQuorStream& stream, ULONG tag)
{
    // A select record outgrows the select's stored size (by 3 bytes for a
    // key select, more for compound ones), which the block's rounding does
    // not always absorb: such a record is refused before a byte is written.
    if (const CQuorFileFormat* format = stream.getWriteFormat())
        if (getRecordLength(*format) > QuorRoundLength(getFileLength(*format)))
            QuorRecordOverrun();
    CQuorPersist::writeObject(stream, tag);
    stream.writeShort(SHORT(m_partCount), QuorCode("QNcn"));
    stream.writeBoolean(m_deep, QuorCode("deep"));
    if (hasLocationID(stream.getWriteFormat())) {
        resultsLocation().makeCurrent();
        stream.writeIDValue(m_locationID, QuorCode("ID  "));
    }
    for (USHORT i = 0; i < m_partCount; ++i)
        m_parts[i]->writeObject(stream, QuorCode("QPq0") + i);
    if (m_pSelect != nullptr) {
        stream.writeSelect(QuorSelectKeyType(*m_pSelect), *m_pSelect, kSelectTag);
        m_pSelect->write(stream);
        stream.endList();
    } else {
        stream.writeLong(LONG(kQuorNullTag), kSelectTag);
    }
}

// The first non-zero answer ends the walk, so later parts and the query itself are then not
// visited.
LONG CQuorQuery::apply(QuorApplyFn function, LONG a, LONG b, LONG c)
{
    for (USHORT i = 0; i < m_partCount; ++i)
        if (const LONG answer = m_parts[i]->apply(function, a, b, c))
            return answer;
    return CQuorPersist::apply(function, a, b, c);
}

Boolean CQuorQuery::replaceChild(CQuorPersist* oldChild, CQuorPersist* newChild)
{
    for (USHORT i = 0; i < m_partCount; ++i) {
        if (m_parts[i]->replaceTarget(oldChild, newChild))
            return TRUE;
    }
    return CQuorPersist::replaceChild(oldChild, newChild);
}

// The query gets its own block first and the lists follow; freeFileSpace goes the other way, lists
// first.
void CQuorQuery::allocateFileSpace()
{
    CQuorPersist::allocateFileSpace();
    resultsLocation().keepInLine(getDatabase());
    for (USHORT i = 0; i < m_partCount; ++i)
        m_parts[i]->allocateTarget();
}

void CQuorQuery::freeFileSpace()
{
    resultsLocation().keepInLine(getDatabase());
    for (USHORT i = 0; i < m_partCount; ++i)
        m_parts[i]->freeTarget();
    CQuorPersist::freeFileSpace();
}

// Cached lists and the location are dropped first, because the base may then read the record again
// through this class's readObject.
Boolean CQuorQuery::revert()
{
    CQuorLocationRef(m_pLocation, m_locationID, nullptr).clear();
    for (USHORT i = 0; i < m_partCount; ++i)
        m_parts[i]->releaseCache();
    return CQuorPersist::revert();
}

void CQuorQuery::setID(QuorID id)
{
    if (!hasRecord()) {
        CQuorPersist::setID(id);
        return;
    }
    // The base takes a stored query out of the indexes and puts it back, and the flag marks this
    // as refiling for as long as that lasts.
    CQuorGlobalScope<Boolean> refiling(m_refiling, TRUE);
    CQuorPersist::setID(id);
}

void CQuorQuery::copyFrom(const CQuorPersist& other)
{
    CQuorPersist::copyFrom(other);
    const auto* source = dynamic_cast<const CQuorQuery*>(&other);
    if (source == nullptr || source == this)
        return;
    m_partCount = source->m_partCount;
    m_deep = source->m_deep;
    // A loaded location knows its own ID, which is preferred to the stored one.
    const QuorID theirs = source->m_pLocation ? source->m_pLocation->getID() : source->m_locationID;
    if (m_pLocation && m_pLocation->getID() != theirs)
        CQuorLocationRef(m_pLocation, m_locationID, nullptr).release();
    if (m_locationID != theirs) {
        m_locationID = theirs;
        setDirty(kChanged);
    }
    // Copies every slot, claimed or not, so the unused ones match too.
    for (USHORT i = 0; i < kMaxParts; ++i)
        m_parts[i]->copyFrom(*source->m_parts[i]);
    // The other query's select, referred to but not owned.
    if (m_pSelect != source->m_pSelect) {
        if (m_ownsSelect)
            delete m_pSelect;
        m_pSelect = source->m_pSelect;
        // The source's select must therefore outlive this query's use of it.
        m_ownsSelect = FALSE;
    }
}

ULONG CQuorQuery::reformat(const CQuorFileFormat& oldFormat, const CQuorFileFormat& newFormat)
{
    for (USHORT i = 0; i < m_partCount; ++i)
        m_parts[i]->reallocateTarget(oldFormat, newFormat);
    return CQuorPersist::reformat(oldFormat, newFormat);
}

Boolean CQuorQuery::canPurge() const
{
    // Even this const test may let the results location go when memory stays short.
    releaseStuckLocation();
    for (USHORT i = 0; i < m_partCount; ++i)
        if (!m_parts[i]->canPurge())
            return FALSE;
    return CQuorPersist::canPurge();
}

// Empties the parts first and stops at the first that refuses, though earlier ones may have been
// purged by then. The base call comes last because it may delete the query.
Boolean CQuorQuery::purgeObject(LLONG& request)
{
    for (USHORT i = 0; i < m_partCount; ++i) {
        if (!m_parts[i]->purge(request))
            return FALSE;
    }
    if (request > 0)
        releaseStuckLocation();
    return CQuorPersist::purgeObject(request);
}

void CQuorQuery::releaseStuckLocation() const
{
    if (QuorMemoryStaysShort())
        resultsLocation().release();
}

void CQuorQuery::setSelect(CQuorSelect* select, Boolean owns)
{
    // Passing the select already held keeps both the results and the present ownership, whatever
    // owns says.
    if (select == m_pSelect)
        return;
    // The old results answer the old select, so they go before it is replaced.
    clear();
    CQuorDatabase* db = hasRecord() ? getDatabase() : nullptr;
    if (db != nullptr && m_pSelect != nullptr && select != nullptr) {
        // Out of the database, changed, back in.
        CQuorGlobalScope<Boolean> refiling(m_refiling, TRUE);
        // The query is removed while the old select is still in place and alive, and the select is
        // deleted only after that. This path needs a record, a database and a select on both
        // sides; otherwise the pointer is simply swapped.
        db->removeObject(this);
        if (m_ownsSelect)
            delete m_pSelect;
        m_pSelect = select;
        m_ownsSelect = owns;
        db->addObject(this);
        return;
    }
    if (m_ownsSelect)
        delete m_pSelect;
    m_pSelect = select;
    m_ownsSelect = owns;
}

// Claims the next free slot, or returns FALSE when all are taken. Repeats are not checked for;
// findPart answers with the lowest matching index.
Boolean CQuorQuery::addPart(LONG targetClass, ULONG keyTag)
{
    if (m_partCount >= kMaxParts)
        return FALSE;
    m_parts[m_partCount]->setTarget(targetClass, keyTag);
    ++m_partCount;
    setDirty(kChanged);
    return TRUE;
}

LONG CQuorQuery::findPart(LONG targetClass, ULONG keyTag) const
{
    // Parts keep the key tag in its stored form, so the one asked for is converted before
    // comparing.
    keyTag = CQuorPartRef::storedKeyTag(targetClass, keyTag);
    for (USHORT i = 0; i < m_partCount; ++i) {
        if (m_parts[i]->getTargetClass() == targetClass && m_parts[i]->getKeyTag() == keyTag)
            return i;
    }
    return -1;
}

LONG CQuorQuery::forEachInPart(LONG targetClass, ULONG keyTag, QuorIterateFn function, void* argument)
{
    const LONG i = findPart(targetClass, keyTag);
    return i < 0 ? 0 : m_parts[i]->forEach(function, argument);
}

// Picks the first part whose class can draw a key from the select, and part 0 if none can or the
// select is null.
std::unique_ptr<CQuorPartIterator> CQuorQuery::createIterator(CQuorSelect* select)
{
    LONG chosen = 0;
    for (USHORT i = 0; select != nullptr && i < m_partCount; ++i) {
        const CQuorClassInfo* info = CQuorClassInfo::getClassInfo(m_parts[i]->getTargetClass());
        if (info == nullptr || info->fKeyFunction == nullptr)
            continue;
        // The key function runs with the part's class and key tag as the current globals; both
        // scopes end before the next part is tried.
        CQuorGlobalScope<LONG>  leaf(gQuorLeafClass, m_parts[i]->getTargetClass());
        CQuorGlobalScope<ULONG> key(gQuorKeyTag, m_parts[i]->getKeyTag());
        if (info->fKeyFunction(QuorCode("ncsp"), select, nullptr) != nullptr) {
            chosen = i;
            break;
        }
    }
    return createIterator(chosen);
}

std::unique_ptr<CQuorPartIterator> CQuorQuery::createIterator(LONG partIndex)
{
    // The bound is the number of slots, not of claimed parts, so part 0 can be iterated even on a
    // query without parts.
    if (partIndex < 0 || partIndex >= LONG(kMaxParts))
        return nullptr;
    return std::make_unique<CQuorPartIterator>(getResultsDatabase(), *m_parts[partIndex], nullptr, TRUE, TRUE);
}

CQuorDatabase* CQuorQuery::getResultsDatabase()
{
    CQuorDatabase* own = getDatabase();
    if (own == nullptr)
        own = gQuorDatabase;
    CQuorLocationRef results = resultsLocation();
    return results.isEmpty() ? own : results.openDatabase(own);
}

void CQuorQuery::setResultsDatabase(CQuorDatabase* database)
{
    resultsLocation().leadTo(database, getDatabase());
}

void CQuorQuery::setResultsDatabase(CQuorDatabase* database, Boolean againstLocation)
{
    if (againstLocation && database != nullptr) {
        // If the present location already leads to this database, it is left alone.
        CQuorContainerLocation* current = resultsLocation().resolve(getDatabase());
        if (current != nullptr && current->getDatabase(FALSE) == database)
            return;
    }
    setResultsDatabase(database);
}

void CQuorQuery::setIndexedClass(LONG classID)
{
    for (auto& part : m_parts)
        part->setIndexedClass(classID);
    setDirty(kChanged);
}

void CQuorQuery::clear()
{
    // Covers all slots, not just the claimed ones, and leaves empty lists untouched.
    for (LONG i = LONG(kMaxParts) - 1; i >= 0; --i) {
        if (m_parts[i]->getListCount() > 0)
            m_parts[i]->removeAll();
    }
}

// Refills the lists from scratch. Without parts or a results database it stops after clearing, so
// the old results are gone either way.
void CQuorQuery::run()
{
    clear();
    if (m_partCount == 0)
        return;
    CQuorDatabase* results = getResultsDatabase();
    if (results == nullptr)
        return;
    // Commit before every purge while the lists fill.
    std::optional<CQuorGlobalScope<USHORT>> mode;
    if (CQuorDatabase* own = getDatabase())
        mode.emplace(own->purgeMode(), kQuorPurgeCommit);
    CQuorCurrentScope                current(results);
    std::vector<CQuorPersist*>       found = QuorSelectObjects(m_parts[0]->getIndexedClass(), m_pSelect, m_deep);
    CQuorGlobalScope<CQuorDatabase*> source(gQuorSourceDatabase, results);
    // Declared outside the try block so that the handler knows where the loop stopped.
    size_t                           next = 0;
    try {
        for (; next < found.size(); ++next) {
            for (USHORT i = 0; i < m_partCount; ++i)
                m_parts[i]->addObject(found[next]);
            // The search hands over one reference per object, given back once every part has seen
            // it. If adding the third of five throws, the first two are already released and the
            // handler releases the other three.
            found[next]->release();
        }
    } catch (...) {
        for (; next < found.size(); ++next)
            found[next]->release();
        throw;
    }
}

// Returns the former value so that a caller can put it back.
Boolean CQuorQuery::setRefiling(Boolean flag)
{
    const Boolean old = m_refiling;
    m_refiling = flag;
    return old;
}

namespace {
CQuorPersist* makeQuery()
{
    // Ownership starts as TRUE with no select, so one that readObject later installs is deleted
    // with the query.
    return new CQuorQuery(kQuorClassPersist, TRUE, nullptr, TRUE);
}
}  // namespace

// Must run before queries can be made by class ID, because createObject finds makeQuery through
// this class info.
void QuorRegisterQuery()
{
    new CQuorClassInfo(kQuorClassQuery, kQuorClassPersist, "CQuorQuery", makeQuery, nullptr, kQuorNullTag);
}
