// The asset reference's self-test: its flags, each style's data read back,
// and, with the current container open, a cursor's list of two named
// references that keeps its order across a close and reopen.

#include "gamedata/SLAssetRefCLASS.h"
#include "gamedata/SLAssetRefListCLASS.h"
#include "gamedata/SelfTestReopen.h"
#include "gamedata/SLCursorCLASS.h"
#include "lib/core/AssertFailed.h"
#include "lib/core/AssetFormatCLASS.h"
#include "lib/persist/tPersistentRef.h"

namespace {

// Each setting is followed by its opposite, so a setter that did nothing would fail one of the two
// checks whatever state the reference arrived in.
Boolean TestFlags(SLAssetRefCLASS& ref)
{
    ref.SetCompletionStatus(SLAssetRefCLASS::AStatus_Placeholder);
    SL_ASSERT(ref.GetCompletionStatus() == SLAssetRefCLASS::AStatus_Placeholder);
    ref.SetCompletionStatus(SLAssetRefCLASS::AStatus_Final);
    SL_ASSERT(ref.GetCompletionStatus() == SLAssetRefCLASS::AStatus_Final);
    ref.SetCached(TRUE);
    SL_ASSERT(ref.IsCached());
    ref.SetCached(FALSE);
    SL_ASSERT(!ref.IsCached());
    return TRUE;
}

// One object goes through five styles in turn, so each setter must also replace the style and type
// that the setter before it left. The type is not passed in; it has to follow from the data, as
// when a path ending in .mov reads back as video.
Boolean TestStyles(SLAssetRefCLASS& ref)
{
    const StrCLASS scPath("C:\\assets\\fileguy.mov");
    StrNullCLASS   scBack;
    ref.SetFile(scPath);
    ref.GetFileName(scBack);
    SL_ASSERT(scBack == scPath && ref.GetStyle() == SLAssetRefCLASS::AStyle_File && !ref.IsResource() &&
              ref.GetType() == AssetFormatCLASS::AType_Video);

    MilliSecCLASS msStart;
    MilliSecCLASS msEnd;
    // The path is the same as in the plain file style, so the style and the two times are what
    // tell the cases apart. Start and end differ, which shows up a swap.
    ref.SetFileStartEnd(scPath, MilliSecCLASS(1234), MilliSecCLASS(4321));
    ref.GetFileName(scBack, &msStart, &msEnd);
    SL_ASSERT(scBack == scPath && msStart.Get() == 1234 && msEnd.Get() == 4321 &&
              ref.GetStyle() == SLAssetRefCLASS::AStyle_FileStartEnd && !ref.IsResource() &&
              ref.GetType() == AssetFormatCLASS::AType_Video);

    ResourceTypeCLASS rtBack(ULONG{0});
    // Of the five styles this is the one for which IsResource must be true. The type is derived
    // here too: a cursor resource counts as a still.
    ref.SetResource(128, ResourceTypeCLASS(ResourceTypeCLASS::RType_Cursor));
    SL_ASSERT(ref.GetResource(rtBack) == 128 && rtBack == ResourceTypeCLASS(ResourceTypeCLASS::RType_Cursor) &&
              ref.GetStyle() == SLAssetRefCLASS::AStyle_ResourceId && ref.IsResource() &&
              ref.GetType() == AssetFormatCLASS::AType_Still);

    // The three colour parts differ from one another, as do the four rectangle values, so parts
    // stored or read in the wrong order fail the comparison.
    const SLAssetRefCLASS::RgbBytes rgb{10, 20, 30};
    SLAssetRefCLASS::RgbBytes       rgbBack;
    RectCLASS                       rcBack;
    ref.SetString("Some text", rgb, RectCLASS(1, 2, 3, 4));
    ref.GetString(scBack, rgbBack, rcBack);
    SL_ASSERT(scBack == "Some text" && rgbBack == rgb && rcBack == RectCLASS(1, 2, 3, 4) &&
              ref.GetStyle() == SLAssetRefCLASS::AStyle_String && !ref.IsResource() &&
              ref.GetType() == AssetFormatCLASS::AType_Text);

    // The colour is the one used for the string, but the rectangle is new. rcBack still holds 1,
    // 2, 3, 4 from the step before, so a GetColor that left it alone would be noticed.
    ref.SetColor(rgb, RectCLASS(5, 6, 7, 8));
    ref.GetColor(rgbBack, rcBack);
    SL_ASSERT(rgbBack == rgb && rcBack == RectCLASS(5, 6, 7, 8) && ref.GetStyle() == SLAssetRefCLASS::AStyle_Color &&
              !ref.IsResource() && ref.GetType() == AssetFormatCLASS::AType_Still);
    return TRUE;
}

// A named reference with a text, added to the container.
SLAssetRefCLASS* AddNamed(SLGameDataCLASS& gd, const CHAR* pszName)
{
    SLAssetRefCLASS* pRef = SLAssetRefCLASS::Create();
    if (pRef == nullptr)
        return nullptr;
    pRef->SetName(pszName, &gd);
    // The text is built from the name, so "ARef1" carries "Text ARef1". TestStoredList later
    // recognises each reference by this text alone.
    pRef->SetString(StrCLASS("Text ") + pszName, {}, RectCLASS());
    // A failed add gives back the reference from Create. After a successful one that reference
    // passes to the caller, who has to release it.
    if (!gd.AddToDatabase(pRef)) {
        pRef->release();
        return nullptr;
    }
    return pRef;
}

// A named cursor added to the container, its images in a new list.
SLCursorCLASS* AddCursor(SLGameDataCLASS& gd, const CHAR* pszName, SLAssetRefListCLASS*& pList)
{
    // pList is set before anything is checked, so it can hold a list even when the function
    // returns null. The cursor is released here on failure, but the list is left to the caller in
    // either case.
    pList = SLAssetRefListCLASS::Create();
    SLCursorCLASS* pCursor = SLCursorCLASS::Create();
    if (pList == nullptr || pCursor == nullptr || !gd.AddToDatabase(pList)) {
        if (pCursor != nullptr)
            pCursor->release();
        return nullptr;
    }
    pCursor->SetName(pszName, &gd);
    // The cursor knows its list by id alone, so the list is added to the container before its id
    // is taken and stored here.
    pCursor->SetAssetRefListId(pList->getID());
    if (!gd.AddToDatabase(pCursor)) {
        pCursor->release();
        return nullptr;
    }
    return pCursor;
}

// ARef2 goes to the end of Crsr1's list, then ARef1 to its front, and
// ARef1 also to Crsr2's; after a close and reopen Crsr1's list walks ARef1,
// ARef2.
Boolean TestStoredList(SLGameDataCLASS& gd)
{
    // Only these ids outlive the inner scope. Its held references end before the container is
    // reopened, so the later checks work on objects looked up again by id.
    QuorID aidRefs[2] = {};
    QuorID aidCursors[2] = {};
    QuorID idList = 0;
    {
        SLAssetRefListCLASS*                pList1 = nullptr;
        SLAssetRefListCLASS*                pList2 = nullptr;
        tPersistentRef<SLAssetRefCLASS>     ref1(AddNamed(gd, "ARef1"));
        tPersistentRef<SLAssetRefCLASS>     ref2(AddNamed(gd, "ARef2"));
        tPersistentRef<SLCursorCLASS>       cursor1(AddCursor(gd, "Crsr1", pList1));
        // The order of declarations matters: AddCursor fills pList1 while cursor1 is being built,
        // and list1 takes it over afterwards. Declared earlier, list1 would hold null.
        tPersistentRef<SLAssetRefListCLASS> list1(pList1);
        tPersistentRef<SLCursorCLASS>       cursor2(AddCursor(gd, "Crsr2", pList2));
        tPersistentRef<SLAssetRefListCLASS> list2(pList2);
        // The lists need no null check of their own, because AddCursor returns a cursor only when
        // its list exists too. The iterator is made for the first list, which is about to be
        // filled by position.
        if (ref1.m_pObject == nullptr || ref2.m_pObject == nullptr || cursor1.m_pObject == nullptr ||
            cursor2.m_pObject == nullptr || !list1->GetStashList().CreateIterator())
            return FALSE;
        // The second reference goes in first and the other is then put before it. Reading back
        // ARef1, ARef2 therefore proves that positions were stored, which plain insertion order
        // would not give.
        SL_ASSERT(list1->GetStashList().Append(ref2.m_pObject));
        SL_ASSERT(list1->GetStashList().InsertAt(0, ref1.m_pObject));
        SL_ASSERT(list2->GetStashList().Add(ref1.m_pObject));
        aidRefs[0] = ref1->getID();
        aidRefs[1] = ref2->getID();
        aidCursors[0] = cursor1->getID();
        aidCursors[1] = cursor2->getID();
        idList = list1->getID();
    }
    if (!qfReopenForSelfTest(gd))
        return FALSE;
    // The lookup result is held by a temporary, so each reference is let go as soon as its check
    // is done.
    for (const QuorID idRef : aidRefs)
        SL_ASSERT(tPersistentRef<SLAssetRefCLASS>(FindSLObject<SLAssetRefCLASS>(kSLAssetRefClass, idRef, &gd))
                      .m_pObject != nullptr);
    tPersistentRef<SLCursorCLASS> cursor1(FindSLObject<SLCursorCLASS>(kSLCursorClass, aidCursors[0], &gd));
    tPersistentRef<SLCursorCLASS> cursor2(FindSLObject<SLCursorCLASS>(kSLCursorClass, aidCursors[1], &gd));
    SL_ASSERT(cursor1.m_pObject != nullptr && cursor2.m_pObject != nullptr);
    if (cursor1.m_pObject == nullptr)
        return FALSE;
    // The cursor must have kept the same list id, and the list is then fetched through the cursor,
    // so the stored link is tested as well as the list.
    SL_ASSERT(cursor1->GetAssetRefListId() == idList);
    tPersistentRef<SLAssetRefListCLASS> list(cursor1->GetAssetRefList(&gd));
    SL_ASSERT(list.m_pObject != nullptr);
    if (list.m_pObject == nullptr || !list->GetStashList().CreateIterator())
        return FALSE;
    const CHAR* const apszTexts[] = {"Text ARef1", "Text ARef2"};
    SL_ASSERT(list->GetStashList().GetCount() == 2);
    // The loop is bounded by the real count as well as by 2, so a list that came back too short is
    // reported by the check above and not read past its end.
    for (ULONG i = 0; i < 2 && i < list->GetStashList().GetCount(); ++i) {
        SLAssetRefCLASS* pRef = list->GetStashList().GetAtIndex(i);
        SL_ASSERT(pRef != nullptr);
        if (pRef == nullptr)
            return FALSE;
        StrNullCLASS              scText;
        SLAssetRefCLASS::RgbBytes rgb;
        RectCLASS                 rc;
        pRef->GetString(scText, rgb, rc);
        SL_ASSERT(scText == apszTexts[i]);
    }
    return TRUE;
}

}  // namespace

// The flags and styles are tested on a reference that never enters a container, so that part runs
// anywhere. It is released before the stored-list test, which makes its own objects.
Boolean SLAssetRefCLASS::Test()
{
    SLAssetRefCLASS* pRef = Create();
    if (pRef == nullptr)
        return FALSE;
    const Boolean fOk = TestFlags(*pRef) && TestStyles(*pRef);
    pRef->release();
    SLGameDataCLASS* pgd = SLGameDataCLASS::GetCurrent();
    // Having no open container is not a failure: the result of the tests in memory then stands as
    // the answer.
    if (!fOk || pgd == nullptr || !pgd->IsOpen())
        return fOk;
    return TestStoredList(*pgd);
}
