/*
 * Gives stored objects their shared life cycle: creation through a class factory, filing by ID, a
 * file block, dirty tracking, commit, revert and purge. A non-zero fMark means the object has a
 * record, and setDirty picks its table by that, so the order in which a method changes the mark
 * and the dirty state matters. Allocation takes a block and marks the object new; commit may move
 * it, stamps a version, writes the record and lowers the database's dirty count. The last release
 * tells the owner and deletes the object, which is also how a purge wins memory back.
 */
#include "lib/objectdb/CQuorPersist.h"
#include "lib/objectdb/CQuorPtr.h"

#include <algorithm>
#include <ctime>

#include "lib/objectdb/CQuorClassInfo.h"
#include "lib/objectdb/CQuorDatabase.h"
#include "lib/objectdb/CQuorError.h"
#include "lib/objectdb/CQuorFileFormat.h"
#include "lib/objectdb/CQuorFreeList.h"
#include "lib/objectdb/CQuorBufferStream.h"
#include "lib/objectdb/QuorMemory.h"
#include "lib/objectdb/QuorSearchContext.h"

namespace {

// One transition: delta is added to the database's count of dirty objects, state becomes the
// object's new dirty state.
struct DirtyCell {
    SHORT delta;
    SHORT state;
};

// Indexed by [state][mode] for an object with a record.
constexpr DirtyCell kWithRecord[4][4] = {
    {{0, 0}, {0, 0}, {+1, 2}, {0, 3}},
    {{-1, 0}, {0, 1}, {0, 1}, {-1, 3}},
    {{-1, 0}, {0, 2}, {0, 2}, {-1, 3}},
    {{0, 3}, {0, 3}, {0, 3}, {0, 3}},
};
// Indexed by [state][mode] without a record; modes 0 and 2 do nothing.
constexpr DirtyCell kWithoutRecord[4][4] = {
    {{0, 0}, {+1, 1}, {0, 0}, {0, 0}},
    {{0, 1}, {0, 1}, {0, 1}, {0, 1}},
    {{0, 2}, {+1, 1}, {0, 2}, {0, 2}},
    {{0, 3}, {+1, 2}, {0, 3}, {0, 3}},
};

struct FieldRow {
    ULONG       tag;
    const char* name;
    ULONG       type;
};

// 'QPfl' has no row here although getValue answers it, so it is not listed by getTag. The count of
// 14 is repeated in getTag and must change with the table.
constexpr FieldRow kFields[14] = {
    {QuorCode("ID  "), "fID", QuorCode("long")},
    {QuorCode("QPlf"), "fLeaf", QuorCode("bool")},
    {QuorCode("QPrt"), "fRoot", QuorCode("bool")},
    {QuorCode("QPtm"), "fTemporary", QuorCode("bool")},
    {QuorCode("QPlo"), "fLocal", QuorCode("bool")},
    {QuorCode("QPbz"), "fBusy", QuorCode("bool")},
    {QuorCode("QPb1"), "fBool1", QuorCode("bool")},
    {QuorCode("QPb2"), "fBool2", QuorCode("bool")},
    {QuorCode("QPb3"), "fBool3", QuorCode("bool")},
    {QuorCode("QPdy"), "fDirty", QuorCode("shor")},
    {QuorCode("QPvr"), "fVersion", QuorCode("long")},
    {QuorCode("mard"), "fMark", QuorCode("ul~g")},
    {QuorCode("QPrc"), "fRefCnt", QuorCode("shor")},
    {QuorCode("QPpr"), "fParent", QuorCode("ptr ")},
};

}  // namespace

void* CQuorPersist::operator new(std::size_t size)
{
    return QuorAllocObject(size);
}

// The virtual destructor makes size that of the real class, so the amount given back matches what
// operator new took.
void CQuorPersist::operator delete(void* pointer, std::size_t size)
{
    QuorFreeObject(pointer, size);
}

// A fresh object is a leaf and a root, clean, without a record, and holds the one reference its
// creator must release.
CQuorPersist::CQuorPersist()
{
    fFlags[0] = fLeafBit | fRootBit;
    fMemFlags = 0x60;
}

CQuorPersist::~CQuorPersist()
{
    fParent = nullptr;
}

Boolean CQuorPersist::Test()
{
    return TRUE;
}

// The copy is made by the class's factory, so it has the real type, and it takes over the
// original's ID through copyFrom. It has no record of its own. The answer is null when the class
// is unknown or has no factory.
CQuorPersist* CQuorPersist::clone()
{
    CQuorPersist* copy = createObject(getClassID());
    if (copy)
        copy->copyFrom(*this);
    return copy;
}

// Climbs from parent to parent; the topmost object falls back on the current database.
CQuorDatabase* CQuorPersist::getDatabase() const
{
    return fParent ? fParent->getDatabase() : gQuorDatabase;
}

// Must agree with what writeObject puts out, since blocks are allocated, limited and freed by this
// length: 2 flag bytes, plus 4 for the version.
ULONG CQuorPersist::getFileLength(const CQuorFileFormat& format) const
{
    return format.fHasVersions ? 6 : 2;
}

ULONG CQuorPersist::getTag(LONG& index) const
{
    if (index >= 0 && index < 14)
        return kFields[index].tag;
    // The index is passed back less this class's 14 tags so that a subclass can go on counting: 16
    // comes back as 2, the third tag of the next table.
    index -= 14;
    return kQuorNullTag;
}

Boolean CQuorPersist::getTagName(ULONG tag, std::string& name) const
{
    for (const FieldRow& row : kFields)
        if (row.tag == tag) {
            name = row.name;
            return TRUE;
        }
    return FALSE;
}

ULONG CQuorPersist::getTagType(ULONG tag) const
{
    for (const FieldRow& row : kFields)
        if (row.tag == tag)
            return row.type;
    return kQuorNullTag;
}

// Asks the class of the first index for this object's key. Null means that the class is unknown,
// has no index, or that its index class has no key function.
void* CQuorPersist::getKey()
{
    CQuorClassInfo* info = getClassInfo();
    if (info == nullptr || info->fIndexCount == 0)
        return nullptr;
    CQuorClassInfo* index = CQuorClassInfo::getClassInfo(info->fIndexes[0].indexClassID);
    if (index == nullptr || index->fKeyFunction == nullptr)
        return nullptr;
    return index->fKeyFunction(QuorCode("ngky"), this, nullptr);
}

Boolean CQuorPersist::getValue(ULONG tag, ULONG type, CQuorValue& out) const
{
    CQuorValue  v;
    const ULONG boolType = QuorCode("bool");
    switch (tag) {
    case QuorCode("ID  "): v = CQuorValue::ofInteger(QuorCode("long"), LONG(fID)); break;
    case QuorCode("QPlf"): v = CQuorValue::ofInteger(boolType, isLeaf()); break;
    case QuorCode("QPrt"): v = CQuorValue::ofInteger(boolType, isRoot()); break;
    case QuorCode("QPtm"): v = CQuorValue::ofInteger(boolType, isTemporary()); break;
    case QuorCode("QPlo"): v = CQuorValue::ofInteger(boolType, (fLocal & 3) == 1); break;
    case QuorCode("QPbz"): v = CQuorValue::ofInteger(boolType, getBool(fBusyBit)); break;
    case QuorCode("QPb1"): v = CQuorValue::ofInteger(boolType, getBool(fBool1Bit)); break;
    case QuorCode("QPb2"): v = CQuorValue::ofInteger(boolType, getBool(fBool2Bit)); break;
    case QuorCode("QPb3"): v = CQuorValue::ofInteger(boolType, getBool(fBool3Bit)); break;
    case QuorCode("QPdy"): v = CQuorValue::ofInteger(QuorCode("shor"), getDirtyState()); break;
    case QuorCode("QPvr"): v = CQuorValue::ofInteger(QuorCode("long"), LONG(fVersion)); break;
    case QuorCode("mard"): v = CQuorValue::ofInteger(QuorCode("ul~g"), fMark); break;
    // The complemented tag yields the mark negated, so mark 5 gives -5. Widening to 64 bits first
    // keeps a mark above 0x7FFFFFFF from wrapping.
    case ~QuorCode("mard"): v = CQuorValue::ofInteger(QuorCode("long"), -LLONG(fMark)); break;
    case QuorCode("QPrc"): v = CQuorValue::ofInteger(QuorCode("shor"), fRefCnt); break;
    case QuorCode("QPpr"): v = CQuorValue::ofPointer(fParent); break;
    // The first flag byte goes in the high half: bytes 0x03 and 0x00 give 0x0300.
    case QuorCode("QPfl"): v = CQuorValue::ofInteger(QuorCode("shor"), SHORT((fFlags[0] << 8) | fFlags[1])); break;
    default: return FALSE;
    }
    out = QuorConvertValue(v, type);
    return TRUE;
}

// The ID is the one value that can be set here; other tags are refused and change nothing.
Boolean CQuorPersist::setValue(ULONG tag, ULONG type, const CQuorValue& in)
{
    if (tag != QuorCode("ID  "))
        return FALSE;
    const CQuorValue id = QuorConvertValue(in, QuorCode("ul~g"));
    CQuorDatabase*   db = getDatabase();
    if (hasRecord() && db) {
        // The object leaves the indexes while it still has the old ID and returns with the new
        // one; changing fID first would make the removal look for the wrong entry.
        db->removeFromIndexes(this);
        fID = QuorID(id.integer);
        db->addExisting(this);
    } else {
        fID = QuorID(id.integer);
    }
    (void)type;
    setDirty(kChanged);
    return TRUE;
}

// Looks up the move in the table for objects with or without a record. With a record, clean to
// kChanged adds 1 to the dirty count and a second kChanged adds 0, so an object is counted once
// however often it is changed. A new object that is changed stays new.
void CQuorPersist::setDirty(SHORT mode)
{
    // The mode indexes the tables directly; the state needs no check because its accessor masks it
    // to 0 to 3.
    if (mode < 0 || mode > 3)
        return;
    const SHORT     state = getDirtyState();
    const DirtyCell cell = hasRecord() ? kWithRecord[state][mode] : kWithoutRecord[state][mode];
    if (cell.delta != 0)
        if (CQuorDatabase* db = getDatabase())
            db->adjustDirtyCount(cell.delta);
    setDirtyState(cell.state);
}

void CQuorPersist::release()
{
    if (fRefCnt > 0)
        --fRefCnt;
    if (fRefCnt != 0)
        return;
    // The owner hears of it while the object is still whole, so it can drop its pointer before the
    // memory goes.
    if (fParent)
        fParent->childReleased(this);
    delete this;
}

std::string CQuorPersist::getClassName() const
{
    const CQuorClassInfo* info = getClassInfo();
    return info ? info->fName : std::string();
}

CQuorClassInfo* CQuorPersist::getClassInfo() const
{
    return CQuorClassInfo::getClassInfo(getClassID());
}

CQuorPersist* CQuorPersist::createObject(LONG classID)
{
    CQuorClassInfo* info = CQuorClassInfo::getClassInfo(classID);
    if (info == nullptr || info->fFactory == nullptr)
        return nullptr;
    return info->fFactory();
}

// Writes the object at its mark if it is dirty or force is set, first moving it to a free block
// when relocate asks for that. Returns whether the object moved, not whether it was written, so an
// ordinary write in place answers FALSE.
Boolean CQuorPersist::commit(CQuorStream& stream, Boolean force, Boolean relocate, Boolean)
{
    // Set by CQuorBusyScope below and in freeFileSpace, so a nested commit of the same object ends
    // here.
    if (isBusy())
        return FALSE;
    if (!hasRecord() || (getDirtyState() == kClean && !force)) {
        setDirtyState(kClean);
        return FALSE;
    }
    CQuorDatabase* db = gQuorDatabase;
    Boolean        moved = FALSE;
    // Held for the whole commit: taking a block and giving the old one back
    // can take this object out of its tree (a free-list node that gives its
    // last entry away), and the tree's reference goes with it.
    CQuorPtr hold(this);
    if (relocate && db) {
        const ULONG length = getFileLength(db->getWriteFormat());
        db->flush();
        // Position 0 means no block was found, and the object stays where it is.
        const ULONG position = QuorFindFreeBlock(LONG(length), fMark, FALSE);
        if (position != 0) {
            moveTo(position);
            moved = TRUE;
        }
        if (!hasRecord())
            return moved;  // it left its tree, which gave its block back
    }
    CQuorBusyScope busy(*this);
    // Without force the object was dirty on entry, so if it is clean now, the relocation step has
    // already dealt with it and a second write is not needed.
    if (!force && getDirtyState() == kClean && !moved)
        return FALSE;
    const LONG mode = db ? db->getStampingMode() : 0;
    if (mode == -1) {
        ++fVersion;
    } else if (mode == -2) {
        // The time is rounded down to a multiple of 16, and 1 is added if that equals the old
        // version rounded the same way. Version 0x1000 becomes 0x1001 at time 0x1007, but 0x1010
        // at time 0x1013.
        ULONG now = ULONG(db->currentTime()) & ~ULONG(15);
        if (now == (fVersion & ~ULONG(15)))
            ++now;
        fVersion = now;
    } else if (mode != 0) {
        fVersion = ULONG(mode);
    }
    {
        // A record that ran past its block would overwrite its neighbour.
        struct Limit {
            CQuorStream& s;
            ULONG        saved;
            ~Limit() { s.setWriteLimit(saved); }
        } limit{stream, stream.getWriteLimit()};
        // The sum is made in 64 bits and capped, since a block near the end of the 32-bit range
        // would otherwise wrap to a tiny limit. The old limit comes back even if the write throws.
        if (CQuorFileFormat* format = stream.getWriteFormat())
            stream.setWriteLimit(ULONG(std::min<ULLONG>(ULLONG(fMark) + QuorRoundLength(getFileLength(*format)), 0xFFFFFFFFull)));
        writeObject(stream, QuorCode("obj "));
    }
    // The count drops only after the write has succeeded; if it throws, the object stays dirty and
    // counted.
    if (getDirtyState() != kClean) {
        CQuorDatabase* own = getDatabase();
        if (own)
            own->adjustDirtyCount(-1);
    }
    setDirtyState(kClean);
    return moved;
}

// Reads the fields in the order writeObject wrote them, then resets the in-memory state: not busy,
// clean and with one reference. A caller that reloads an object in use must save the reference
// count itself, as revert does.
void CQuorPersist::readObject(CQuorStream& stream, ULONG tag)
{
    if (tag != kQuorAllTag)
        stream.beginReadObject(*this, kQuorNullTag);
    stream.readChars(fFlags, 2, QuorCode("QPfl"));
    const CQuorFileFormat* format = stream.getReadFormat();
    // Without a format the version is taken to be present, as in writeObject.
    if (format == nullptr || format->fHasVersions)
        fVersion = stream.readULong(QuorCode("vers"));
    fMemFlags = BYTE((fMemFlags & ~0x03) | 0x60);
    fState &= ~ULONG(0xF);
    fRefCnt = 1;
}

void CQuorPersist::writeObject(CQuorStream& stream, ULONG tag)
{
    if (tag != kQuorAllTag)
        stream.beginWriteObject(*this, kQuorNullTag);
    stream.writeChars(fFlags, 2, QuorCode("QPfl"));
    const CQuorFileFormat* format = stream.getWriteFormat();
    if (format == nullptr || format->fHasVersions)
        stream.writeULong(fVersion, QuorCode("vers"));
}

LONG CQuorPersist::apply(QuorApplyFn function, LONG a, LONG b, LONG c)
{
    return function ? function(this, a, b, c) : 0;
}

void CQuorPersist::childReleased(CQuorPersist* child)
{
    if (child)
        child->fParent = nullptr;
}

void CQuorPersist::detachChild(LONG) {}

Boolean CQuorPersist::replaceChild(CQuorPersist*, CQuorPersist*)
{
    return FALSE;
}

void CQuorPersist::allocateFileSpace()
{
    CQuorDatabase* db = gQuorDatabase;
    if (db == nullptr)
        return;
    const ULONG length = getFileLength(db->getWriteFormat());
    const ULONG position = QuorAllocateSpace(LONG(length));
    try {
        // Comes before fMark is set: without a record, kNew counts the object as dirty, whereas a
        // clean object that already had a mark would stay clean and uncounted.
        setDirty(kNew);
        fMark = position;
        if (fID == 0)
            fID = db->getNextID(1);
    } catch (...) {
        // The block goes back if marking the object or fetching an ID fails, so no space is lost.
        QuorFreeSpace(position, LONG(length));
        fMark = 0;
        throw;
    }
}

void CQuorPersist::allocateFileSpaceWithoutID()
{
    // With a non-zero ID in place the allocation does not draw one from the database. The
    // qualified call below bypasses any override.
    CQuorGlobalScope<QuorID> id(fID, 1);
    CQuorPersist::allocateFileSpace();
}

void CQuorPersist::enumerateKeys(void*, ULONG, void*) {}

// Takes over a block the caller has already obtained and gives the old one back. The old block is
// freed last, when the object already carries its new mark.
void CQuorPersist::moveTo(ULONG position)
{
    if (!hasRecord())
        return;
    const ULONG old = fMark;
    fMark = position;
    if (position != 0)
        setDirty(kChanged);
    if (CQuorDatabase* db = gQuorDatabase)
        QuorFreeSpace(old, LONG(getFileLength(db->getWriteFormat())));
}

void CQuorPersist::freeFileSpace()
{
    CQuorBusyScope busy(*this);
    if (CQuorDatabase* db = gQuorDatabase)
        QuorFreeSpace(fMark, LONG(getFileLength(db->getWriteFormat())));
    // Must run while fMark is still set: a new or changed object then leaves the dirty count and
    // becomes kFreed, while without a record this mode does nothing.
    setDirty(kFreed);
    fMark = 0;
}

// Drops unsaved changes. A changed object with 3 references leaves the dirty count, is read again
// from its record, keeps its 3 references and answers TRUE. With one reference the fields are not
// read again, and the answer is FALSE.
Boolean CQuorPersist::revert()
{
    CQuorDatabase* db = gQuorDatabase;
    if (hasRecord())
        setDirty(kClean);
    const SHORT state = getDirtyState();
    if (!hasRecord() || fRefCnt <= 1) {
        if (state == kNew) {
            fMark = 0;
        } else if (state != kClean) {
            if (db)
                db->adjustDirtyCount(-1);
            setDirtyState(kClean);
        }
    } else if (state == kNew) {
        fMark = 0;
    } else if (db && db->getStream()) {
        // Reading resets the count to 1, which would forget the other holders.
        const USHORT refs = fRefCnt;
        readObject(*db->getStream(), QuorCode("obj "));
        fRefCnt = refs;
    }
    return hasRecord() && fRefCnt > 1;
}

void CQuorPersist::setID(QuorID id)
{
    CQuorDatabase* db = getDatabase();
    if (hasRecord() && db) {
        db->removeFromIndexes(this);
        fID = id;
        db->addExisting(this);
    } else {
        fID = id;
    }
}

void CQuorPersist::copyFrom(const CQuorPersist& other)
{
    // Only these bits are taken from the other object; the busy bit and the rest of the flags stay
    // this object's own.
    constexpr BYTE stored = fLeafBit | fRootBit | fTemporaryBit;
    fFlags[0] = BYTE((fFlags[0] & ~stored) | (other.fFlags[0] & stored));
    constexpr BYTE bools = fBool1Bit | fBool2Bit | fBool3Bit;
    fMemFlags = BYTE((fMemFlags & ~bools) | (other.fMemFlags & bools));
    setID(other.fID);
    if (fVersion != other.fVersion && hasRecord())
        setDirty(kChanged);
}

ULONG CQuorPersist::reformat(const CQuorFileFormat& oldFormat, const CQuorFileFormat& newFormat)
{
    if (!hasRecord())
        return 0;
    const ULONG oldLength = QuorRoundLength(getFileLength(oldFormat));
    const ULONG newLength = QuorRoundLength(getFileLength(newFormat));
    // Equal rounded lengths mean the block still fits, so the record stays put and 0 tells the
    // caller that nothing moved.
    if (oldLength == newLength)
        return 0;
    QuorFreeSpace(fMark, LONG(oldLength));
    fMark = QuorAllocateSpace(LONG(newLength));
    setDirty(kChanged);
    return fMark;
}

Boolean CQuorPersist::canPurge() const
{
    return getDirtyState() == kClean && !isBusy() && fRefCnt < 2;
}

// Gives up the last reference if the object is clean, idle and held once. The request is met once
// enough memory has come back: from 1000 down to 700 satisfies a request of 300 and sets it to 0.
Boolean CQuorPersist::purgeObject(LLONG& request)
{
    if (getDirtyState() != kClean || isBusy() || fRefCnt != 1)
        return FALSE;
    // This deletes the object, so the lines after it may touch only globals and the parameter.
    release();
    if (gQuorPurgeStartTotal - gQuorMemTotal >= request)
        request = 0;
    return TRUE;
}
