#include "engine/present/EngineScrollTextCLASS.h"

#include <memory>

#include "engine/app/EngineActionCLASS.h"
#include "engine/kernel/MessageListCLASS.h"
#include "engine/present/EngineGraphicsCLASS.h"
#include "engine/present/EngineInterfaceItemCLASS.h"
#include "engine/present/EnginePresentIDs.h"
#include "gamedata/SLActionCLASS.h"
#include "lib/display/DlgTextListCLASS.h"
#include "lib/persist/tPersistentRef.h"

namespace {

// The word of a type-11 message that shows its target.
constexpr ULONG ulSHOW = 1;
// Operations of an Interface action.
constexpr ULONG ulINTERFACE_DISPLAY = 0;
constexpr ULONG ulINTERFACE_UNSHOW = 1;

// Made at the first use and destroyed by ReleaseScrollTextList, so that its
// font never outlives the platform services it was made with.
std::unique_ptr<DlgTextListCLASS>& ScrollTextHolder()
{
    static std::unique_ptr<DlgTextListCLASS> s_pdtlScrollText;
    return s_pdtlScrollText;
}

DlgTextListCLASS& ScrollTextList()
{
    std::unique_ptr<DlgTextListCLASS>& pList = ScrollTextHolder();
    if (pList == nullptr)
        pList = std::make_unique<DlgTextListCLASS>();
    return *pList;
}

// Deletes the lines and resets the rectangle.
void EmptyScrollTextList()
{
    if (DlgTextListCLASS* pList = ScrollTextHolder().get()) {
        (void)pList->DeleteAll();
        pList->SetRect(RectCLASS());
    }
}

ScrollTextReplyCLASS*& ReplyTarget()
{
    static ScrollTextReplyCLASS* s_pTarget = nullptr;
    return s_pTarget;
}

// Posts a new engine action of its own Interface action on the layout; none
// when the action cannot be made.
void PostInterfaceAction(QuorID idLayout, ULONG ulOperation, MessageListCLASS& list)
{
    tPersistentRef<SLActionCLASS> action(SLActionCLASS::Create());
    if (action.m_pObject == nullptr)
        return;
    action->SetActionType(SLActionCLASS::ActionType_Interface);
    action->SetInterfaceLayout(idLayout);
    action->SetInterfaceOperation(ulOperation);
    list.PostObjectMessage(new EngineActionCLASS(action.m_pObject, nullptr));
}

}  // namespace

DlgTextListCLASS* GetScrollTextList()
{
    return &ScrollTextList();
}

void ReleaseScrollTextList()
{
    ScrollTextHolder().reset();
}

EngineScrollTextCLASS::~EngineScrollTextCLASS()
{
    if (!IsShown())
        return;
    if (EngineGraphicsCLASS* pGraphics = EngineInterfaceItemCLASS::GetGraphics())
        pGraphics->ShowScrollText(this, FALSE);
}

void EngineScrollTextCLASS::SetReplyTarget(ScrollTextReplyCLASS* pTarget)
{
    ReplyTarget() = pTarget;
}

DlgTextListCLASS& EngineScrollTextCLASS::GetScrollList()
{
    return ScrollTextList();
}

void EngineScrollTextCLASS::Activate(MessageType0CLASS& msg, MessageListCLASS& list)
{
    EngineElementCLASS::Activate(msg, list);
    list.PostType11Message(ulSHOW, this);
}

void EngineScrollTextCLASS::Deactivate(MessageType1CLASS& msg, MessageListCLASS& list)
{
    EngineElementCLASS::Deactivate(msg, list);
    // The layer must not keep showing a list that is emptied under it.
    if (IsShown()) {
        if (EngineGraphicsCLASS* pGraphics = EngineInterfaceItemCLASS::GetGraphics())
            pGraphics->ShowScrollText(this, FALSE);
    }
    EmptyScrollTextList();
}

void EngineScrollTextCLASS::OnClick(LButtonDownMessageCLASS& msg, MessageListCLASS& list)
{
    EngineGraphicsCLASS* pGraphics = EngineInterfaceItemCLASS::GetGraphics();
    if (pGraphics == nullptr || !m_bClickable)
        return;
    const DWORD dwLine = pGraphics->HitTestScrollText(msg.GetPoint());
    if (dwLine == 0)
        return;
    if (ScrollTextReplyCLASS* pTarget = ReplyTarget())
        pTarget->SetSelectedReply(dwLine);
    // The old screen goes before the new one comes.
    PostInterfaceAction(idSCROLL_TEXT_LAYOUT_HIDDEN, ulINTERFACE_UNSHOW, list);
    PostInterfaceAction(idSCROLL_TEXT_LAYOUT_SHOWN, ulINTERFACE_DISPLAY, list);
}

void EngineScrollTextCLASS::Draw(MessageType11CLASS& msg, MessageListCLASS& list)
{
    EngineElementCLASS::Draw(msg, list);
    if (EngineGraphicsCLASS* pGraphics = EngineInterfaceItemCLASS::GetGraphics())
        pGraphics->ShowScrollText(this, msg.GetWord() != 0 ? TRUE : FALSE);
}
