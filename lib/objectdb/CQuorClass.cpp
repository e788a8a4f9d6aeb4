#include "lib/objectdb/CQuorClass.h"

#include <algorithm>
#include <set>
#include <vector>

#include "lib/objectdb/CQuorClassInfo.h"
#include "lib/objectdb/CQuorContainerLocation.h"
#include "lib/objectdb/CQuorDatabase.h"
#include "lib/objectdb/CQuorError.h"
#include "lib/objectdb/CQuorFileFormat.h"
#include "lib/objectdb/CQuorIDList.h"
#include "lib/objectdb/CQuorIDSelect.h"
#include "lib/objectdb/CQuorInode.h"
#include "lib/objectdb/CQuorStream.h"
#include "lib/objectdb/QuorClassLocation.h"
#include "lib/objectdb/QuorMemory.h"
#include "lib/objectdb/QuorSearchContext.h"

namespace {

// Makes a new tree root this directory node's child and gives it file space;
// when that fails the root is released and the error goes on.
void attachNewRoot(CQuorNode* root, CQuorPersist* parent, QuorID id)
{
    root->setParent(parent);
    root->setIDField(id);
    try {
        root->allocateFileSpace();
    } catch (...) {
        root->setParent(nullptr);
        root->release();
        throw;
    }
}
constexpr ULONG kIDTag = QuorCode("ID  ");

ULONG versionOf(const CQuorFileFormat* format)
{
    return format ? format->fVersion : 0x501;
}
}  // namespace

CQuorClass::CQuorClass() : m_pDatabase(gQuorDatabase)
{
    fID = kQuorClassDirectory;
}

CQuorClass::~CQuorClass()
{
    releaseCaches(nullptr);
}

void CQuorClass::releaseCaches(CQuorPersist* owner)
{
    for (LONG e = 0; e < m_count; ++e) {
        Entry& entry = m_entries[e];
        for (IndexDesc& d : entry.desc) {
            if (CQuorNode* root = d.root) {
                d.root = nullptr;
                root->setParent(nullptr);
                root->release();
            }
        }
        CQuorLocationRef(entry.recordedObject, entry.recordedLocation, owner).release();
        CQuorLocationRef(entry.homeObject, entry.homeLocation, owner).release();
        if (CQuorNode* root = entry.subclassCache) {
            entry.subclassCache = nullptr;
            root->setParent(nullptr);
            root->release();
        }
    }
}

Boolean CQuorClass::revert()
{
    CQuorPtr self(this);
    releaseCaches(this);
    return CQuorNode::revert();
}

LONG CQuorClass::apply(QuorApplyFn function, LONG a, LONG b, LONG c)
{
    CQuorPtr      self(this);
    const Boolean load = SHORT(b) != 0;
    for (LONG e = 0; e < m_count; ++e) {
        CQuorGlobalScope<LONG> indexed(gQuorIndexedClass, m_entries[e].classID);
        for (LONG d = 0; d < m_entries[e].descCount; ++d) {
            CQuorGlobalScope<LONG> leaf(gQuorLeafClass, m_entries[e].desc[d].indexClass);
            CQuorNode*             root = m_entries[e].desc[d].root;
            if (root == nullptr && !load)
                continue;
            // Objects of a class stored elsewhere are looked up there; the
            // other database is opened only when objects are to be loaded.
            CQuorDatabase* source = gQuorSourceDatabase;
            if (d == 0 && !recordedRef(e).isEmpty()) {
                if (load)
                    source = QuorRecordedDatabase(*this, e);
                else if (CQuorContainerLocation* held = m_entries[e].recordedObject)
                    source = held->getDatabase(FALSE);
            }
            CQuorGlobalScope<CQuorDatabase*> from(gQuorSourceDatabase, source);
            CQuorPtr                         tree(root ? root : getIndexRoot(e, d, FALSE));
            if (tree.isNull())
                continue;
            if (const LONG answer = tree->apply(function, a, b, c))
                return answer;
        }
        CQuorPtr subclasses(m_entries[e].subclassCache ? m_entries[e].subclassCache
                            : load                     ? getSubclassRoot(e, FALSE)
                                                       : nullptr);
        if (!subclasses.isNull()) {
            CQuorGlobalScope<LONG> leaf(gQuorLeafClass, kQuorClassSubclass);
            if (const LONG answer = subclasses->apply(function, a, b, c))
                return answer;
        }
    }
    return CQuorPersist::apply(function, a, b, c);
}

ULONG CQuorClass::entryFixedSize(const CQuorFileFormat& f)
{
    ULONG n = 1 + 1 + 1 + f.fClassIDWidth + 4 + f.fIDSize + f.fIDSize;
    if (f.fVersion == 0x200)
        n += 1;
    if (f.fVersion >= 0x501)
        n += 2 * f.fClassIDWidth;
    return n;
}

ULONG CQuorClass::descriptorSize(const CQuorFileFormat& f)
{
    ULONG n = f.fClassIDWidth + f.fIDSize;
    if (f.fVersion >= 0x301)
        n += f.fClassIDWidth;
    if (f.fVersion >= 0x400)
        n += f.fKeyTypeWidth;
    if (f.fVersion == 0x200)
        n += 4;
    return n;
}

ULONG CQuorClass::entryFileSize(const CQuorFileFormat& format) const
{
    return entryFixedSize(format) + format.fDescriptorsPerEntry * descriptorSize(format);
}

ULONG CQuorClass::getFileLength(const CQuorFileFormat& format) const
{
    return CQuorNode::getFileLength(format);
}

void CQuorClass::readObject(CQuorStream& stream, ULONG tag)
{
    CQuorNode::readObject(stream, tag);
}

void CQuorClass::writeObject(CQuorStream& stream, ULONG tag)
{
    CQuorNode::writeObject(stream, tag);
}

void CQuorClass::readEntry(LONG index, CQuorStream& stream)
{
    const CQuorFileFormat* format = stream.getReadFormat();
    const ULONG            v = versionOf(format);
    const ULONG            at = stream.getMark();
    Entry&                 e = m_entries[index];
    e = Entry{};
    e.temporary = stream.readBoolean(kQuorNullTag) ? 1 : 0;
    if (v >= 0x501) {
        e.recordedLocation = stream.readIDValue(kIDTag);
        e.homeLocation = stream.readIDValue(kIDTag);
    }
    e.subclassCount = stream.readChar(kQuorNullTag);
    e.descCount = stream.readChar(kQuorNullTag);
    if (v == 0x200)
        (void)stream.readChar(kQuorNullTag);
    e.classID = LONG(stream.readIDValue(kQuorNullTag));
    e.objectCount = stream.readLong(kQuorNullTag);
    e.subclassRoot = QuorReadID(stream, kQuorNullTag);
    if (v == 0x200)
        (void)stream.readLong(kQuorNullTag);
    else
        e.spare = QuorReadID(stream, kQuorNullTag);
    const ULONG perEntry = format ? format->fDescriptorsPerEntry : kMaxDescriptors;
    if (e.descCount > kMaxDescriptors || (v >= 0x300 && e.descCount > perEntry))
        QuorCorrupt("class entry descriptor count", at, e.descCount, "at most the format's descriptors per entry");
    const LONG stored = v == 0x200 ? LONG(perEntry) : LONG(e.descCount);
    for (LONG d = 0; d < stored && d < kMaxDescriptors; ++d) {
        IndexDesc& x = e.desc[d];
        x.indexClass = LONG(stream.readIDValue(kQuorNullTag));
        x.rootPosition = QuorReadID(stream, kQuorNullTag);
        if (v == 0x200)
            (void)stream.readULong(kQuorNullTag);
        x.declaringClass = v >= 0x301 ? LONG(stream.readIDValue(kQuorNullTag)) : e.classID;
        x.keyTag = v >= 0x400 ? stream.readType(kQuorNullTag) : kQuorNullTag;
        x.root = nullptr;
        x.shareCount = -1;
        x.disabled = 0;
    }
}

void CQuorClass::writeEntry(LONG index, CQuorStream& stream)
{
    const CQuorFileFormat* format = stream.getWriteFormat();
    const ULONG            v = versionOf(format);
    const ULONG            perEntry = format ? format->fDescriptorsPerEntry : kMaxDescriptors;
    Entry&                 e = m_entries[index];
    // More descriptors than the layout has room for would overwrite the
    // neighbouring entry.
    if (v >= 0x300 && e.descCount > perEntry)
        QuorFail(kQuorErrNoDescriptor);
    stream.writeBoolean(e.temporary != 0, kQuorNullTag);
    if (v >= 0x501) {
        recordedRef(index).makeCurrent();
        homeRef(index).makeCurrent();
        stream.writeIDValue(e.recordedLocation, kIDTag);
        stream.writeIDValue(e.homeLocation, kIDTag);
    }
    stream.writeChar(e.subclassCount, kQuorNullTag);
    stream.writeChar(e.descCount, kQuorNullTag);
    if (v == 0x200)
        stream.writeChar(0, kQuorNullTag);
    stream.writeIDValue(QuorID(e.classID), kQuorNullTag);
    stream.writeLong(e.objectCount, kQuorNullTag);
    QuorWriteID(stream, e.subclassRoot, kQuorNullTag);
    if (v == 0x200)
        stream.writeLong(0, kQuorNullTag);
    else
        QuorWriteID(stream, e.spare, kQuorNullTag);
    const LONG stored = v == 0x200 ? LONG(perEntry) : LONG(e.descCount);
    for (LONG d = 0; d < stored && d < kMaxDescriptors; ++d) {
        const IndexDesc& x = e.desc[d];
        const Boolean    used = d < e.descCount;
        stream.writeIDValue(used ? QuorID(x.indexClass) : 0, kQuorNullTag);
        QuorWriteID(stream, used ? x.rootPosition : 0, kQuorNullTag);
        if (v == 0x200)
            stream.writeULong(0, kQuorNullTag);
        if (v >= 0x301)
            stream.writeIDValue(used ? QuorID(x.declaringClass) : 0, kQuorNullTag);
        if (v >= 0x400)
            stream.writeType(used ? x.keyTag : kQuorNullTag, kQuorNullTag);
    }
}

void CQuorClass::checkEntries(CQuorStream& stream)
{
    const ULONG end = stream.getLength();
    auto        checkPosition = [&](ULONG position, const CHAR* field) {
        if (position != 0 && (position < kQuorHeaderSize || position % 8 != 0 || position >= end))
            QuorCorrupt(field, getMark(), position, "0 or a multiple of 8 inside [256, file length)");
    };
    for (LONG i = 0; i < m_count; ++i) {
        const Entry& e = m_entries[i];
        if (i > 0 && e.classID <= m_entries[i - 1].classID)
            QuorCorrupt("class entry order", getMark(), e.classID, "class IDs in ascending order");
        if (e.objectCount < 0)
            QuorCorrupt("class entry object count", getMark(), e.objectCount, "not negative");
        if (e.descCount > 0 && e.desc[0].indexClass != kQuorClassIDIndex)
            QuorCorrupt("class entry index class", getMark(), e.desc[0].indexClass, "descriptor 0 is the ID index (7)");
        checkPosition(e.subclassRoot, "class entry subclass-list root");
        for (LONG d = 0; d < e.descCount; ++d)
            checkPosition(e.desc[d].rootPosition, "class entry index root");
    }
}

Boolean CQuorClass::getEntryLong(LONG index, ULONG tag, Boolean asUnsigned, LONG& out)
{
    // A class ID converts to either kind unchanged unless it is negative.
    const LONG classID = m_entries[index].classID;
    if (tag != kIDTag || (asUnsigned && classID < 0))
        return CQuorNode::getEntryLong(index, tag, asUnsigned, out);
    out = classID;
    return TRUE;
}

Boolean CQuorClass::getEntryValue(LONG index, ULONG tag, ULONG type, CQuorValue& out)
{
    if (tag != kIDTag)
        return CQuorNode::getEntryValue(index, tag, type, out);
    out = QuorConvertValue(CQuorValue::ofInteger(QuorCode("long"), m_entries[index].classID), type);
    return TRUE;
}

void CQuorClass::setEntry(LONG index, const void* source, Boolean)
{
    // Entries move by value; their cached children move with them.
    m_entries[index] = *static_cast<const Entry*>(source);
}

void CQuorClass::entryPlaced(LONG index)
{
    Entry& e = m_entries[index];
    if (e.subclassCache)
        e.subclassCache->setParent(this);
    for (IndexDesc& d : e.desc)
        if (d.root)
            d.root->setParent(this);
}

void CQuorClass::childReleased(CQuorPersist* child)
{
    for (LONG i = 0; i < m_count; ++i) {
        Entry& e = m_entries[i];
        if (e.subclassCache == child) {
            e.subclassCache = nullptr;
            child->setParent(nullptr);
            return;
        }
        for (IndexDesc& d : e.desc)
            if (d.root == child) {
                d.root = nullptr;
                d.shareCount = -1;
                child->setParent(nullptr);
                break;
            }
    }
}

void CQuorClass::detachChild(LONG index)
{
    Entry& e = m_entries[index];
    if (e.subclassCache) {
        e.subclassCache->setParent(nullptr);
        e.subclassCache = nullptr;
    }
    for (IndexDesc& d : e.desc)
        if (d.root) {
            d.root->setParent(nullptr);
            d.root = nullptr;
            d.shareCount = -1;
        }
}

Boolean CQuorClass::replaceChild(CQuorPersist* oldChild, CQuorPersist* newChild)
{
    // The reference held on the old child passes to the new one.
    auto*       node = static_cast<CQuorNode*>(newChild);
    const ULONG position = newChild ? newChild->getMark() : 0;
    Boolean     matched = FALSE;
    for (LONG i = 0; i < m_count; ++i) {
        Entry& e = m_entries[i];
        if (oldChild && e.subclassCache == oldChild) {
            e.subclassCache = node;
            e.subclassRoot = position;
            matched = TRUE;
            continue;
        }
        for (IndexDesc& d : e.desc)
            if (oldChild && d.root == oldChild) {
                d.root = node;
                d.rootPosition = position;
                if (node)
                    node->setIDField(QuorID(d.indexClass));
                matched = TRUE;
                break;
            }
    }
    if (newChild && matched)
        newChild->setParent(this);
    if (matched)
        setDirty(kChanged);
    return matched;
}

Boolean CQuorClass::purgeObject(LLONG& request)
{
    if (isBusy())
        return FALSE;
    CQuorPtr self(this);
    for (LONG i = 0; i < m_count; ++i) {
        Entry&                 e = m_entries[i];
        CQuorGlobalScope<LONG> indexed(gQuorIndexedClass, e.classID);
        for (IndexDesc& d : e.desc) {
            if (d.root == nullptr)
                continue;
            CQuorGlobalScope<LONG> leaf(gQuorLeafClass, d.indexClass);
            // A tree that keeps something does not stop the others.
            d.root->purgeObject(request);
            if (request <= 0)
                return FALSE;
        }
        if (e.subclassCache) {
            CQuorGlobalScope<LONG> leaf(gQuorLeafClass, kQuorClassSubclass);
            e.subclassCache->purgeObject(request);
            if (request <= 0)
                return FALSE;
        }
        // Memory is short for long: the loaded locations go too.
        if (request > 0 && QuorMemoryStaysShort()) {
            recordedRef(i).release();
            homeRef(i).release();
        }
    }
    // The directory node itself stays: only its children go.
    return FALSE;
}

Boolean CQuorClass::commit(CQuorStream& stream, Boolean force, Boolean relocate, Boolean deep)
{
    if (isBusy())
        return FALSE;
    Boolean moved = FALSE;
    if (deep) {
        for (LONG i = 0; i < m_count; ++i) {
            Entry&                 e = m_entries[i];
            CQuorGlobalScope<LONG> indexed(gQuorIndexedClass, e.classID);
            if (e.subclassRoot != 0 && (e.subclassCache || force)) {
                CQuorGlobalScope<LONG> leaf(gQuorLeafClass, kQuorClassSubclass);
                if (CQuorNode* root = getSubclassRoot(i, FALSE)) {
                    CQuorPtr hold(root);
                    moved = root->commit(stream, force, relocate, deep) || moved;
                    if (root->getMark() != e.subclassRoot) {
                        e.subclassRoot = root->getMark();
                        setDirty(kChanged);
                        moved = TRUE;
                    }
                }
            }
            for (LONG d = 0; d < e.descCount; ++d) {
                IndexDesc&              x = e.desc[d];
                CQuorGlobalScope<LONG>  leaf(gQuorLeafClass, x.indexClass);
                CQuorGlobalScope<ULONG> key(gQuorKeyTag, x.keyTag);
                CQuorNode*              root = x.root;
                if (root == nullptr && force && x.rootPosition != 0)
                    root = getIndexRoot(i, d, FALSE);
                if (root == nullptr)
                    continue;
                CQuorPtr hold(root);
                moved = root->commit(stream, force, relocate, deep) || moved;
                if (root->getMark() != x.rootPosition) {
                    x.rootPosition = root->getMark();
                    setDirty(kChanged);
                    moved = TRUE;
                }
            }
        }
    }
    return CQuorPersist::commit(stream, force, relocate, deep) || moved;
}

ULONG CQuorClass::reformat(const CQuorFileFormat& oldFormat, const CQuorFileFormat& newFormat)
{
    CQuorPtr self(this);
    Boolean  changed = FALSE;
    for (LONG i = 0; i < m_count; ++i) {
        Entry&                 e = m_entries[i];
        CQuorGlobalScope<LONG> indexed(gQuorIndexedClass, e.classID);
        if (e.subclassRoot != 0) {
            CQuorGlobalScope<LONG> leaf(gQuorLeafClass, kQuorClassSubclass);
            CQuorNode*             root = getSubclassRoot(i, FALSE);
            CQuorPtr               hold(root);
            const ULONG            position = root ? root->reformat(oldFormat, newFormat) : 0;
            if (position != 0) {
                e.subclassRoot = position;
                changed = TRUE;
            }
        }
        for (LONG d = 0; d < e.descCount; ++d) {
            IndexDesc& x = e.desc[d];
            // Layouts before 0x301 store no declaring class.
            if (newFormat.fVersion < 0x301 && x.declaringClass != e.classID)
                QuorFail(kQuorErrNoDescriptor);
            CQuorGlobalScope<LONG>  leaf(gQuorLeafClass, x.indexClass);
            CQuorGlobalScope<ULONG> key(gQuorKeyTag, x.keyTag);
            CQuorNode*              root = getIndexRoot(i, d, FALSE);
            CQuorPtr                hold(root);
            const ULONG             position = root ? root->reformat(oldFormat, newFormat) : 0;
            if (position != 0) {
                x.rootPosition = position;
                changed = TRUE;
            }
        }
    }
    const ULONG position = CQuorPersist::reformat(oldFormat, newFormat);
    if (changed)
        setDirty(kChanged);
    return position;
}

LONG CQuorClass::discardTemporary(Boolean)
{
    // Classes flagged temporary lose their stored objects.
    LONG discarded = 0;
    for (LONG i = 0; i < m_count; ++i) {
        Entry& e = m_entries[i];
        if (!e.temporary || e.descCount == 0 || e.desc[0].rootPosition == 0)
            continue;
        CQuorGlobalScope<LONG> indexed(gQuorIndexedClass, e.classID);
        for (LONG d = 0; d < e.descCount; ++d) {
            CQuorGlobalScope<LONG>  leaf(gQuorLeafClass, e.desc[d].indexClass);
            CQuorGlobalScope<ULONG> key(gQuorKeyTag, e.desc[d].keyTag);
            if (CQuorNode* root = getIndexRoot(i, d, FALSE)) {
                e.desc[d].root = nullptr;
                root->setParent(nullptr);
                QuorFreeAndRelease(root);
            }
            e.desc[d].rootPosition = 0;
        }
        e.objectCount = 0;
        setDirty(kChanged);
        ++discarded;
    }
    return discarded;
}

LONG CQuorClass::findDesc(LONG e, LONG indexClass, ULONG tag) const
{
    const Entry& entry = m_entries[e];
    for (LONG d = 0; d < entry.descCount; ++d)
        if (entry.desc[d].indexClass == indexClass && entry.desc[d].keyTag == tag)
            return d;
    return -1;
}

CQuorNode* CQuorClass::getIndexRoot(LONG e, LONG d, Boolean create)
{
    IndexDesc& x = m_entries[e].desc[d];
    if (x.root)
        return x.root;
    CQuorPtr               self(this);
    CQuorGlobalScope<LONG> leaf(gQuorLeafClass, x.indexClass);
    CQuorNode*             root = nullptr;
    if (x.rootPosition == 0 && !create)
        return nullptr;
    QuorCheckIndexClass(x.indexClass, "class entry index class", fMark);
    if (x.rootPosition != 0) {
        root = QuorLoadNode(x.indexClass, x.rootPosition, this, QuorID(x.indexClass));
        // A root whatever its stored flags say: its parent is this node.
        root->setFlag(fRootBit, TRUE);
    } else {
        root = QuorCreateNode(x.indexClass);
        QuorFailNil(root);
        attachNewRoot(root, this, QuorID(x.indexClass));
    }
    if (root)
        setIndexRoot(e, d, root, TRUE);
    return x.root;
}

void CQuorClass::setIndexRoot(LONG e, LONG d, CQuorNode* root, Boolean keepEmpty)
{
    IndexDesc& x = m_entries[e].desc[d];
    if (root && x.rootPosition == root->getMark() && x.rootPosition != 0) {
        x.root = root;
        root->setParent(this);
        return;
    }
    if (root && root->getCount() == 0 && !keepEmpty) {
        root->setParent(nullptr);
        x.root = nullptr;
        QuorFreeAndRelease(root);
        x.rootPosition = 0;
        setDirty(kChanged);
        return;
    }
    x.root = root;
    if (root) {
        root->setParent(this);
        root->setIDField(QuorID(x.indexClass));
    }
    x.rootPosition = root ? root->getMark() : 0;
    setDirty(kChanged);
}

CQuorNode* CQuorClass::getSubclassRoot(LONG e, Boolean create)
{
    Entry& entry = m_entries[e];
    if (entry.subclassCache)
        return entry.subclassCache;
    CQuorPtr               self(this);
    CQuorGlobalScope<LONG> leaf(gQuorLeafClass, kQuorClassSubclass);
    CQuorNode*             root = nullptr;
    if (entry.subclassRoot != 0) {
        root = QuorLoadNode(kQuorClassSubclass, entry.subclassRoot, this, QuorID(entry.classID));
        root->setFlag(fRootBit, TRUE);
        entry.subclassCache = root;
        return root;
    }
    if (!create)
        return nullptr;
    root = new CQuorSubclass();
    attachNewRoot(root, this, QuorID(entry.classID));
    entry.subclassCache = root;
    entry.subclassRoot = root->getMark();
    setDirty(kChanged);
    return root;
}

void CQuorClass::setSubclassRoot(LONG e, CQuorNode* root)
{
    Entry& entry = m_entries[e];
    entry.subclassCache = root;
    if (root) {
        root->setParent(this);
        root->setIDField(QuorID(entry.classID));
    }
    entry.subclassRoot = root ? root->getMark() : 0;
    setDirty(kChanged);
}

// ---------------------------------------------------------------------------
// The directory as a whole, on the current database.

CQuorNode* QuorGetClassRoot(Boolean create)
{
    CQuorDatabase* db = gQuorDatabase;
    if (db == nullptr)
        return nullptr;
    if (CQuorPersist* cached = db->getClassRoot())
        return static_cast<CQuorNode*>(cached);
    CQuorGlobalScope<LONG> leaf(gQuorLeafClass, kQuorClassDirectory);
    if (db->getClassRootPosition() != 0) {
        CQuorNode* root = QuorLoadNode(kQuorClassDirectory, db->getClassRootPosition(), nullptr, kQuorClassDirectory);
        root->setFlag(CQuorPersist::fRootBit, TRUE);
        db->setClassRoot(root, FALSE);
        return root;
    }
    if (!create)
        return nullptr;
    auto* root = new CQuorClass();
    try {
        root->allocateFileSpace();
    } catch (...) {
        root->release();
        throw;
    }
    root->setIDField(kQuorClassDirectory);
    db->setClassRoot(root, FALSE);
    return root;
}

CQuorPtr QuorFindClassEntry(LONG classID, LONG& position, Boolean createRoot)
{
    CQuorNode* root = QuorGetClassRoot(createRoot);
    if (root == nullptr || classID == 0)
        return CQuorPtr();
    CQuorGlobalScope<LONG> leaf(gQuorLeafClass, kQuorClassDirectory);
    CQuorIDSelect          key{QuorID(classID)};
    LONG                   index = 0;
    SHORT                  code = kQuorSelectNone;
    SHORT                  code2 = kQuorSelectNone;
    CQuorNode*             found = root->search(&key, index, code, code2);
    if (found == nullptr || code != kQuorSelectMatch || found->getClassID() != kQuorClassDirectory)
        return CQuorPtr();
    position = index;
    return CQuorPtr(found);
}

LONG QuorCountObjects(LONG classID, Boolean withSubclasses)
{
    LONG     position = 0;
    CQuorPtr node = QuorFindClassEntry(classID, position, FALSE);
    if (node.isNull())
        return -1;
    auto* cls = static_cast<CQuorClass*>(node.get());
    LONG  total = cls->entry(position).objectCount;
    if (withSubclasses && cls->entry(position).subclassRoot != 0) {
        CQuorNode* subs = cls->getSubclassRoot(position, FALSE);
        CQuorPtr   hold(subs);
        QuorVisitSubclasses(
            subs, TRUE, 0, classID,
            [](CQuorClass* n, LONG p, LONG, void* context) -> LONG {
                // The walk itself descends: each class adds its own count.
                *static_cast<LONG*>(context) += n->entry(p).objectCount;
                return 0;
            },
            &total);
    }
    return total;
}

namespace {
// The classes met by the class walk in progress. A class met twice is
// listed under two parents or under one of its own subclasses: the walk
// would repeat it, or never end. Visitors run outside the walk, so a walk
// that a visitor starts is one of its own.
struct ClassWalk {
    std::set<LONG> met;
};
ClassWalk* gClassWalk = nullptr;
// Nesting of class walks, also of those that visitors start: bounds the
// stack whatever the walks meet.
int           gVisitDepth = 0;
constexpr int kMaxClassDepth = 64;
}  // namespace

LONG QuorVisitSubclasses(CQuorNode* root, Boolean forward, LONG startAfter, LONG parentClass,
                         QuorClassVisitor visitor, void* context)
{
    if (root == nullptr)
        return 0;
    ClassWalk                    own;
    CQuorGlobalScope<ClassWalk*> walk(gClassWalk, gClassWalk ? gClassWalk : &own);
    if (parentClass != 0)
        gClassWalk->met.insert(parentClass);
    // Collect the IDs first: visiting may load and split directory nodes.
    std::vector<LONG> ids;
    {
        CQuorGlobalScope<LONG> leaf(gQuorLeafClass, kQuorClassSubclass);
        CQuorPtr               hold(root);
        CQuorLeafWalk          leaves;
        for (CQuorNode* node = root->firstLeaf(); node != nullptr; node = leaves.next(node)) {
            if (node->getClassID() != kQuorClassSubclass)
                QuorCorrupt("subclass list node", node->getMark(), node->getClassID(), "a subclass leaf");
            for (LONG i = 0; i < node->getCount(); ++i)
                ids.push_back(static_cast<CQuorSubclass*>(node)->getSubclass(i));
            if (ids.size() > 0x10000)
                QuorCorrupt("subclass list", root->getMark(), LLONG(ids.size()), "a bounded list");
        }
    }
    if (!forward)
        std::reverse(ids.begin(), ids.end());
    Boolean started = startAfter == 0;
    for (LONG id : ids) {
        if (!started) {
            started = id == startAfter;
            continue;
        }
        const LONG answer = QuorVisitClasses(id, parentClass, forward, TRUE, visitor, context);
        if (answer != 0)
            return answer;
    }
    return 0;
}

LONG QuorVisitClasses(LONG startClass, LONG parentClass, Boolean forward, Boolean withSubclasses,
                      QuorClassVisitor visitor, void* context)
{
    CQuorGlobalScope<int> depth(gVisitDepth, gVisitDepth + 1);
    if (gVisitDepth > kMaxClassDepth)
        QuorCorrupt("subclass nesting", 0, gVisitDepth, "at most 64 levels");
    CQuorNode* root = QuorGetClassRoot(FALSE);
    if (root == nullptr)
        return 0;
    CQuorPtr holdRoot(root);
    auto     visitEntry = [&](CQuorClass* node, LONG e) -> LONG {
        CQuorPtr   hold(node);
        const LONG classID = node->entry(e).classID;
        if (!gClassWalk->met.insert(classID).second)
            QuorCorrupt("subclass list class", node->getMark(), classID, "a class is listed once, under its own parent");
        {
            CQuorGlobalScope<ClassWalk*> outside(gClassWalk, nullptr);
            CQuorGlobalScope<LONG>       indexed(gQuorIndexedClass, classID);
            const LONG                   answer = visitor(node, e, parentClass, context);
            if (answer != 0)
                return answer;
        }
        if (withSubclasses && node->entry(e).subclassRoot != 0) {
            CQuorNode* subs = node->getSubclassRoot(e, FALSE);
            CQuorPtr   holdSubs(subs);
            return QuorVisitSubclasses(subs, forward, 0, classID, visitor, context);
        }
        return 0;
    };
    if (startClass != 0) {
        LONG     position = 0;
        CQuorPtr node = QuorFindClassEntry(startClass, position, FALSE);
        if (node.isNull())
            return 0;
        ClassWalk                    own;
        CQuorGlobalScope<ClassWalk*> walk(gClassWalk, gClassWalk ? gClassWalk : &own);
        return visitEntry(static_cast<CQuorClass*>(node.get()), position);
    }
    // Walk every entry leaf by leaf; collect the class IDs first so that the
    // visitors may change the directory. Each entry starts a walk of its own.
    std::vector<LONG> ids;
    {
        CQuorGlobalScope<LONG> leaf(gQuorLeafClass, kQuorClassDirectory);
        CQuorLeafWalk          leaves;
        for (CQuorNode* node = root->firstLeaf(); node != nullptr; node = leaves.next(node)) {
            if (node->getClassID() != kQuorClassDirectory)
                QuorCorrupt("class directory node", node->getMark(), node->getClassID(), "a class directory leaf");
            for (LONG i = 0; i < node->getCount(); ++i)
                ids.push_back(static_cast<CQuorClass*>(node)->entry(i).classID);
        }
    }
    if (!forward)
        std::reverse(ids.begin(), ids.end());
    for (LONG id : ids) {
        LONG     position = 0;
        CQuorPtr node = QuorFindClassEntry(id, position, FALSE);
        if (node.isNull())
            continue;
        ClassWalk                    own;
        CQuorGlobalScope<ClassWalk*> walk(gClassWalk, &own);
        const LONG                   answer = visitEntry(static_cast<CQuorClass*>(node.get()), position);
        if (answer != 0)
            return answer;
    }
    return 0;
}

void QuorAddSubclass(CQuorClass& node, LONG position, LONG subclassID)
{
    CQuorPtr               hold(&node);
    CQuorNode*             root = node.getSubclassRoot(position, TRUE);
    CQuorGlobalScope<LONG> leaf(gQuorLeafClass, kQuorClassSubclass);
    CQuorNode*             last = root->lastLeaf();
    QuorID                 id = QuorID(subclassID);
    CQuorNode*             grown = last->insertEntry(last->getCount(), &id, FALSE);
    if (grown)
        node.setSubclassRoot(position, grown);
    CQuorClass::Entry& e = node.entry(position);
    e.subclassCount = BYTE(e.subclassCount + 1);
    node.setDirty(CQuorPersist::kChanged);
}

Boolean QuorAddClass(CQuorClassInfo& info)
{
    CQuorDatabase* db = gQuorDatabase;
    if (db == nullptr)
        return FALSE;
    if (QuorCountObjects(info.fClassID, FALSE) != -1)
        return FALSE;
    {
        CQuorGlobalScope<LONG> leaf(gQuorLeafClass, kQuorClassDirectory);
        CQuorNode*             root = QuorGetClassRoot(TRUE);
        CQuorPtr               hold(root);
        CQuorIDSelect          key{QuorID(info.fClassID)};
        LONG                   index = 0;
        SHORT                  code = kQuorSelectNone;
        SHORT                  code2 = kQuorSelectNone;
        CQuorNode*             leafNode = root->search(&key, index, code, code2);
        if (leafNode == nullptr) {
            leafNode = root;
            index = 0;
        }
        CQuorClass::Entry entry;
        entry.classID = info.fClassID;
        entry.temporary = info.fClassFlag;
        entry.descCount = BYTE(std::min<int>(info.fIndexCount & 0xFF, CQuorClass::kMaxDescriptors));
        for (int d = 0; d < entry.descCount; ++d) {
            entry.desc[d].indexClass = info.fIndexes[d].indexClassID;
            entry.desc[d].declaringClass = info.fIndexes[d].declaringClassID;
            entry.desc[d].keyTag = info.fIndexes[d].keyTag;
            // A known share count of the declaring class's tree counts the
            // new class in.
            const LONG declaring = entry.desc[d].declaringClass;
            if (declaring == info.fClassID || declaring == 0)
                continue;
            LONG     de = 0;
            CQuorPtr declNode = QuorFindClassEntry(declaring, de, FALSE);
            if (declNode.isNull())
                continue;
            auto*      decl = static_cast<CQuorClass*>(declNode.get());
            const LONG at = decl->findDesc(de, entry.desc[d].indexClass, entry.desc[d].keyTag);
            if (at >= 0 && decl->entry(de).desc[at].shareCount != -1)
                ++decl->entry(de).desc[at].shareCount;
        }
        CQuorNode* grown = leafNode->insertEntry(index, &entry, FALSE);
        if (grown) {
            grown->setIDField(kQuorClassDirectory);
            db->setClassRoot(grown, FALSE);
        }
    }
    if (info.fParentCount > 0 && info.fParentID != 0) {
        LONG     position = 0;
        CQuorPtr parent = QuorFindClassEntry(info.fParentID, position, FALSE);
        if (parent.isNull()) {
            CQuorClassInfo* parentInfo = CQuorClassInfo::getClassInfo(info.fParentID);
            if (parentInfo == nullptr || parentInfo == &info)
                return TRUE;
            db->addClass(*parentInfo);
            parent = QuorFindClassEntry(info.fParentID, position, FALSE);
        }
        if (!parent.isNull())
            QuorAddSubclass(*static_cast<CQuorClass*>(parent.get()), position, info.fClassID);
    }
    return TRUE;
}

void QuorSetClassFlag(LONG classID, BYTE flag)
{
    LONG     position = 0;
    CQuorPtr node = QuorFindClassEntry(classID, position, FALSE);
    if (node.isNull())
        return;
    auto* cls = static_cast<CQuorClass*>(node.get());
    if (cls->entry(position).temporary == 0) {
        cls->entry(position).temporary = flag;
        cls->setDirty(CQuorPersist::kChanged);
    }
}
