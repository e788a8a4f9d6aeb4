/*
 * Walks the objects of a class and, when asked, of its subclasses as one sequence made of several
 * index trees. m_path holds the classes from the start class down to the one being visited;
 * resumeWalk and startSubclasses move it, and startOwnIndex picks the tree, class filter and
 * source database for its last class. When a step or jump runs off a tree, startNext enters the
 * next one. Operations that reach into a tree first set its globals through ClassContext. Once the
 * walk has ended, a reset is needed to start it again.
 */
#include "lib/objectdb/CQuorIndexIterator.h"

#include <algorithm>

#include "lib/objectdb/CQuorClass.h"
#include "lib/objectdb/CQuorClassTable.h"
#include "lib/objectdb/CQuorCompoundSelect.h"
#include "lib/objectdb/CQuorDatabase.h"
#include "lib/objectdb/CQuorNode.h"
#include "lib/objectdb/QuorClassLocation.h"

// The current class's context (indexed class, tree kind, key tag, source
// database) for the length of an operation. Only the outermost one restores
// the caller's values: an operation that moves to another class sets the new
// context for the rest of the enclosing operation.
class CQuorIndexIterator::ClassContext {
public:
    explicit ClassContext(CQuorIndexIterator& iterator) : m_it(iterator)
    {
        if (m_it.m_contextDepth++ == 0) {
            m_indexed = gQuorIndexedClass;
            m_leaf = gQuorLeafClass;
            m_key = gQuorKeyTag;
            m_source = gQuorSourceDatabase;
        }
        m_it.applyContext();
    }
    ~ClassContext()
    {
        if (--m_it.m_contextDepth == 0) {
            gQuorIndexedClass = m_indexed;
            gQuorLeafClass = m_leaf;
            gQuorKeyTag = m_key;
            gQuorSourceDatabase = m_source;
        }
    }
    ClassContext(const ClassContext&) = delete;
    ClassContext& operator=(const ClassContext&) = delete;

private:
    CQuorIndexIterator& m_it;
    LONG                m_indexed = 0;
    LONG                m_leaf = 0;
    ULONG               m_key = kQuorNullTag;
    CQuorDatabase*      m_source = nullptr;
};

namespace {
// The subclasses of a class, in their list's order.
std::vector<LONG> subclassesOf(LONG classID)
{
    struct Children {
        LONG              parent;
        std::vector<LONG> ids;
    } children{classID, {}};
    LONG     e = 0;
    CQuorPtr node = QuorFindClassEntry(classID, e, FALSE);
    if (node.isNull())
        return {};
    auto* cls = static_cast<CQuorClass*>(node.get());
    if (cls->entry(e).subclassRoot == 0)
        return {};
    CQuorNode* subs = cls->getSubclassRoot(e, FALSE);
    CQuorPtr   holdSubs(subs);
    QuorVisitSubclasses(
        subs, TRUE, 0, classID,
        [](CQuorClass* visited, LONG p, LONG parent, void* context) -> LONG {
            auto& c = *static_cast<Children*>(context);
            // Keeps direct subclasses only; deeper ones are found when the walk comes to their own
            // parent.
            if (parent == c.parent)
                c.ids.push_back(visited->entry(p).classID);
            return 0;
        },
        &children);
    return children.ids;
}

}  // namespace

CQuorIndexIterator::CQuorIndexIterator(CQuorDatabase* database, LONG classID, Boolean includeSubclasses,
                                       CQuorSelect* select, Boolean forward, Boolean doReset)
    : CQuorIterator(database, nullptr, select, forward, FALSE),
      m_classID(classID),
      m_includeSubclasses(includeSubclasses),
      m_direction(forward),
      m_walkForward(forward),
      m_currentClass(classID)
{
    if (classID != 0)
        m_path.push_back(classID);
    // The reset is made here rather than in the base constructor, where a virtual call would not
    // reach this class's override.
    if (doReset)
        reset();
}

CQuorIndexIterator::~CQuorIndexIterator()
{
    // The caller's select leaves the filter before the filter goes.
    setClassFilter(0);
    delete m_filter;
}

// Writes the globals without saving them; putting the caller's values back is left to the
// outermost ClassContext.
void CQuorIndexIterator::applyContext()
{
    gQuorIndexedClass = m_currentClass;
    gQuorLeafClass = m_treeKind;
    gQuorKeyTag = m_keyTag;
    gQuorSourceDatabase = sourceDatabase();
}

void CQuorIndexIterator::setClassFilter(LONG classID)
{
    QuorSetClassFilter(currentSelect(), m_filter, m_includeSubclasses, classID);
}

// Answers the caller's own select even while a class filter wraps it. A filter with more than one
// sub-select holds the caller's at position 0; with just one, that one is the class restriction
// and the caller has no select.
CQuorSelect* CQuorIndexIterator::getSelect()
{
    CQuorSelect* current = currentSelect();
    if (current != nullptr && current == m_filter)
        return m_filter->getCount() > 1 ? m_filter->getSelect(0) : nullptr;
    return current;
}

void CQuorIndexIterator::setSelect(CQuorSelect* select)
{
    CQuorSelect* current = currentSelect();
    if (current == nullptr || current != m_filter) {
        CQuorIterator::setSelect(select);
        return;
    }
    // Replaces the caller's select inside the filter, so the class restriction beside it stays in
    // force. Where the filter holds the restriction alone, the select goes in before it, at the
    // position getSelect reads.
    if (m_filter->getCount() > 1)
        m_filter->fSelects[0] = select;
    else
        m_filter->insertSelect(select, 0);
}

// Hands the object to the database instead of placing it in the tree at hand, and answers null
// because there is no node to report.
CQuorNode* CQuorIndexIterator::insert(CQuorPersist* object)
{
    CQuorDatabaseContext context(database(), sourceDatabase());
    if (object && database())
        database()->addObject(object);
    return nullptr;
}

void CQuorIndexIterator::startOn(CQuorNode* root, Boolean scan, LONG currentClass, LONG treeKind, ULONG keyTag,
                                 CQuorDatabase* source)
{
    m_currentClass = currentClass;
    m_treeKind = treeKind;
    m_keyTag = keyTag;
    setSourceDatabase(source);
    setScan(scan);
    CQuorGlobalScope<LONG> kind(gQuorLeafClass, treeKind);
    setNode(root, 0);
    setState(kOnEntry);
}

// If classID is not on the path, this empties the path, which ends the walk.
void CQuorIndexIterator::trimPathTo(LONG classID)
{
    while (!m_path.empty() && m_path.back() != classID)
        m_path.pop_back();
}

// Starts the first of parent's subclasses, in walking order, that yields a tree in itself or below
// it. after is the sibling just left, or 0 to take them all: with the list 5, 7, 9, walking
// backward after 7 tries just 5. An after no longer in the list starts nothing. On success m_path
// ends at the class started; on failure it ends at parent.
Boolean CQuorIndexIterator::startSubclasses(LONG parent, LONG after, Boolean forward)
{
    std::vector<LONG> ids = subclassesOf(parent);
    if (!forward)
        std::reverse(ids.begin(), ids.end());
    auto from = ids.begin();
    if (after != 0) {
        from = std::find(ids.begin(), ids.end(), after);
        if (from != ids.end())
            ++from;
    }
    for (auto id = from; id != ids.end(); ++id) {
        // A failed attempt at the sibling before may have changed the path, so it is cut back
        // before each try.
        trimPathTo(parent);
        m_path.push_back(*id);
        if (QuorStartClassIteration(*this))
            return TRUE;
    }
    trimPathTo(parent);
    return FALSE;
}

// Moves from the class just left to the next one that yields a tree. If class 1 has the subclasses
// 2 and 3, and 2 has 4, forward gives 1, 2, 4, 3 and backward 3, 4, 2, 1.
Boolean CQuorIndexIterator::resumeWalk(Boolean forward)
{
    if (!m_includeSubclasses || m_path.empty())
        return FALSE;
    // Pre-order: the subclasses of the class just left come next, then its
    // following siblings, then those of each ancestor.
    if (forward && startSubclasses(m_path.back(), 0, TRUE))
        return TRUE;
    // The start class stays on the path, so the climb never leaves its hierarchy.
    while (m_path.size() > 1) {
        const LONG left = m_path.back();
        m_path.pop_back();
        const LONG parent = m_path.back();
        if (startSubclasses(parent, left, forward))
            return TRUE;
        // Backward, a class comes after all of its subclasses.
        if (!forward && startOwnIndex(parent))
            return TRUE;
    }
    return FALSE;
}

Boolean CQuorIndexIterator::nextIndex(Boolean forward)
{
    ClassContext context(*this);
    return guarded([this, forward] { return startNext(forward); });
}

void CQuorIndexIterator::abandon()
{
    CQuorIterator::abandon();
    // With no class and an empty path, startNext finds nothing to start, so an abandoned iterator
    // stays at its end until a reset.
    m_currentClass = 0;
    m_path.clear();
}

Boolean CQuorIndexIterator::startNext(Boolean forward)
{
    // A shared tree that is left in iteration order is not walked again.
    if (forward == m_direction && m_currentClass != 0 &&
        QuorGetShareCount(m_currentClass, m_treeKind, m_keyTag) > 1) {
        // m_currentClass is the class that holds the tree, which for an inherited index is the
        // declaring one. startOwnIndex checks this table, so a later subclass sharing the tree
        // does not deliver its objects a second time.
        if (!m_classTable)
            m_classTable = std::make_unique<CQuorClassTable>();
        if (!m_classTable->contains(m_currentClass))
            (void)m_classTable->append(m_currentClass);
    }
    // Must be set before anything is started: QuorStartClassIteration reads the direction from
    // here.
    m_walkForward = forward;
    detach();
    Boolean started = FALSE;
    // Nothing started yet (no reset): the walk begins with the class itself.
    if ((m_currentClass == 0 || m_treeKind == 0) && !m_path.empty())
        started = QuorStartClassIteration(*this);
    if (!started)
        started = resumeWalk(forward);
    if (!started) {
        // The walk is over: nothing restarts it but a reset.
        m_currentClass = 0;
        m_path.clear();
        detach();
        setMatched(FALSE);
        applyContext();
        return FALSE;
    }
    applyContext();
    enterTree(forward);
    return TRUE;
}

// Puts the iterator on the first entry met when coming from the neighbouring class. In iteration
// order the base's own positioning does this; against it the tree is entered at its far end, so
// stepping back from one class lands at the end of the class before.
void CQuorIndexIterator::enterTree(Boolean forward)
{
    if (node() == nullptr) {
        setMatched(FALSE);
        return;
    }
    setState(kOnEntry);
    if (forward == isForward()) {
        positionFirst();
        return;
    }
    // Entered against iteration order: scanned from its far end.
    setScan(TRUE);
    CQuorNode* root = treeRoot();
    CQuorPtr   hold(root);
    CQuorNode* leaf = forward ? root->firstLeaf() : root->lastLeaf();
    if (leaf == nullptr) {
        setMatched(FALSE);
        return;
    }
    // Going backward into a last leaf of 5 entries starts at index 4; an empty leaf takes index 0
    // so that the index does not become -1.
    setNode(leaf, forward || leaf->getCount() == 0 ? 0 : leaf->getCount() - 1);
    settle(forward);
}

void CQuorIndexIterator::reset()
{
    ClassContext         context(*this);
    CQuorDatabaseContext databaseContext(database(), sourceDatabase());
    guarded([this] { restart(); });
}

void CQuorIndexIterator::restart()
{
    setScan(TRUE);
    m_direction = isForward();
    m_walkForward = isForward();
    m_path.clear();
    if (m_classID != 0)
        m_path.push_back(m_classID);
    // Forgets which shared trees were walked, or the new walk would skip them.
    m_classTable.reset();
    m_keyTag = kQuorNullTag;
    setClassFilter(0);
    detach();
    // A zero class and tree kind mark a walk that has not started, which startNext tests for.
    m_currentClass = 0;
    m_treeKind = 0;
    setSourceDatabase(nullptr);
    setMatched(FALSE);
    if (database() != nullptr)
        QuorStartClassIteration(*this);
    applyContext();
    if (node() == nullptr)
        return;
    // The base reset works on the tree at hand, so it comes after the first class has been started
    // and its context applied.
    CQuorIterator::reset();
}

Boolean CQuorIndexIterator::step(LONG n)
{
    ClassContext context(*this);
    return guarded([this, n] { return stepAcrossClasses(n); });
}

// Steps within the tree and, when that fails, goes through the following classes until one is
// entered on a wanted entry. From then on only the sign of n matters, as entering a tree already
// counts as the move. Trees without a wanted entry are passed over.
Boolean CQuorIndexIterator::stepAcrossClasses(LONG n)
{
    if (node() == nullptr) {
        if (!m_includeSubclasses || !startNext(n > 0))
            return filteredStep(n);
        if (matched() && state() == kOnEntry)
            return TRUE;
    }
    if (filteredStep(n))
        return TRUE;
    if (m_includeSubclasses)
        while (startNext(n > 0))
            if (matched() && state() == kOnEntry)
                return TRUE;
    return matched() && state() == kOnEntry;
}

LONG CQuorIndexIterator::jump(LONG n)
{
    ClassContext context(*this);
    return guarded([this, n] { return jumpAcrossClasses(n); });
}

LONG CQuorIndexIterator::jumpAcrossClasses(LONG n)
{
    if (node() == nullptr && (!m_includeSubclasses || !startNext(n > 0)))
        return n;
    // From the last of 5 entries, a jump of 3 leaves a rest of 2: the first step beyond the tree
    // is entry 0 of the next class, and the 2 are then counted from there, to entry 2.
    LONG rest = n;
    for (;;) {
        rest = CQuorIterator::jump(rest);
        // The rest counts from the first position beyond this tree, which is
        // the first entry of the next class: a rest of 0 beyond the end still
        // moves there.
        if (rest == 0 && state() == kOnEntry)
            return 0;
        // A rest of 0 has no sign, so the side the iterator fell off decides: past the end means
        // forward for a forward iterator and backward for a backward one.
        const Boolean higher = rest > 0 || (rest == 0 && (state() == kPastEnd) == (isForward() != FALSE));
        if (!m_includeSubclasses || !startNext(higher))
            return rest;
    }
}

// Adds nothing to the base method but the context, which the base needs to read the right tree;
// forEach, leap, nextObject and previousObject do the same.
CQuorPersist* CQuorIndexIterator::currentObject()
{
    ClassContext context(*this);
    return CQuorIterator::currentObject();
}

LONG CQuorIndexIterator::forEach(QuorIterateFn function, void* argument)
{
    ClassContext context(*this);
    return CQuorIterator::forEach(function, argument);
}

Boolean CQuorIndexIterator::leap(LONG n)
{
    ClassContext context(*this);
    return CQuorIterator::leap(n);
}

CQuorPersist* CQuorIndexIterator::nextObject()
{
    ClassContext context(*this);
    return CQuorIterator::nextObject();
}

CQuorPersist* CQuorIndexIterator::previousObject()
{
    ClassContext context(*this);
    return CQuorIterator::previousObject();
}

Boolean CQuorIndexIterator::moveOffEntry()
{
    // Runs inside the remover's operation, whose context comes back after.
    CQuorTreeContext     tree(m_currentClass, m_treeKind, m_keyTag);
    CQuorDatabaseContext databaseContext(database(), sourceDatabase());
    return CQuorIterator::moveOffEntry();
}

CQuorNode* CQuorIndexIterator::removeCurrent()
{
    ClassContext         context(*this);
    CQuorDatabaseContext databaseContext(database(), sourceDatabase());
    // Holds the object across the removal. The database removes it, not this tree alone, and the
    // iterator may be moved off the entry meanwhile.
    CQuorPtr             object(currentObject());
    if (object.isNull() || database() == nullptr)
        return nullptr;
    database()->removeObject(static_cast<CQuorPersist*>(object.get()));
    if (matched())
        return nullptr;
    // The iterator was taken off the entry onto an unwanted one, or off the
    // last entry of its tree: the walk goes on from there.
    if (node())
        nextObject();
    else if (m_includeSubclasses)
        step(isForward() ? 1 : -1);
    return nullptr;
}

// Starts the tree that serves the select for one class: the chosen index, or the class's
// descriptor 0 when none is chosen or the chosen one is disabled. FALSE means that there is
// nothing to walk here (unknown class, shared tree already walked, no root), and the callers go on
// to the next class.
Boolean CQuorIndexIterator::startOwnIndex(LONG classID)
{
    LONG     e = 0;
    CQuorPtr node = QuorFindClassEntry(classID, e, FALSE);
    if (node.isNull())
        return FALSE;
    auto* cls = static_cast<CQuorClass*>(node.get());
    // A filter made for the class before does not hold for this one.
    setClassFilter(0);
    CQuorSelect* select = getSelect();
    LONG         d = 0;
    LONG         declaring = classID;
    Boolean      chosen = select != nullptr && cls->chooseIndex(e, nullptr, select, d, declaring);
    if (!chosen)
        d = 0;
    // A shared tree that the walk has left already is not walked again.
    if (chosen && m_classTable && !m_classTable->addClass(declaring))
        return FALSE;
    CQuorPtr holder = node;
    LONG     he = e;
    LONG     hd = d;
    LONG     restrictTo = 0;
    if (chosen) {
        const CQuorClass::IndexDesc x = cls->entry(e).desc[d];
        if (x.declaringClass == cls->entry(e).classID) {
            // Falls back to descriptor 0, which startOn then scans because chosen is FALSE.
            if (x.disabled != 0)
                chosen = FALSE, hd = 0;
            else if (!m_includeSubclasses && cls->getShareCount(e, d) >= 2)
                restrictTo = classID;
        } else {
            // An inherited index has its tree at the declaring class, so the descriptor is looked
            // up again there; its position can differ from the one in this class.
            LONG       de = 0;
            CQuorPtr   declNode = QuorFindClassEntry(x.declaringClass, de, FALSE);
            auto*      decl = static_cast<CQuorClass*>(declNode.get());
            const LONG dd = decl ? decl->findDesc(de, x.indexClass, x.keyTag) : -1;
            if (dd < 0 || decl->entry(de).desc[dd].disabled != 0) {
                chosen = FALSE;
                hd = 0;
            } else {
                holder = declNode;
                he = de;
                hd = dd;
                const SHORT share = decl->getShareCount(de, dd);
                // The tree may also hold objects of classes outside this iteration. If class 10
                // declares the index and the walk started at its subclass 20, the filter keeps the
                // entries to the part of the hierarchy under 20 that shares it.
                if (share >= 2)
                    restrictTo = QuorFindPathClass(m_classID, x.declaringClass, x.indexClass, x.keyTag, share);
            }
        }
    }
    if (restrictTo != 0)
        setClassFilter(restrictTo);
    auto*                        tree = static_cast<CQuorClass*>(holder.get());
    const CQuorClass::Entry&     entry = tree->entry(he);
    const CQuorClass::IndexDesc& desc = entry.desc[hd];
    detach();
    CQuorGlobalScope<LONG>  kind(gQuorLeafClass, desc.indexClass);
    CQuorGlobalScope<ULONG> key(gQuorKeyTag, desc.keyTag);
    CQuorNode*              root = tree->getIndexRoot(he, hd, FALSE);
    if (root == nullptr)
        return FALSE;
    CQuorPtr holdRoot(root);
    // Records the class holding the tree, which can differ from the last class on m_path; share
    // counts and the table of walked trees go by the holder.
    startOn(root, !chosen, entry.classID, desc.indexClass, desc.keyTag, QuorRecordedDatabase(*tree, he));
    return TRUE;
}

// Starts the first tree found at or below the last class on the path. It and startSubclasses call
// each other, so a class that yields no tree of its own does not hide its subclasses.
Boolean QuorStartClassIteration(CQuorIndexIterator& it)
{
    if (it.m_path.empty())
        return FALSE;
    const LONG classID = it.m_path.back();
    LONG       e = 0;
    if (QuorFindClassEntry(classID, e, FALSE).isNull())
        return FALSE;
    const Boolean forward = it.m_walkForward;
    const Boolean subclasses = it.m_includeSubclasses;
    // Backward, the subclasses come before the class itself; forward, after.
    if (!forward && subclasses && it.startSubclasses(classID, 0, FALSE))
        return TRUE;
    if (it.startOwnIndex(classID))
        return TRUE;
    return forward && subclasses && it.startSubclasses(classID, 0, TRUE);
}
