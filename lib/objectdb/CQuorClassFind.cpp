// Finding objects by class and select: each class visited searches the index
// that serves the select best. A tree shared with other classes is searched
// once per find when subclasses are included, restricted by a class select
// when it holds objects of classes the find does not ask for.

#include "lib/objectdb/CQuorFindRequest.h"

#include <memory>

#include "lib/objectdb/CQuorClass.h"
#include "lib/objectdb/CQuorClassDirectory.h"
#include "lib/objectdb/CQuorCompoundSelect.h"
#include "lib/objectdb/CQuorDatabase.h"
#include "lib/objectdb/CQuorPtr.h"
#include "lib/objectdb/QuorClassLocation.h"
#include "lib/objectdb/QuorSearchContext.h"

CQuorFindRequest::CQuorFindRequest(LONG classID_, CQuorSelect* select, Boolean withSubclasses_)
    : selection(select), classID(classID_), withSubclasses(withSubclasses_)
{
}

CQuorFindRequest::~CQuorFindRequest()
{
    if (filter == nullptr)
        return;
    // The caller's select survives the filter that wraps it.
    if (filter->getSelect(0) == selection)
        (void)filter->removeSelect(0);
    delete filter;
}

namespace {
CQuorClass* classNode(const CQuorPtr& node)
{
    return static_cast<CQuorClass*>(node.get());
}

// One matched entry: to the callback, into the list, or kept as the first
// match. Answers nonzero to end the find.
LONG handleMatch(CQuorFindRequest& request, CQuorNode* node, LONG i)
{
    if (request.callback)
        return request.callback(node, i, request.argument, request.list);
    CQuorPersist* object = node->getObject(i);
    if (object == nullptr)
        return 0;
    object->addRef();
    if (request.list == nullptr) {
        request.first = object;
        return 1;
    }
    try {
        request.list->push_back(object);
    } catch (...) {
        object->release();
        throw;
    }
    return 0;
}

// Every entry of the tree, tested by the select (none: all match).
LONG walkWhole(CQuorFindRequest& request, CQuorNode* root, CQuorSelect* select)
{
    CQuorLeafWalk leaves;
    for (CQuorNode* n = root->firstLeaf(); n != nullptr; n = leaves.next(n)) {
        CQuorPtr hold(n);
        for (LONG i = 0; i < n->getCount(); ++i) {
            SHORT code = kQuorSelectMatch;
            if (select && select->compare(n, i, code) != kQuorSelectMatch)
                continue;
            if (const LONG answer = handleMatch(request, n, i))
                return answer;
        }
    }
    return 0;
}

// Walks from entry index of node, one entry at a time in the direction of
// step (-1 or +1) and across leaves, while the select's steering code is
// kQuorSelectMatch; the entries whose answer is a match are handled as they
// are met. Answers what ended the request, or 0.
LONG walkRun(CQuorFindRequest& request, CQuorSelect* select, CQuorNode* start, LONG index, LONG step)
{
    CQuorPtr      node(start);
    CQuorLeafWalk leaves;
    for (;;) {
        auto* n = static_cast<CQuorNode*>(node.get());
        if (index < 0 || index >= n->getCount()) {
            CQuorNode* leaf = step < 0 ? leaves.previous(n) : leaves.next(n);
            if (leaf == nullptr)
                return 0;
            node = leaf;
            index = step < 0 ? leaf->getCount() - 1 : 0;
            continue;
        }
        SHORT       c = kQuorSelectNone;
        const SHORT answer = select->compare(n, index, c);
        if (c != kQuorSelectMatch)
            return 0;
        if (answer == kQuorSelectMatch)
            if (const LONG ended = handleMatch(request, n, index))
                return ended;
        index += step;
    }
}

// The run of entries around the one the search finds: backwards from the
// found entry, then forwards from the one after it.
LONG searchExact(CQuorFindRequest& request, CQuorNode* root, CQuorSelect* select)
{
    LONG       index = 0;
    SHORT      code = kQuorSelectNone;
    SHORT      code2 = kQuorSelectNone;
    CQuorNode* found = root->search(select, index, code, code2);
    if (found == nullptr || code != kQuorSelectMatch)
        return 0;
    // The found leaf stays held: purges while the run's objects load must
    // not take it before the walk forwards starts from it.
    const CQuorPtr holdFound(found);
    if (const LONG ended = walkRun(request, select, found, index, -1))
        return ended;
    return walkRun(request, select, found, index + 1, +1);
}

// Puts the request's class filter on its selection: selection AND objects of
// classID (with its subclasses when asked).
CQuorSelect* restrictTo(CQuorFindRequest& request, LONG classID, Boolean withSubclasses)
{
    if (request.filter == nullptr) {
        auto filter = std::make_unique<CQuorAndSelect>();
        filter->insertSelect(new CQuorClassSelect(classID, withSubclasses), CQuorCompoundSelect::kAppend);
        filter->insertSelect(request.selection, 0);
        request.filter = filter.release();
    } else if (auto* cls = dynamic_cast<CQuorClassSelect*>(request.filter->getSelect(
                   SHORT(request.filter->getCount() - 1)))) {
        cls->fClassID = classID;
        cls->fSubclasses = withSubclasses;
    }
    return request.filter;
}
}  // namespace

LONG QuorFindInClass(CQuorClass* node, LONG e, LONG, void* context)
{
    auto&      request = *static_cast<CQuorFindRequest*>(context);
    CQuorPtr   holdNode(node);
    const LONG classID = node->entry(e).classID;
    if (node->entry(e).descCount == 0)
        return 0;

    // The index: the class's own ID index walked whole, unless the select
    // chooses one to search.
    CQuorPtr holder(node);
    LONG     he = e;
    LONG     hd = 0;
    LONG     declaring = classID;
    Boolean  exact = FALSE;
    if (request.selection) {
        LONG chosen = 0;
        LONG chosenDeclaring = 0;
        if (node->chooseIndex(e, &request.searched, request.selection, chosen, chosenDeclaring)) {
            const CQuorClass::IndexDesc x = node->entry(e).desc[chosen];
            if (chosenDeclaring == classID) {
                if (!x.disabled) {
                    hd = chosen;
                    exact = TRUE;
                }
            } else {
                LONG       de = 0;
                CQuorPtr   declNode = QuorFindClassEntry(chosenDeclaring, de, FALSE);
                const LONG at = declNode.isNull() ? -1 : classNode(declNode)->findDesc(de, x.indexClass, x.keyTag);
                if (at >= 0 && !classNode(declNode)->entry(de).desc[at].disabled) {
                    holder = declNode;
                    he = de;
                    hd = at;
                    declaring = chosenDeclaring;
                    exact = TRUE;
                }
            }
        } else if (!request.searched.addClass(chosenDeclaring)) {
            return 0;  // the shared tree that covers this class was searched already
        }
    }

    CQuorClass*                 h = classNode(holder);
    const CQuorClass::IndexDesc x = h->entry(he).desc[hd];
    CQuorGlobalScope<LONG>      indexed(gQuorIndexedClass, h->entry(he).classID);
    CQuorNode*                  root = h->getIndexRoot(he, hd, FALSE);
    if (root == nullptr)
        return 0;
    CQuorPtr holdRoot(root);

    // A tree that other classes share is searched for the classes asked for
    // only.
    CQuorSelect* select = request.selection;
    const SHORT  share = hd != 0 ? h->getShareCount(he, hd) : SHORT(1);
    if (share >= 2) {
        const Boolean listed = request.withSubclasses && request.searched.append(declaring);
        LONG          target = 0;
        Boolean       targetSubclasses = request.withSubclasses;
        if (request.withSubclasses && !listed) {
            // No room to remember the tree: each class searches it for
            // itself alone.
            target = classID;
            targetSubclasses = FALSE;
        } else if (declaring == classID) {
            target = request.withSubclasses ? 0 : classID;
        } else {
            target = QuorFindPathClass(request.classID, declaring, x.indexClass, x.keyTag, share);
        }
        if (target != 0)
            select = restrictTo(request, target, targetSubclasses);
    }

    // Objects of a class stored in another database are found there by the
    // IDs of its own ID index; this database holds the trees.
    CQuorGlobalScope<CQuorDatabase*> source(gQuorSourceDatabase, hd == 0 ? QuorRecordedDatabase(*h, he) : nullptr);
    CQuorGlobalScope<LONG>           leaf(gQuorLeafClass, x.indexClass);
    CQuorGlobalScope<ULONG>          key(gQuorKeyTag, x.keyTag);
    const LONG                       answer = exact ? searchExact(request, root, select) : walkWhole(request, root, select);
    request.answer = answer;
    if (request.list && request.callback == nullptr && request.withSubclasses)
        return 0;
    return answer;
}

LONG QuorRunFind(CQuorFindRequest& request)
{
    try {
        return QuorVisitClasses(request.classID, 0, TRUE, request.withSubclasses, QuorFindInClass, &request);
    } catch (...) {
        if (request.first) {
            request.first->release();
            request.first = nullptr;
        }
        throw;
    }
}

std::vector<CQuorPersist*> QuorSelectObjects(LONG classID, CQuorSelect* select, Boolean withSubclasses)
{
    std::vector<CQuorPersist*> results;
    CQuorFindRequest           request(classID, select, withSubclasses);
    request.list = &results;
    try {
        QuorRunFind(request);
    } catch (...) {
        for (CQuorPersist* object : results)
            object->release();
        throw;
    }
    return results;
}
