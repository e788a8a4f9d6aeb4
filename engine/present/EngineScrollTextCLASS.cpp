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
    if (EngineGraphicsCLASS* pGraphics = EngineInterfaceItemCLASS::GetGraphics(Context()))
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
        if (EngineGraphicsCLASS* pGraphics = EngineInterfaceItemCLASS::GetGraphics(Context()))
            pGraphics->ShowScrollText(this, FALSE);
    }
    EmptyScrollTextList();
}

void EngineScrollTextCLASS::OnClick(LButtonDownMessageCLASS& msg, MessageListCLASS& list)
{
    EngineGraphicsCLASS* pGraphics = EngineInterfaceItemCLASS::GetGraphics(Context());
    if (pGraphics == nullptr || !m_bClickable)
        return;
    const DWORD dwLine = pGraphics->HitTestScrollText(msg.GetPoint());
    if (dwLine == 0)
        return;
    if (ScrollTextReplyCLASS* pTarget = ReplyTarget())
        pTarget->SetSelectedReply(dwLine);
    // The old screen goes before the new one comes.
    EngineActionCLASS::PostInterface(idSCROLL_TEXT_LAYOUT_HIDDEN, EngineActionCLASS::InterfaceOp_Unshow, list);
    EngineActionCLASS::PostInterface(idSCROLL_TEXT_LAYOUT_SHOWN, EngineActionCLASS::InterfaceOp_Display, list);
}

void EngineScrollTextCLASS::Draw(MessageType11CLASS& msg, MessageListCLASS& list)
{
    EngineElementCLASS::Draw(msg, list);
    if (EngineGraphicsCLASS* pGraphics = EngineInterfaceItemCLASS::GetGraphics(Context()))
        pGraphics->ShowScrollText(this, msg.GetWord() != 0 ? TRUE : FALSE);
}
