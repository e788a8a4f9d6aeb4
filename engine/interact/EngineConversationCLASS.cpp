/*
 * Carries one question from its dialog line to the end of its filmed answer. A listed conversation
 * gets its caption in Start, Draw puts the text into the talk or history list, and OnClick moves
 * the line, counts the asking and plays; a direct one plays from Activate. Both ways meet in
 * BuildResponse, which fills one response through the append helpers and posts it, and
 * OnResponseDone follows when it has played. Activate must read the two fix values before clips
 * are queued. The play count in the game state's history steers repeated askings, and
 * m_bClipQueued links the appends of one build.
 */
#include "engine/interact/EngineConversationCLASS.h"

#include "engine/app/EngineChildWalk.h"
#include "engine/app/EngineGameStateCLASS.h"
#include "engine/app/NavCursorTable.h"
#include "engine/interact/EngineCharViewCLASS.h"
#include "engine/interact/EngineResponseCLASS.h"
#include "engine/kernel/EngineAssetStart.h"
#include "engine/kernel/EngineContextCLASS.h"
#include "engine/kernel/EngineControllerCLASS.h"
#include "engine/kernel/EngineKernelHostCLASS.h"
#include "engine/kernel/EngineRandom.h"
#include "engine/kernel/MessageListCLASS.h"
#include "engine/present/EngineAssetRefCLASS.h"
#include "engine/present/EngineGraphicsCLASS.h"
#include "engine/present/EngineViewCLASS.h"
#include "gamedata/GameDataClassIDs.h"
#include "gamedata/SLActionCLASS.h"
#include "gamedata/SLActionListCLASS.h"
#include "gamedata/SLAssetRefListCLASS.h"
#include "gamedata/SLCharViewCLASS.h"
#include "gamedata/SLConversationCLASS.h"
#include "gamedata/SLConversationHistoryCLASS.h"
#include "gamedata/SLConversationListCLASS.h"
#include "gamedata/SLGameDataCLASS.h"
#include "gamedata/SLIdeaMapCLASS.h"
#include "gamedata/SLIdeaMapListCLASS.h"
#include "gamedata/SLTriggerCLASS.h"
#include "gamedata/SLVariableCLASS.h"
#include "lib/core/AssertFailed.h"
#include "lib/display/DlgTextListCLASS.h"

namespace {

// The draws of the clip choice fall in 1..10.
constexpr LONG lDRAW_LOW = 1;
constexpr LONG lDRAW_HIGH = 10;
// Above this count a repeated asking may take the frequent-asking clips.
constexpr ULONG ulFREQUENT_FROM = 4;

// Both ends can come up, so a test "below n" passes for n - 1 of the ten values: below 4 means a
// 1, 2 or 3.
LONG DrawClip() { return qfEngineRandom(lDRAW_LOW, lDRAW_HIGH); }

// The history entry of the conversation, or null; the holder keeps the
// history (when there is one) for adding to it.
SLConvHistEntryCLASS* HistoryEntry(const EngineContextCLASS& context, const SLConversationCLASS* pConversation,
                                   tPersistentRef<SLConversationHistoryCLASS>& history)
{
    // Without a game state the holder is left as the caller made it, so an empty holder tells
    // OnClick that there is no history to add an entry to.
    const EngineGameStateCLASS* pGameState = context.GameState();
    return pGameState != nullptr ? pGameState->FindHistoryEntry(pConversation, history) : nullptr;
}

// The first enabled asset reference of the conversation's list of the tag,
// with one reference held; none when the list or every entry is missing.
tPersistentRef<SLAssetRefCLASS> FirstEnabled(EngineKernelHostCLASS& host, const SLConversationCLASS& conversation,
                                             ULONG ulTag)
{
    tPersistentRef<SLAssetRefListCLASS> assets(conversation.GetAssetRefList(ulTag));
    // The host takes the list by reference, so a missing list has to end here. The append helpers
    // skip the null pointer of the empty holder.
    if (assets.m_pObject == nullptr)
        return tPersistentRef<SLAssetRefCLASS>();
    return tPersistentRef<SLAssetRefCLASS>(host.FirstEnabledAssetRef(*assets.m_pObject));
}

// The frequent-asking clip is taken below this draw.
LONG FrequentThreshold(ULONG ulCount)
{
    // The chance grows with the count: at 4 askings the draws 1 to 5 pass, at 5 six of ten, at 6
    // seven, and from 7 on the draws 1 to 8. Counts below 4 would also reach the default, but the
    // caller has turned them away before.
    switch (ulCount) {
    case 4: return 6;
    case 5: return 7;
    case 6: return 8;
    default: return 9;
    }
}

// The value of a "FixJumpCut" argument: a boolean variable's; FALSE when
// the argument names no variable of that type.
Boolean ReadFixArgument(const SLActionCLASS& action, ULONG ulIndex, LONG& lValue)
{
    tPersistentRef<SLVariableCLASS> variable(
        FindSLObject<SLVariableCLASS>(kSLVariableClass, action.GetFunctionArg(ulIndex).GetValue()));
    // The value is written after both tests, so a failed read leaves the caller's field as it was.
    if (variable.m_pObject == nullptr || variable->GetVariableType() != SLVariableCLASS::VType_Boolean)
        return FALSE;
    lValue = variable->GetLong();
    return TRUE;
}

// The movie engine asset reference of the current view; null when none.
ViewMovieCLASS* CurrentViewMovie(const EngineContextCLASS& context)
{
    EngineControllerCLASS* pController = context.Controller();
    // The controller's first view counts as the current one; a missing controller, view or movie
    // all give null.
    auto*                  pView = pController != nullptr ? dynamic_cast<EngineViewCLASS*>(pController->GetFirstOfKind(Kind_View))
                                                          : nullptr;
    return pView != nullptr ? pView->GetAssetRef() : nullptr;
}

}  // namespace

EngineConversationCLASS::EngineConversationCLASS(EngineContextCLASS& context, SLConversationCLASS* pConversation,
                                                 Boolean bListed)
    : EngineObjectCLASS(context), m_bListed(bListed ? TRUE : FALSE)
{
    // A null conversation is accepted: 0 then serves as the trigger list id, and the handlers test
    // GetConversation() again before they use it.
    SetData(pConversation, pConversation != nullptr ? pConversation->GetTriggerListDbId() : 0);
}

EngineConversationCLASS::~EngineConversationCLASS()
{
    // Gives back the reference taken in Start when no Stop has done so.
    m_ReleaseCaption();
}

void EngineConversationCLASS::m_ReleaseCaption()
{
    if (m_pCaptionRef != nullptr)
        m_pCaptionRef->Release();
    // Cleared so that Stop followed by the destructor does not release the same reference twice.
    m_pCaptionRef = nullptr;
}

DlgTextListCLASS& EngineConversationCLASS::TalkList(EngineContextCLASS& context)
{
    return EngineGraphicsCLASS::TalkList(context);
}

DlgTextListCLASS& EngineConversationCLASS::HistoryList(EngineContextCLASS& context)
{
    return EngineGraphicsCLASS::HistoryList(context);
}

SLConversationCLASS* EngineConversationCLASS::GetConversation() const
{
    // The cast also gives null when the wrapped game data is of another class.
    return dynamic_cast<SLConversationCLASS*>(GetGameData());
}

ULONG EngineConversationCLASS::AskingCount(const EngineContextCLASS& context, const SLConversationCLASS* pConversation)
{
    // The holder has to outlive the read of the entry, so it stands in this scope and the count
    // leaves as a plain number.
    tPersistentRef<SLConversationHistoryCLASS> history;
    const SLConvHistEntryCLASS*                pEntry = HistoryEntry(context, pConversation, history);
    return pEntry != nullptr ? pEntry->GetPlayCount() : 0;
}

EngineElementCLASS* EngineConversationCLASS::m_ConvList()
{
    EngineControllerCLASS* pController = Context().Controller();
    return pController != nullptr ? pController->GetFirstOfKind(Kind_ConvList) : nullptr;
}

void EngineConversationCLASS::Activate(MessageType0CLASS& msg, MessageListCLASS& list)
{
    EngineObjectCLASS::Activate(msg, list);
    SLConversationCLASS* pConversation = GetConversation();
    if (pConversation == nullptr)
        return;
    // Read for listed conversations too, although they return just below: their clips are queued
    // later, in OnClick, and the append helpers need the values by then.
    ReadJumpCutFix();
    if (m_bListed)
        return;
    // A count of 1 still plays as a first asking; 2 is the first that counts as repeated.
    // QueueRepeatClips applies the same limit.
    const Boolean bRevisited = GetAskingCount() > 1;
    // With no response posted there is no end of one to wait for, so the conversation deactivates
    // itself at once instead of in OnResponseDone.
    if (!BuildResponse(this, pConversation, bRevisited, list))
        list.PostType1Message(this);
}

void EngineConversationCLASS::ReadJumpCutFix()
{
    // Each early return leaves both values unchanged; in a new object they are 0, which means no
    // fix.
    const TriggerList& triggers = GetTriggers(SLEventKindCLASS::Event_ObjectActivation);
    if (triggers.IsEmpty())
        return;
    SLTriggerCLASS* pTrigger = triggers.PeekAt(0);
    if (pTrigger == nullptr)
        return;
    tPersistentRef<SLActionListCLASS> actions(pTrigger->GetActionList(SLGameDataCLASS::GetCurrent()));
    if (actions.m_pObject == nullptr)
        return;
    // The callback cannot break off the walk, so this flag makes it pass over the remaining
    // actions after the first unreadable argument. When argument 0 can be read and argument 1
    // cannot, the first value has already been changed. Of several readable calls the last one
    // wins.
    Boolean bEnded = FALSE;
    qfWalkStashList(actions->GetStashList(), [&](SLActionCLASS& action) {
        if (bEnded || action.GetActionType() != SLActionCLASS::ActionType_Function ||
            !(StrCLASS(action.GetFunctionName()) == StrCLASS(pszFIX_JUMP_CUT)))
            return;
        bEnded = !ReadFixArgument(action, 0, m_lFirstClipFix) || !ReadFixArgument(action, 1, m_lLaterClipFix);
    });
}

void EngineConversationCLASS::m_AppendFirst(EngineResponseCLASS& response, SLAssetRefCLASS* pClip)
{
    if (pClip == nullptr)
        return;
    // The opening clip does not count here, because BuildResponse adds it without setting the
    // flag. With a first value of 1, clips A and B both appended through this method give loop
    // piece, A, B: the flag set by A keeps B from getting a piece of its own.
    if (m_lFirstClipFix != 0 && !m_bClipQueued)
        FixJumpCut(&response);
    response.AddAsset(pClip);
    m_bClipQueued = TRUE;
}

void EngineConversationCLASS::m_AppendLater(EngineResponseCLASS& response, SLAssetRefCLASS* pClip)
{
    if (pClip == nullptr)
        return;
    // The flag is tested but not set here. An answer queued alone therefore gets no loop piece,
    // while one that follows a clip from m_AppendFirst gets it if the later value is not 0.
    if (m_lLaterClipFix != 0 && m_bClipQueued)
        FixJumpCut(&response);
    response.AddAsset(pClip);
}

Boolean EngineConversationCLASS::BuildResponse(EngineElementCLASS* pOwner, SLConversationCLASS* pConversation,
                                               Boolean bRevisited, MessageListCLASS& list)
{
    if (pOwner == nullptr || pConversation == nullptr)
        return FALSE;
    // Three lists supply one clip each: opening, answer and repeat. The holders last until the
    // method returns, so the bare pointers handed to the choice methods stay valid throughout.
    tPersistentRef<SLAssetRefCLASS> opening(FirstEnabled(Context().KernelHost(), *pConversation, SLConversationCLASS::Tag_AssetRefList2));
    tPersistentRef<SLAssetRefCLASS> answer(FirstEnabled(Context().KernelHost(), *pConversation, SLConversationCLASS::Tag_AssetRefList3));
    tPersistentRef<SLAssetRefCLASS> repeat(FirstEnabled(Context().KernelHost(), *pConversation, SLConversationCLASS::Tag_AssetRefList4));
    // A listed conversation can be clicked again, and a flag left over from the previous build
    // would suppress the fix before its first guarded clip.
    m_bClipQueued = FALSE;
    auto pResponse = std::make_unique<EngineResponseCLASS>(Context(), pOwner);
    pResponse->AddAsset(opening.m_pObject);
    Boolean bHandled = FALSE;
    // FALSE from the repeat choice means that it appended nothing, so the plain answer can follow
    // below without being queued twice.
    if (bRevisited)
        bHandled = QueueRepeatClips(pConversation, pResponse.get(), repeat.m_pObject, answer.m_pObject);
    if (!bHandled)
        m_AppendLater(*pResponse, answer.m_pObject);
    // An empty response is destroyed by its unique_ptr on this return; otherwise release() hands
    // it over to the message list.
    if (pResponse->GetPlayAssetCount() == 0)
        return FALSE;
    list.PostObjectMessage(pResponse.release());
    return TRUE;
}

// Tries the choices in a fixed order: the frequent-asking clips, the conversation's repeat clip,
// the character's own repeat clips, and last the answer alone. A choice that returns FALSE has
// left the response untouched, so the next one starts clean.
Boolean EngineConversationCLASS::QueueRepeatClips(SLConversationCLASS* pConversation, EngineResponseCLASS* pResponse,
                                                  SLAssetRefCLASS* pRepeat, SLAssetRefCLASS* pAnswer)
{
    if (pConversation == nullptr || pResponse == nullptr)
        return FALSE;
    const auto* pCharView = dynamic_cast<const EngineCharViewCLASS*>(FindCharView(pConversation));
    if (pCharView == nullptr)
        return FALSE;
    // A character without clips needs neither count nor draw: the repeat clip and then the answer
    // are queued, whichever of them exist.
    if (!pCharView->HasClips()) {
        m_AppendFirst(*pResponse, pRepeat);
        m_AppendLater(*pResponse, pAnswer);
        return TRUE;
    }
    SLAssetRefCLASS* pC0 = pCharView->GetClip(0);
    SLAssetRefCLASS* pC1 = pCharView->GetClip(1);
    SLAssetRefCLASS* pC2 = pCharView->GetClip(2);
    const ULONG      ulCount = AskingCount(Context(), pConversation);
    // A conversation without a history entry has the count 0 and ends here too, so it gets the
    // plain answer.
    if (ulCount <= 1)
        return FALSE;
    if (QueueFrequentAskingClips(pResponse, pC0, pC2, ulCount))
        return TRUE;
    // Draws 1 to 8 take the repeat clip, and a second draw of 1 to 3 adds the answer. With even
    // draws, of the askings that get this far with both clips, about 24 in 100 play both (0.8
    // times 0.3). Without a repeat clip no draw is made.
    if (pRepeat != nullptr && DrawClip() < 9) {
        m_AppendFirst(*pResponse, pRepeat);
        if (pAnswer != nullptr && DrawClip() < 4)
            m_AppendLater(*pResponse, pAnswer);
        return TRUE;
    }
    if (QueueRepeatAskingClips(pResponse, pC0, pC1, pC2, pAnswer, ulCount))
        return TRUE;
    // Reached, for example, when the repeat draw was 9 or 10 and the draw for the character's
    // clips was 4 or more.
    if (pAnswer == nullptr)
        return FALSE;
    m_AppendLater(*pResponse, pAnswer);
    return TRUE;
}

Boolean EngineConversationCLASS::QueueFrequentAskingClips(EngineResponseCLASS* pResponse, SLAssetRefCLASS* pC0,
                                                          SLAssetRefCLASS* pC2, ULONG ulCount)
{
    if (pResponse == nullptr || ulCount < ulFREQUENT_FROM)
        return FALSE;
    if (pC0 == nullptr || DrawClip() >= FrequentThreshold(ulCount))
        return FALSE;
    if (!m_bListed) {
        // This test comes before any append, because FALSE promises the caller an untouched
        // response. A direct conversation plays clip 2 alone.
        if (pC2 == nullptr)
            return FALSE;
        m_AppendFirst(*pResponse, pC2);
        return TRUE;
    }
    m_AppendFirst(*pResponse, pC0);
    if (pC2 != nullptr && DrawClip() < 4) {
        // Clip 0 has set m_bClipQueued, so m_AppendFirst will not add a loop piece itself. This
        // call puts one between the two clips whatever the fix values are.
        FixJumpCut(pResponse);
        m_AppendFirst(*pResponse, pC2);
    }
    return TRUE;
}

Boolean EngineConversationCLASS::QueueRepeatAskingClips(EngineResponseCLASS* pResponse, SLAssetRefCLASS* pC0,
                                                        SLAssetRefCLASS* pC1, SLAssetRefCLASS* pC2,
                                                        SLAssetRefCLASS* pAnswer, ULONG ulCount)
{
    if (pResponse == nullptr)
        return FALSE;
    // Drawn ahead of the null test, so one random number is used up even when the character has
    // neither clip. Draws 1 to 3 go on.
    const LONG lFirstDraw = DrawClip();
    if ((pC0 == nullptr && pC1 == nullptr) || lFirstDraw >= 4)
        return FALSE;
    SLAssetRefCLASS* pChosen = nullptr;
    // A direct conversation takes clip 1. A listed one with both clips splits evenly, draws 1 to 5
    // for clip 0 and 6 to 10 for clip 1; with one of them missing it takes the other without a
    // draw.
    if (!m_bListed)
        pChosen = pC1;
    else if (pC0 != nullptr && pC1 != nullptr)
        pChosen = DrawClip() < 6 ? pC0 : pC1;
    else
        pChosen = pC0 != nullptr ? pC0 : pC1;
    m_AppendFirst(*pResponse, pChosen);
    // Clip 2 needs at least the third asking and a draw of 1 to 3, so at a count of 2 it is out of
    // reach here and no draw is made.
    if (pC2 != nullptr && ulCount >= 3 && DrawClip() < 4) {
        FixJumpCut(pResponse);
        m_AppendFirst(*pResponse, pC2);
    }
    // The answer closes this choice without a further draw, after a loop piece if the later value
    // is set and a clip was queued.
    m_AppendLater(*pResponse, pAnswer);
    return TRUE;
}

void EngineConversationCLASS::FixJumpCut(EngineResponseCLASS* pResponse)
{
    // Goes from the view's movie to its engine reference and on to the game data asset. A break
    // anywhere in this chain ends in a null asset and no fix.
    ViewMovieCLASS*  pMovie = CurrentViewMovie(Context());
    auto*            pEngineARef = pMovie != nullptr ? dynamic_cast<EngineAssetRefCLASS*>(pMovie->GetElement()) : nullptr;
    SLAssetRefCLASS* pAsset = pEngineARef != nullptr ? pEngineARef->GetAsset() : nullptr;
    if (pResponse == nullptr || pAsset == nullptr || pAsset->GetPlaybackOption1() == 0)
        return;
    const Boolean bLoop = FALSE;
    // The duration, with looping off, is set on the view's own engine reference, while the
    // response below receives the game data asset behind it.
    Check(pEngineARef->SetDuration(MilliSecCLASS(ulJUMPCUTFIX_LOOP_DURATION), &bLoop) != FALSE,
          "pEngineARef->SetDuration (MilliSecCLASS(ulJUMPCUTFIX_LOOP_DURATION),&bLoop)");
    pResponse->AddAsset(pAsset);
}

EngineElementCLASS* EngineConversationCLASS::FindCharView(SLConversationCLASS* pConversation)
{
    EngineControllerCLASS* pController = Context().Controller();
    if (pConversation == nullptr || pController == nullptr)
        return nullptr;
    // A single character view is taken without testing that the conversation belongs to it; the
    // search below matters when there are several.
    EngineControllerCLASS::ElementList charViews(pController->GetList(Kind_CharView));
    if (charViews.GetCount() == 1)
        return charViews.PeekAt(0);
    const QuorID        id = pConversation->getID();
    EngineElementCLASS* pFound = nullptr;
    qfEach(charViews, [&](EngineElementCLASS* pElement) {
        const auto* pCharView = dynamic_cast<const SLCharViewCLASS*>(pElement->GetGameData());
        if (pCharView == nullptr)
            return FALSE;
        // The walks below cannot be stopped from their callbacks, so the match is gathered with
        // "or" and a later entry cannot clear it.
        Boolean bMatch = FALSE;
        // A listed conversation belongs to the character whose conversation list holds it, a
        // direct one to the character with an idea map that names its id.
        if (m_bListed) {
            tPersistentRef<SLConversationListCLASS> conversations(pCharView->GetConversationList());
            if (conversations.m_pObject != nullptr)
                qfWalkStashList(conversations->GetStashList(),
                                [&](const SLConversationCLASS& other) { bMatch = bMatch || other.getID() == id; });
        } else {
            tPersistentRef<SLIdeaMapListCLASS> ideaMaps(pCharView->GetIdeaMapList());
            if (ideaMaps.m_pObject != nullptr)
                qfWalkStashList(ideaMaps->GetStashList(),
                                [&](const SLIdeaMapCLASS& map) { bMatch = bMatch || map.GetConversationDbId() == id; });
        }
        if (bMatch)
            pFound = pElement;
        return bMatch;
    });
    return pFound;
}

void EngineConversationCLASS::OnClick(LButtonDownMessageCLASS& msg, MessageListCLASS& list)
{
    SLConversationCLASS* pConversation = GetConversation();
    if (!m_bListed || pConversation == nullptr)
        return;
    const DWORD   dwId = static_cast<DWORD>(pConversation->getID());
    // Taken before the line is moved below, because it decides later whether this is a first
    // asking. A conversation not kept in the history leaves its line in the talk list, so its next
    // click is a first asking again.
    const Boolean bWasInTalk = TalkList(Context()).IndexOfID(dwId) >= 0;
    if (pConversation->IsKeptInHistory()) {
        tPersistentRef<SLConversationHistoryCLASS> history;
        SLConvHistEntryCLASS*                      pEntry = HistoryEntry(Context(), pConversation, history);
        if (bWasInTalk) {
            // The text has to be read before DeleteID removes the line it comes from.
            const StrCLASS scLine = TalkList(Context()).GetTextOfID(dwId);
            (void)TalkList(Context()).DeleteID(dwId);
            (void)HistoryList(Context()).InsertLast(scLine, dwId);
            // The entry starts at 1. The next click no longer finds the line in the talk list,
            // raises the count to 2 and so passes the limit in QueueRepeatClips.
            if (history.m_pObject != nullptr && pEntry == nullptr)
                history->AddEntry(SLConvHistEntryCLASS(pConversation->getID(), 1));
        } else if (pEntry != nullptr) {
            // Counted before BuildResponse runs, since the choice of clips reads this count; the
            // store is updated after the change so that it takes in the new value.
            pEntry->AddPlay();
            history->UpdateStore();
        }
    }
    // A type 11 message arrives in Draw, where the word 0 hides. It is posted ahead of the
    // response, so the list is told to go before the clips are started.
    if (EngineElementCLASS* pConvList = m_ConvList())
        list.PostType11Message(0, pConvList);
    const Boolean bBuilt = BuildResponse(this, pConversation, bWasInTalk ? FALSE : TRUE, list);
    EngineObjectCLASS::OnClick(msg, list);
    // Nothing will play, so the conversation is deactivated and the hiding posted above is taken
    // back with the word 1.
    if (!bBuilt) {
        list.PostType1Message(this);
        if (EngineElementCLASS* pConvList = m_ConvList())
            list.PostType11Message(1, pConvList);
    }
}

void EngineConversationCLASS::OnRollover(RollMessageCLASS& msg, MessageListCLASS& list)
{
    EngineControllerCLASS* pController = Context().Controller();
    // A direct conversation has no line to roll over, and while a drag item is live the lines do
    // not react either.
    if (!m_bListed || (pController != nullptr && pController->GetFirstOfKind(Kind_Drag) != nullptr))
        return;
    EngineObjectCLASS::OnRollover(msg, list);
}

void EngineConversationCLASS::UpdateCursor(MessageType17CLASS& msg, MessageListCLASS& list)
{
    if (!m_bListed) {
        EngineObjectCLASS::UpdateCursor(msg, list);
        return;
    }
    // A line of the dialog box shows the title's cursor for characters.
    if (EngineControllerCLASS* pController = Context().Controller())
        pController->ShowCursorObject(msg.GetValue() != 0 ? TRUE : FALSE, GetCharacterCursorId(), list);
}

void EngineConversationCLASS::Start(MessageType12CLASS& msg, MessageListCLASS& list)
{
    EngineObjectCLASS::Start(msg, list);
    SLConversationCLASS* pConversation = GetConversation();
    if (!m_bListed || pConversation == nullptr)
        return;
    tPersistentRef<SLAssetRefListCLASS> captions(pConversation->GetAssetRefList(SLConversationCLASS::Tag_AssetRefList1));
    auto*                               pCaption = dynamic_cast<EngineAssetRefCLASS*>(StartAssetRefList(Context(), captions.m_pObject, list, FALSE));
    // A second Start drops the earlier caption here, so no more than one reference is held. When
    // no caption starts, the field stays null and Draw shows no line.
    m_ReleaseCaption();
    if (pCaption != nullptr) {
        pCaption->AddRef();
        m_pCaptionRef = pCaption;
    }
}

void EngineConversationCLASS::Stop(MessageType13CLASS& msg, MessageListCLASS& list)
{
    EngineObjectCLASS::Stop(msg, list);
    if (m_pCaptionRef == nullptr)
        return;
    // Both messages are posted while the reference is still held; it is given up last.
    list.PostType1Message(m_pCaptionRef);
    list.PostType13Message(m_pCaptionRef);
    m_ReleaseCaption();
}

void EngineConversationCLASS::Draw(MessageType11CLASS& msg, MessageListCLASS& /*list*/)
{
    SLConversationCLASS* pConversation = GetConversation();
    if (!m_bListed || pConversation == nullptr)
        return;
    const Boolean                              bShow = msg.GetWord() != 0 ? TRUE : FALSE;
    const DWORD                                dwId = static_cast<DWORD>(pConversation->getID());
    tPersistentRef<SLConversationHistoryCLASS> history;
    // Looked up anew for showing and hiding alike, because the entry decides which list has the
    // line. OnClick moves the line and adds the entry together, which keeps the two in step.
    const Boolean                              bInHistory = HistoryEntry(Context(), pConversation, history) != nullptr;
    if (bShow) {
        // Showing needs a text caption from an earlier Start. Without one the method leaves before
        // SetShown, so the shown state does not change.
        if (m_pCaptionRef == nullptr || m_pCaptionRef->GetMediaType() != EngineAssetRefCLASS::Media_Text)
            return;
        const StrCLASS scLine = EngineAssetRefCLASS::GetAssetText(Context(), m_pCaptionRef->GetAsset());
        if (bInHistory) {
            (void)HistoryList(Context()).InsertLast(scLine, dwId);
            if (EngineGraphicsCLASS* pGraphics = Context().Graphics())
                pGraphics->ShowHistoryPatch(FALSE);
        } else {
            (void)TalkList(Context()).InsertLast(scLine, dwId);
        }
    } else if (bInHistory) {
        // A line in the history is expected to be there, so its removal is checked; the talk list
        // may have no such line, and that result is ignored.
        Check(HistoryList(Context()).DeleteID(dwId) != FALSE, "m_dtlHistory.DeleteID((DWORD)pConv->getID())");
    } else {
        (void)TalkList(Context()).DeleteID(dwId);
    }
    SetShown(bShow);
}

void EngineConversationCLASS::OnResponseDone(MessageType14CLASS& /*msg*/, MessageListCLASS& list)
{
    if (ViewMovieCLASS* pMovie = CurrentViewMovie(Context()))
        pMovie->RestoreSelection();
    // A listed conversation stays live for another click and is deactivated here when it is no
    // longer enabled.
    if (m_bListed) {
        if (!Context().KernelHost().IsEnabledByClass(kSLConversationClass, GetID()))
            list.PostType1Message(this);
        return;
    }
    EngineElementCLASS* pConvList = m_ConvList();
    // A direct conversation brings the list back if it is hidden and then ends, as it has no line
    // that could be clicked again.
    if (pConvList != nullptr && !pConvList->IsShown())
        list.PostType11Message(1, pConvList);
    list.PostType1Message(this);
}
