/*
 * Runs one interface layout from opening to closing. Activate suspends the scene, works out a
 * depth in front of the other shown layouts, makes an engine item for each enabled game-data item
 * and posts their starts; Deactivate posts their stops and resumes the scene. Both write to the
 * caller's message list and need a controller and the game-data layout given to SetLayout. The
 * maker creates these layouts behind a general interface, and the exception list, kept per
 * context, is read when a layout closes.
 */
#include "engine/screens/EngineIFaceLayoutCLASS.h"

#include "engine/app/EngineActionServicesCLASS.h"
#include "engine/app/VarEnAssocCLASS.h"
#include "engine/app/EngineChildWalk.h"
#include "engine/kernel/EngineContextCLASS.h"
#include "engine/kernel/EngineControllerCLASS.h"
#include "engine/kernel/MessageListCLASS.h"
#include "engine/kernel/PlayAssetPass.h"
#include "engine/present/EngineInterfaceItemCLASS.h"
#include "engine/present/EnginePlayAssetCLASS.h"
#include "engine/present/PlayAssetLinksCLASS.h"
#include "gamedata/SLIFaceLayoutCLASS.h"
#include "gamedata/SLInterfaceItemCLASS.h"

namespace {

// The layouts whose closing leaves the scene dimmed, for as long as the
// context lives.
struct LayoutExceptions {
    tLinkedList<QuorID> ls;
};

tLinkedList<QuorID>& Exceptions(EngineContextCLASS& context)
{
    return context.States().Get<LayoutExceptions>().ls;
}

// Makes these layouts for the presentation's services.
class LayoutMaker final : public InterfaceLayoutMakerCLASS {
public:
    EngineElementCLASS* MakeLayout(EngineContextCLASS& context, SLIFaceLayoutCLASS& layout) override
    {
        return new EngineIFaceLayoutCLASS(context, &layout);
    }
    // The layout arrives as a plain element; one of another class gives FALSE and nothing is
    // removed.
    Boolean RemoveItem(EngineElementCLASS& layout, EngineElementCLASS& item) override
    {
        auto* pLayout = dynamic_cast<EngineIFaceLayoutCLASS*>(&layout);
        return pLayout != nullptr && pLayout->RemoveItem(&item);
    }
};

}  // namespace

EngineIFaceLayoutCLASS::EngineIFaceLayoutCLASS(EngineContextCLASS& context, SLIFaceLayoutCLASS* pLayout)
    : EngineObjectCLASS(context)
{
    SetLayout(pLayout);
}

void EngineIFaceLayoutCLASS::SetLayout(SLIFaceLayoutCLASS* pLayout)
{
    SetData(pLayout, 0);
}

void EngineIFaceLayoutCLASS::Activate(MessageType0CLASS& msg, MessageListCLASS& list)
{
    auto*                  pLayout = dynamic_cast<SLIFaceLayoutCLASS*>(GetGameData());
    EngineControllerCLASS* pController = Context().Controller();
    if (pLayout == nullptr || pController == nullptr)
        return;
    EnginePlayAssetCLASS::EndHeadCredit(Context(), list);
    EnginePlayAssetCLASS::SuspendViewObjects(*pController, TRUE, list);
    EngineObjectCLASS::Activate(msg, list);

    // In front of every other shown layout, one step further than the
    // front-most of them.
    ULONG ulFront = ulBASE_Z;
    // A smaller depth is nearer the front, so the walk looks for the minimum. This layout is
    // skipped, since a depth left from an earlier start would push it further forward.
    qfEach(pController->GetList(Kind_IFaceLayout), [&](EngineElementCLASS* pElement) {
        const auto* pOther = dynamic_cast<const EngineLayoutItemsCLASS*>(pElement);
        if (pElement != this && pOther != nullptr && pOther->GetLayoutZOrder() < ulFront)
            ulFront = pOther->GetLayoutZOrder();
        return FALSE;
    });
    // The first layout gets 0x80010 - 256 = 0x7FF10 and a second one opened over it 0x7FE10.
    m_zOrder = ZOrderCLASS(ulFront) - ZOrderCLASS(ulDEPTH_STEP + 1);

    VarEnAssocCLASS* pState = Context().ActionServices().GetEnableState();
    qfWalkStashList(pLayout->GetStashList(), [&](SLInterfaceItemCLASS& item) {
        // Sounds keep playing while a large layout is built.
        qfTaskPlayingMovies(*pController, FALSE);
        // The id is recorded for disabled items too, so HasItemId also answers for an item that is
        // enabled later and comes in through AddItem.
        const QuorID id = item.getID();
        (void)m_slsItemIds.Add(id);
        // Without an enable state every item counts as enabled.
        if (pState == nullptr || pState->IsEnabled(VarEnAssocCLASS::Index_InterfaceItem, id))
            m_lsItems.AddItem(new EngineInterfaceItemCLASS(Context(), &item));
    });
    // The starts are posted after the whole list is built, so they follow the order of the
    // finished list and not that of the game data.
    m_lsItems.ForEach([&](EngineInterfaceItemCLASS* pItem) {
        list.PostObjectMessage(pItem);
        return FALSE;
    });
}

void EngineIFaceLayoutCLASS::Deactivate(MessageType1CLASS& msg, MessageListCLASS& list)
{
    // Runs before the checks below, so it also happens without game data or a controller; the
    // posts to the items and the resuming of the scene do not.
    DeactivateWithoutEvent(msg, list);
    const CQuorPersist*    pLayout = GetGameData();
    EngineControllerCLASS* pController = Context().Controller();
    if (pLayout == nullptr || pController == nullptr)
        return;
    if (!Exceptions(Context()).Find(GetID()))
        pController->DimAll(FALSE, list);
    m_lsItems.ForEach([&](EngineInterfaceItemCLASS* pItem) {
        list.PostType1Message(pItem);
        return FALSE;
    });
    EnginePlayAssetCLASS::SuspendViewObjects(*pController, FALSE, list);
}

Boolean EngineIFaceLayoutCLASS::HasItemId(QuorID id) const
{
    return m_slsItemIds.Find(id);
}

void EngineIFaceLayoutCLASS::ShowAsView(ULONG ulAsView, MessageListCLASS& list)
{
    // Set before the posts, because UsesInterfaceZ answers from it when the items start again.
    m_ulAsView = ulAsView;
    // Each item leaves the screen at its old depth before it starts again.
    m_lsItems.ForEach([&](EngineInterfaceItemCLASS* pItem) {
        list.PostType11Message(0, pItem);
        list.PostType12Message(pItem);
        return FALSE;
    });
}

void EngineIFaceLayoutCLASS::AddItem(EngineElementCLASS& item)
{
    m_lsItems.AddItem(dynamic_cast<EngineInterfaceItemCLASS*>(&item));
}

Boolean EngineIFaceLayoutCLASS::GetLayoutItem(ULONG ulIndex, RectCLASS& rc, ULONG& ulZ,
                                              EngineElementCLASS*& pElement) const
{
    EngineInterfaceItemCLASS* pItem = m_lsItems.GetItem(ulIndex);
    // The three outputs are written only when the entry exists; on FALSE they keep what the caller
    // had in them.
    if (pItem == nullptr)
        return FALSE;
    rc = pItem->GetItemRect();
    ulZ = pItem->GetZOrder();
    pElement = pItem;
    return TRUE;
}

Boolean EngineIFaceLayoutCLASS::RemoveItem(const EngineElementCLASS* pItem)
{
    return m_lsItems.RemoveItem(dynamic_cast<const EngineInterfaceItemCLASS*>(pItem));
}

Boolean EngineIFaceLayoutCLASS::IsViewAreaFree(EngineContextCLASS& context)
{
    return qfIsViewAreaFree(context.Controller());
}

void EngineIFaceLayoutCLASS::AddException(EngineContextCLASS& context, QuorID idLayout)
{
    (void)Exceptions(context).InsertLast(idLayout);
}

void EngineIFaceLayoutCLASS::ClearExceptions(EngineContextCLASS& context)
{
    (void)Exceptions(context).DeleteAll();
}

const tLinkedList<QuorID>& EngineIFaceLayoutCLASS::GetExceptions(EngineContextCLASS& context)
{
    return Exceptions(context);
}

InterfaceLayoutMakerCLASS& EngineIFaceLayoutCLASS::GetMaker()
{
    // One maker serves every context: it has no fields and is handed the context for each layout
    // it makes.
    static LayoutMaker s_maker;
    return s_maker;
}
