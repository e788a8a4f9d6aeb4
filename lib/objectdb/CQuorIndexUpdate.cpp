// Bringing the stored indexes of every class in line with the registered
// index lists: trees of indexes no longer registered are freed, new ones are
// built from the objects already stored, and an inherited index that moved
// to another declaring ancestor is rebuilt in both ancestors.

#include <algorithm>
#include <exception>

#include "lib/objectdb/CQuorClass.h"
#include "lib/objectdb/CQuorClassDirectory.h"
#include "lib/objectdb/CQuorClassInfo.h"
#include "lib/objectdb/CQuorDatabase.h"
#include "lib/objectdb/CQuorError.h"
#include "lib/objectdb/CQuorFileFormat.h"
#include "lib/objectdb/CQuorIDList.h"
#include "lib/objectdb/QuorSearchContext.h"

namespace {
using IndexDesc = CQuorClass::IndexDesc;

CQuorClass* classNode(const CQuorPtr& node)
{
    return static_cast<CQuorClass*>(node.get());
}

// Frees the tree of descriptor d of entry e, when it has one; the descriptor
// keeps its place without a tree.
void freeTree(CQuorClass& node, LONG e, LONG d)
{
    CQuorNode* root = node.getIndexRoot(e, d, FALSE);
    if (root == nullptr)
        return;
    IndexDesc&              x = node.entry(e).desc[d];
    CQuorGlobalScope<LONG>  leaf(gQuorLeafClass, x.indexClass);
    CQuorGlobalScope<ULONG> key(gQuorKeyTag, x.keyTag);
    // The descriptor's reference on the root passes to the freeing.
    x.rootPosition = 0;
    x.root = nullptr;
    node.setDirty(CQuorPersist::kChanged);
    root->setParent(nullptr);
    gQuorDatabase->setExtraRoot(nullptr);
    QuorFreeAndRelease(root);
}

// Takes descriptor d out of entry e; the later ones move down one place.
void removeDesc(CQuorClass& node, LONG e, LONG d)
{
    CQuorClass::Entry& entry = node.entry(e);
    for (LONG i = d; i + 1 < entry.descCount; ++i)
        entry.desc[i] = entry.desc[i + 1];
    --entry.descCount;
    entry.desc[entry.descCount] = IndexDesc{};
    node.setDirty(CQuorPersist::kChanged);
}

// Frees a descriptor's tree; when that fails the descriptor goes too, so that
// the entry names no half-freed tree.
void freeTreeOrDrop(CQuorClass& node, LONG e, LONG d)
{
    try {
        freeTree(node, e, d);
    } catch (...) {
        removeDesc(node, e, d);
        throw;
    }
}

// What the build walk carries from class to class.
struct BuildContext {
    LONG       declaringClass;
    LONG       indexClass;
    CQuorNode* root;
    SHORT      remaining;  // classes that share the index, still to meet
    // A second reference on the root while it is built: the purges that
    // loading objects may cause commit the extra root and would otherwise
    // let it go.
    CQuorPtr hold;

    void setRoot(CQuorNode* node)
    {
        root = node;
        hold = node;
        gQuorDatabase->setExtraRoot(node);
    }
};

// Enters every object of one class in the tree being built.
void insertObjectsOf(CQuorClass& node, LONG p, BuildContext& build)
{
    CQuorNode* ids = nullptr;
    {
        CQuorGlobalScope<LONG> leaf(gQuorLeafClass, kQuorClassIDIndex);
        ids = node.getIndexRoot(p, 0, FALSE);
    }
    if (ids == nullptr)
        return;
    CQuorPtr                         holdIDs(ids);
    CQuorGlobalScope<LONG>           indexed(gQuorIndexedClass, node.entry(p).classID);
    CQuorGlobalScope<CQuorDatabase*> source(gQuorSourceDatabase, nullptr);
    CQuorGlobalScope<LONG>           leaf(gQuorLeafClass, kQuorClassIDIndex);
    CQuorLeafWalk                    leaves;
    for (CQuorNode* n = ids->firstLeaf(); n != nullptr; n = leaves.next(n)) {
        CQuorPtr holdLeaf(n);
        for (LONG i = 0; i < n->getCount(); ++i) {
            CQuorPtr object(n->getObject(i));
            if (object.isNull())
                continue;
            CQuorGlobalScope<LONG> into(gQuorLeafClass, build.indexClass);
            if (build.root == nullptr) {
                CQuorNode* root = QuorCreateNode(build.indexClass);
                QuorFailNil(root);
                root->setIDField(QuorID(build.indexClass));
                build.setRoot(root);
                root->allocateFileSpace();
            }
            if (CQuorNode* grown = QuorInsertIntoIndex(build.root, *object.get()))
                build.setRoot(grown);
        }
    }
}

// The build visitor: every class that shares the index being built enters
// its objects; the walk ends when all sharing classes were met.
LONG buildVisitor(CQuorClass* node, LONG p, LONG, void* context)
{
    auto&                 build = *static_cast<BuildContext*>(context);
    const CQuorClassInfo* info = CQuorClassInfo::getClassInfo(node->entry(p).classID);
    const int             at = info ? info->findIndex(build.indexClass, gQuorKeyTag) : -1;
    if (at < 0 || info->fIndexes[at].declaringClassID != build.declaringClass)
        return 0;
    --build.remaining;
    if (node->entry(p).objectCount > 0)
        insertObjectsOf(*node, p, build);
    return build.remaining <= 0 ? 1 : 0;
}

// Builds the tree of a registered index declared by classID; null when no
// sharing class has objects. A failed build frees what it made.
CQuorNode* buildTree(LONG classID, const CQuorClassInfo::IndexDesc& reg)
{
    BuildContext            build{classID, reg.indexClassID, nullptr, SHORT(reg.shareCount), CQuorPtr()};
    CQuorGlobalScope<ULONG> key(gQuorKeyTag, reg.keyTag);
    try {
        QuorVisitClasses(classID, 0, TRUE, TRUE, buildVisitor, &build);
    } catch (...) {
        gQuorDatabase->setExtraRoot(nullptr);
        CQuorGlobalScope<LONG> leaf(gQuorLeafClass, reg.indexClassID);
        if (build.root) {
            try {
                QuorFreeAndRelease(build.root);
            } catch (...) {
                // The build's own failure is the one to report.
            }
        }
        throw;
    }
    return build.root;
}

struct UpdateWalk {
    Boolean changed = FALSE;
};
}  // namespace

Boolean QuorUpdateClassIndexes(LONG classID, Boolean withSubclasses)
{
    LONG     e = 0;
    CQuorPtr holdNode = QuorFindClassEntry(classID, e, FALSE);
    if (holdNode.isNull())
        return FALSE;
    CQuorClass&             node = *classNode(holdNode);
    CQuorGlobalScope<ULONG> savedKey(gQuorKeyTag, gQuorKeyTag);
    Boolean                 changed = FALSE;
    if (const CQuorClassInfo* info = CQuorClassInfo::getClassInfo(classID)) {
        const LONG  registered = std::min<LONG>(info->fIndexCount, CQuorClass::kMaxDescriptors);
        const ULONG version = gQuorDatabase->getWriteFormat().fVersion;
        for (LONG i = 1; i < registered; ++i) {
            const CQuorClassInfo::IndexDesc& reg = info->fIndexes[i];
            // Layouts before 0x301 store no declaring class.
            if (reg.declaringClassID != classID && version < 0x301)
                QuorFail(kQuorErrNoDescriptor);
            while (i < node.entry(e).descCount) {
                IndexDesc& x = node.entry(e).desc[i];
                x.shareCount = SHORT(reg.shareCount);
                const Boolean matches = x.indexClass == reg.indexClassID && x.keyTag == reg.keyTag;
                if (matches && !x.disabled)
                    break;
                freeTreeOrDrop(node, e, i);
                changed = TRUE;
                if (matches)
                    break;
                removeDesc(node, e, i);
            }
            if (i < node.entry(e).descCount && !node.entry(e).desc[i].disabled)
                continue;
            CQuorNode*         root = reg.shareCount != 0 ? buildTree(classID, reg) : nullptr;
            CQuorClass::Entry& entry = node.entry(e);
            if (i >= entry.descCount)
                entry.descCount = BYTE(i + 1);
            IndexDesc& x = entry.desc[i];
            x = IndexDesc{};
            x.indexClass = reg.indexClassID;
            x.declaringClass = reg.declaringClassID;
            x.keyTag = reg.keyTag;
            x.shareCount = SHORT(reg.shareCount);
            node.setDirty(CQuorPersist::kChanged);
            changed = TRUE;
            if (root) {
                root->setParent(&node);
                node.setIndexRoot(e, i, root, FALSE);
            }
            gQuorDatabase->setExtraRoot(nullptr);
        }
        for (LONG d = node.entry(e).descCount - 1; d >= std::max<LONG>(registered, 1); --d) {
            freeTreeOrDrop(node, e, d);
            removeDesc(node, e, d);
            changed = TRUE;
        }
    }
    if (withSubclasses && node.entry(e).subclassRoot != 0) {
        CQuorNode* subs = node.getSubclassRoot(e, FALSE);
        CQuorPtr   holdSubs(subs);
        UpdateWalk walk;
        // The walk reaches every descendant itself.
        QuorVisitSubclasses(
            subs, TRUE, 0, classID,
            [](CQuorClass* n, LONG p, LONG, void* context) -> LONG {
                if (QuorUpdateClassIndexes(n->entry(p).classID, FALSE))
                    static_cast<UpdateWalk*>(context)->changed = TRUE;
                return 0;
            },
            &walk);
        changed = changed || walk.changed;
    }
    return changed;
}

namespace {
// Disables the descriptor of a declaring class's entry for an index, so that
// the update rebuilds that tree.
void disableDeclared(LONG declaringClass, LONG indexClass, ULONG keyTag)
{
    LONG     e = 0;
    CQuorPtr node = QuorFindClassEntry(declaringClass, e, FALSE);
    if (node.isNull())
        return;
    const LONG d = classNode(node)->findDesc(e, indexClass, keyTag);
    if (d >= 0)
        classNode(node)->entry(e).desc[d].disabled = 1;
}

// The marking visitor: keeps every directory node of the hierarchy loaded
// for the update (one reference each, given back by the release visitor)
// and marks the trees of inherited indexes whose declaring class changed.
LONG markVisitor(CQuorClass* node, LONG p, LONG, void* context)
{
    *static_cast<LONG*>(context) = node->entry(p).classID;
    node->addRef();
    const CQuorClass::Entry& entry = node->entry(p);
    const CQuorClassInfo*    info = CQuorClassInfo::getClassInfo(entry.classID);
    if (entry.descCount < 2 || info == nullptr)
        return 0;
    int i = 1;
    for (LONG d = 1; d < node->entry(p).descCount && i < info->fIndexCount; ++d) {
        IndexDesc&                       x = node->entry(p).desc[d];
        const CQuorClassInfo::IndexDesc& reg = info->fIndexes[i];
        if (x.indexClass != reg.indexClassID || x.keyTag != reg.keyTag)
            continue;
        if (x.declaringClass != reg.declaringClassID) {
            disableDeclared(reg.declaringClassID, x.indexClass, x.keyTag);
            disableDeclared(x.declaringClass, x.indexClass, x.keyTag);
            x.declaringClass = reg.declaringClassID;
        }
        ++i;
    }
    return 0;
}

// Gives back the marking visitor's references, up to the last class it
// reached.
LONG releaseVisitor(CQuorClass* node, LONG p, LONG, void* context)
{
    const LONG last = *static_cast<LONG*>(context);
    if (last == 0)
        return 1;
    const LONG classID = node->entry(p).classID;
    node->release();
    return classID == last ? 1 : 0;
}
}  // namespace

Boolean QuorCheckClassIndexes()
{
    LONG               last = 0;
    Boolean            changed = FALSE;
    std::exception_ptr failure;
    try {
        QuorVisitClasses(kQuorClassPersist, 0, TRUE, TRUE, markVisitor, &last);
        changed = QuorUpdateClassIndexes(kQuorClassPersist, TRUE);
    } catch (...) {
        failure = std::current_exception();
    }
    QuorVisitClasses(kQuorClassPersist, 0, TRUE, TRUE, releaseVisitor, &last);
    if (failure)
        std::rethrow_exception(failure);
    return changed;
}
