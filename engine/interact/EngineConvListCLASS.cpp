/*
 * Runs a character's dialog box. Activate posts an element for each enabled conversation of the
 * wrapped list and then a draw message to the box; Draw passes showing or hiding on to those
 * conversations, brings in or clears the idea icons and informs the graphics. Close hides a shown
 * box before ending it, and Deactivate ends the conversations. The dialog graphics are shared
 * through the context's interaction state and have to be loaded before a box is constructed,
 * because its position depends on the talk tab's width.
 */
#include "engine/interact/EngineConvListCLASS.h"

#include "engine/app/EngineChildWalk.h"
#include "engine/app/EngineTexts.h"
#include "engine/app/SLEngineAppCLASS.h"
#include "engine/interact/EngineConversationCLASS.h"
#include "engine/interact/EngineInteractionStateCLASS.h"
#include "engine/interact/EngineInteractionServicesCLASS.h"
#include "engine/kernel/EngineContextCLASS.h"
#include "engine/kernel/EngineControllerCLASS.h"
#include "engine/kernel/EngineDragItemCLASS.h"
#include "engine/kernel/MessageListCLASS.h"
#include "engine/present/EngineAssetRefCLASS.h"
#include "engine/present/EngineGraphicsCLASS.h"
#include "engine/present/EngineIconEnableSteps.h"
#include "engine/present/EnginePlayAssetCLASS.h"
#include "engine/present/EngineViewCLASS.h"
#include "gamedata/GameDataClassIDs.h"
#include "gamedata/SLAssetRefCLASS.h"
#include "gamedata/SLCharViewCLASS.h"
#include "gamedata/SLConversationListCLASS.h"
#include "gamedata/SLGameDataCLASS.h"
#include "gamedata/SLIdeaMapCLASS.h"
#include "gamedata/SLIdeaMapListCLASS.h"
#include "lib/core/AssertFailed.h"
#include "lib/display/MediaCLASS.h"
#include "lib/display/TransparencyCLASS.h"
#include "lib/imaging/RgbColorCLASS.h"
#include "lib/objectdb/CQuorDatabase.h"

namespace {

using DialogGraphics = EngineInteractionStateCLASS::DialogGraphics;

// The context's dialog graphics; null without the interaction's state.
DialogGraphics* Graphics(const EngineContextCLASS& context)
{
    EngineInteractionStateCLASS* pState = context.Interaction();
    return pState != nullptr ? &pState->dialog : nullptr;
}

// Posts the message of the type and word for every live conversation.
template <class F>
void ForEachConversation(const EngineContextCLASS& context, F fn)
{
    EngineControllerCLASS* pController = context.Controller();
    if (pController == nullptr)
        return;
    EngineControllerCLASS::ElementList conversations(pController->GetList(Kind_Conversation));
    qfEach(conversations, [&](EngineElementCLASS* pConversation) {
        // The FALSE after this call keeps the walk going, so fn reaches each conversation whatever
        // it does.
        fn(*pConversation);
        return FALSE;
    });
}

// What a resuming view asks of the dialog box: whether it has nothing left
// to say, and its closing.
class ConvListBoxCLASS final : public ViewConversationBoxCLASS {
public:
    Boolean IsSpent(EngineElementCLASS& convList) override
    {
        auto* pBox = dynamic_cast<EngineConvListCLASS*>(&convList);
        // The box is spent only on the talk tab. CountUnaskedConversations looks at the live
        // elements and OffersMore at the stored list, so a conversation enabled after the box
        // opened, which has no element yet, still keeps it from being spent.
        return pBox != nullptr && pBox->GetCurrentTab() == pBox->GetTalkTabIndex() &&
               pBox->CountUnaskedConversations() == 0 && !pBox->OffersMore();
    }
    void Close(EngineElementCLASS& convList, MessageListCLASS& list) override
    {
        EngineConvListCLASS::Close(convList.Context(), list);
    }
};

}  // namespace

ViewConversationBoxCLASS& EngineConvListCLASS::GetViewBox()
{
    // The object has no fields, so one instance can serve every context, and the returned
    // reference stays valid after the call.
    static ConvListBoxCLASS s_box;
    return s_box;
}

Boolean EngineConvListCLASS::OffersMore()
{
    auto* pConversations = dynamic_cast<SLConversationListCLASS*>(GetGameData());
    if (pConversations == nullptr)
        return FALSE;
    Boolean bMore = FALSE;
    // This walk's callback returns nothing and cannot stop it; once bMore is set the remaining
    // conversations are merely passed over.
    qfWalkStashList(pConversations->GetStashList(), [this, &bMore](SLConversationCLASS& conversation) {
        if (bMore || !Context().KernelHost().IsEnabledByClass(kSLConversationClass, conversation.getID()))
            return;
        bMore = EngineConversationCLASS::AskingCount(Context(), &conversation) == 0;
    });
    return bMore;
}

EngineConvListCLASS::EngineConvListCLASS(EngineContextCLASS& context, SLConversationListCLASS* pConversations,
                                         const RectCLASS& rcCharacter)
    : EngineObjectCLASS(context)
{
    SetData(pConversations, 0);
    // Without a talk tab the box stays at the origin.
    if (MediaCLASS* pTalkTab = GetGraphic(context, Graphic_TalkTab))
        m_ptPosition = PlaceBox(rcCharacter, LONG(pTalkTab->GetRect().GetWidth()));
}

PointCLASS EngineConvListCLASS::PlaceBox(const RectCLASS& rcCharacter, LONG lTabWidth)
{
    // Half the width difference is added to the character's left edge. With left 500, width 100
    // and a tab of 300 this gives (100 - 300) / 2 + 500 = 400; the right edge would be 700, beyond
    // 620, so the box moves to 320.
    LONG lLeft = (LONG(rcCharacter.GetWidth()) - lTabWidth) / 2 + rcCharacter.Left();
    if (lLeft + lTabWidth > lBOX_RIGHT_MAX)
        lLeft = lBOX_RIGHT_MAX - lTabWidth;
    // The left limit is applied last and therefore wins: a tab wider than 600 starts at 20 and
    // runs past the right limit.
    if (lLeft < lBOX_LEFT_MIN)
        lLeft = lBOX_LEFT_MIN;
    return {lLeft, lBOX_TOP};
}

MediaCLASS* EngineConvListCLASS::GetDialogGraphic(ULONG ulGraphic)
{
    return GetGraphic(Context(), ulGraphic);
}

ULONG EngineConvListCLASS::CountListedConversations()
{
    EngineControllerCLASS* pController = Context().Controller();
    // Counts all live conversation elements, asked or not and enabled or not.
    return pController != nullptr ? pController->GetList(Kind_Conversation).GetCount() : 0;
}

ULONG EngineConvListCLASS::CountUnaskedConversations()
{
    ULONG ulCount = 0;
    ForEachConversation(Context(), [this, &ulCount](EngineElementCLASS& element) {
        auto* pConversation = dynamic_cast<EngineConversationCLASS*>(&element);
        // The enable state is asked again here, so a conversation disabled since the box opened no
        // longer counts although its element is still live.
        if (pConversation != nullptr && pConversation->GetConversation() != nullptr &&
            EngineConversationCLASS::AskingCount(Context(), pConversation->GetConversation()) == 0 &&
            Context().KernelHost().IsEnabledByClass(kSLConversationClass, pConversation->GetID()))
            ++ulCount;
    });
    return ulCount;
}

void EngineConvListCLASS::Activate(MessageType0CLASS& msg, MessageListCLASS& list)
{
    EnginePlayAssetCLASS::EndHeadCredit(Context(), list);
    // The list has no triggers: the object's activation is the root's.
    EngineObjectCLASS::Activate(msg, list);
    if (auto* pConversations = dynamic_cast<SLConversationListCLASS*>(GetGameData())) {
        // The enable state is read at this moment; a conversation enabled later gets no element
        // from this walk.
        qfWalkStashList(pConversations->GetStashList(), [this, &list](SLConversationCLASS& conversation) {
            if (Context().KernelHost().IsEnabledByClass(kSLConversationClass, conversation.getID()))
                list.PostObjectMessage(new EngineConversationCLASS(Context(), &conversation, TRUE));
        });
    }
    // Posted after the conversations because Draw reaches them through the controller's live list
    // and can show only those already there.
    list.PostType11Message(1, this);
}

void EngineConvListCLASS::Deactivate(MessageType1CLASS& msg, MessageListCLASS& list)
{
    DeactivateWithoutEvent(msg, list);
    // The conversations stand in the controller's list as elements of their own, so each must be
    // ended here when the box goes.
    ForEachConversation(Context(), [&list](EngineElementCLASS& conversation) { list.PostType1Message(&conversation); });
}

void EngineConvListCLASS::OnClick(LButtonDownMessageCLASS& msg, MessageListCLASS& list)
{
    EngineGraphicsCLASS* pGraphics = Context().Graphics();
    if (pGraphics != nullptr && pGraphics->IsInCloseBox(msg.GetPoint()))
        Close(Context(), list);
}

void EngineConvListCLASS::OnRollover(RollMessageCLASS& msg, MessageListCLASS& list)
{
    EngineControllerCLASS* pController = Context().Controller();
    // While a drag is live the box does not react to the rollover. Without a controller no drag
    // can be found and the base handling runs.
    if (pController != nullptr && pController->GetFirstOfKind(Kind_Drag) != nullptr)
        return;
    EngineObjectCLASS::OnRollover(msg, list);
}

void EngineConvListCLASS::Draw(MessageType11CLASS& msg, MessageListCLASS& list)
{
    const Boolean bShow = msg.GetWord() != 0 ? TRUE : FALSE;
    ForEachConversation(Context(), [&](EngineElementCLASS& conversation) { list.PostType11Message(bShow, &conversation); });
    EngineControllerCLASS* pController = Context().Controller();
    // Hiding also takes the idea icons away, so this must run before the box itself ends;
    // Deactivate deals only with conversations.
    if (!bShow && pController != nullptr) {
        EngineElementCLASS*                pDrag = pController->GetFirstOfKind(Kind_Drag);
        EngineElementCLASS*                pHeld = qfDraggedElement(pDrag);
        EngineControllerCLASS::ElementList icons(pController->GetList(Kind_IdeaIcon));
        qfEach(icons, [&](EngineElementCLASS* pIcon) {
            // The icon held by the drag is skipped, since ending it would take the element away
            // from under a drag still in progress.
            if (pIcon == pHeld)
                return FALSE;
            // Only a shown icon needs the hide message, but hidden ones are ended as well.
            if (pIcon->IsShown())
                list.PostType11Message(0, pIcon);
            list.PostType1Message(pIcon);
            return FALSE;
        });
    }
    // The idea icons depend on the character view that belongs to this box; when none is found the
    // box is still shown, without them.
    EngineElementCLASS* pCharView = pController != nullptr ? pController->FindCharViewOfConvList(*this) : nullptr;
    if (bShow && pCharView != nullptr) {
        const auto*                        pSLCharView = dynamic_cast<const SLCharViewCLASS*>(pCharView->GetGameData());
        EnableStepObjectsCLASS*            pObjects = EngineInteractionServicesCLASS::GetEnableStepObjects(Context());
        tPersistentRef<SLIdeaMapListCLASS> ideaMaps(pSLCharView != nullptr ? pSLCharView->GetIdeaMapList() : nullptr);
        if (ideaMaps.m_pObject != nullptr && pObjects != nullptr) {
            qfWalkStashList(ideaMaps->GetStashList(), [&](const SLIdeaMapCLASS& map) {
                // The test is on the idea icon's own enable state, not on the map that names it.
                if (Context().KernelHost().IsEnabledByClass(kSLIdeaIconClass, map.GetIdeaIconDbId()))
                    EnableIdeaIcon(Context(), map.GetIdeaIconDbId(), list, *pObjects);
            });
        }
        list.PostType17Message(1, Context().KernelHost().GetCursorPosInView(), nullptr);
    }
    // SetShown is called here only when there is no graphics object; otherwise the change of state
    // goes through ShowDialogBox.
    if (EngineGraphicsCLASS* pGraphics = Context().Graphics())
        pGraphics->ShowDialogBox(this, bShow);
    else
        SetShown(bShow);
}

void EngineConvListCLASS::SetDialogAssetIds(const EngineContextCLASS& context, const DialogAssetIds& ids)
{
    if (DialogGraphics* pGraphics = Graphics(context))
        pGraphics->ids = ids;
}

EngineConvListCLASS::DialogAssetIds EngineConvListCLASS::GetDialogAssetIds(const EngineContextCLASS& context)
{
    const DialogGraphics* pGraphics = Graphics(context);
    return pGraphics != nullptr ? pGraphics->ids : DialogAssetIds{};
}

MediaCLASS* EngineConvListCLASS::GetGraphic(const EngineContextCLASS& context, ULONG ulGraphic)
{
    const DialogGraphics* pGraphics = Graphics(context);
    // Graphic numbers start at 1 and the array at 0, so number 1 reads media[0] and number 7 reads
    // media[6]. Zero has to be refused first, because subtracting 1 from it would wrap round to a
    // huge index.
    if (pGraphics == nullptr || ulGraphic < 1 || ulGraphic > ulDIALOG_GRAPHICS)
        return nullptr;
    return pGraphics->media[ulGraphic - 1].get();
}

// Goes through the slots in order and loads those whose asset id differs from the one last loaded.
// The first failure stops it with the message in scError; slots filled before that stay filled, so
// a later call resumes with the rest.
Boolean EngineConvListCLASS::LoadDialogGraphics(EngineContextCLASS& context, StrCLASS& scError,
                                                TextResourceCLASS* pErrorTexts)
{
    DialogGraphics* pGraphics = Graphics(context);
    if (pGraphics == nullptr)
        return TRUE;
    DialogGraphics& graphics = *pGraphics;
    for (ULONG i = 0; i < ulDIALOG_GRAPHICS; ++i) {
        // A graphic loaded already stays: an open box may be drawing it.
        if (graphics.media[i] != nullptr && graphics.loaded[i] == graphics.ids[i])
            continue;
        tPersistentRef<SLAssetRefCLASS> asset(FindSLObject<SLAssetRefCLASS>(kSLAssetRefClass, graphics.ids[i]));
        // An id without an asset record is no failure: the slot keeps what it had and the loop
        // goes on.
        if (asset.m_pObject == nullptr)
            continue;
        std::unique_ptr<MediaCLASS> pMedia = EngineAssetRefCLASS::LoadAssetSimple(context, asset.m_pObject);
        if (pMedia == nullptr) {
            StrCLASS scPath;
            asset->GetFileName(scPath);
            // A record too damaged to name its picture is named by the file
            // that holds it.
            if (scPath.IsEmpty()) {
                if (CQuorDatabase* pDatabase = asset->getDatabase())
                    scPath = StrCLASS(pDatabase->copyFileName().c_str());
            }
            const SLEngineAppCLASS* pApp = context.App();
            TextResourceCLASS*      pTexts = pErrorTexts;
            if (pTexts == nullptr && pApp != nullptr)
                pTexts = pApp->GameErrorText();
            const StrCLASS          scEngine(pszENGINE_NAME);
            // The order matters to the error text: the file path is the first argument, the
            // engine's name the second.
            const StrFormatArgCLASS aArgs[] = {StrFormatArgCLASS(scPath), StrFormatArgCLASS(scEngine)};
            Check(qfReadLibraryText(pTexts, ErrText_FileMissing, aArgs, scError) != FALSE,
                  "(((SLEngineAppCLASS *)SLEngineAppCLASS::GetAppPtr())->GameErrorText()).ReadText(15,scMsgText)");
            return FALSE;
        }
        // The graphic and its id are stored together and only after a successful load, so a failed
        // slot is tried again next time. Filling a slot destroys the graphic it held; a pointer
        // from GetGraphic must not be kept across a load with changed ids.
        graphics.media[i] = std::move(pMedia);
        graphics.loaded[i] = graphics.ids[i];
    }
    // Blue becomes the transparent colour of the two tabs only. This runs on every successful
    // call, so a tab kept from an earlier load simply has it set again.
    const TransparencyCLASS transDialog{RgbColorCLASS(RgbColorCLASS::Rgb_Blue)};
    if (MediaCLASS* pTalkTab = GetGraphic(context, Graphic_TalkTab))
        Check(pTalkTab->SetTransparency(transDialog) != FALSE, "m_pmdTalkTab->SetTransparency(transDialog)");
    if (MediaCLASS* pHistoryTab = GetGraphic(context, Graphic_HistoryTab))
        Check(pHistoryTab->SetTransparency(transDialog) != FALSE, "m_pmdHistoryTab->SetTransparency(transDialog)");
    return TRUE;
}

// Finds the box by its kind, so callers need no pointer to it, and does nothing when no box is
// open.
void EngineConvListCLASS::Close(const EngineContextCLASS& context, MessageListCLASS& list)
{
    EngineControllerCLASS* pController = context.Controller();
    EngineElementCLASS*    pConvList = pController != nullptr ? pController->GetFirstOfKind(Kind_ConvList) : nullptr;
    if (pConvList == nullptr)
        return;
    // The hide message has to come before the end message: it is Draw that hides the
    // conversations, clears the idea icons and tells the graphics, and Deactivate does none of
    // this. A box already hidden skips that step.
    if (pConvList->IsShown())
        list.PostType11Message(0, pConvList);
    list.PostType1Message(pConvList);
}
