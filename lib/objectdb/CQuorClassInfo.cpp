/*
 * Keeps a table of class descriptions by class ID, and for each class the list of its indexes.
 * Constructing a description enters it in the table, which holds a counted reference, and parent
 * walks and index sharing find other classes through that table. An index has one declaring class;
 * classes that inherit it name that class by ID, and shareCount in the declaring descriptor counts
 * the users. setIndex and removeIndex keep that count through giveShare and takeShare.
 */
#include "lib/objectdb/CQuorClassInfo.h"

#include "lib/objectdb/CQuorPersist.h"

namespace {
CQuorClassInfo* gTable[CQuorClassInfo::kSlots] = {};

// kFirstID maps to slot 0 and kFirstID + 3 to slot 3. An ID out of range gives -1, and such a
// class is never in the table.
int slotOf(LONG classID)
{
    if (classID < CQuorClassInfo::kFirstID || classID > CQuorClassInfo::kLastID)
        return -1;
    return int(classID - CQuorClassInfo::kFirstID);
}
}  // namespace

CQuorClassInfo::CQuorClassInfo(LONG classID, LONG parentID, const std::string& name,
                               QuorFactoryFn factory, QuorKeyFn keyFunction, ULONG keyTag)
    : fFactory(factory), fClassID(classID), fName(name.substr(0, 255)), fKeyFunction(keyFunction)
{
    if (parentID != 0)
        addParent(parentID);
    // A class with a parent, and the persistent base, starts with its own ID index at position 0,
    // shared by itself alone. Another class without a parent gets no index; its first descriptor
    // just stores the key tag for findIndexClass.
    if (fParentCount == 1 || classID == kQuorClassPersist) {
        fIndexes[0] = {kQuorClassIDIndex, classID, QuorCode("ID  "), 1};
        fIndexCount = 1;
    } else {
        fIndexes[0].keyTag = keyTag;
    }
    const int slot = slotOf(classID);
    if (slot < 0)
        return;
    addRef();
    CQuorClassInfo* old = gTable[slot];
    // The new description takes the slot before the old one is released. The old one's destructor
    // clears the slot only if it still finds itself there, so the new entry survives.
    gTable[slot] = this;
    if (old)
        old->release();
}

CQuorClassInfo::~CQuorClassInfo()
{
    const int slot = slotOf(fClassID);
    if (slot >= 0 && gTable[slot] == this)
        gTable[slot] = nullptr;
}

// No reference is added for the caller, who must call addRef to keep the description beyond its
// release by the table.
CQuorClassInfo* CQuorClassInfo::getClassInfo(LONG classID)
{
    const int slot = slotOf(classID);
    return slot < 0 ? nullptr : gTable[slot];
}

CQuorClassInfo* CQuorClassInfo::getParent(int)
{
    if (fParentCount == 1 && fParentID != 0)
        if (CQuorClassInfo* parent = getClassInfo(fParentID))
            return parent;
    // A placeholder stands in for a parent that was never registered.
    auto* placeholder = new CQuorClassInfo(fParentID, 0, "Unknown", nullptr, nullptr, kQuorNullTag);
    if (slotOf(fParentID) < 0)
        placeholder->addRef();  // kept alive: no slot holds it
    return placeholder;
}

// A class is a kind of itself. A parent missing from the table ends the walk with FALSE, and the
// depth limit stops it if parent IDs form a circle.
Boolean CQuorClassInfo::isKindOf(LONG classID) const
{
    const CQuorClassInfo* info = this;
    for (int depth = 0; info != nullptr && depth < kSlots; ++depth) {
        if (info->fClassID == classID)
            return TRUE;
        if (info->fParentCount == 0)
            return FALSE;
        info = getClassInfo(info->fParentID);
    }
    return FALSE;
}

// The first parent stays; later calls change nothing.
void CQuorClassInfo::addParent(LONG classID)
{
    if (fParentCount != 0)
        return;
    fParentID = classID;
    fParentCount = 1;
}

CQuorClassInfo* CQuorClassInfo::findClassByName(const std::string& name)
{
    for (CQuorClassInfo* info : gTable)
        if (info && info->fName == name)
            return info;
    return nullptr;
}

// Matches classes without a parent, other than the persistent base. If several have the same tag,
// as with kQuorNullTag, the lowest class ID wins; 0 means none.
LONG CQuorClassInfo::findIndexClass(ULONG keyTag)
{
    for (CQuorClassInfo* info : gTable)
        if (info && info->fParentCount == 0 && info->fClassID != kQuorClassPersist &&
            info->fIndexes[0].keyTag == keyTag)
            return info->fClassID;
    return 0;
}

// Null asks for the nearest ancestor's function. It is copied now, so a later change in the
// ancestor does not reach this class.
void CQuorClassInfo::setKeyFunction(QuorKeyFn function)
{
    fKeyFunction = function;
    for (CQuorClassInfo* info = this; fKeyFunction == nullptr && info && info->fParentCount == 1;) {
        info = getClassInfo(info->fParentID);
        if (info)
            fKeyFunction = info->fKeyFunction;
    }
}

void CQuorClassInfo::release()
{
    if (fRefCount > 0 && --fRefCount == 0)
        delete this;
}

int CQuorClassInfo::findIndex(LONG indexClassID, ULONG keyTag) const
{
    for (int i = 0; i < fIndexCount; ++i)
        if (fIndexes[i].indexClassID == indexClassID && fIndexes[i].keyTag == keyTag)
            return i;
    return -1;
}

// A class's own descriptor is skipped because setIndex already starts its count at 1 for the class
// itself.
void CQuorClassInfo::giveShare(const IndexDesc& desc)
{
    if (desc.declaringClassID == fClassID || desc.declaringClassID == 0)
        return;
    if (CQuorClassInfo* declaring = getClassInfo(desc.declaringClassID)) {
        const int at = declaring->findIndex(desc.indexClassID, desc.keyTag);
        if (at >= 0)
            ++declaring->fIndexes[at].shareCount;
    }
}

// When the last share goes, the declaring class loses the descriptor and its later ones move down
// a position.
void CQuorClassInfo::takeShare(const IndexDesc& desc)
{
    if (desc.declaringClassID == fClassID || desc.declaringClassID == 0)
        return;
    if (CQuorClassInfo* declaring = getClassInfo(desc.declaringClassID)) {
        const int at = declaring->findIndex(desc.indexClassID, desc.keyTag);
        if (at >= 0 && declaring->fIndexes[at].shareCount > 0 &&
            --declaring->fIndexes[at].shareCount == 0)
            declaring->removeIndexAt(at);
    }
}

void CQuorClassInfo::setIndex(int position, LONG indexClassID, ULONG keyTag, LONG declaringClassID)
{
    if (position < 0 || position >= kMaxIndexes)
        return;
    if (position < fIndexCount)
        takeShare(fIndexes[position]);
    IndexDesc desc{indexClassID, declaringClassID, keyTag, 0};
    // An inherited descriptor carries 0, as the real count is in the declaring class.
    desc.shareCount = (declaringClassID == fClassID || declaringClassID == 0) ? 1 : 0;
    fIndexes[position] = desc;
    giveShare(desc);
    if (position >= fIndexCount)
        fIndexCount = USHORT(position + 1);
}

// A new index on a class with two registered subclasses starts at shareCount 1 and reaches 3 as
// each subclass gets its descriptor. If the list is full, the position equals kMaxIndexes and
// setIndex ignores it.
void CQuorClassInfo::addIndex(LONG indexClassID, ULONG keyTag, LONG declaringClassID, Boolean withSubclasses)
{
    int at = findIndex(indexClassID, keyTag);
    if (at < 0)
        at = fIndexCount;
    setIndex(at, indexClassID, keyTag, declaringClassID);
    if (!withSubclasses)
        return;
    for (CQuorClassInfo* info : gTable) {
        if (info == nullptr || info == this || info->fClassID == 0 || !info->isKindOf(fClassID))
            continue;
        int there = info->findIndex(indexClassID, keyTag);
        if (there < 0)
            there = info->fIndexCount;
        info->setIndex(there, indexClassID, keyTag, fClassID);
    }
}

void CQuorClassInfo::removeIndex(int position)
{
    if (position < 0 || position >= fIndexCount)
        return;
    IndexDesc& desc = fIndexes[position];
    if (desc.declaringClassID == fClassID || desc.declaringClassID == 0) {
        // The declaring class gives up just its own share: with a count of 3 the descriptor stays,
        // at 2, for the subclasses still using it.
        if (desc.shareCount > 0 && --desc.shareCount == 0)
            removeIndexAt(position);
    } else {
        // Copied first, because removeIndexAt moves the next descriptor into this place and desc
        // would then describe another index.
        const IndexDesc copy = desc;
        removeIndexAt(position);
        takeShare(copy);
    }
}

void CQuorClassInfo::removeIndexAt(int position)
{
    if (position < 0 || position >= fIndexCount)
        return;
    // Removing position 1 of 4 moves 2 and 3 down to 1 and 2, then clears 3.
    for (int i = position; i + 1 < fIndexCount; ++i)
        fIndexes[i] = fIndexes[i + 1];
    --fIndexCount;
    fIndexes[fIndexCount] = IndexDesc{};
}

// The caller's table gets its own references, so these classes outlive a releaseAll until
// releaseRange gives them back.
void CQuorClassInfo::retainAll(CQuorClassInfo* (&table)[kSlots])
{
    for (int i = 0; i < kSlots; ++i) {
        table[i] = gTable[i];
        if (table[i])
            table[i]->addRef();
    }
}

// to is not included: 10 to 13 releases 10, 11 and 12. Emptied slots keep a repeated call from
// releasing twice.
void CQuorClassInfo::releaseRange(CQuorClassInfo* (&table)[kSlots], LONG from, LONG to)
{
    for (LONG id = from; id < to; ++id) {
        const int slot = slotOf(id);
        if (slot >= 0 && table[slot]) {
            table[slot]->release();
            table[slot] = nullptr;
        }
    }
}

void CQuorClassInfo::releaseAll()
{
    for (CQuorClassInfo*& slot : gTable) {
        CQuorClassInfo* info = slot;
        // Cleared before the release, so the table never points to a deleted description.
        slot = nullptr;
        if (info)
            info->release();
    }
}
