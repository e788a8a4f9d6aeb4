/*
 * Keeps the dialled number in the caller's text while the context's PhoneState holds what goes
 * with it: font, beeps, book entries and the flag telling whether a book entry is on display. That
 * flag links the book to the keypad, since ShowEntry sets it and the next digit in Button then
 * replaces the number instead of extending it. KeyPress never edits the number; it only runs the
 * pair belonging to the key. Send tests the number against a fixed sequence of rules, and the
 * first one that applies decides the reply. Init has to come before anything is displayed, because
 * it loads the font the other functions draw with.
 */
#include "engine/screens/EngineIFacePhone.h"

#include <array>
#include <memory>

#include "engine/app/EngineActionCLASS.h"
#include "engine/app/EngineActionServicesCLASS.h"
#include "engine/app/EngineDelayedListCLASS.h"
#include "engine/app/VarEnAssocCLASS.h"
#include "engine/kernel/EngineContextCLASS.h"
#include "engine/kernel/MessageListCLASS.h"
#include "engine/present/EngineAssetRefCLASS.h"
#include "engine/screens/EngineIFaceGeneral.h"
#include "engine/screens/EngineIFacePDA.h"
#include "engine/screens/EngineIFacePhoneIDs.h"
#include "engine/screens/ScreenPages.h"
#include "gamedata/SLActionCLASS.h"
#include "gamedata/SLAssetRefCLASS.h"
#include "gamedata/SLEventKindCLASS.h"
#include "gamedata/SLGameDataCLASS.h"
#include "gamedata/SLTriggerCLASS.h"
#include "gamedata/SLVariableCLASS.h"
#include "lib/core/AssertFailed.h"
#include "lib/core/StrCLASS.h"
#include "lib/display/MediaCLASS.h"
#include "lib/imaging/FontCLASS.h"
#include "lib/imaging/RgbColorCLASS.h"

namespace EngineIFacePhone {

namespace {

// The key codes the keyboard dials with: the main row's digits, the
// numeric keypad's and Enter.
constexpr ULONG ulKEY_DIGIT_0 = 48;
constexpr ULONG ulKEY_PAD_0 = 96;
constexpr ULONG ulKEY_ENTER = 13;
constexpr ULONG ulDIGITS = 10;

// The length of a number taken from a book entry, and of a local number.
constexpr ULONG       ulBOOK_NUMBER_LENGTH = 10;
constexpr ULONG       ulLOCAL_NUMBER_LENGTH = 7;
constexpr ULONG       ulLONG_NUMBER_LENGTH = 11;
// Compared with Left(3) of a number, so it has to stay three characters long.
constexpr const CHAR* pszLOCAL_AREA_CODE = "206";

// The beeps array owns the movies and pCurrentBeep only borrows one of them, so it must be cleared
// before its slot is released. The index outlives a rebuild of the book and may then lie past the
// new count.
struct PhoneState {
    FontCLASS                                         fntPhone;
    std::array<std::unique_ptr<MediaCLASS>, ulDIGITS> beeps;
    MediaCLASS*                                       pCurrentBeep = nullptr;
    EngineIFaceGeneral::AssetRefList                  names;
    ULONG                                             ulNameCount = 0;
    ULONG                                             ulNameIndex = 0;
    Boolean                                           bBookShown = FALSE;
};

PhoneState& S(EngineContextCLASS& context)
{
    return context.States().Get<PhoneState>();
}

RgbColorCLASS DisplayColour()
{
    return RgbColorCLASS(byDISPLAY_RED, byDISPLAY_GREEN, byDISPLAY_BLUE);
}

void ShowNumber(EngineContextCLASS& context, const StrCLASS& scNumber, MessageListCLASS& list)
{
    EngineIFaceGeneral::SetItemString(context, nidPHONE_DISPLAY, scNumber, list, DisplayColour(), S(context).fntPhone, {});
}

// Shows the book's entry at the index and makes its number the number.
void ShowEntry(EngineContextCLASS& context, StrCLASS& scNumber, MessageListCLASS& list)
{
    PhoneState&      s = S(context);
    SLAssetRefCLASS* pEntry = s.names[s.ulNameIndex].m_pObject;
    s.bBookShown = TRUE;
    EngineIFaceGeneral::SetItemText(context, nidPHONE_DISPLAY, pEntry, list, DisplayColour(), s.fntPhone, {});
    scNumber = EngineAssetRefCLASS::GetAssetText(context, pEntry).Right(ulBOOK_NUMBER_LENGTH);
}

// Clears the pointer as well, so a second call does nothing.
void StopCurrentBeep(EngineContextCLASS& context)
{
    PhoneState& s = S(context);
    if (s.pCurrentBeep == nullptr)
        return;
    s.pCurrentBeep->Stop();
    s.pCurrentBeep->SetActive(FALSE);
    s.pCurrentBeep = nullptr;
}

void ReleaseBeeps(EngineContextCLASS& context)
{
    // Comes before the loop, which destroys the movie pCurrentBeep may point to; the other way
    // round, Stop would run on a freed object.
    StopCurrentBeep(context);
    for (std::unique_ptr<MediaCLASS>& pBeep : S(context).beeps)
        pBeep.reset();
}

// The digit must be 0 to 9, as it indexes the array unchecked; Button ensures that. When the digit
// has no movie, the previous beep is still cut off and nothing plays.
void PlayBeep(EngineContextCLASS& context, ULONG ulDigit)
{
    PhoneState& s = S(context);
    StopCurrentBeep(context);
    s.pCurrentBeep = s.beeps[ulDigit].get();
    if (s.pCurrentBeep == nullptr)
        return;
    // A beep stopped earlier was made inactive, and an inactive movie makes
    // no sound: it is made active again before it plays.
    s.pCurrentBeep->SetActive(TRUE);
    // Pressing the same digit twice reuses one movie, which may have stopped halfway, so it is
    // rewound first.
    s.pCurrentBeep->GoToStart();
    s.pCurrentBeep->Start(TRUE);
}

// Posts the item's hiding into a list of its own, which the application
// delivers once the delay has passed.
void HideLater(EngineContextCLASS& context, QuorID idItem)
{
    // An item unknown to the enable state cannot be hidden through it, so nothing is scheduled.
    VarEnAssocCLASS* pState = context.ActionServices().GetEnableState();
    if (pState == nullptr || pState->LookupByClass(kSLInterfaceItemClass, idItem) == nullptr)
        return;
    auto* pAction = new EngineActionCLASS(context);
    pAction->SetupEnable(*pState, kSLInterfaceItemClass, idItem, FALSE);
    // The list must own its action, since both have to live on after this call until the delay is
    // over.
    auto pList = std::make_unique<OwningMessageListCLASS>();
    pList->PostObjectMessage(pAction);
    (void)EngineDelayedListCLASS::StartChain(
        std::make_unique<EngineDelayedListCLASS>(context, MilliSecCLASS(ulKEY_HIDE_DELAY_MS), std::move(pList), nullptr));
}

StrCLASS AssetText(const EngineContextCLASS& context, QuorID idAsset)
{
    tPersistentRef<SLAssetRefCLASS> asset(FindSLObject<SLAssetRefCLASS>(kSLAssetRefClass, idAsset));
    return EngineAssetRefCLASS::GetAssetText(context, asset.m_pObject);
}

void Run(EngineContextCLASS& context, const PhonePairCLASS& pair, MessageListCLASS& list)
{
    EngineIFaceGeneral::RunActionList(context, pair.idTrigger, pair.idActionList, list);
}

// What becomes of a call of the guarded number: it goes on, it is refused,
// or it ends without a reply when the guard's variable is missing.
enum class Guard { Call,
                   Refuse,
                   Silent };

// The variable must be non-zero and the PDA node at least 2. With the variable at 1, node 1 is
// refused and node 2 goes on; with the variable at 0, any node is refused.
Guard CheckGuard(EngineContextCLASS& context)
{
    tPersistentRef<SLVariableCLASS> var(FindSLObject<SLVariableCLASS>(kSLVariableClass, nidPHONE_GUARD_VARIABLE));
    if (var.m_pObject == nullptr)
        return Guard::Silent;
    if (var->GetLong() == 0 || EngineIFacePDA::GetCurrentNode(context) < lPHONE_GUARD_PROGRESS)
        return Guard::Refuse;
    return Guard::Call;
}

// Whether a row's number is the dialled one: the same text, or a local
// number whose seven digits were dialled alone.
Boolean RowMatches(const StrCLASS& scRow, const StrCLASS& scNumber)
{
    // A row without its text matches nothing.
    if (scRow.IsEmpty())
        return FALSE;
    if (scRow == scNumber)
        return TRUE;
    // A row reading 2065550142 matches the dialled 5550142, while 3605550142 does not, because its
    // area code differs. The comparison with the row's last seven characters also fixes the
    // dialled length.
    return scRow.Left(3) == pszLOCAL_AREA_CODE && scRow.Right(ulLOCAL_NUMBER_LENGTH) == scNumber ? TRUE : FALSE;
}

}  // namespace

void Init(EngineContextCLASS& context, StrCLASS& scNumber, MessageListCLASS& list)
{
    PhoneState& s = S(context);
    if (!s.fntPhone.IsLoaded())
        Check(s.fntPhone.Load(FontCLASS::Font_Courier, ulPHONE_FONT_PIXEL_SIZE, TRUE, FALSE,
                              FontCLASS::FontCharSet_ASCII) != FALSE,
              "m_fntPhone.Load(FontCLASS::Font_Courier,ulPHONE_FONT_PIXEL_SIZE)");
    qfBlankItem(context, nidPHONE_DISPLAY, list);
    (void)scNumber.SetEmpty();
    // The beeps of an earlier Init go first, so that Init after Init does
    // not pile up movies.
    ReleaseBeeps(context);
    // ReleaseBeeps has left every slot null, so a digit whose asset is missing stays null and
    // PlayBeep skips it.
    for (ULONG i = 0; i < ulDIGITS; ++i) {
        tPersistentRef<SLAssetRefCLASS> asset(FindSLObject<SLAssetRefCLASS>(kSLAssetRefClass, aidPHONE_BEEPS[i]));
        if (asset.m_pObject != nullptr)
            s.beeps[i] = EngineAssetRefCLASS::LoadAssetSimple(context, asset.m_pObject);
        Check(s.beeps[i] != nullptr,
              "EngineAssetRefCLASS::LoadFromFile(pARef, m_arrQtPhoneBeeps[i],fsUnused, mtStart,mtEnd)");
    }
}

void InitMenu(EngineContextCLASS& context, StrCLASS& scNumber, MessageListCLASS& list)
{
    PhoneState& s = S(context);
    (void)scNumber.SetEmpty();
    qfFillPages(context, s.names, nidINTERFACE_ASSET_LIST, "GetAssetRefList(lsNames,nidINTERFACE_ASSET_LIST)");
    s.ulNameCount = static_cast<ULONG>(s.names.size());
    // A kept index past the end of a shorter book shows nothing and leaves the number empty. The
    // display is not blanked in that case.
    if (s.ulNameIndex < s.ulNameCount)
        ShowEntry(context, scNumber, list);
}

void FlipName(EngineContextCLASS& context, ULONG ulDirection, StrCLASS& scNumber, MessageListCLASS& list)
{
    PhoneState& s = S(context);
    // With fewer than two entries there is nowhere to go, and a count of zero would make the
    // modulo below divide by zero. Both directions wrap: with four entries, going back from 0
    // gives (0 + 4 - 1) % 4 = 3. The count is added before subtracting because the index is
    // unsigned.
    if (!s.bBookShown || s.ulNameCount < 2)
        return;
    if (ulDirection != 0)
        s.ulNameIndex = (s.ulNameIndex + s.ulNameCount - 1) % s.ulNameCount;
    else
        s.ulNameIndex = (s.ulNameIndex + 1) % s.ulNameCount;
    ShowEntry(context, scNumber, list);
}

void Button(EngineContextCLASS& context, CHAR chDigit, StrCLASS& scNumber, MessageListCLASS& list, QuorID idItem)
{
    PhoneState& s = S(context);
    // The length limit is waived for a shown entry, as its number is about to be emptied.
    // Otherwise a fourteenth digit is dropped without a beep.
    if (chDigit >= '0' && chDigit <= '9' && (s.bBookShown || scNumber.GetLength() < ulMAX_DIGITS)) {
        if (s.bBookShown) {
            (void)scNumber.SetEmpty();
            // Cleared with the first digit, so that the second one extends the new number rather
            // than starting over.
            s.bBookShown = FALSE;
        }
        (void)scNumber.Append(chDigit);
        ShowNumber(context, scNumber, list);
        PlayBeep(context, static_cast<ULONG>(chDigit - '0'));
    }
    // Outside the digit test, so that a pressed key's item is hidden even when its digit was not
    // taken.
    if (idItem != 0)
        HideLater(context, idItem);
}

void KeyPress(EngineContextCLASS& context, const SLEventKindCLASS& key, SLActionCLASS& action, MessageListCLASS& list)
{
    const SLTriggerCLASS* pTrigger = action.GetArguments();
    if (pTrigger == nullptr)
        return;
    const ULONG ulCode = pTrigger->GetEventParams().Get(key);
    // Code 53 on the main row and 101 on the keypad both give index 5 and run the same pair. Each
    // lower bound is tested before the subtraction, which would wrap around for smaller codes.
    if (ulCode >= ulKEY_DIGIT_0 && ulCode < ulKEY_DIGIT_0 + ulDIGITS)
        Run(context, aprPHONE_KEYS[ulCode - ulKEY_DIGIT_0], list);
    else if (ulCode >= ulKEY_PAD_0 && ulCode < ulKEY_PAD_0 + ulDIGITS)
        Run(context, aprPHONE_KEYS[ulCode - ulKEY_PAD_0], list);
    else if (ulCode == ulKEY_ENTER)
        Run(context, prPHONE_ENTER, list);
}

// The book flag and index stay, so a later flip moves on from the kept entry.
void Clear(EngineContextCLASS& context, StrCLASS& scNumber, MessageListCLASS& list)
{
    qfBlankItem(context, nidPHONE_DISPLAY, list);
    (void)scNumber.SetEmpty();
}

// The two output values are written only when a table row matches; on every other path they keep
// what the caller put in.
void Send(EngineContextCLASS& context, const StrCLASS& scNumber, LONG& lTrigger, LONG& lActionList, MessageListCLASS& list)
{
    const ULONG ulLength = scNumber.GetLength();
    // Button accepts up to 13 digits, so numbers of 12 or 13 can be typed but end here.
    if (ulLength > ulMAX_SEND_LENGTH) {
        Run(context, prPHONE_REFUSED, list);
        return;
    }
    // Ends before the table is searched, so a ten-digit row can only be reached if it starts with
    // the local area code.
    if (ulLength == ulBOOK_NUMBER_LENGTH && scNumber.Left(3) != pszLOCAL_AREA_CODE) {
        Run(context, prPHONE_OTHER_AREA, list);
        return;
    }
    const StrCLASS scGuarded = AssetText(context, nidPHONE_GUARDED_NUMBER);
    // Without the empty test, an empty number would equal a guarded text that is itself empty.
    if (!scGuarded.IsEmpty() && scNumber == scGuarded) {
        const Guard guard = CheckGuard(context);
        if (guard == Guard::Refuse)
            Run(context, prPHONE_REFUSED, list);
        // A refusal has already run its reply above. A call that may go on continues to the table,
        // where the guarded number has a row of its own.
        if (guard != Guard::Call)
            return;
    }
    for (const PhoneDialRowCLASS& row : arPHONE_DIAL_TABLE) {
        if (!RowMatches(AssetText(context, row.idNumber), scNumber))
            continue;
        // The answering pair is only handed back; what runs now is the pair for a placed call.
        lTrigger = static_cast<LONG>(row.prAnswer.idTrigger);
        lActionList = static_cast<LONG>(row.prAnswer.idActionList);
        Run(context, prPHONE_CALL_PLACED, list);
        return;
    }
    // An empty number has no last character to index, and the zero character fails the digit test
    // below.
    const CHAR chLast = ulLength > 0 ? scNumber[ulLength - 1] : '\0';
    const bool bReplied = ulLength == ulLOCAL_NUMBER_LENGTH || ulLength == ulBOOK_NUMBER_LENGTH ||
                          ulLength == ulLONG_NUMBER_LENGTH;
    // An unknown 5550148 ends in 8 and runs entry 8 of the table; an unknown five-digit number
    // gets the general reply instead.
    if (bReplied && chLast >= '0' && chLast <= '9')
        Run(context, aprPHONE_LAST_DIGIT[static_cast<ULONG>(chLast - '0')], list);
    else
        Run(context, prPHONE_REPLY_1, list);
}

void Destroy(EngineContextCLASS& context)
{
    S(context).fntPhone.Unload();
    ReleaseBeeps(context);
}

void Release(EngineContextCLASS& context)
{
    PhoneState& s = S(context);
    Destroy(context);
    // The count and the flag are reset along with the list, because FlipName relies on both before
    // it indexes the entries.
    s.names.clear();
    s.ulNameCount = 0;
    s.ulNameIndex = 0;
    s.bBookShown = FALSE;
}

// The movie stays owned by the context and is gone after the next Init, Destroy or Release.
MediaCLASS* GetBeep(EngineContextCLASS& context, ULONG ulDigit)
{
    return ulDigit < ulDIGITS ? S(context).beeps[ulDigit].get() : nullptr;
}

// Stays set after a beep has played to its end; only another digit or a release of the beeps
// changes it.
MediaCLASS* GetCurrentBeep(EngineContextCLASS& context)
{
    return S(context).pCurrentBeep;
}

ULONG GetNameIndex(EngineContextCLASS& context)
{
    return S(context).ulNameIndex;
}

ULONG GetNameCount(EngineContextCLASS& context)
{
    return S(context).ulNameCount;
}

Boolean IsBookShown(EngineContextCLASS& context)
{
    return S(context).bBookShown;
}

}  // namespace EngineIFacePhone
