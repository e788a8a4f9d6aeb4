/*
 * Finds the byte offsets at which a static game database stores its ID index entries, list counts
 * and tree roots. The constructor keeps a copy of the file's bytes and also opens the file through
 * the object database. The lookups work out offsets from the loaded objects' marks and lengths,
 * and compare the bytes there with the values the objects hold; a tree root is only checked to lie
 * inside the file. A lookup that fails adds a test failure and answers -1 or an empty result.
 */
#include "tests/support/StaticFileLayout.h"

#include <gtest/gtest.h>

#include <string>

#include "gamedata/GameDataRegistry.h"
#include "gamedata/SLGameDataCLASS.h"
#include "gamedata/SLTitleCLASS.h"
#include "gamedata/SLTriggerListCLASS.h"
#include "gamedata/tSLNamedCLASS.h"
#include "lib/objectdb/CQuorBufferStream.h"
#include "lib/objectdb/CQuorClass.h"
#include "lib/objectdb/CQuorError.h"
#include "lib/objectdb/CQuorFileFormat.h"
#include "lib/objectdb/CQuorIDIndex.h"
#include "lib/objectdb/CQuorPartRef.h"
#include "lib/objectdb/QuorSearchContext.h"
#include "lib/persist/tPersistentRef.h"
#include "tests/support/TestSupport.h"

namespace testsupport {

namespace {

using TriggerOwner = tSLTriggerOwnerCLASS<CQuorPersist>;

// Whether the four bytes at the offset hold the value, big-endian.
bool HoldsLong(const std::vector<unsigned char>& bytes, long at, ULONG value)
{
    // A negative offset, or one with fewer than four bytes left after it, counts as no match, so
    // callers may pass a computed offset unchecked.
    if (at < 0 || std::size_t(at) + 4 > bytes.size())
        return false;
    for (std::size_t i = 0; i < 4; ++i) {
        if (bytes[std::size_t(at) + i] != ((value >> (24 - (8 * i))) & 0xFFU))
            return false;
    }
    return true;
}

// The length of the base part every record starts with.
long BaseLength(const CQuorPersist& object, const CQuorFileFormat& format)
{
    // The qualified name bypasses a derived class's override, which would give the length of the
    // whole record.
    return long(object.CQuorPersist::getFileLength(format));
}

// The entry count of a list stored right after its owner's base part; the
// count and the tree's position after it are checked against the bytes.
long ListCount(const std::vector<unsigned char>& bytes, const CQuorPersist& owner, const CQuorPartRef& part,
               const CQuorFileFormat& format)
{
    // With a record at 1000 and a base part of 20 bytes, the count is expected at 1020 and the
    // tree's position at 1024. The answer is the offset of the count, not the count itself.
    const long at = long(owner.getMark()) + BaseLength(owner, format);
    if (HoldsLong(bytes, at, ULONG(part.getListCount())) && HoldsLong(bytes, at + 4, part.getTargetPosition()))
        return at;
    ADD_FAILURE() << "the list of " << owner.getID() << " is not stored at " << at;
    return -1;
}

// The trigger list the object names, with one reference, or null.
SLTriggerListCLASS* TriggerListOf(SLGameDataCLASS& data, LONG ownerClass, QuorID idOwner)
{
    // The owner is held by this reference just while its list is fetched. The caller takes over
    // the list's own reference, which the methods below do by putting the result in a
    // tPersistentRef.
    tPersistentRef<TriggerOwner> owner(FindSLObject<TriggerOwner>(ownerClass, idOwner, &data));
    SLTriggerListCLASS*          list = owner.m_pObject != nullptr ? owner->GetTriggerList(0, &data) : nullptr;
    if (list == nullptr)
        ADD_FAILURE() << "object " << idOwner << " of class " << ownerClass << " names no trigger list";
    return list;
}

}  // namespace

StaticFileLayout::StaticFileLayout(const std::filesystem::path& file) : m_file(file)
{
    const std::string bytes = ReadFileBytes(file);
    m_bytes.assign(bytes.begin(), bytes.end());
    // The classes are registered before the database is opened and objects are loaded from it.
    RegisterGameDataClasses();
    auto data = std::make_unique<SLGameDataCLASS>(FileSpecCLASS(file.string().c_str()));
    if (!data->OpenStaticDb(SLGameDataCLASS::DBMode_Read)) {
        ADD_FAILURE() << file << " does not open: " << static_cast<const CHAR*>(data->GetOpenError());
        return;
    }
    // Set only after a successful open, so a null m_data tells the other methods that there is
    // nothing to read, and the destructor that there is nothing to close.
    m_data = std::move(data);
}

StaticFileLayout::~StaticFileLayout()
{
    if (m_data != nullptr)
        m_data->CloseFiles();
}

std::vector<std::vector<StaticFileLayout::IdEntry>> StaticFileLayout::IdIndexLeaves(LONG classID) const
{
    std::vector<std::vector<IdEntry>> leaves;
    if (m_data == nullptr)
        return leaves;
    CQuorDatabase*         db = m_data->GetStaticDb();
    CQuorCurrentScope      current(db);
    const CQuorFileFormat* format = db->getStream()->getReadFormat();
    try {
        LONG           e = 0;
        const CQuorPtr node = QuorFindClassEntry(classID, e, FALSE);
        // The offsets below take each entry to be a 4-byte position followed by a 4-byte ID, so
        // another ID size is refused.
        if (node.isNull() || format == nullptr || format->fIDSize != 4) {
            ADD_FAILURE() << m_file << " holds no class " << classID << " of 4-byte record positions";
            return leaves;
        }
        // The indexed class and the leaf type are put in these globals before the index root is
        // asked for, and the scopes last until the walk is over.
        CQuorGlobalScope<LONG> indexed(gQuorIndexedClass, classID);
        CQuorGlobalScope<LONG> leafClass(gQuorLeafClass, kQuorClassIDIndex);
        CQuorNode*             root = static_cast<CQuorClass*>(node.get())->getIndexRoot(e, 0, FALSE);
        if (root == nullptr) {
            ADD_FAILURE() << m_file << ": class " << classID << " has no ID index";
            return leaves;
        }
        // Declared before the walk, and so destroyed after it: the root stays held while the
        // leaves are visited.
        const CQuorPtr hold(root);
        CQuorLeafWalk  walk;
        for (CQuorNode* leaf = root->firstLeaf(); leaf != nullptr; leaf = walk.next(leaf)) {
            // A node: its base part, its entry count (2 bytes), its entries.
            const long first = long(leaf->getMark()) + BaseLength(*leaf, *format) + 2;
            const long size = long(leaf->entryFileSize(*format));
            auto&      entries = leaves.emplace_back();
            for (LONG i = 0; i < leaf->getCount(); ++i) {
                const CQuorIDIndex::Entry& stored = static_cast<CQuorIDIndex*>(leaf)->entry(i);
                // With the first entry at 500 and entries of 8 bytes, entry 2 has its position at
                // 516 and its ID at 520.
                const IdEntry              at{first + (i * size), first + (i * size) + 4};
                // Comparing both fields with the loaded entry proves the computed layout. One
                // mismatch discards the leaves already gathered, since their offsets rest on the
                // same reckoning.
                if (!HoldsLong(m_bytes, at.position, stored.position) || !HoldsLong(m_bytes, at.id, stored.id)) {
                    ADD_FAILURE() << m_file << ": the ID index entry of " << stored.id << " is not at " << at.position;
                    return {};
                }
                entries.push_back(at);
            }
        }
    } catch (const CQuorError& error) {
        // A database error becomes a test failure here instead of leaving the method as an
        // exception, and the leaves found so far are dropped.
        ADD_FAILURE() << m_file << ": " << error.what();
        return {};
    }
    return leaves;
}

StaticFileLayout::IdEntry StaticFileLayout::IdIndexEntry(LONG classID, QuorID id) const
{
    for (const auto& leaf : IdIndexLeaves(classID)) {
        for (const IdEntry& entry : leaf) {
            // The ID is looked for in the file's bytes at the offsets already verified, leaf by
            // leaf, and the first match is the answer. If no leaves came back, the failure below
            // is added to the one already reported.
            if (HoldsLong(m_bytes, entry.id, id))
                return entry;
        }
    }
    ADD_FAILURE() << m_file << ": no ID index entry of " << id << " in class " << classID;
    return {};
}

long StaticFileLayout::TitleNodeCount(QuorID idTitle) const
{
    if (m_data == nullptr)
        return -1;
    // Made before the title reference, so the database is still current when that reference is
    // destroyed. The two trigger list methods keep this order too.
    CQuorCurrentScope            current(m_data->GetStaticDb());
    tPersistentRef<SLTitleCLASS> title(FindSLObject<SLTitleCLASS>(kSLTitleClass, idTitle, m_data.get()));
    if (title.m_pObject == nullptr) {
        ADD_FAILURE() << m_file << " holds no title " << idTitle;
        return -1;
    }
    return ListCount(m_bytes, *title.m_pObject, title->GetStashList().GetPartRef(),
                     *m_data->GetStaticDb()->getStream()->getReadFormat());
}

long StaticFileLayout::TriggerListCount(LONG ownerClass, QuorID idOwner) const
{
    if (m_data == nullptr)
        return -1;
    CQuorCurrentScope                  current(m_data->GetStaticDb());
    tPersistentRef<SLTriggerListCLASS> list(TriggerListOf(*m_data, ownerClass, idOwner));
    // No failure is added here, because TriggerListOf has already reported the missing list.
    if (list.m_pObject == nullptr)
        return -1;
    return ListCount(m_bytes, *list.m_pObject, list->GetStashList().GetPartRef(),
                     *m_data->GetStaticDb()->getStream()->getReadFormat());
}

long StaticFileLayout::TriggerListRoot(LONG ownerClass, QuorID idOwner) const
{
    if (m_data == nullptr)
        return -1;
    CQuorCurrentScope                  current(m_data->GetStaticDb());
    tPersistentRef<SLTriggerListCLASS> list(TriggerListOf(*m_data, ownerClass, idOwner));
    if (list.m_pObject == nullptr)
        return -1;
    // The position comes from the loaded list, not from the bytes. Zero means that no tree is
    // stored, and a position at or past the end of the file cannot be used as an offset.
    const ULONG root = list->GetStashList().GetPartRef().getTargetPosition();
    if (root == 0 || root >= m_bytes.size()) {
        ADD_FAILURE() << m_file << ": the trigger list of " << idOwner << " has no tree";
        return -1;
    }
    return long(root);
}

}  // namespace testsupport
