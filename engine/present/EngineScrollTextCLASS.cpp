#include "engine/present/EngineScrollTextCLASS.h"

#include <memory>

#include "engine/app/EngineActionCLASS.h"
#include "engine/kernel/EngineContextCLASS.h"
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

}  // namespace

// The scroll-text list of a context, made at its first use, and the taker
// of its clicked lines; both go with the context, before the platform
// services the list's font was made with.
class EngineScrollTextStateCLASS final {
public:
    static EngineScrollTextStateCLASS& Of(EngineContextCLASS& context)
    {
        return context.States().Get<EngineScrollTextStateCLASS>();
    }
    DlgTextListCLASS& List()
    {
        if (pList == nullptr)
            pList = std::make_unique<DlgTextListCLASS>();
        return *pList;
    }

    std::unique_ptr<DlgTextListCLASS> pList;
    ScrollTextReplyCLASS*             pReplyTarget = nullptr;  // borrowed; null: none
};

namespace {

// Deletes the lines and resets the rectangle.
void EmptyScrollTextList(EngineContextCLASS& context)
{
    const EngineScrollTextStateCLASS* pState = context.States().Find<EngineScrollTextStateCLASS>();
    if (DlgTextListCLASS* pList = pState != nullptr ? pState->pList.get() : nullptr) {
        (void)pList->DeleteAll();
        pList->SetRect(RectCLASS());
    }
}

}  // namespace

DlgTextListCLASS* GetScrollTextList(EngineContextCLASS& context)
{
    return &EngineScrollTextStateCLASS::Of(context).List();
}

EngineScrollTextCLASS::~EngineScrollTextCLASS()
{
    if (!IsShown())
        return;
    if (EngineGraphicsCLASS* pGraphics = EngineInterfaceItemCLASS::GetGraphics(Context()))
        pGraphics->ShowScrollText(this, FALSE);
}

void EngineScrollTextCLASS::SetReplyTarget(EngineContextCLASS& context, ScrollTextReplyCLASS* pTarget)
{
    // Taking the taker away makes nothing for a context that has none.
    if (pTarget == nullptr && context.States().Find<EngineScrollTextStateCLASS>() == nullptr)
        return;
    EngineScrollTextStateCLASS::Of(context).pReplyTarget = pTarget;
}

DlgTextListCLASS& EngineScrollTextCLASS::GetScrollList()
{
    return EngineScrollTextStateCLASS::Of(Context()).List();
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
    EmptyScrollTextList(Context());
}

void EngineScrollTextCLASS::OnClick(LButtonDownMessageCLASS& msg, MessageListCLASS& list)
{
    EngineGraphicsCLASS* pGraphics = EngineInterfaceItemCLASS::GetGraphics(Context());
    if (pGraphics == nullptr || !m_bClickable)
        return;
    const DWORD dwLine = pGraphics->HitTestScrollText(msg.GetPoint());
    if (dwLine == 0)
        return;
    if (ScrollTextReplyCLASS* pTarget = EngineScrollTextStateCLASS::Of(Context()).pReplyTarget)
        pTarget->SetSelectedReply(dwLine);
    // The old screen goes before the new one comes.
    EngineActionCLASS::PostInterface(Context(), idSCROLL_TEXT_LAYOUT_HIDDEN, EngineActionCLASS::InterfaceOp_Unshow, list);
    EngineActionCLASS::PostInterface(Context(), idSCROLL_TEXT_LAYOUT_SHOWN, EngineActionCLASS::InterfaceOp_Display, list);
}

void EngineScrollTextCLASS::Draw(MessageType11CLASS& msg, MessageListCLASS& list)
{
    EngineElementCLASS::Draw(msg, list);
    if (EngineGraphicsCLASS* pGraphics = EngineInterfaceItemCLASS::GetGraphics(Context()))
        pGraphics->ShowScrollText(this, msg.GetWord() != 0 ? TRUE : FALSE);
}
