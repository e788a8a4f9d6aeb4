// Choosing the index of a class that serves a selection, the share counts of
// index trees that several classes use, and the class to which a search over
// such a shared tree is restricted.

#include <cstdint>
#include <vector>

#include "lib/objectdb/CQuorClass.h"
#include "lib/objectdb/CQuorClassInfo.h"
#include "lib/objectdb/CQuorClassTable.h"
#include "lib/objectdb/CQuorCompoundSelect.h"
#include "lib/objectdb/CQuorDatabase.h"
#include "lib/objectdb/QuorSearchContext.h"

namespace {
constexpr ULONG kAndTag = QuorCode("AND ");
constexpr ULONG kReorderBit = 8;

// How well an index serves a selection (its key function's "ncsp" answer,
// low byte), under the index's search context.
SHORT scoreIndex(const CQuorClass::IndexDesc& x, CQuorSelect* selection)
{
    CQuorGlobalScope<LONG>  leaf(gQuorLeafClass, x.indexClass);
    CQuorGlobalScope<ULONG> key(gQuorKeyTag, x.keyTag);
    const CQuorClassInfo*   info = CQuorClassInfo::getClassInfo(x.indexClass);
    // A score of 0 never beats the starting best score, so an index without a key function is not
    // chosen.
    if (info == nullptr || info->fKeyFunction == nullptr)
        return 0;
    return SHORT(reinterpret_cast<std::uintptr_t>(info->fKeyFunction(QuorCode("ncsp"), selection, nullptr)) & 0xFF);
}

void setReorder(CQuorSelect* select, Boolean on)
{
    select->fFlags = on ? (select->fFlags | kReorderBit) : (select->fFlags & ~kReorderBit);
}
}  // namespace

// Scores the entry's indexes for the selection and reports the best in descriptor and
// declaringClass. The result is narrower than "an index was found": without a searched table it is
// FALSE when the winner has declaring class 0, and with one it is FALSE when the winner's
// declaring class is already in the table. The outputs are set in these cases too, so callers must
// test the result first.
Boolean CQuorClass::chooseIndex(LONG e, CQuorClassTable* searched, CQuorSelect* selection, LONG& descriptor,
                                LONG& declaringClass)
{
    const Entry& entry = m_entries[e];
    // A conjunction asks for as many served sub-selects as it has; scored
    // once without and, when that falls short, once with reordering.
    auto*         query = selection && selection->getTag() == kAndTag ? dynamic_cast<CQuorCompoundSelect*>(selection)
                                                                      : nullptr;
    const SHORT   required = query ? query->getCount() : SHORT(0);
    const Boolean extended = query && (query->fFlags & kReorderBit) != 0;

    Boolean found = FALSE;
    Boolean made = FALSE;
    LONG    best = 0;
    int     bestPass = 0;
    SHORT   bestScore = 0;
    LONG    bestDeclaring = 0;
    SHORT   last = 0;
    LONG    lastScored = -1;
    int     lastPass = 0;
    Boolean done = FALSE;
    for (int pass = 0; pass < 2 && !done; ++pass) {
        // For a conjunction of 3 sub-selects where the indexes serve 1 and 2, no score reaches 3,
        // so a second pass runs with the reorder bit set, provided the caller's query had that
        // bit.
        if (pass == 1 && !(extended && last < required))
            break;
        if (query)
            setReorder(query, pass == 1);
        for (LONG d = 0; d < entry.descCount && !done; ++d) {
            const IndexDesc& x = entry.desc[d];
            if (searched && x.declaringClass == 0)
                continue;
            last = scoreIndex(x, selection);
            lastScored = d;
            lastPass = pass;
            // Only a higher score replaces the best, so on a tie the earlier descriptor wins, and
            // the first pass wins over the second.
            if (last <= bestScore)
                continue;
            found = TRUE;
            best = d;
            bestPass = pass;
            bestScore = last;
            bestDeclaring = x.declaringClass;
            made = searched != nullptr || bestDeclaring != 0;
            // required is 0 for anything but a conjunction, so there the first index with a score
            // above 0 ends the search.
            done = bestScore >= required;
        }
    }
    if (query) {
        // Scoring a later index may have reordered the sub-selects for that
        // index: put them in the order the chosen one serves.
        if (found && (lastScored != best || lastPass != bestPass)) {
            setReorder(query, bestPass == 1);
            (void)scoreIndex(entry.desc[best], selection);
        }
        // Both passes changed the reorder bit of the caller's select; this puts back the value it
        // came with.
        setReorder(query, extended);
        // The served sub-selects steer the search; all of them still decide
        // whether an entry is wanted.
        if (made && extended)
            if (auto* conjunction = dynamic_cast<CQuorAndSelect*>(query))
                conjunction->fUsable = bestScore;
    }
    if (made && searched && searched->contains(bestDeclaring))
        made = FALSE;
    descriptor = best;
    declaringClass = found ? bestDeclaring : 0;
    return made;
}

// Answers how many classes use the index's tree. Descriptor 0 counts as unshared without a look at
// its field; for the others -1 means "not counted yet" and triggers a recount of the whole entry.
SHORT CQuorClass::getShareCount(LONG e, LONG d)
{
    if (d == 0)
        return 1;
    if (m_entries[e].desc[d].shareCount == -1)
        recountShares(e);
    return m_entries[e].desc[d].shareCount;
}

void CQuorClass::recountShares(LONG e)
{
    CQuorPtr self(this);
    Entry&   entry = m_entries[e];
    // Each index the class declares starts at 1 for the class itself, and inherited ones get 0,
    // because their sharers are counted at the declaring class. If two subclasses also use a
    // declared index, its count ends at 3.
    for (LONG d = 1; d < entry.descCount; ++d)
        entry.desc[d].shareCount = entry.desc[d].declaringClass == entry.classID ? 1 : 0;
    if (entry.subclassRoot == 0)
        return;
    CQuorNode* subs = getSubclassRoot(e, FALSE);
    CQuorPtr   holdSubs(subs);
    struct Counted {
        CQuorClass* node;
        LONG        e;
    } counted{this, e};
    QuorVisitSubclasses(
        subs, TRUE, 0, entry.classID,
        [](CQuorClass* node, LONG p, LONG, void* context) -> LONG {
            auto&        c = *static_cast<Counted*>(context);
            Entry&       counting = c.node->entry(c.e);
            const Entry& sub = node->entry(p);
            for (LONG d = 1; d < sub.descCount; ++d) {
                if (sub.desc[d].declaringClass != counting.classID)
                    continue;
                // The subclass may hold the index at another position, so it is looked up here by
                // kind and key tag. The test for at > 0 leaves out both a failed lookup and
                // descriptor 0.
                const LONG at = c.node->findDesc(c.e, sub.desc[d].indexClass, sub.desc[d].keyTag);
                if (at > 0)
                    ++counting.desc[at].shareCount;
            }
            return 0;
        },
        &counted);
}

SHORT QuorGetShareCount(LONG classID, LONG indexClass, ULONG keyTag)
{
    // An unknown class or index answers 0, which callers testing for more than 1 treat as
    // unshared.
    LONG     e = 0;
    CQuorPtr node = QuorFindClassEntry(classID, e, FALSE);
    if (node.isNull())
        return 0;
    auto*      cls = static_cast<CQuorClass*>(node.get());
    const LONG d = cls->findDesc(e, indexClass, keyTag);
    return d < 0 ? SHORT(0) : cls->getShareCount(e, d);
}

namespace {
// The walk of QuorFindPathClass: the path from the start down to the class
// visited, and the part of it common to every sharing class met so far.
struct PathWalk {
    LONG              declaringClass;
    LONG              indexClass;
    ULONG             keyTag;
    // Sharing classes still to be met; the walk stops when it reaches 0, without visiting the rest
    // of the hierarchy.
    SHORT             remaining;
    Boolean           found = FALSE;
    std::vector<LONG> path;
    std::vector<LONG> common;
};

LONG visitPath(CQuorClass* node, LONG p, LONG parentClass, void* context)
{
    auto& walk = *static_cast<PathWalk*>(context);
    // Drops the branch just left, so that path ends at the parent before this class is added. This
    // relies on a parent being visited before its subclasses.
    while (!walk.path.empty() && walk.path.back() != parentClass)
        walk.path.pop_back();
    const CQuorClass::Entry& entry = node->entry(p);
    walk.path.push_back(entry.classID);
    for (LONG d = 0; d < entry.descCount; ++d) {
        const CQuorClass::IndexDesc& x = entry.desc[d];
        // The declaring class must agree too, or an index of the same kind and key declared
        // elsewhere would count as this tree.
        if (x.indexClass != walk.indexClass || x.keyTag != walk.keyTag || x.declaringClass != walk.declaringClass)
            continue;
        if (!walk.found) {
            walk.common = walk.path;
            walk.found = TRUE;
        } else {
            size_t n = 0;
            while (n < walk.common.size() && n < walk.path.size() && walk.common[n] == walk.path[n])
                ++n;
            walk.common.resize(n);
        }
        return --walk.remaining <= 0 ? 1 : 0;
    }
    return 0;
}
}  // namespace

// Finds the deepest class, at or below startClass, that lies above or at every sharing class met.
// If the sharers' paths are 10, 20, 30 and 10, 20, 40, their common part is 10, 20 and the answer
// is 20. It is 0 when no sharer is met.
LONG QuorFindPathClass(LONG startClass, LONG declaringClass, LONG indexClass, ULONG keyTag, SHORT shareCount)
{
    PathWalk walk{declaringClass, indexClass, keyTag, shareCount, FALSE, {}, {}};
    QuorVisitClasses(startClass, 0, TRUE, TRUE, visitPath, &walk);
    return walk.found && !walk.common.empty() ? walk.common.back() : 0;
}

LONG CQuorDatabase::chooseIndex(LONG classID, CQuorSelect* selection, LONG& descriptor, LONG& indexClass,
                                ULONG& keyTag)
{
    // These defaults describe the class's own ID index and stand whenever no other index is
    // chosen. The result then tells the cases apart: 0 for an unknown class, classID for a known
    // one.
    descriptor = 0;
    indexClass = kQuorClassIDIndex;
    keyTag = QuorCode("ID  ");
    CQuorCurrentScope current(this);
    LONG              e = 0;
    CQuorPtr          node = QuorFindClassEntry(classID, e, FALSE);
    if (node.isNull())
        return 0;
    auto* cls = static_cast<CQuorClass*>(node.get());
    LONG  d = 0;
    LONG  declaring = 0;
    if (selection == nullptr || !cls->chooseIndex(e, nullptr, selection, d, declaring))
        return classID;
    descriptor = d;
    indexClass = cls->entry(e).desc[d].indexClass;
    keyTag = cls->entry(e).desc[d].keyTag;
    // The class returned is the one that declares the tree, which may be an ancestor of classID,
    // while descriptor is a position in classID's own entry.
    return declaring;
}
