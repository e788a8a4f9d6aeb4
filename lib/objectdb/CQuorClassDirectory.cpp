/*
 * Keeps the class index trees in step with the objects of a database. Adding or removing an object
 * walks the descriptors of its class entry, resolves each to the tree it stands for, and searches
 * that tree with a key made from the object. The search context travels in globals such as
 * gQuorLeafClass and gQuorKeyTag, which must be set before a key is made. The class methods make
 * the given database current and pass on to free functions that work on the current one.
 * QuorRegisterIndexClasses must run first, since key functions are looked up in the class table.
 */
#include "lib/objectdb/CQuorClassDirectory.h"

#include <memory>

#include "lib/objectdb/CQuorClass.h"
#include "lib/objectdb/CQuorClassInfo.h"
#include "lib/objectdb/CQuorDatabase.h"
#include "lib/objectdb/CQuorError.h"
#include "lib/objectdb/CQuorFindRequest.h"
#include "lib/objectdb/CQuorIDIndex.h"
#include "lib/objectdb/CQuorIDList.h"
#include "lib/objectdb/CQuorIDSelect.h"
#include "lib/objectdb/CQuorLongIndex.h"
#include "lib/objectdb/CQuorQuery.h"
#include "lib/objectdb/CQuorPartRef.h"
#include "lib/objectdb/CQuorPtr.h"
#include "lib/objectdb/QuorClassLocation.h"
#include "lib/objectdb/QuorSearchContext.h"

namespace {

// One instance serves all databases: it has no data members, and each method is told which
// database to work on.
CQuorClassDirectory gDirectory;

// An index class that is not registered and one registered without a key function both answer
// null, so callers have one case to test.
QuorKeyFn keyFunctionOf(LONG indexClass)
{
    CQuorClassInfo* info = CQuorClassInfo::getClassInfo(indexClass);
    return info ? info->fKeyFunction : nullptr;
}

// Null means that no key can be made for this index class, and callers then leave its tree alone.
// Otherwise the select made by the key function belongs to the caller and is deleted with the
// pointer.
std::unique_ptr<CQuorSelect> makeKey(LONG indexClass, CQuorPersist& object)
{
    QuorKeyFn fn = keyFunctionOf(indexClass);
    if (fn == nullptr)
        return nullptr;
    return std::unique_ptr<CQuorSelect>(static_cast<CQuorSelect*>(fn(QuorCode("ngky"), &object, nullptr)));
}

// The tree that holds descriptor d of entry e of node: the declaring class's
// descriptor for an inherited index. Answers FALSE when there is none.
Boolean resolveDescriptor(CQuorClass& node, LONG e, LONG d, CQuorPtr& declNode, LONG& declE, LONG& declD)
{
    // A declaring class of 0 leads to no tree, so callers skip the descriptor.
    const CQuorClass::IndexDesc& x = node.entry(e).desc[d];
    if (x.declaringClass == 0)
        return FALSE;
    if (x.declaringClass == node.entry(e).classID) {
        declNode = &node;
        declE = e;
        declD = d;
    } else {
        // The same index may sit at another position in the declaring class, say 2 here and 1
        // there, so it is looked up by index class and key tag instead of reusing d.
        declNode = QuorFindClassEntry(x.declaringClass, declE, FALSE);
        if (declNode.isNull())
            return FALSE;
        declD = static_cast<CQuorClass*>(declNode.get())->findDesc(declE, x.indexClass, x.keyTag);
        if (declD < 0)
            return FALSE;
    }
    // The flag is read from the declaring entry, so disabling an index there stops adding and
    // removing for each class that shares the tree.
    return static_cast<CQuorClass*>(declNode.get())->entry(declE).desc[declD].disabled == 0;
}

}  // namespace

// The key function is chosen by gQuorLeafClass, so the caller must set it to the tree's index
// class first. Null comes back when no new root is to be recorded, and also when no key could be
// made, in which case the object is not entered.
CQuorNode* QuorInsertIntoIndex(CQuorNode* root, CQuorPersist& object)
{
    CQuorGlobalScope<LONG>       indexed(gQuorIndexedClass, object.getClassID());
    std::unique_ptr<CQuorSelect> key = makeKey(gQuorLeafClass, object);
    if (key == nullptr)
        return nullptr;
    LONG       index = 0;
    SHORT      code = kQuorSelectNone;
    SHORT      code2 = kQuorSelectNone;
    // The match codes are not looked at afterwards: an equal key is not refused here, and
    // insertObject gets the position the search left in index.
    CQuorNode* leaf = root->search(key.get(), index, code, code2);
    key.reset();
    if (leaf == nullptr) {
        // Only an empty root leaf has no place for the key: an inner node of
        // a sound tree is never empty, and takes no object as its child.
        if (!root->isLeaf())
            QuorCorrupt("index node", root->getMark(), root->getCount(), "an inner node over a leaf");
        leaf = root;
        index = 0;
    }
    return leaf->insertObject(index, &object);
}

// The order of steps matters: the class entry must exist before routing, and routing comes before
// the object enters a tree. The count is raised last, so it stays as it was if an earlier step
// throws.
void QuorAddToClassIndexes(CQuorPersist& object, CQuorDatabase* targetDatabase)
{
    const LONG classID = object.getClassID();
    LONG       e = 0;
    CQuorPtr   node = QuorFindOrAddClassEntry(classID, e);
    QuorRouteToLocation(object, targetDatabase);
    // Routing may have stored a location here and moved the entry.
    node = QuorFindClassEntry(classID, e, FALSE);
    if (node.isNull())
        QuorFail(kQuorErrIDIndex);
    auto* cls = static_cast<CQuorClass*>(node.get());
    // Descriptor 0 is the class's ID index, so an entry without descriptors has nowhere to enter
    // the object. That is a failure and not a case to pass over.
    if (cls->entry(e).descCount == 0)
        QuorFail(kQuorErrIDIndex);
    for (LONG d = 0; d < cls->entry(e).descCount; ++d) {
        CQuorPtr declNode;
        LONG     declE = 0;
        LONG     declD = 0;
        if (!resolveDescriptor(*cls, e, d, declNode, declE, declD))
            continue;
        auto*                       decl = static_cast<CQuorClass*>(declNode.get());
        const CQuorClass::IndexDesc x = decl->entry(declE).desc[declD];
        // Set before the insert because QuorInsertIntoIndex takes the key function from
        // gQuorLeafClass. The values come from the declaring class's descriptor, and the scopes
        // end with each pass of the loop.
        CQuorGlobalScope<LONG>      leaf(gQuorLeafClass, x.indexClass);
        CQuorGlobalScope<ULONG>     key(gQuorKeyTag, x.keyTag);
        CQuorNode*                  root = decl->getIndexRoot(declE, declD, TRUE);
        if (root == nullptr)
            continue;
        // Keeps the old root referenced while the insert works below it.
        CQuorPtr hold(root);
        // A new root is recorded in the declaring class's entry, where resolveDescriptor leads the
        // other classes sharing the tree too.
        if (CQuorNode* grown = QuorInsertIntoIndex(root, object))
            decl->setIndexRoot(declE, declD, grown, FALSE);
    }
    // Inserting may have split directory nodes: find the entry again.
    node = QuorFindClassEntry(classID, e, FALSE);
    if (node.isNull())
        QuorFail(kQuorErrIDIndex);
    cls = static_cast<CQuorClass*>(node.get());
    // The object counts for its own class, even where the tree it entered belongs to an ancestor.
    ++cls->entry(e).objectCount;
    cls->setDirty(CQuorPersist::kChanged);
}

// Works from the last descriptor down to 0, so with three indexes the order is 2, 1, 0. The object
// is thus still in its ID index while the other trees are searched for it. A class without an
// entry has no trees to search and returns at once.
void QuorRemoveFromClassIndexes(CQuorPersist& object)
{
    const LONG classID = object.getClassID();
    LONG       e = 0;
    CQuorPtr   node = QuorFindClassEntry(classID, e, FALSE);
    if (node.isNull())
        return;
    // Taking the object out of a tree may drop a reference to it, yet the next pass needs it again
    // to make a key, so one is held until the end.
    CQuorPtr holdObject(&object);
    auto*    cls = static_cast<CQuorClass*>(node.get());
    // An object stored in another database is found there.
    const Boolean                    own = object.getDatabase() == gQuorDatabase;
    CQuorGlobalScope<CQuorDatabase*> source(gQuorSourceDatabase, own ? nullptr : QuorRecordedDatabase(*cls, e));
    CQuorGlobalScope<LONG>           indexed(gQuorIndexedClass, classID);
    // These two scopes start with the values already there and so change nothing yet. They are
    // here to restore the globals after the loop has assigned them for each descriptor.
    CQuorGlobalScope<LONG>           leafScope(gQuorLeafClass, gQuorLeafClass);
    CQuorGlobalScope<ULONG>          keyScope(gQuorKeyTag, gQuorKeyTag);
    // A count already at 0 stays there instead of going negative.
    if (cls->entry(e).objectCount > 0)
        --cls->entry(e).objectCount;
    cls->setDirty(CQuorPersist::kChanged);
    for (LONG d = cls->entry(e).descCount - 1; d >= 0; --d) {
        CQuorPtr declNode;
        LONG     declE = 0;
        LONG     declD = 0;
        if (!resolveDescriptor(*cls, e, d, declNode, declE, declD))
            continue;
        auto*                       decl = static_cast<CQuorClass*>(declNode.get());
        const CQuorClass::IndexDesc x = decl->entry(declE).desc[declD];
        gQuorLeafClass = x.indexClass;
        gQuorKeyTag = x.keyTag;
        CQuorNode*    grown = nullptr;
        CQuorPersist* parent = object.getParent();
        // Shortcut for the ID index: when an object of the current database has an ID index leaf
        // as its parent, the leaf is known and indexOf gives the position, so no key or search is
        // needed. Other cases go through the tree from its root.
        if (d == 0 && own && parent && parent->getClassID() == kQuorClassIDIndex) {
            auto*      leaf = static_cast<CQuorNode*>(parent);
            const LONG index = leaf->indexOf(&object);
            if (index < 0)
                continue;
            grown = leaf->removeEntryAndObject(index, &object);
        } else {
            CQuorNode* root = decl->getIndexRoot(declE, declD, FALSE);
            if (root == nullptr)
                continue;
            CQuorPtr                     hold(root);
            std::unique_ptr<CQuorSelect> key = makeKey(x.indexClass, object);
            if (key == nullptr)
                continue;
            LONG       index = 0;
            SHORT      code = kQuorSelectNone;
            SHORT      code2 = kQuorSelectNone;
            CQuorNode* leaf = root->search(key.get(), index, code, code2);
            key.reset();
            // A search can end beside the key without matching it. Removing that entry would take
            // out another object, so anything but a match leaves the tree alone.
            if (leaf == nullptr || code != kQuorSelectMatch)
                continue;
            // A leaf that owns its objects is handed the one it holds at this position. For other
            // leaves null is passed and just the entry is named.
            CQuorPersist* cached = leaf->ownsObjects() ? leaf->getObject(index) : nullptr;
            grown = leaf->removeEntryAndObject(index, cached);
        }
        // Removal can answer a new root as well, and it is recorded in the declaring entry just as
        // after an insert.
        if (grown)
            decl->setIndexRoot(declE, declD, grown, FALSE);
    }
    // Once no objects are counted, the class's recorded location is cleared. This waits until the
    // loop has finished with the trees.
    if (cls->entry(e).objectCount == 0)
        cls->recordedRef(e).clear();
}

void CQuorClassDirectory::visitClasses(CQuorDatabase& db, Boolean all)
{
    CQuorCurrentScope current(&db);
    // With neither a root in memory nor a stored position there is no directory to visit, and the
    // root is not asked for.
    if (db.getClassRoot() == nullptr && db.getClassRootPosition() == 0)
        return;
    CQuorGlobalScope<LONG> leaf(gQuorLeafClass, kQuorClassDirectory);
    CQuorNode*             root = QuorGetClassRoot(FALSE);
    if (root == nullptr)
        return;
    CQuorPtr hold(root);
    root->discardTemporary(all);
}

CQuorPersist* CQuorClassDirectory::loadClassRoot(CQuorDatabase& db, ULONG position)
{
    CQuorCurrentScope      current(&db);
    CQuorGlobalScope<LONG> leaf(gQuorLeafClass, kQuorClassDirectory);
    CQuorNode*             root = QuorLoadNode(kQuorClassDirectory, position, nullptr, kQuorClassDirectory);
    // Set on each load made here, so the flag does not depend on what was stored with the node.
    root->setFlag(CQuorPersist::fRootBit, TRUE);
    return root;
}

ULONG CQuorClassDirectory::convertClassRoot(CQuorDatabase& db, const CQuorFileFormat& from, const CQuorFileFormat& to)
{
    CQuorCurrentScope      current(&db);
    CQuorGlobalScope<LONG> leaf(gQuorLeafClass, kQuorClassDirectory);
    CQuorNode*             root = QuorGetClassRoot(FALSE);
    // Without a directory there is nothing to convert, and 0 tells the caller that there is no new
    // root position.
    if (root == nullptr)
        return 0;
    CQuorPtr hold(root);
    return root->reformat(from, to);
}

void CQuorClassDirectory::addToIndexes(CQuorDatabase& db, CQuorPersist& object)
{
    CQuorCurrentScope current(&db);
    // No target database is passed, so routing gets null for it.
    QuorAddToClassIndexes(object);
}

void CQuorClassDirectory::removeFromIndexes(CQuorDatabase& db, CQuorPersist& object)
{
    // The current database affects the result: removal compares the object's database with
    // gQuorDatabase to decide whether the object is its own.
    CQuorCurrentScope current(&db);
    QuorRemoveFromClassIndexes(object);
}

// key must point to a CQuorSelect or be null. It stays the caller's: the request takes it back out
// of any filter built around it before deleting that filter.
CQuorPersist* CQuorClassDirectory::findObject(CQuorDatabase& db, LONG classID, void* key, Boolean flag,
                                              QuorFindCallback a, QuorObjectList* b, LONG index)
{
    CQuorCurrentScope current(&db);
    CQuorFindRequest  request(classID, static_cast<CQuorSelect*>(key), flag);
    // The value is narrowed here, so index must fit a SHORT to reach the callback unchanged.
    request.argument = SHORT(index);
    request.callback = a;
    request.list = b;
    QuorRunFind(request);
    return request.first;
}

Boolean CQuorClassDirectory::addClass(CQuorDatabase& db, CQuorClassInfo& info)
{
    CQuorCurrentScope current(&db);
    return QuorAddClass(info);
}

LONG CQuorClassDirectory::countObjects(CQuorDatabase& db, LONG classID, Boolean deep)
{
    CQuorCurrentScope current(&db);
    return QuorCountObjects(classID, deep);
}

Boolean CQuorClassDirectory::checkIndexes(CQuorDatabase& db)
{
    CQuorCurrentScope current(&db);
    return QuorCheckClassIndexes();
}

namespace {
CQuorPersist* makeClassNode() { return new CQuorClass(); }
CQuorPersist* makeSubclass() { return new CQuorSubclass(); }
CQuorPersist* makeIDIndex() { return new CQuorIDIndex(); }
CQuorPersist* makeIDList() { return new CQuorIDList(); }
// Both long index classes use one node type, told apart by the constructor's flag: FALSE here,
// TRUE for the unsigned one.
CQuorPersist* makeLongIndex() { return new CQuorLongIndex(FALSE); }
CQuorPersist* makeULongIndex() { return new CQuorLongIndex(TRUE); }
}  // namespace

// The results of new are not kept because each constructor enters its object in the class table,
// which holds a reference. Parent 0 makes the constructor store the last argument as the key tag,
// by which findIndexClass finds the class: the tag "long" leads to kQuorClassLongIndex.
void QuorRegisterIndexClasses()
{
    new CQuorClassInfo(kQuorClassDirectory, 0, "CQuorClass", makeClassNode, nullptr, kQuorNullTag);
    new CQuorClassInfo(kQuorClassSubclass, 0, "CQuorSubclass", makeSubclass, nullptr, kQuorNullTag);
    new CQuorClassInfo(kQuorClassIDIndex, 0, "CQuorIDIndex", makeIDIndex, QuorIDIndexKey, kQuorNullTag);
    new CQuorClassInfo(kQuorClassIDList, 0, "CQuorIDList", makeIDList, QuorIDIndexKey, kQuorNullTag);
    new CQuorClassInfo(kQuorClassLongIndex, 0, "CQuorLongIndex", makeLongIndex, QuorLongIndexKey, QuorCode("long"));
    new CQuorClassInfo(kQuorClassULongIndex, 0, "CQuorULongIndex", makeULongIndex, QuorULongIndexKey,
                       QuorCode("ul~g"));
    QuorRegisterPartManager();
    QuorRegisterQuery();
    // Installed last, when the node classes the directory works with are registered. The link is
    // not owned, so it points to a static object.
    QuorSetClassDirectoryLink(&gDirectory);
}

std::vector<std::pair<LONG, QuorID>> QuorListClassObjects(LONG classID, Boolean withSubclasses)
{
    std::vector<std::pair<LONG, QuorID>> list;
    QuorVisitClasses(
        classID, 0, TRUE, withSubclasses,
        [](CQuorClass* node, LONG e, LONG, void* context) -> LONG {
            // The lambda captures nothing, so the result vector reaches it through context. It
            // answers 0 throughout, because a nonzero answer would end the visit before the
            // remaining classes.
            auto& out = *static_cast<std::vector<std::pair<LONG, QuorID>>*>(context);
            if (node->entry(e).descCount == 0)
                return 0;
            const LONG             classID = node->entry(e).classID;
            CQuorGlobalScope<LONG> leaf(gQuorLeafClass, kQuorClassIDIndex);
            CQuorNode*             root = node->getIndexRoot(e, 0, FALSE);
            if (root == nullptr)
                return 0;
            CQuorPtr      hold(root);
            CQuorLeafWalk leaves;
            for (CQuorNode* n = root->firstLeaf(); n != nullptr; n = leaves.next(n)) {
                // Checked before the cast, since static_cast would accept another kind of node and
                // its entries would be misread as IDs.
                if (n->getClassID() != kQuorClassIDIndex)
                    QuorCorrupt("ID index node", n->getMark(), n->getClassID(), "an ID index leaf");
                auto* ids = static_cast<CQuorIDIndex*>(n);
                for (LONG i = 0; i < ids->getCount(); ++i)
                    out.emplace_back(classID, ids->entry(i).id);
            }
            return 0;
        },
        &list);
    return list;
}
