/*
 * Joins several selects into one condition and tests index entries against it. QuorServeAndSelect
 * lines up the sub-selects of an "AND " with the tags an index orders by and leaves the number of
 * usable leading ones in fUsable, from which compare takes its steering code. QuorSetClassFilter
 * wraps an iterator's select in such a conjunction, with a class test as the last member, and
 * unwraps it again. The registered factories make empty selects of both kinds by key type.
 */
#include "lib/objectdb/CQuorCompoundSelect.h"

#include <utility>

#include "lib/objectdb/CQuorClassInfo.h"
#include "lib/objectdb/CQuorError.h"
#include "lib/objectdb/CQuorIDSelect.h"
#include "lib/objectdb/CQuorKeyType.h"
#include "lib/objectdb/CQuorNode.h"
#include "lib/objectdb/CQuorPersist.h"
#include "lib/objectdb/CQuorStream.h"

// A larger room is cut to 4, the length of fSelects, so that insertSelect cannot write past the
// array.
CQuorCompoundSelect::CQuorCompoundSelect(ULONG tag, SHORT room, CQuorSelect* first)
    : m_room(room > kMaxRoom ? kMaxRoom : room)
{
    fTag = tag;
    fMask = kQuorMaskEqual;
    fFlags = 2 | 8;
    if (first != nullptr)
        insertSelect(first, 0);
}

CQuorCompoundSelect::~CQuorCompoundSelect()
{
    for (SHORT i = 0; i < fCount; ++i)
        delete fSelects[i];
    fCount = 0;
}

ULONG CQuorCompoundSelect::getStoredSize(const CQuorFileFormat& format) const
{
    ULONG size = 15;
    for (SHORT i = 0; i < fCount; ++i)
        size += fSelects[i]->getStoredSize(format);
    return size;
}

void CQuorCompoundSelect::read(CQuorStream& stream, ULONG tag, ULONG mask)
{
    fTag = tag;
    fMask = mask;
    const ULONG position = stream.getMark();
    stream.beginList(kQuorNullTag);
    const SHORT count = stream.getListCount();
    // The count is checked before reading, because insertSelect refuses a select beyond the room
    // and nothing would own it then. With room 4 and one select held, a count of 4 exceeds 3 and
    // fails.
    if (count < 0 || count > m_room - fCount)
        QuorCorrupt("compound select count", position, count, "no more sub-selects than the select has room for");
    for (SHORT i = 0; i < count; ++i) {
        CQuorSelect* select = stream.readSelect(0, 0, kQuorNullTag);
        insertSelect(select, kAppend);
    }
    stream.endList();
    if (stream.readBoolean(QuorCode("opti")))
        fFlags |= 8;
    else
        fFlags &= ~ULONG(8);
}

void CQuorCompoundSelect::write(CQuorStream& stream) const
{
    stream.beginList(kQuorNullTag);
    for (SHORT i = 0; i < fCount; ++i) {
        stream.writeSelect(QuorSelectKeyType(*fSelects[i]), *fSelects[i], kQuorNullTag);
        fSelects[i]->write(stream);
        stream.endList();
    }
    stream.endList();
    stream.writeBoolean((fFlags & 8) != 0, QuorCode("opti"));
}

// Follows the first sub-select down through nested compounds; an empty compound answers itself.
CQuorSelect* CQuorCompoundSelect::getPrimary()
{
    return fCount > 0 ? fSelects[0]->getPrimary() : this;
}

Boolean CQuorCompoundSelect::insertSelect(CQuorSelect* select, USHORT position)
{
    // On FALSE the select has not been taken over and still belongs to the caller.
    if (select == nullptr || fCount >= m_room)
        return FALSE;
    SHORT at = position >= USHORT(fCount) ? fCount : SHORT(position);
    for (SHORT i = fCount; i > at; --i)
        fSelects[i] = fSelects[i - 1];
    fSelects[at] = select;
    ++fCount;
    return TRUE;
}

CQuorSelect* CQuorCompoundSelect::removeSelect(SHORT position)
{
    if (position == -1)
        position = SHORT(fCount - 1);
    if (position < 0 || position >= fCount)
        return nullptr;
    CQuorSelect* removed = fSelects[position];
    for (SHORT i = position; i + 1 < fCount; ++i)
        fSelects[i] = fSelects[i + 1];
    fSelects[--fCount] = nullptr;
    return removed;
}

void CQuorCompoundSelect::swapSelects(SHORT i, SHORT j)
{
    if (i >= 0 && j >= 0 && i < fCount && j < fCount)
        std::swap(fSelects[i], fSelects[j]);
}

CQuorAndSelect::CQuorAndSelect(CQuorSelect* first) : CQuorCompoundSelect(QuorCode("AND "), kRoom, first) {}

SHORT CQuorAndSelect::compare(CQuorNode* node, LONG index, SHORT& code)
{
    // Only the sub-selects that the index orders by steer the search; the
    // rest only decide whether the entry is wanted.
    const SHORT steering = fUsable > 0 ? fUsable : 1;
    SHORT       relation = kQuorSelectMatch;
    for (SHORT i = 0; i < fCount && relation == kQuorSelectMatch; ++i) {
        SHORT local = 0;
        // The loop ends at the first sub-select that does not match. With fUsable 1 and a class
        // test in second place, an entry of the wrong class gives relation None, while code keeps
        // the first sub-select's Match.
        relation = fSelects[i]->compare(node, index, local);
        if (i < steering)
            code = local;
    }
    if (ULONG(relation) & fMask)
        return kQuorSelectMatch;
    if (fMask & kQuorMaskEqual)
        return relation;
    return (fMask & kQuorMaskBelow) ? kQuorSelectBefore : kQuorSelectAfter;
}

CQuorClassSelect::CQuorClassSelect(LONG classID, Boolean withSubclasses) : fClassID(classID), fSubclasses(withSubclasses)
{
    fTag = QuorCode("slcs");
}

SHORT CQuorClassSelect::compare(CQuorNode* node, LONG index, SHORT& code)
{
    code = kQuorSelectNone;
    if (fFlags & 1)
        return code = kQuorSelectMatch;
    CQuorPersist* object = nullptr;
    // A negative index means that the node pointer carries the object itself, not a node.
    if (index >= 0)
        object = node != nullptr ? node->getObject(index) : nullptr;
    else
        object = reinterpret_cast<CQuorPersist*>(node);
    if (object == nullptr)
        return code;
    const LONG judged = object->getClassID();
    if (judged == fClassID) {
        code = kQuorSelectMatch;
    } else if (fSubclasses) {
        const CQuorClassInfo* info = CQuorClassInfo::getClassInfo(judged);
        if (info != nullptr && info->isKindOf(fClassID))
            code = kQuorSelectMatch;
    }
    return code;
}

namespace {
// For tags (A, B) and sub-selects (B, A) with flag 8 set, tag A swaps its select to place 0, tag B
// finds its own at place 1, and fUsable ends as 2. Without flag 8 the swap is refused and the
// answer is 0.
SHORT serveFrom(CQuorAndSelect& select, const ULONG* tags)
{
    select.fUsable = 0;
    if (tags == nullptr || tags[0] == kQuorNullTag)
        return 0;
    SHORT position = 0;
    for (const ULONG* tag = tags; *tag != kQuorNullTag && position < select.fCount; ++tag) {
        const SHORT start = position;
        // The scan goes on after a match, so two conditions on the same tag both count.
        for (SHORT i = position; i < select.fCount; ++i) {
            CQuorSelect* candidate = select.fSelects[i];
            Boolean      matches = candidate->getTag() == *tag;
            if (!matches && candidate->getTag() == QuorCode("AND "))
                matches = serveFrom(*static_cast<CQuorAndSelect*>(candidate), tag) > 0;
            if (!matches)
                continue;
            if (i != position) {
                if ((select.fFlags & 8) == 0)
                    break;
                select.swapSelects(i, position);
            }
            ++position;
        }
        // A tag without a sub-select ends the usable prefix: entries are ordered by later tags
        // only within equal values of this one.
        if (position == start)
            break;
        select.fUsable = position;
    }
    return select.fUsable;
}
}  // namespace

SHORT QuorServeAndSelect(CQuorSelect* select, const ULONG* tags)
{
    if (select == nullptr || select->getTag() != QuorCode("AND "))
        return 0;
    auto* conjunction = dynamic_cast<CQuorAndSelect*>(select);
    return conjunction != nullptr ? serveFrom(*conjunction, tags) : 0;
}

// A CQuorLongSelect is stored by its key's type first: an unsigned key gives "ul~g" even under the
// tag "ID  ", a signed key gives "ID  " under that tag and "long" under others.
ULONG QuorSelectKeyType(const CQuorSelect& select)
{
    if (dynamic_cast<const CQuorCompoundSelect*>(&select) != nullptr ||
        dynamic_cast<const CQuorClassSelect*>(&select) != nullptr)
        return select.getTag();
    // A signed key on "ID  " is an ID select, also one read back through the
    // shared factory of "long" and "ID  ".
    if (const auto* key = dynamic_cast<const CQuorLongSelect*>(&select)) {
        if (key->fUnsigned)
            return QuorCode("ul~g");
        return key->getTag() == QuorCode("ID  ") ? QuorCode("ID  ") : QuorCode("long");
    }
    return select.getTag();
}

// Starting from select S without a filter, class 7 makes the filter (S, class 7) and current
// points to it. Class 9 then changes only the last member. Class 0 takes S out again as current,
// and the filter keeps the class test for the next use.
void QuorSetClassFilter(CQuorSelect*& current, CQuorAndSelect*& filter, Boolean withSubclasses, LONG classID)
{
    if (current == nullptr)
        return;
    if (filter != nullptr && current == filter) {
        if (classID != 0) {
            if (auto* cls = dynamic_cast<CQuorClassSelect*>(filter->getSelect(SHORT(filter->fCount - 1))))
                cls->fClassID = classID;
            return;
        }
        current = filter->fCount < 2 ? nullptr : filter->removeSelect(0);
        return;
    }
    if (classID == 0)
        return;
    if (filter != nullptr) {
        if (auto* cls = dynamic_cast<CQuorClassSelect*>(filter->getSelect(SHORT(filter->fCount - 1))))
            cls->fClassID = classID;
        // Inserting at 0 keeps the class test last, where the other branches look for it.
        filter->insertSelect(current, 0);
    } else {
        filter = new CQuorAndSelect(current);
        filter->insertSelect(new CQuorClassSelect(classID, withSubclasses), CQuorCompoundSelect::kAppend);
    }
    current = filter;
}

namespace {
CQuorSelect* makeAndSelect()
{
    return new CQuorAndSelect();
}

CQuorSelect* makeClassSelect()
{
    return new CQuorClassSelect(kQuorClassPersist, TRUE);
}
}  // namespace

// Each code is looked up first, so a type that is registered already is not made twice.
void QuorRegisterCompoundSelects()
{
    if (CQuorKeyType::findKeyType(QuorCode("AND ")) == nullptr)
        new CQuorKeyType(QuorCode("AND "), 0, "CQuorAndSelect", makeAndSelect);
    if (CQuorKeyType::findKeyType(QuorCode("slcs")) == nullptr)
        new CQuorKeyType(QuorCode("slcs"), 0, "CQuorClassSelect", makeClassSelect);
}
