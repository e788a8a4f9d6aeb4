/*
 * Runs a callback over the entries of one index, class by class. QuorVisitClasses hands each class
 * entry to applyToEntry, which sets the tree globals for that class and then walks the leaves from
 * the first. A nonzero answer from the callback is returned at once and ends the walk.
 */
#include "lib/objectdb/QuorApplyToIndex.h"

#include "lib/objectdb/CQuorClass.h"
#include "lib/objectdb/QuorClassLocation.h"
#include "lib/objectdb/CQuorDatabase.h"
#include "lib/objectdb/CQuorPtr.h"
#include "lib/objectdb/QuorSearchContext.h"

namespace {

struct ApplyRequest {
    LONG             d;
    QuorIndexEntryFn function;
    void*            context;
};

// Walks descriptor d of one class entry.
LONG applyToEntry(CQuorClass* node, LONG e, LONG, void* context)
{
    const auto&              request = *static_cast<ApplyRequest*>(context);
    const CQuorClass::Entry& entry = node->entry(e);
    // A class without this descriptor answers 0, not an error, so the visit goes on to subclasses
    // that may have it. With descCount 2, d may be 0 or 1.
    if (request.d < 0 || request.d >= entry.descCount)
        return 0;
    const CQuorClass::IndexDesc      x = entry.desc[request.d];
    // For d above 0 the source is set to null, which also hides one set by an enclosing operation.
    CQuorDatabase*                   source = request.d == 0 ? QuorRecordedDatabase(*node, e) : nullptr;
    CQuorGlobalScope<CQuorDatabase*> sourceScope(gQuorSourceDatabase, source);
    CQuorGlobalScope<LONG>           indexed(gQuorIndexedClass, entry.classID);
    CQuorGlobalScope<LONG>           leaf(gQuorLeafClass, x.indexClass);
    CQuorGlobalScope<ULONG>          key(gQuorKeyTag, x.keyTag);
    CQuorNode*                       root = node->getIndexRoot(e, request.d, FALSE);
    if (root == nullptr)
        return 0;
    CQuorPtr      holdRoot(root);
    CQuorLeafWalk leaves;
    for (CQuorNode* n = root->firstLeaf(); n != nullptr; n = leaves.next(n)) {
        CQuorPtr holdLeaf(n);
        for (LONG i = 0; i < n->getCount(); ++i)
            if (const LONG answer = request.function(n, i, request.context))
                return answer;
    }
    return 0;
}

}  // namespace

LONG QuorApplyToIndex(CQuorPersist* object, LONG classID, LONG d, Boolean withSubclasses, QuorIndexEntryFn function,
                      void* context)
{
    // A given object decides the class, and classID is then ignored.
    const LONG start = object ? object->getClassID() : classID;
    if (function == nullptr || start == 0)
        return 0;
    ApplyRequest request{d, function, context};
    // The class first, then its subclasses in list order, each with its own
    // subclasses.
    return QuorVisitClasses(start, 0, TRUE, withSubclasses, applyToEntry, &request);
}
