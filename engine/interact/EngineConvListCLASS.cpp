#include "engine/interact/EngineConvListCLASS.h"

#include "engine/app/EngineChildWalk.h"
#include "engine/app/EngineTexts.h"
#include "engine/app/SLEngineAppCLASS.h"
#include "engine/interact/EngineConversationCLASS.h"
#include "engine/interact/EngineInteractionServicesCLASS.h"
#include "engine/kernel/EngineContextCLASS.h"
#include "engine/kernel/EngineControllerCLASS.h"
#include "engine/kernel/EngineDragItemCLASS.h"
#include "engine/kernel/EngineKernelHostCLASS.h"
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

// The dialog graphics of the program and the ids they are loaded from.
struct DialogGraphics {
    EngineConvListCLASS::DialogAssetIds                                             ids{};
    EngineConvListCLASS::DialogAssetIds                                             loaded{};  // the id each holds
    std::array<std::unique_ptr<MediaCLASS>, EngineConvListCLASS::ulDIALOG_GRAPHICS> media;
};

DialogGraphics& Graphics()
{
    static DialogGraphics s_graphics;
    return s_graphics;
}

EngineControllerCLASS* Controller() { return EngineKernelHostCLASS::Get().GetEngineController(); }

// Posts the message of the type and word for every live conversation.
template <class F>
void ForEachConversation(F fn)
{
    EngineControllerCLASS* pController = Controller();
    if (pController == nullptr)
        return;
    EngineControllerCLASS::ElementList conversations(pController->GetList(Kind_Conversation));
    qfEach(conversations, [&](EngineElementCLASS* pConversation) {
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
        return pBox != nullptr && pBox->GetCurrentTab() == pBox->GetTalkTabIndex() &&
               pBox->CountUnaskedConversations() == 0 && !pBox->OffersMore();
    }
    void Close(EngineElementCLASS& /*convList*/, MessageListCLASS& list) override { EngineConvListCLASS::Close(list); }
};

}  // namespace

ViewConversationBoxCLASS& EngineConvListCLASS::GetViewBox()
{
    static ConvListBoxCLASS s_box;
    return s_box;
}

Boolean EngineConvListCLASS::OffersMore()
{
    auto* pConversations = dynamic_cast<SLConversationListCLASS*>(GetGameData());
    if (pConversations == nullptr)
        return FALSE;
    Boolean bMore = FALSE;
    qfWalkStashList(pConversations->GetStashList(), [this, &bMore](SLConversationCLASS& conversation) {
        if (bMore || !Context().KernelHost().IsEnabledByClass(kSLConversationClass, conversation.getID()))
            return;
        bMore = EngineConversationCLASS::AskingCount(&conversation) == 0;
    });
    return bMore;
}

EngineConvListCLASS::EngineConvListCLASS(EngineContextCLASS& context, SLConversationListCLASS* pConversations,
                                         const RectCLASS& rcCharacter)
    : EngineObjectCLASS(context)
{
    SetData(pConversations, 0);
    // Without a talk tab the box stays at the origin.
    if (MediaCLASS* pTalkTab = GetGraphic(Graphic_TalkTab))
        m_ptPosition = PlaceBox(rcCharacter, LONG(pTalkTab->GetRect().GetWidth()));
}

PointCLASS EngineConvListCLASS::PlaceBox(const RectCLASS& rcCharacter, LONG lTabWidth)
{
    LONG lLeft = (LONG(rcCharacter.GetWidth()) - lTabWidth) / 2 + rcCharacter.Left();
    if (lLeft + lTabWidth > lBOX_RIGHT_MAX)
        lLeft = lBOX_RIGHT_MAX - lTabWidth;
    if (lLeft < lBOX_LEFT_MIN)
        lLeft = lBOX_LEFT_MIN;
    return {lLeft, lBOX_TOP};
}

MediaCLASS* EngineConvListCLASS::GetDialogGraphic(ULONG ulGraphic)
{
    return GetGraphic(ulGraphic);
}

ULONG EngineConvListCLASS::CountListedConversations()
{
    EngineControllerCLASS* pController = Controller();
    return pController != nullptr ? pController->GetList(Kind_Conversation).GetCount() : 0;
}

ULONG EngineConvListCLASS::CountUnaskedConversations()
{
    ULONG ulCount = 0;
    ForEachConversation([this, &ulCount](EngineElementCLASS& element) {
        auto* pConversation = dynamic_cast<EngineConversationCLASS*>(&element);
        if (pConversation != nullptr && pConversation->GetConversation() != nullptr &&
            EngineConversationCLASS::AskingCount(pConversation->GetConversation()) == 0 &&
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
        qfWalkStashList(pConversations->GetStashList(), [this, &list](SLConversationCLASS& conversation) {
            if (Context().KernelHost().IsEnabledByClass(kSLConversationClass, conversation.getID()))
                list.PostObjectMessage(new EngineConversationCLASS(Context(), &conversation, TRUE));
        });
    }
    list.PostType11Message(1, this);
}

void EngineConvListCLASS::Deactivate(MessageType1CLASS& msg, MessageListCLASS& list)
{
    DeactivateWithoutEvent(msg, list);
    ForEachConversation([&list](EngineElementCLASS& conversation) { list.PostType1Message(&conversation); });
}

void EngineConvListCLASS::OnClick(LButtonDownMessageCLASS& msg, MessageListCLASS& list)
{
    EngineGraphicsCLASS* pGraphics = EngineViewCLASS::GetGraphicsForViews();
    if (pGraphics != nullptr && pGraphics->IsInCloseBox(msg.GetPoint()))
        Close(list);
}

void EngineConvListCLASS::OnRollover(RollMessageCLASS& msg, MessageListCLASS& list)
{
    EngineControllerCLASS* pController = Controller();
    if (pController != nullptr && pController->GetFirstOfKind(Kind_Drag) != nullptr)
        return;
    EngineObjectCLASS::OnRollover(msg, list);
}

void EngineConvListCLASS::Draw(MessageType11CLASS& msg, MessageListCLASS& list)
{
    const Boolean bShow = msg.GetWord() != 0 ? TRUE : FALSE;
    ForEachConversation([&](EngineElementCLASS& conversation) { list.PostType11Message(bShow, &conversation); });
    EngineControllerCLASS* pController = Controller();
    if (!bShow && pController != nullptr) {
        EngineElementCLASS*                pDrag = pController->GetFirstOfKind(Kind_Drag);
        EngineElementCLASS*                pHeld = qfDraggedElement(pDrag);
        EngineControllerCLASS::ElementList icons(pController->GetList(Kind_IdeaIcon));
        qfEach(icons, [&](EngineElementCLASS* pIcon) {
            if (pIcon == pHeld)
                return FALSE;
            if (pIcon->IsShown())
                list.PostType11Message(0, pIcon);
            list.PostType1Message(pIcon);
            return FALSE;
        });
    }
    EngineElementCLASS* pCharView = pController != nullptr ? pController->FindCharViewOfConvList(*this) : nullptr;
    if (bShow && pCharView != nullptr) {
        const auto*                        pSLCharView = dynamic_cast<const SLCharViewCLASS*>(pCharView->GetGameData());
        EnableStepObjectsCLASS*            pObjects = EngineInteractionServicesCLASS::GetEnableStepObjects();
        tPersistentRef<SLIdeaMapListCLASS> ideaMaps(pSLCharView != nullptr ? pSLCharView->GetIdeaMapList() : nullptr);
        if (ideaMaps.m_pObject != nullptr && pObjects != nullptr) {
            qfWalkStashList(ideaMaps->GetStashList(), [&](const SLIdeaMapCLASS& map) {
                if (Context().KernelHost().IsEnabledByClass(kSLIdeaIconClass, map.GetIdeaIconDbId()))
                    EnableIdeaIcon(Context(), map.GetIdeaIconDbId(), list, *pObjects);
            });
        }
        list.PostType17Message(1, Context().KernelHost().GetCursorPosInView(), nullptr);
    }
    if (EngineGraphicsCLASS* pGraphics = EngineViewCLASS::GetGraphicsForViews())
        pGraphics->ShowDialogBox(this, bShow);
    else
        SetShown(bShow);
}

void EngineConvListCLASS::SetDialogAssetIds(const DialogAssetIds& ids)
{
    Graphics().ids = ids;
}

EngineConvListCLASS::DialogAssetIds EngineConvListCLASS::GetDialogAssetIds()
{
    return Graphics().ids;
}

MediaCLASS* EngineConvListCLASS::GetGraphic(ULONG ulGraphic)
{
    if (ulGraphic < 1 || ulGraphic > ulDIALOG_GRAPHICS)
        return nullptr;
    return Graphics().media[ulGraphic - 1].get();
}

void EngineConvListCLASS::ReleaseDialogGraphics()
{
    for (std::unique_ptr<MediaCLASS>& pMedia : Graphics().media)
        pMedia.reset();
    Graphics().loaded = {};
}

Boolean EngineConvListCLASS::LoadDialogGraphics(StrCLASS& scError, TextResourceCLASS* pErrorTexts)
{
    DialogGraphics& graphics = Graphics();
    for (ULONG i = 0; i < ulDIALOG_GRAPHICS; ++i) {
        // A graphic loaded already stays: an open box may be drawing it.
        if (graphics.media[i] != nullptr && graphics.loaded[i] == graphics.ids[i])
            continue;
        tPersistentRef<SLAssetRefCLASS> asset(FindSLObject<SLAssetRefCLASS>(kSLAssetRefClass, graphics.ids[i]));
        if (asset.m_pObject == nullptr)
            continue;
        std::unique_ptr<MediaCLASS> pMedia = EngineAssetRefCLASS::LoadAssetSimple(asset.m_pObject);
        if (pMedia == nullptr) {
            StrCLASS scPath;
            asset->GetFileName(scPath);
            // A record too damaged to name its picture is named by the file
            // that holds it.
            if (scPath.IsEmpty()) {
                if (CQuorDatabase* pDatabase = asset->getDatabase())
                    scPath = StrCLASS(pDatabase->copyFileName().c_str());
            }
            const SLEngineAppCLASS* pApp = SLEngineAppCLASS::GetEngineApp();
            TextResourceCLASS*      pTexts = pErrorTexts;
            if (pTexts == nullptr && pApp != nullptr)
                pTexts = pApp->GameErrorText();
            const StrCLASS          scEngine(pszENGINE_NAME);
            const StrFormatArgCLASS aArgs[] = {StrFormatArgCLASS(scPath), StrFormatArgCLASS(scEngine)};
            Check(qfReadLibraryText(pTexts, ErrText_FileMissing, aArgs, scError) != FALSE,
                  "(((SLEngineAppCLASS *)SLEngineAppCLASS::GetAppPtr())->GameErrorText()).ReadText(15,scMsgText)");
            return FALSE;
        }
        graphics.media[i] = std::move(pMedia);
        graphics.loaded[i] = graphics.ids[i];
    }
    const TransparencyCLASS transDialog{RgbColorCLASS(RgbColorCLASS::Rgb_Blue)};
    if (MediaCLASS* pTalkTab = GetGraphic(Graphic_TalkTab))
        Check(pTalkTab->SetTransparency(transDialog) != FALSE, "m_pmdTalkTab->SetTransparency(transDialog)");
    if (MediaCLASS* pHistoryTab = GetGraphic(Graphic_HistoryTab))
        Check(pHistoryTab->SetTransparency(transDialog) != FALSE, "m_pmdHistoryTab->SetTransparency(transDialog)");
    return TRUE;
}

void EngineConvListCLASS::Close(MessageListCLASS& list)
{
    EngineControllerCLASS* pController = Controller();
    EngineElementCLASS*    pConvList = pController != nullptr ? pController->GetFirstOfKind(Kind_ConvList) : nullptr;
    if (pConvList == nullptr)
        return;
    if (pConvList->IsShown())
        list.PostType11Message(0, pConvList);
    list.PostType1Message(pConvList);
}
