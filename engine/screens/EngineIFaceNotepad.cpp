/*
 * Shows the player's collected notes day by day and settles what can be forwarded. Days and pages
 * are separate: a table in the per-context state maps a day to a page, Init rebuilds it from game
 * variables, and DayPage reads it. Init comes before any display, since it loads the font, sets
 * the click target and counts the reachable days. ShowDay fills the scroll text and makes the
 * day's page the forwardable asset, a click puts a note in its place, and GetReplies finds the
 * replies by a page's id. Release must run before the context goes.
 */
#include "engine/screens/EngineIFaceNotepad.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <string>

#include "engine/app/EngineGameStateCLASS.h"
#include "engine/app/SLEngineAppCLASS.h"
#include "engine/kernel/EngineContextCLASS.h"
#include "engine/kernel/EngineControllerCLASS.h"
#include "engine/kernel/EngineKernelHostCLASS.h"
#include "engine/kernel/MessageListCLASS.h"
#include "engine/present/EngineAssetRefCLASS.h"
#include "engine/present/EngineScrollTextCLASS.h"
#include "engine/screens/EngineIFaceEmail.h"
#include "engine/screens/EngineIFaceGeneral.h"
#include "engine/screens/EngineIFaceNotepadIDs.h"
#include "engine/screens/EngineScreenLists.h"
#include "gamedata/SLAssetRefCLASS.h"
#include "gamedata/SLGameDataCLASS.h"
#include "gamedata/SLGameStateCLASS.h"
#include "gamedata/SLInterfaceItemCLASS.h"
#include "gamedata/SLPDANotesCLASS.h"
#include "gamedata/SLVariableCLASS.h"
#include "gamedata/SLWorldSupport.h"
#include "lib/core/AssertFailed.h"
#include "lib/core/StrCLASS.h"
#include "lib/display/DlgTextListCLASS.h"
#include "lib/imaging/FontCLASS.h"
#include "lib/imaging/RgbColorCLASS.h"
#include "lib/persist/tPersistentRef.h"

namespace EngineIFaceNotepad {

namespace {

using EngineIFaceGeneral::TextOptions;

constexpr ULONG ulFONT_HEIGHT = 12;
// The day with the extra forward notes, and the days with contact rules.
constexpr ULONG ulDAY_TWO_NOTES = 2;
// Days count from 0 while the shown number is one higher: index 1 is shown as 2, and index 4 below
// as 5.
constexpr ULONG ulDAY_FIRST_CONTACT = 1;
constexpr ULONG ulDAY_FOURTH = 4;
// The contact index of the one special reply.
constexpr ULONG ulSPECIAL_CONTACT = 1;

// A clicked note line becomes the note to forward, in the context of the
// notepad's last start (borrowed; the notepad's release drops the target
// before the context goes).
class NoteClickCLASS final : public ScrollTextReplyCLASS {
public:
    void SetContext(EngineContextCLASS& context) { m_pContext = &context; }
    // The line id is the note id that ShowDay gave the line. Before the first Init there is no
    // context and a click does nothing.
    void SetSelectedReply(DWORD dwLineId) override
    {
        if (m_pContext != nullptr)
            SetCurrentNote(*m_pContext, QuorID(dwLineId));
    }

private:
    EngineContextCLASS* m_pContext = nullptr;
};

struct State {
    FontCLASS                         fnt;
    RgbColorCLASS                     rgb{RgbColorCLASS::Rgb_Black};
    // Entry i is the index of the page shown on day i. The values stay a permutation, so no page
    // is shown on two days.
    std::array<ULONG, ulNOTEPAD_DAYS> days{};
    ULONG                             ulDayCount = 1;
    ULONG                             ulCurrentDay = 0;
    SLVariableCLASS*                  pFirstContact = nullptr;   // counted
    SLVariableCLASS*                  pSecondContact = nullptr;  // counted
    NoteClickCLASS                    click;
    // The table starts as the identity, so DayPage also works before Init.
    State() { std::iota(days.begin(), days.end(), 0); }
};

State& S(EngineContextCLASS& context)
{
    return context.States().Get<State>();
}

// The PDA notes of the game; false without them.
bool GetNotes(EngineContextCLASS& context, std::vector<QuorID>& notes)
{
    SLGameStateCLASS* pState = qfScreenGameState(context);
    if (pState == nullptr)
        return false;
    tPersistentRef<SLPDANotesCLASS> list(pState->GetPDANotes());
    if (list.m_pObject == nullptr)
        return false;
    notes = qfSeqIds(list->GetStashList());
    return true;
}

bool Has(const std::vector<QuorID>& ids, QuorID id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

const NotepadPage& DayPage(EngineContextCLASS& context, ULONG ulDay)
{
    // The remainder bounds the page taken from the table, not ulDay itself, which the caller must
    // keep below ulNOTEPAD_DAYS.
    return aNOTEPAD_PAGES[S(context).days[ulDay] % ulNOTEPAD_DAYS];
}

tPersistentRef<SLVariableCLASS> FindVariable(QuorID id)
{
    return tPersistentRef<SLVariableCLASS>(FindSLObject<SLVariableCLASS>(kSLVariableClass, id));
}

// Writes one table entry and exchanges nothing. Callers must spell out every entry of an exchange
// or rotation, or one page would show on two days and another on none.
void Swap(EngineContextCLASS& context, ULONG ulDay, ULONG ulPage)
{
    S(context).days[ulDay] = ulPage;
}

void ShowDayNumber(EngineContextCLASS& context, MessageListCLASS& list)
{
    const StrCLASS scDay(std::to_string(S(context).ulCurrentDay + 1).c_str());
    EngineIFaceGeneral::SetItemString(context, idNOTEPAD_DAY_NUMBER, scDay, list, S(context).rgb, S(context).fnt, TextOptions());
}

// Posts the list to the application's main list.
void PostMain(EngineContextCLASS& context, MessageListCLASS& list)
{
    SLEngineAppCLASS* pApp = context.App();
    if (pApp != nullptr && pApp->EngineController() != nullptr)
        pApp->EngineController()->AppendMessages(list);
}

void ShowLabel(EngineContextCLASS& context, QuorID idLabel, MessageListCLASS& list)
{
    EngineIFaceGeneral::SetItemTextById(context, idNOTEPAD_LABEL, idLabel, list, S(context).rgb, S(context).fnt, TextOptions());
}

void ShowNote(EngineContextCLASS& context, QuorID idNote)
{
    EngineIFaceGeneral::ShowAssetText(context, idNote, S(context).rgb, S(context).fnt);
}

void RaiseFirstContact(EngineContextCLASS& context)
{
    if (S(context).pFirstContact != nullptr)
        S(context).pFirstContact->SetLong(S(context).pFirstContact->GetLong() + 1, SLGameDataCLASS::GetCurrent());
}

void ShowDefault(EngineContextCLASS& context, MessageListCLASS& list)
{
    ShowLabel(context, idNOTEPAD_DEFAULT_LABEL, list);
    ShowDay(context);
}

// The day's page holds a reference whose id is among the ids (a missing
// page holds none).
bool PageHoldsAny(EngineContextCLASS& context, ULONG ulDay, const std::vector<QuorID>& ids)
{
    EngineIFaceGeneral::AssetRefList refs;
    EngineIFaceGeneral::GetEntireAssetRefList(refs, DayPage(context, ulDay).idItem);
    return std::any_of(refs.begin(), refs.end(), [&](const auto& ref) { return Has(ids, ref->getID()); });
}

}  // namespace

void Init(EngineContextCLASS& context, MessageListCLASS& list)
{
    auto swap56 = FindVariable(idNOTEPAD_VAR_SWAP_5_6);
    auto swap57 = FindVariable(idNOTEPAD_VAR_SWAP_5_7);
    auto swap58 = FindVariable(idNOTEPAD_VAR_SWAP_5_8);
    // If any of the three is missing, the start ends here with the table, the font and the click
    // target as they were.
    if (swap56.m_pObject == nullptr || swap57.m_pObject == nullptr || swap58.m_pObject == nullptr)
        return;
    State& s = S(context);
    // The table is made again for the game played now, and the current day
    // kept within its reachable days below.
    std::iota(s.days.begin(), s.days.end(), 0);
    // The branches exclude one another and the longest rotation wins. With the 5_8 variable at 1,
    // days 5, 6, 7, 8 show pages 6, 7, 8, 5: page 5 moves three days later and the others one day
    // earlier. The 5_7 variable does the same over days 5 to 7, and 5_6 exchanges just two.
    if (swap58->GetLong() == 1) {
        Swap(context, 5, 6), Swap(context, 6, 7), Swap(context, 7, 8), Swap(context, 8, 5);
    } else if (swap57->GetLong() == 1) {
        Swap(context, 5, 6), Swap(context, 6, 7), Swap(context, 7, 5);
    } else if (swap56->GetLong() == 1) {
        Swap(context, 5, 6), Swap(context, 6, 5);
    }
    // Independent of the rotations above and optional: without the variable the two days keep
    // their own pages.
    auto swap1314 = FindVariable(idNOTEPAD_VAR_SWAP_13_14);
    if (swap1314.m_pObject != nullptr && swap1314->GetLong() == 1)
        Swap(context, 13, 14), Swap(context, 14, 13);
    if (!s.fnt.IsLoaded() && !s.fnt.Load(FontCLASS::Font_Courier, ulFONT_HEIGHT, FALSE, FALSE, 0))
        AssertFailed("m_fntNote.Load(FontCLASS::Font_Courier,12uL)", __FILE__, __LINE__);
    s.rgb = RgbColorCLASS(RgbColorCLASS::Rgb_Black);
    s.click.SetContext(context);
    // Only the address of the click object is handed over, and the object lives in the state, so
    // the target must be cleared while the state still exists.
    EngineScrollTextCLASS::SetReplyTarget(context, &s.click);

    // The reachable days of this game.
    std::vector<QuorID> notes;
    // Counts from day 0 and stops at the first day whose page holds no collected note: notes on
    // days 0, 1 and 3 give a count of 2. It needs the finished table, because PageHoldsAny goes
    // through DayPage. Without a notes list the earlier count stays.
    if (GetNotes(context, notes)) {
        ULONG ulCount = 0;
        while (ulCount < ulNOTEPAD_DAYS && PageHoldsAny(context, ulCount, notes))
            ++ulCount;
        s.ulDayCount = std::max<ULONG>(ulCount, 1);
    }
    // The day kept from an earlier start may lie beyond the new count: day 6 with 4 reachable days
    // becomes day 3. The count is at least 1, so the subtraction cannot wrap.
    s.ulCurrentDay = std::min(s.ulCurrentDay, s.ulDayCount - 1);

    // ShowDay writes into the scroll text's list, so the scroll text is built first.
    EngineIFaceGeneral::BuildScrollText(context, idNOTEPAD_SCROLL, 0, 1, list, s.rgb, s.fnt);
    ShowDay(context);
    UpdateForwardItem(context);
    MessageListCLASS main;
    ShowDayNumber(context, main);
    PostMain(context, main);
}

void ShowDay(EngineContextCLASS& context)
{
    DlgTextListCLASS* pList = GetScrollTextList(context);
    if (pList == nullptr)
        return;
    (void)pList->DeleteAll();
    pList->SetFont(S(context).fnt);
    const QuorID                         idPage = DayPage(context, S(context).ulCurrentDay).idItem;
    tPersistentRef<SLInterfaceItemCLASS> item(FindSLObject<SLInterfaceItemCLASS>(kSLInterfaceItemClass, idPage));
    // The old lines are already gone, so a missing page leaves the list empty.
    if (item.m_pObject == nullptr)
        return;
    EngineIFaceGeneral::AssetRefList refs;
    EngineIFaceGeneral::GetEntireAssetRefList(refs, idPage);
    std::vector<QuorID> notes;
    if (!GetNotes(context, notes))
        return;
    // The page as a whole is the forwardable asset until a click on a line puts that note in its
    // place.
    EngineIFaceGeneral::SetForwardAssetId(context, idPage);
    // The outer walk is over the collected notes, so the lines follow their order and not the
    // page's. The break gives a note that the page lists twice a single line, and the note id goes
    // in as the line id for the click.
    for (const QuorID idNote : notes) {
        for (const auto& ref : refs) {
            if (ref->getID() != idNote)
                continue;
            (void)pList->InsertLast(EngineAssetRefCLASS::GetAssetText(context, ref.m_pObject), DWORD(idNote));
            break;
        }
    }
}

void UpdateForwardItem(EngineContextCLASS& context)
{
    std::vector<QuorID> notes;
    const NotepadPage&  page = DayPage(context, S(context).ulCurrentDay);
    bool                bShow = GetNotes(context, notes) && page.idKeyNote != 0 && Has(notes, page.idKeyNote);
    // On day 2 the key note alone is not enough; every id in aidNOTEPAD_DAY2_NOTES must be
    // collected as well.
    if (bShow && S(context).ulCurrentDay == ulDAY_TWO_NOTES)
        bShow = std::all_of(aidNOTEPAD_DAY2_NOTES.begin(), aidNOTEPAD_DAY2_NOTES.end(),
                            [&](QuorID id) { return Has(notes, id); });
    EngineIFaceGeneral::EnableItem(context, idNOTEPAD_FORWARD, bShow ? TRUE : FALSE);
}

void FlipDay(EngineContextCLASS& context, ULONG ulDirection)
{
    State& s = S(context);
    bool   bMoved = false;
    // Direction 0 goes forward and 1 back. With 3 reachable days, day 1 moves to day 2, and day 2
    // stays because 2 + 1 is not below 3.
    if (ulDirection == 0 && s.ulCurrentDay + 1 < s.ulDayCount) {
        ++s.ulCurrentDay;
        bMoved = true;
    } else if (ulDirection == 1 && s.ulCurrentDay > 0) {
        --s.ulCurrentDay;
        bMoved = true;
    }
    MessageListCLASS main;
    if (bMoved) {
        EngineControllerCLASS* pController = context.Controller();
        EngineElementCLASS*    pScroll = pController != nullptr ? pController->GetFirstOfKind(Kind_ScrollText) : nullptr;
        // The two messages around ShowDay are only gathered in main, while ShowDay changes the
        // lines at once. By the time PostMain hands them on, the new lines are already in place.
        if (pScroll != nullptr)
            main.PostType11Message(0, pScroll);
        ShowDay(context);
        if (pScroll != nullptr)
            main.PostType11Message(1, pScroll);
    }
    ShowDayNumber(context, main);
    PostMain(context, main);
    UpdateForwardItem(context);
}

void EnableNote(EngineContextCLASS& context, QuorID idNote)
{
    EngineGameStateCLASS* pGameState = context.GameState();
    if (pGameState == nullptr)
        return;
    (void)pGameState->AddToPDANotes(idNote);
    State& s = S(context);
    if (s.ulDayCount >= ulNOTEPAD_DAYS)
        return;
    EngineIFaceGeneral::AssetRefList refs;
    // Only the page of the first day not yet reachable is looked at. With 3 reachable days, a note
    // on the page of day 3 opens that day; one on the page of day 5 is collected, but does not
    // raise the count here.
    EngineIFaceGeneral::GetEntireAssetRefList(refs, DayPage(context, s.ulDayCount).idItem);
    for (const auto& ref : refs)
        if (ref->getID() == idNote && s.ulDayCount < ulNOTEPAD_DAYS)
            ++s.ulDayCount;
}

void EnableAllNotes(EngineContextCLASS& context)
{
    EngineGameStateCLASS* pGameState = context.GameState();
    if (pGameState == nullptr)
        return;
    for (ULONG ulDay = 0; ulDay < ulNOTEPAD_DAYS; ++ulDay) {
        EngineIFaceGeneral::AssetRefList refs;
        EngineIFaceGeneral::GetEntireAssetRefList(refs, DayPage(context, ulDay).idItem);
        // An empty page ends the walk: the notes added so far stay, and the day count is not
        // raised.
        if (refs.empty())
            return;
        for (const auto& ref : refs)
            (void)pGameState->AddToPDANotes(ref->getID());
    }
    S(context).ulDayCount = ulNOTEPAD_DAYS;
}

void RegisterContactVars(EngineContextCLASS& context, SLVariableCLASS* pFirst, SLVariableCLASS* pSecond)
{
    // The state holds a counted reference to each variable until another is registered or Release
    // puts null in its place.
    qfHoldRef(S(context).pFirstContact, pFirst);
    qfHoldRef(S(context).pSecondContact, pSecond);
}

void ShowContactNote(EngineContextCLASS& context, QuorID idContact, MessageListCLASS& list)
{
    State&      s = S(context);
    const ULONG ulDay = s.ulCurrentDay;
    if (ulDay == ulDAY_FIRST_CONTACT) {
        // This day has its own rule and does not consult the contact table: any contact but the
        // counted one gets the default.
        if (idContact != idNOTEPAD_CONTACT_COUNTED) {
            ShowDefault(context, list);
            return;
        }
        auto day1 = FindVariable(idNOTEPAD_VAR_DAY1);
        if (day1.m_pObject == nullptr)
            return;
        // The note appears while the variable is 0; any other value leads to the default below.
        // The registered contact variables are written in both cases.
        if (day1->GetLong() == 0) {
            ShowLabel(context, idNOTEPAD_DAY1_LABEL, list);
            ShowNote(context, idNOTEPAD_DAY1_NOTE);
        }
        if (s.pSecondContact != nullptr)
            s.pSecondContact->SetLong(1, SLGameDataCLASS::GetCurrent());
        RaiseFirstContact(context);
        if (day1->GetLong() != 0)
            ShowDefault(context, list);
        return;
    }
    if (ulDay == ulDAY_FOURTH) {
        if (idContact == idNOTEPAD_DAY4_CONTACT) {
            std::vector<QuorID> notes;
            // The same contact gets a different note once the key note has been collected.
            const bool          bKnown = GetNotes(context, notes) && Has(notes, idNOTEPAD_DAY4_KEY);
            ShowLabel(context, idNOTEPAD_DAY4_LABEL, list);
            ShowNote(context, bKnown ? idNOTEPAD_DAY4_NOTE_KNOWN : idNOTEPAD_DAY4_NOTE);
            return;
        }
        if (idContact == idNOTEPAD_CONTACT_COUNTED)
            RaiseFirstContact(context);
        ShowDefault(context, list);
        return;
    }
    if (idContact == idNOTEPAD_CONTACT_COUNTED)
        RaiseFirstContact(context);
    // The first matching row wins. Days 1 and 4 have returned above, so a row for either would
    // have no effect.
    for (const NotepadContactNote& note : aNOTEPAD_CONTACT_NOTES) {
        if (note.ulDay == ulDay && note.idContact == idContact) {
            ShowLabel(context, note.idLabel, list);
            ShowNote(context, note.idNote);
            return;
        }
    }
    ShowDefault(context, list);
}

void GetReplies(EngineContextCLASS& context, const std::vector<ULONG>& contacts, MessageListCLASS& list)
{
    const QuorID          idForward = EngineIFaceGeneral::GetForwardAssetId(context);
    // The forwardable id must be a page's item id, as ShowDay sets it. The last page is left out
    // of the search, so end() - 1 also serves as the not-found result.
    const auto            page = std::find_if(aNOTEPAD_PAGES.begin(), aNOTEPAD_PAGES.end() - 1,
                                              [&](const NotepadPage& p) { return p.idItem == idForward; });
    EngineGameStateCLASS* pGameState = context.GameState();
    if (page == aNOTEPAD_PAGES.end() - 1 || page->idReplies == 0 || pGameState == nullptr)
        return;
    EngineIFaceGeneral::AssetRefList replies;
    EngineIFaceGeneral::GetEntireAssetRefList(replies, page->idReplies);
    if (replies.empty()) {
        AssertFailed("GetEntireAssetRefList(lsReplies,(LONG)ulNotesInterface)", __FILE__, __LINE__);
        return;
    }
    for (const ULONG ulContact : contacts) {
        // A contact past the end of the replies gets none.
        if (ulContact >= replies.size())
            continue;
        // Contact index 1 of this one reply item has its own path. With the variable at 1 it gets
        // no reply; otherwise the action list runs, the reply is queued and a further message is
        // sent.
        if (page->idReplies == idNOTEPAD_SPECIAL_REPLIES && ulContact == ulSPECIAL_CONTACT) {
            auto day1 = FindVariable(idNOTEPAD_VAR_DAY1);
            // Ends the whole call: contacts after this one get nothing, while those before it keep
            // their queued replies.
            if (day1.m_pObject == nullptr)
                return;
            if (day1->GetLong() == 1)
                continue;
            EngineIFaceGeneral::RunActionList(context, idNOTEPAD_SPECIAL_TRIGGER, idNOTEPAD_SPECIAL_LIST, list);
            (void)pGameState->AddPendingEmail(replies[ulContact].m_pObject);
            (void)EngineIFaceEmail::Send(context, idNOTEPAD_SPECIAL_MESSAGE);
            continue;
        }
        (void)pGameState->AddPendingEmail(replies[ulContact].m_pObject);
    }
}

void SetCurrentNote(EngineContextCLASS& context, QuorID idNote)
{
    EngineIFaceGeneral::SetForwardAssetId(context, idNote);
}

ULONG GetDayPage(EngineContextCLASS& context, ULONG ulDay)
{
    // Page 0 is also a real page, so the result does not tell a day out of range from one that
    // shows page 0.
    return ulDay < ulNOTEPAD_DAYS ? S(context).days[ulDay] : 0;
}

ULONG GetCurrentDay(EngineContextCLASS& context)
{
    return S(context).ulCurrentDay;
}

ULONG GetDayCount(EngineContextCLASS& context)
{
    return S(context).ulDayCount;
}

void Release(EngineContextCLASS& context)
{
    // The table, the current day and the day count stay, so a later Init can open at the same day;
    // it loads the font and sets the click target again.
    State& s = S(context);
    qfHoldRef<SLVariableCLASS>(s.pFirstContact, nullptr);
    qfHoldRef<SLVariableCLASS>(s.pSecondContact, nullptr);
    EngineScrollTextCLASS::SetReplyTarget(context, nullptr);
    s.fnt.Unload();
}

void Reset(EngineContextCLASS& context)
{
    // Goes further than Release alone: the day state returns to what a new context starts with,
    // the identity table, one reachable day and day 0.
    Release(context);
    State& s = S(context);
    std::iota(s.days.begin(), s.days.end(), 0);
    s.ulDayCount = 1;
    s.ulCurrentDay = 0;
}

}  // namespace EngineIFaceNotepad
