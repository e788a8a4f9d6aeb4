/*
 * Walks the controller's element lists by kind, either to answer a yes-or-no question or count, or
 * to queue the messages that take elements away. Nothing is removed here: the clearing functions
 * only post into the caller's list, so element states read during a walk are those from before
 * delivery. The questions keep their result in a local variable that the qfEach callback sets, and
 * the callback's return value says whether the search is over. qfIsAtRest builds on
 * qfIsStillPictureShown.
 */
#include "engine/app/EngineQueries.h"

#include "engine/app/EngineAppIDs.h"
#include "engine/app/EngineModules.h"
#include "engine/kernel/EngineControllerCLASS.h"
#include "engine/kernel/EngineElementCLASS.h"
#include "engine/kernel/EngineKernelHostCLASS.h"
#include "engine/kernel/EngineMediaPlayerCLASS.h"
#include "engine/kernel/EngineViewPictureCLASS.h"
#include "engine/kernel/MessageListCLASS.h"
#include "gamedata/GameDataClassIDs.h"
#include "lib/display/MediaCLASS.h"
#include "engine/kernel/EngineLayout.h"
#include "gamedata/SLCursorCLASS.h"
#include "host/Host.h"

void qfClearList(EngineControllerCLASS& controller, LONG lKind, MessageListCLASS& list)
{
    // A copy: the messages are only posted, but the walk must not depend on it.
    EngineControllerCLASS::ElementList elements(controller.GetList(lKind));
    for (elements.GoFirst(); elements.HaveCurr(); elements.GoNext()) {
        EngineElementCLASS* pElement = elements.GetCurr();
        // The walk goes over a copy, so each element is checked against the controller itself
        // before it gets messages.
        if (!controller.Contains(pElement))
            continue;
        list.PostType11Message(0, pElement);
        if (pElement->IsStarted())
            list.PostType13Message(pElement);
        list.PostType1Message(pElement);
    }
}

void qfReleaseKind32Object(EngineControllerCLASS& controller, MessageListCLASS& list, Boolean bTwice)
{
    EngineElementCLASS* pElement = controller.GetFirstOfKind(Kind_ScrollText);
    if (pElement == nullptr)
        return;
    if (controller.Contains(pElement))
        list.PostType11Message(0, pElement);
    // Only the hide depends on the controller holding the element; the release is posted either
    // way.
    list.PostType1Message(pElement);
    if (bTwice)
        list.PostType1Message(pElement);
}

Boolean qfIsAtRest(EngineControllerCLASS& controller, TimedTextSourceCLASS* pHeadCredits)
{
    if (pHeadCredits != nullptr && pHeadCredits->IsActive())
        return FALSE;
    const EngineElementCLASS* pConvList = controller.GetFirstOfKind(Kind_ConvList);
    if (pConvList != nullptr && pConvList->IsShown())
        return FALSE;
    // One text element in the list is enough to refuse, whether it is shown or not.
    if (!controller.GetList(Kind_TextElement).IsEmpty())
        return FALSE;
    Boolean bItemShown = FALSE;
    qfEach(controller.GetList(Kind_InterfaceItem), [&](EngineElementCLASS* pItem) {
        // The flag is overwritten for each item, so returning it must end the walk at the first
        // match; a later hidden item would otherwise clear it.
        bItemShown = pItem->IsShown() && pItem->GetID() != idALWAYS_SHOWN_ITEM;
        return bItemShown;
    });
    if (bItemShown || qfIsStillPictureShown(controller))
        return FALSE;
    // The cast gives null both for no view and for a view of another type, and either passes this
    // test.
    const auto* pView = dynamic_cast<const EngineViewPictureCLASS*>(controller.GetFirstOfKind(Kind_View));
    if (pView != nullptr && pView->PlaysWindowMovie())
        return FALSE;
    return !MessageListCLASS::IsGameControlPending() && !MessageListCLASS::IsDiscSwapPending();
}

Boolean qfIsStillPictureShown(EngineControllerCLASS& controller)
{
    Boolean bShown = FALSE;
    qfEach(controller.GetList(Kind_PlayAsset), [&](EngineElementCLASS* pAsset) {
        auto* pPlayer = dynamic_cast<EngineMediaPlayerCLASS*>(pAsset);
        if (pAsset->IsSuspended() || pPlayer == nullptr)
            return FALSE;
        MediaCLASS* pMedia = pPlayer->GetPlayMedia();
        // The empty rectangle rules out media without a picture, such as a sound.
        bShown = pMedia != nullptr && !pMedia->GetRect().IsEmpty() && !pMedia->IsDone();
        return bShown;
    });
    return bShown;
}

ULONG qfCountOpenConversations(EngineKernelHostCLASS& host, EngineControllerCLASS& controller,
                               ConversationHistoryCLASS* pHistory)
{
    ULONG ulCount = 0;
    qfEach(controller.GetList(Kind_Conversation), [&](EngineElementCLASS* pConversation) {
        const QuorID id = pConversation->GetID();
        // With five conversations, one without data, one in the history and one disabled, the
        // count is 2.
        if (pConversation->HasData() && (pHistory == nullptr || !pHistory->IsInConversationHistory(id)) &&
            host.IsEnabledByClass(kSLConversationClass, id))
            ++ulCount;
        // FALSE keeps the walk going, since every conversation has to be looked at.
        return FALSE;
    });
    return ulCount;
}

RectCLASS qfGetMenuBandRect()
{
    // With a screen top of 0 and a menu height of 20, the band runs from 0 to 20 over the full
    // screen width.
    return RectCLASS(rcSCREEN.Left(), rcSCREEN.Top(), rcSCREEN.Right(),
                     rcSCREEN.Top() + host::GetWindowing().GetSystemMetrics(host::SM_CYMENU));
}

void qfShowCursorObjectByName(EngineControllerCLASS& controller, Boolean bShow, const StrCLASS& scName,
                              MessageListCLASS& list)
{
    // Stays 0 when no cursor matches, and the switch below is still called with it.
    QuorID idCursor = 0;
    qfEach(controller.GetList(Kind_Cursor), [&](EngineElementCLASS* pCursor) {
        const auto* pData = dynamic_cast<const SLCursorCLASS*>(pCursor->GetGameData());
        if (pData == nullptr || pData->GetName() != scName)
            return false;
        idCursor = pData->getID();
        return true;
    });
    controller.ShowCursorObject(bShow, idCursor, list);
}
